// One host change of each send kind, with the editor open, against the
// emulated instrument: what arrives there for each, counted. A host's change
// reaches the processor twice in a VST3 host: on the audio thread with the
// processed block, and again on the message thread when the framework hands
// the host's value from the edit controller to the processor. The second is
// the same change, not a second one.

#include "MainWindowFixture.h"

#include "controller/MIDI_PORTS_Control.h"

#include <thread>

using namespace mainwindow;

namespace
{
    struct HostChangeSends : public MainWindow
    {
        /** The framework's own test before it sets a parameter: an equal
            normalised value is not set again. */
        static void setIfChanged (juce::AudioProcessorParameter& parameter, float normalised)
        {
            if (parameter.getValue() != normalised)
                parameter.setValueNotifyingHost (normalised);
        }

        /** A host change as a VST3 host makes it: the value with the next
            block on the audio thread, then the edit controller's copy of it on
            the message thread. The host's value lies a quarter step off the
            plug-in's own, as automation curves do. */
        void hostSets (int index, int value)
        {
            auto& map = cntr().dataOper;
            auto& parameter = *processor->getParameters()[index];
            const auto step = 1.0f / (float) juce::jmax (1, map.maximum[index] - map.minimum[index]);
            const auto normalised = juce::jlimit (0.0f, 1.0f, map.normalise (index, value) + (value < map.maximum[index] ? 0.25f : -0.25f) * step);
            ASSERT_EQ (map.denormalise (index, normalised), value);

            std::thread audioThread ([&] { setIfChanged (parameter, normalised); });
            audioThread.join();
            setIfChanged (parameter, normalised);
        }

        /** What reached the instrument once the change has settled: the hand-over
            to the host, the editor's display and the program-change debounce
            (its resend, if any, has gone out once its timer has stopped). */
        std::vector<Bytes> settledSends()
        {
            EXPECT_TRUE (deliverPosted());
            EXPECT_TRUE (handOver());
            EXPECT_TRUE (displayCaughtUp());
            EXPECT_TRUE (pumpUntil ([this] { return ! cntr().midiPorts->isTimerRunning(); }));
            EXPECT_TRUE (handOver());
            EXPECT_TRUE (waitForOutputDelivered());
            auto all = receivedWithoutSentinel();
            instrument.clearReceived();
            return all;
        }

        int firstRowOf (int kind) const
        {
            const auto& map = processor->cntrState.dataOper;

            for (int i = 0; i < DATA_OPER::numParameters; ++i)
                if (map.sendKind[i] == kind && (map.channel[i] == 2 || map.parameterGroup[i] == DATA_OPER::globalGroup))
                    return i;

            return -1;
        }
    };

    /** Each send kind's row and how many messages one change of it sends. */
    struct KindCase { int kind; int index; int messages; const char* what; };

    constexpr int channel3 = 2 * 16;

    const KindCase kindCases[] =
    {
        { DATA_OPER::storedOnly,      -1,                        0, "stored only" },
        { DATA_OPER::instrumentEdit,  channel3 + 10,             7, "level: an edit sequence" },
        { DATA_OPER::channelProgram,  channel3 + 11,             0, "program number: stored only" },
        { DATA_OPER::multiNumber,     DATA_OPER::multiNumberIndex, 0, "multi number: stored only" },
        { DATA_OPER::playingMode,     DATA_OPER::modeIndex,      7, "playing mode: the mode edit" },
        { 6,                          -1,                        0, "aux override" },
        { 11,                         -1,                        0, "aux override" },
        { DATA_OPER::insertChain,     channel3 + 0,              0, "insert chain" },
        { DATA_OPER::aux1Chain,       channel3 + 3,              0, "aux 1 chain" },
        { DATA_OPER::aux2Chain,       channel3 + 6,              0, "aux 2 chain" },
        { DATA_OPER::controllerValue, DATA_OPER::firstController + 2 * 128 + 74, 1, "controller 74: a control change" },
        { DATA_OPER::programHigh,     channel3 + 14,             0, "program high half" },
        { DATA_OPER::programLow,      channel3 + 15,             1, "program low half: the program change" },
        { DATA_OPER::multiHigh,       DATA_OPER::multiHighIndex, 1, "multi high half: the multi select" },
        { DATA_OPER::multiLow,        DATA_OPER::multiLowIndex,  1, "multi low half: the multi select" },
        { DATA_OPER::pitchBend,       DATA_OPER::firstPitchBend + 2, 1, "pitch bend" },
        { DATA_OPER::channelPressure, DATA_OPER::firstPressure + 2,  1, "channel pressure" },
        { DATA_OPER::polyAfterTouch,  DATA_OPER::firstAfterTouch + 2 * 128 + 60, 1, "poly aftertouch" },
    };
}

TEST_F (HostChangeSends, EachHostChangeOfEachSendKindSendsOnce)
{
    openEditor();
    cntr().programChangeOption = true;
    ASSERT_TRUE (displayCaughtUp());
    settledSends();

    auto& map = cntr().dataOper;

    for (auto& c : kindCases)
    {
        const int index = c.index >= 0 ? c.index : firstRowOf (c.kind);
        SCOPED_TRACE (juce::String (c.what) + ", row " + juce::String (index));
        ASSERT_TRUE (DATA_OPER::isValidIndex (index));
        ASSERT_EQ (map.sendKind[index], c.kind);

        const int before = map.values[index];
        const int value = before < map.maximum[index] ? before + 1 : before - 1;
        hostSets (index, value);
        const auto sent = settledSends();

        std::cout << "send kind " << c.kind << " (" << c.what << "): " << sent.size() << " message(s)" << std::endl;
        EXPECT_EQ (sent.size(), (size_t) c.messages) << testing::PrintToString (connected::hexLines (sent));
        EXPECT_EQ (map.values[index], value);
    }
}

TEST_F (HostChangeSends, ARepeatedHostSetOfTheProgramLowHalfSendsAgain)
{
    openEditor();
    cntr().programChangeOption = true;
    ASSERT_TRUE (displayCaughtUp());
    settledSends();

    const int slot15 = channel3 + 15;
    const int value = (cntr().dataOper.values[slot15] + 5) % 128;

    hostSets (slot15, value);
    const auto first = settledSends();
    ASSERT_EQ (first.size(), 1u);

    // The same value set again is a change of its own: the program goes out
    // again (the debounce may send it once more still).
    hostSets (slot15, value);
    const auto again = settledSends();
    ASSERT_GE (again.size(), 1u);
    EXPECT_LE (again.size(), 2u);

    for (auto& message : again)
        EXPECT_EQ (message, first[0]);
}
