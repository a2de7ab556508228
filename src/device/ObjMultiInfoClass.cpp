#include "ObjMultiInfoClass.h"

#include "device/BoundedBytes.h"
#include "device/ObjectTypeCode.h"

#include <mutex>
#include <utility>

namespace
{
    /*  The block the names of the last closed instance lived in, kept for the
        next instance. Its pages are already the process's: a later instance
        copies the empty names into it rather than taking a quarter megabyte
        of fresh pages, which the system hands out one fault at a time. */
    struct SpareMultiNameRoom
    {
        std::mutex lock;
        juce::MemoryBlock block;

        juce::MemoryBlock take()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return std::exchange (block, {});
        }

        void give (juce::MemoryBlock&& room)
        {
            const std::lock_guard<std::mutex> sl (lock);

            if (block.isEmpty())
                block.swapWith (room);
        }
    };

    SpareMultiNameRoom& spareMultiNameRoom()
    {
        static SpareMultiNameRoom room;
        return room;
    }
}

ObjMultiInfoClass::ObjMultiInfoClass()
{
    store.loadEmptyBank (multiInfoObjectType);

    // Names arrive on the MIDI input thread, which should not copy a shared
    // bank on the first one: this store keeps its own from the start.
    store.bankData.makePrivate (spareMultiNameRoom().take());
    store.slotOffsets.makePrivate();
}

ObjMultiInfoClass::~ObjMultiInfoClass()
{
    deleteAllChildren();

    const juce::ScopedLock sl (store.storeLock);
    spareMultiNameRoom().give (store.bankData.releaseOwn());
}

void ObjMultiInfoClass::storeMultiName (int multi, const juce::MemoryBlock& unpacked)
{
    const BoundedBytes bytes (unpacked);
    juce::MemoryBlock name;

    if (bytes.u8 (8) != 0 || bytes.u8 (9) != 0)
    {
        juce::int64 end = 10;

        while (bytes.contains (end) && bytes.u8 (end) >= 20 && bytes.u8 (end) <= 127)
            ++end;

        if (end > 10)
            name.append (bytes.data + 10, (size_t) (end - 10));
    }

    store.SetItemWithName (multi, {}, name);
}
