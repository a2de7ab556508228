// The editor's wheels: a movement reaches the instrument once, the host hears
// of it, and the other views of the same value are told.

#include "ConnectedProcessor.h"
#include "support/GuiQueueWords.h"

using namespace connected;

namespace
{
    using EditorWheels = ConnectedProcessor;
}

TEST_F (EditorWheels, AreSentOnceHandedToTheHostAndShown)
{
    struct Case
    {
        const char* what;
        std::function<void (MidiCntrState&)> move;
        Bytes sent;
        int hostIndex;                          // -1: the host is not told
        int hostValue;
        std::vector<juce::uint64> paramWords;
        std::vector<juce::uint32> eventWords;
    };

    const Case cases[] =
    {
        { "modulation wheel, channel 3",
          [] (MidiCntrState& s) { s.Send_cc_Message (3, 90); },
          { 0xB2, 0x01, 90 }, 256 + 2 * 128 + 1, 90, { paramWord (256 + 2 * 128 + 1, 90) }, {} },
        { "pitch wheel handed to the host, channel 5",
          [] (MidiCntrState& s) { s.Send_PchBn_Message (5, 1000, true); },
          { 0xE4, 1000 & 0x7F, 1000 >> 7 }, 2314 + 4, 1000, {}, { DisplayWords::eventWord (DisplayWords::pitchBendEvent, 4, 0, 1000) } },
        { "pitch wheel kept from the host, channel 5",
          [] (MidiCntrState& s) { s.Send_PchBn_Message (5, 2000, false); },
          { 0xE4, 2000 & 0x7F, 2000 >> 7 }, -1, 0, {}, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& opened = open();
        auto& state = cntr();
        takeParamWords (state);
        takeEventWords (state);

        c.move (state);

        // The views follow the wheel before the host has it.
        EXPECT_EQ (takeParamWords (state), c.paramWords);
        EXPECT_EQ (takeEventWords (state), c.eventWords);

        ASSERT_TRUE (handOver());
        ASSERT_TRUE (waitForOutputDelivered());

        // The hand-over found the value stored: nothing sent or shown a second time.
        EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines ({ c.sent }));
        EXPECT_TRUE (takeParamWords (state).empty());
        EXPECT_TRUE (takeEventWords (state).empty());

        if (c.hostIndex >= 0)
        {
            EXPECT_EQ (state.dataOper.values[c.hostIndex], c.hostValue);
            EXPECT_TRUE (opened.gestureList.contains (c.hostIndex));
        }
        else
        {
            EXPECT_TRUE (opened.gestureList.isEmpty());
        }
    }
}
