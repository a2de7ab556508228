// The editor asks the emulated instrument who it is; the reply names it and
// puts it on line.

#include "MidiInTestSupport.h"
#include "support/GuiQueueWords.h"

using namespace midiin;

namespace
{
    using Identity = ConnectedController;

    // A universal identity request, where 7F addresses every device. It serves both as the
    // expected first message of a poll and as the echo sent back in.
    const Bytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    /** The edit that follows every identity reply: level of part 16 to -1. */
    const EmulatedDeviceState::Edit followUpEdit { 15, { 1, 0, 1, 0, 20 }, -1 };

    /** Drains until the on-line event has come, or the time is up. */
    bool waitForOnLine (Identity& test, int timeoutMs = messageloop::deadlineMs())
    {
        // Draining adds to what earlier calls took, so a caller clears the drained events before a
        // new poll; an on-line word left over would end the wait at once.
        return waitUntil ([&]
        {
            test.drained.takeFrom (*test.state);
            return test.drained.count (onLineWord) > 0;
        }, timeoutMs);
    }
}

//==============================================================================
TEST_F (Identity, PollingNamesTheInstrumentAndPutsItOnLine)
{
    using Codes = EmulatedIdentity::Codes;

    // The codes are the family's two bytes, then the member's two, low byte first: 46 00 08 00 is
    // family 46 00, member 08 00.
    struct Case { const char* what; Codes codes; juce::String name; };
    const Case cases[] =
    {
        { "the edited instrument",          { 0x46, 0x00, 0x08, 0x00 }, "TORMANIX QV 6" },
        { "a member the family lacks",      { 0x46, 0x00, 0x05, 0x00 }, "Connected - Device Unknown" },
        { "a family no table names",        { 0x10, 0x00, 0x01, 0x00 }, "Connected - Device Unknown" },
        { "named by member high",           { 0x10, 0x40, 0x00, 0x13 }, "TORMANIX ORBEL" },
        { "shown exactly as listed",        { 0x41, 0x00, 0x03, 0x00 }, "ZT4 SE" },
    };

    for (auto& c : cases)
    {
        identity.setCodes (c.codes);
        instrument.clearReceived();
        drained.clear();

        state->getPOLL();
        ASSERT_TRUE (waitForOnLine (*this)) << c.what;

        // The poll itself puts the instrument off line, and only the reply puts it back on line,
        // so both words are due in this order.
        EXPECT_EQ (drained.events, (std::vector<juce::uint32> { offLineWord, onLineWord })) << c.what;
        EXPECT_EQ (state->getDeviceName(), c.name) << c.what;

        ASSERT_TRUE (waitForOutputDelivered()) << c.what;
        const auto received = receivedWithoutSentinel();
        ASSERT_FALSE (received.empty()) << c.what;
        EXPECT_EQ (received.front(), identityRequest) << c.what;
        // The request, then the seven messages the follow-up edit is sent as.
        EXPECT_EQ (received.size(), 1u + 7u) << c.what;
    }

    // Edits add up over the whole loop, as only the received bytes are cleared for each case: five
    // cases leave five edits.
    const auto edits = device.getEdits();
    EXPECT_EQ (edits.size(), std::size (cases));
    EXPECT_TRUE (std::all_of (edits.begin(), edits.end(), [] (auto& e) { return e == followUpEdit; }));
    EXPECT_EQ (identity.getNumRequestsAnswered(), (int) std::size (cases));
}

TEST_F (Identity, WithoutAnAnswerTheInstrumentStaysOffLineAndKeepsItsName)
{
    state->getPOLL();
    ASSERT_TRUE (waitForOnLine (*this));

    identity.setAnswering (false);
    drained.clear();
    state->getPOLL();

    // This wait is meant to run out, so it gets a short limit instead of the usual deadline.
    EXPECT_FALSE (waitForOnLine (*this, 300));
    EXPECT_EQ (drained.events, (std::vector<juce::uint32> { offLineWord }));
    EXPECT_EQ (state->getDeviceName(), "TORMANIX QV 6");
}

TEST_F (Identity, AnEchoedRequestIsNotTheInstrumentAnswering)
{
    // A MIDI thru loop sends the plug-in's own request back to it.
    instrument.sendToPlugin (messageOf (identityRequest));
    ASSERT_TRUE (waitForInputHandled());

    EXPECT_EQ (drained.count (onLineWord), 0);
    EXPECT_TRUE (state->getDeviceName().isEmpty());

    // Anything sent in response to the echo would have gone out ahead of the output sentinel, so
    // an empty list after it proves there was no response.
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_TRUE (receivedWithoutSentinel().empty());
}
