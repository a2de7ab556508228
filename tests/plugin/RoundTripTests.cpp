// One processor, the emulated instrument at the other end of its ports, and
// everything in between real: the identity poll brings the instrument on
// line, a program buffer it pushes lands in the channel's edit object, and a
// host change on that channel leaves as the instrument's edit.

#include "ConnectedProcessor.h"
#include "emulator/EmulatedObjectBuffers.h"
#include "support/GuiQueueWords.h"

using namespace connected;

namespace
{
    constexpr int roundTripPart = 5;
    constexpr int mainBuffer = 6, layerBuffer = 1;

    struct RoundTrip : public ConnectedProcessor
    {
        // The processor goes first: the buffers' handler must not outlive them.
        ~RoundTrip() override    { processor.reset(); }

        /** Waits until the input thread has put this display event in the queue. */
        bool waitForEvent (juce::uint32 event)
        {
            return midiin::waitUntil ([&]
            {
                drained.takeFrom (cntr());
                return drained.count (event) > 0;
            });
        }

        /** The instrument pushes one of its replies on its own, split as a
            driver splits a long message. */
        void push (const EmulatedObjectBuffers::Bytes& message)
        {
            ASSERT_FALSE (message.empty());
            instrument.sendSysexToPluginInPieces (message.data(), (int) message.size(), 64);
        }

        EmulatedIdentity identity { instrument };
        EmulatedObjectBuffers buffers { instrument };
        midiin::Drained drained;
    };

    juce::MemoryBlock head (const juce::MemoryBlock& block, int size)
    {
        return { block.getData(), (size_t) juce::jmin (size, (int) block.getSize()) };
    }
}

//==============================================================================
TEST_F (RoundTrip, PollProgramBufferAndHostEditThroughOneProcessor)
{
    open();
    auto& edit = *cntr().zt3.programEdits[roundTripPart];

    // Poll: off line, the request, the reply, on line, and the edit that follows every reply.
    cntr().getPOLL();
    ASSERT_TRUE (waitForEvent (onLineWord));
    EXPECT_EQ (drained.count (offLineWord), 1);
    EXPECT_EQ (identity.getNumRequestsAnswered(), 1);
    ASSERT_TRUE (waitForOutputDelivered());

    auto expected = std::vector<Bytes> { { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } };
    for (auto& m : editSequence (0xBF, { 1, 0, 1, 0, 20 }, -1))
        expected.push_back (m);

    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));
    EXPECT_TRUE (cntr().getDeviceName().isNotEmpty());

    // The instrument's part plays a program the channel does not hold yet;
    // it pushes the program's main buffer and one layer.
    buffers.programOnPart[roundTripPart] = 7;
    const auto program = buffers.programBytes (roundTripPart);
    ASSERT_NE (head (edit.getMainBlock(), 250), head (program, 250));

    push (buffers.programBuffer (roundTripPart, mainBuffer, 0));
    push (buffers.programBuffer (roundTripPart, layerBuffer, 2));

    ASSERT_TRUE (midiin::waitUntil ([&] { return edit.getLayerBytes (2) == buffers.layerBytes (roundTripPart, 2); }));
    EXPECT_EQ (edit.getMainBlock(), head (program, 250));

    // Whatever the pushes made the plug-in send is not part of the edit below.
    ASSERT_TRUE (waitForOutputDelivered());
    instrument.clearReceived();
    EmulatedDeviceState taken { instrument };

    // A host change of the channel's level goes out as its edit, on the channel's status.
    const int levelRow = DATA_OPER::channelRow (roundTripPart, 10);
    processor->setParameter (levelRow, cntr().dataOper.normalise (levelRow, 24));
    ASSERT_TRUE (waitForOutputDelivered());

    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (editSequence (0xB0 | roundTripPart, { 1, 0, 1, 0, 20 }, 24)));
    EXPECT_EQ (taken.getEdits(), (std::vector<EmulatedDeviceState::Edit> { { roundTripPart, { 1, 0, 1, 0, 20 }, 24 } }));
    EXPECT_EQ (cntr().dataOper.values[levelRow], 24);
}
