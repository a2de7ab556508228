#include "ObjMultiInfoClass.h"

#include "device/BoundedBytes.h"
#include "device/ObjectTypeCode.h"

ObjMultiInfoClass::ObjMultiInfoClass()
{
    store.loadEmptyBank (multiInfoObjectType);

    // Names arrive on the MIDI input thread, which should not copy a shared
    // bank on the first one: this store keeps its own from the start.
    store.bankData.makePrivate();
}

ObjMultiInfoClass::~ObjMultiInfoClass()
{
    deleteAllChildren();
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
