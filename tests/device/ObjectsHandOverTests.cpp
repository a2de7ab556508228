// The object models' bytes are written on the MIDI input thread and read on
// the message thread. A writer publishes a whole new block together with what
// it derived from it; a reader under the object's lock sees one or the other,
// never a mix. (Build with VARESK_TSAN to have every access checked.)

#include "BankTestSupport.h"

#include <atomic>
#include <thread>

#include "controller/MidiCntrState.h"
#include "device/ProgramLayout.h"

TEST (ObjectsHandOver, ReadersSeeWholeZonesWhileTheInputThreadReplacesThem)
{
    // Zone 0 is copied out of a multi loaded into a throwaway edit object, so the test holds plain
    // byte blocks.
    auto zoneOf = [] (int multi)
    {
        ObjMultiClass edited;
        factoryCodec().multiBank->LoadFromRomToEdit (multi, &edited);
        return edited.zones[0]->getZoneBytes();
    };

    const auto first = zoneOf (1);
    const auto second = zoneOf (2);
    subObjZone probe;
    probe.SetZone (second);
    const auto secondControls = probe.controlCount;
    ASSERT_NE (first, second);
    // The count doubles as a tag for the block it was derived from. If 28 fitted both zones, the
    // loop below could not tell a mixed pair from a whole one.
    ASSERT_NE (secondControls, 28);

    subObjZone zone;
    // Set before the thread starts, so the reader's first look already finds one of the two zones
    // and not a default one, which would count as mixed.
    zone.SetZone (first);
    std::atomic<bool> done { false };

    std::thread input ([&]
    {
        for (int i = 0; i < 2000; ++i)
            zone.SetZone (i % 2 == 0 ? second : first);

        done = true;
    });

    int mixed = 0;
    while (! done)
    {
        // One lock spans both the byte comparison and the count. Released between them, it would
        // let SetZone swap the zone and make a correct hand-over look mixed.
        const juce::ScopedLock sl (zone.bytesLock);

        if (zone.zoneBytes == first)
            mixed += zone.controlCount == 28 ? 0 : 1;
        else if (zone.zoneBytes == second)
            mixed += zone.controlCount == secondControls ? 0 : 1;
        else
            ++mixed;
    }

    input.join();
    EXPECT_EQ (mixed, 0);
}

TEST (ObjectsHandOver, ChannelProgramsAndReceivedPartsCrossThreadsWhole)
{
    ObjProgramEditClass edit;
    const auto program = factoryCodec().programBank->store.GetItem (1);
    const auto other = factoryCodec().programBank->store.GetItem (11);
    std::atomic<bool> done { false };

    std::thread input ([&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            edit.setProgramBlock (juce::MemoryBlock (i % 2 == 0 ? other : program));
            edit.storeReceivedPart (33, juce::MemoryBlock (program));
        }

        done = true;
    });

    int odd = 0;
    while (! done)
    {
        const auto count = edit.get_Item_Count_VP();
        // Count and block come from separate calls, so a replacement may fall between them and
        // each is judged by itself. Program 1 has 39 assignments; 0 is the state before the first
        // setProgramBlock.
        odd += (count == 39 || count == 0 || count == BoundedBytes (other).s16 (ProgramLayout::nameTableEnd (BoundedBytes (other)) + 2)) ? 0 : 1;
        const auto block = edit.getProgramBlock();
        odd += (block.isEmpty() || block == program || block == other) ? 0 : 1;
    }

    input.join();
    EXPECT_EQ (odd, 0);
    // One code per storeReceivedPart, with repeats of 33 kept; setProgramBlock adds none.
    EXPECT_EQ (edit.getChangeCodes().size(), 2000);
}

TEST (ObjectsHandOver, EditsReadTheMasterBuffersWholeWhileRepliesReplaceThem)
{
    MidiCntrState state;
    const juce::MemoryBlock shortReply (200, true);
    const auto longReply = filledBlock (300, 0x22);
    std::atomic<bool> done { false };

    std::thread input ([&]
    {
        for (int i = 0; i < 2000; ++i)
            state.zt3.master->replaceBuffer (0, juce::MemoryBlock (i % 2 == 0 ? longReply : shortReply));

        done = true;
    });

    int mixed = 0;
    while (! done)
    {
        // The raw pointer is used after masterBuffer has returned and with no lock held here, so a
        // replaced block has to stay alive and unchanged while it is compared. Null counts as
        // mixed.
        const auto* buffer = state.masterBuffer (0);
        mixed += (buffer != nullptr && (*buffer == shortReply || *buffer == longReply)) ? 0 : 1;
    }

    input.join();
    EXPECT_EQ (mixed, 0);
    // The last round, i = 1999, is odd and leaves the short reply.
    EXPECT_EQ (*state.masterBuffer (0), shortReply);
    EXPECT_EQ (state.masterBuffer (4), nullptr);
}
