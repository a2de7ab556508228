#include <gtest/gtest.h>

#include "ConnectedProcessor.h"
#include "plugin/PluginProcessor.h"
#include "support/FakeHost.h"
#include "support/GuiQueueWords.h"
#include "support/MessageLoop.h"
#include "support/PluginState.h"
#include "support/WrapperRoads.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace
{
    struct HostParameterFixture  : public ::testing::Test
    {
        VareskAudioProcessor processor;
        MidiCntrState& state = processor.cntrState;
        DATA_OPER& map = state.dataOper;
        FakeHost host;

        void SetUp() override      { processor.addListener (&host); }
        void TearDown() override   { processor.removeListener (&host); }

        float norm (int index, int value) const     { return map.normalise (index, value); }

        std::vector<juce::uint64> takeParamWords()    { return ::takeParamWords (state); }
        std::vector<juce::uint32> takeEventWords()    { return ::takeEventWords (state); }

        /** Runs the message loop until every queued pair is handed to the host. */
        void handOver()
        {
            EXPECT_TRUE (messageloop::pumpUntil ([this] { return state.hostParamQueue.isEmpty(); }));
        }
    };
}

//==============================================================================
TEST_F (HostParameterFixture, NamesAndRangesAcrossEveryGroup)
{
    struct Case { int index; const char* name; int minimum, maximum, kind; };

    const Case cases[] =
    {
        { 0,           "RFU Ch.1",            0, 8192, 12 },
        { 1,           "Insert Out Ch.1",     0,    1,  1 },
        { 9,           "Pan Ch.1",          -64,   64,  1 },
        { DATA_OPER::channelRow (2, 10), "Level Ch.3",        -96,   24,  1 },
        { 27,          "Program Ch.2",        1, 8191,  2 },
        { 30,          "Program Bank Ch.2",   0,   63, 20 },
        { 31,          "Program No. Ch.2",    0,  127, 21 },
        { 255,         "Program No. Ch.16",   0,  127, 21 },
        { 256,         "MIDI 0 Ch.1",         0,  127, 18 },
        { 256 + 74,    "MIDI 74 Ch.1",        0,  127, 18 },
        { 256 + 32,    "MIDI 32 Ch.1",        0,  127, 18 },
        { 2303,        "MIDI 127 Ch.16",      0,  127, 18 },
        { DATA_OPER::multiNumberIndex, "RFU Multi",           1, 8191,  3 },
        { DATA_OPER::modeIndex, "Playing Mode",        1,    2,  5 },
        { 2306,        "AUX 1 Override",      1, 2048,  6 },
        { 2311,        "AUX 2 Ovr Mod",       0,  255, 11 },
        { DATA_OPER::multiHighIndex, "Multi Bank No",       0,   63, 22 },
        { DATA_OPER::multiLowIndex, "Multi Prog No",       0,  127, 23 },
        { 2314,        "Pitch Wheel Ch.1",    0, 16383, 24 },
        { 2329,        "Pitch Wheel Ch.16",   0, 16383, 24 },
        { 2330 + 4,    "Channel 5 Pressure",  0,  127, 25 },
        { 2346 + 60,   "AfterTch.1 Nt 61",    0,  127, 26 },
        { 4393,        "AfterTch.16 Nt 128",  0,  127, 26 },
    };

    EXPECT_EQ (processor.getNumParameters(), 4394);
    EXPECT_EQ (processor.getParameters().size(), 4394);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (processor.getParameterName (c.index), c.name);
        EXPECT_EQ (processor.getParameters()[c.index]->getName (128), c.name);
        EXPECT_EQ (map.minimum[c.index], c.minimum);
        EXPECT_EQ (map.maximum[c.index], c.maximum);
        EXPECT_EQ (map.sendKind[c.index], c.kind);
        EXPECT_EQ (processor.getParameters()[c.index]->getNumSteps(), c.maximum - c.minimum + 1);
    }

    // Every row has a name.
    for (int i = 0; i < 4394; ++i)
        ASSERT_TRUE (processor.getParameterName (i).isNotEmpty()) << i;
}

TEST_F (HostParameterFixture, NamesAreKeptPerRowAndFollowACaptionRewrite)
{
    // A host asks for names many times over; each is built once and handed
    // out as it is kept, not built again on every request.
    const int rows[] = { 0, 27, 256 + 74, DATA_OPER::multiNumberIndex, 2314, 2330 + 4, 4393 };
    const int cutoffRow = 256 + 128 + 74;   // controller 74 on channel 2

    for (int index : rows)
    {
        const auto first = processor.getParameterName (index);
        EXPECT_EQ (first.getCharPointer().getAddress(), processor.getParameterName (index).getCharPointer().getAddress()) << index;
    }

    // A program that assigns the controller renames its row, and only its row.
    const auto otherChannelBefore = processor.getParameterName (256 + 74);
    map.setCaption (cutoffRow, "Cutoff");
    EXPECT_EQ (processor.getParameterName (cutoffRow), "Cutoff Ch.2");
    EXPECT_EQ (processor.getParameters()[cutoffRow]->getName (128), "Cutoff Ch.2");
    EXPECT_EQ (state.GetCapDescription (cutoffRow), "Cutoff");
    EXPECT_EQ (processor.getParameterName (256 + 74).getCharPointer().getAddress(), otherChannelBefore.getCharPointer().getAddress());

    map.setCaption (cutoffRow, {});
    EXPECT_EQ (processor.getParameterName (cutoffRow), "MIDI 74 Ch.2");
}

TEST_F (HostParameterFixture, AnotherInstanceSharesTheNamesThatDependOnNoProgram)
{
    // A host walks every name of every instance it makes: a name that only
    // the row decides is built once per process and shared, while a name a
    // program gave one instance stays that instance's.
    const int cutoffRow = 256 + 128 + 74;
    map.setCaption (cutoffRow, "Cutoff");
    const auto other = std::make_unique<DATA_OPER>();

    for (int index : { 0, 27, 256 + 74, DATA_OPER::multiNumberIndex, 2314, 2330 + 4, 4393 })
        EXPECT_EQ (map.getHostName (index).getCharPointer().getAddress(),
                   other->getHostName (index).getCharPointer().getAddress()) << index;

    EXPECT_EQ (map.getHostName (cutoffRow), "Cutoff Ch.2");
    EXPECT_EQ (other->getHostName (cutoffRow), "MIDI 74 Ch.2");

    other->setCaption (cutoffRow, "Resonance");
    EXPECT_EQ (other->getHostName (cutoffRow), "Resonance Ch.2");
    EXPECT_EQ (map.getHostName (cutoffRow), "Cutoff Ch.2");
}

namespace
{
    using Captions = std::map<int, juce::String>;   // controller -> caption

    /** The captions a program's virtual-parameter tables give the channel's
        controller rows, as making it current writes them. */
    Captions captionsOf (MidiCntrState& state, int program, int midiChannel)
    {
        state.SetVSTPROG (program, midiChannel);
        const auto record = state.zt3.programEdits[midiChannel]->getVpRecord();
        Captions captions;

        for (int i = 0; i < record.assignmentCount; ++i)
        {
            const auto controller = record.assignmentControllers[i];

            if (juce::isPositiveAndBelow (controller, 128))
                if (const auto caption = state.dataOper.getCaption (DATA_OPER::firstController + midiChannel * 128 + controller); caption.isNotEmpty())
                    captions.emplace (controller, caption);
        }

        return captions;
    }

    /** Two programs that both name a controller of theirs, differently. */
    struct RenamingPair { int first = 0, second = 0; Captions firstCaptions, secondCaptions; };

    std::optional<RenamingPair> findRenamingPair (MidiCntrState& state, int midiChannel)
    {
        std::map<int, Captions> seen;

        for (int program = 1; program < 128; ++program)
        {
            const auto captions = captionsOf (state, program, midiChannel);

            for (const auto& [earlier, earlierCaptions] : seen)
                for (const auto& [controller, caption] : captions)
                    if (earlierCaptions.count (controller) > 0 && earlierCaptions.at (controller) != caption)
                        return RenamingPair { earlier, program, earlierCaptions, captions };

            seen.emplace (program, captions);
        }

        return std::nullopt;
    }
}

// The host asks for names on its own thread while program changes from the
// instrument rewrite the channel's controller captions on the MIDI input
// thread: every name it gets is one the row has had, whole, never empty.
TEST_F (HostParameterFixture, NamesAskedWhileReceivedProgramsRenameTheRowsAreWhole)
{
    constexpr int midiChannel = 0;
    const auto pair = findRenamingPair (state, midiChannel);
    ASSERT_TRUE (pair.has_value()) << "two factory programs that name a controller differently";

    // Each row either program names, with the names it may have while they alternate.
    std::map<int, std::set<juce::String>> names;

    for (const auto* captions : { &pair->firstCaptions, &pair->secondCaptions })
        for (const auto& [controller, caption] : *captions)
            names[DATA_OPER::firstController + midiChannel * 128 + controller].insert (caption + " Ch.1");

    state.SetVSTPROG (pair->second, midiChannel);
    state.SetVSTPROG (pair->first, midiChannel);

    std::atomic<bool> done { false };
    std::thread input ([&]
    {
        for (int i = 0; i < 1000; ++i)
        {
            const auto program = i % 2 == 0 ? pair->second : pair->first;
            state.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (midiChannel + 1, program));
        }

        done = true;
    });

    int asked = 0, wrong = 0;
    juce::String firstWrong;

    while (! done)
    {
        for (const auto& [row, rowNames] : names)
        {
            for (const auto& name : { processor.getParameterName (row), processor.getParameters()[row]->getName (128) })
            {
                ++asked;

                if (rowNames.count (name) == 0 && wrong++ == 0)
                    firstWrong = name;
            }
        }
    }

    input.join();
    EXPECT_EQ (wrong, 0) << "of " << asked << " names asked for; the first wrong: \"" << firstWrong << "\"";

    for (const auto& [controller, caption] : pair->firstCaptions)
        EXPECT_EQ (processor.getParameterName (DATA_OPER::firstController + midiChannel * 128 + controller), caption + " Ch.1")
            << "the program received last names the row";
}

TEST_F (HostParameterFixture, IndicesOutsideTheMapAreRefused)
{
    for (int index : { 4394, 4999, 5000, -1 })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (processor.getParameterName (index), "");
        EXPECT_EQ (processor.getParameterText (index), "");
        EXPECT_EQ (processor.getParameter (index), 0.0f);

        processor.setParameter (index, 0.5f);
        processor.PARAM_CHANGE (index, 3);
        processor.Start_Gesture (index);
    }

    EXPECT_TRUE (processor.gestureList.isEmpty());
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (takeParamWords().empty());
}

TEST_F (HostParameterFixture, AFreshMapReportsItsInitialValues)
{
    EXPECT_EQ (processor.getParameter (2314), 8192.0f / 16383.0f);
    EXPECT_EQ (processor.getParameters()[2314]->getDefaultValue(), 8192.0f / 16383.0f);

    // The two multi halves start at 1 and 1: multi 129 until one is chosen.
    EXPECT_EQ (map.values[DATA_OPER::multiHighIndex] * 128 + map.values[DATA_OPER::multiLowIndex], 129);
    EXPECT_TRUE (processor.getParameterText (DATA_OPER::multiNumberIndex).startsWith ("1 ")) << "multi 1 shows its number and name";

    // Every channel starts on program 1.
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (map.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)], 1);
}

TEST_F (HostParameterFixture, HostChangesActByTheirSendKind)
{
    struct Case
    {
        int index, value;
        bool shown;                         // a parameter display word for (index, value)
        std::optional<juce::uint32> event;  // a display event instead
    };

    const Case cases[] =
    {
        { 42,         -10,  true,  {} },            // level: edit sequence, shown
        { 12,           1,  true,  {} },            // solo: stored and shown
        { DATA_OPER::modeIndex, 2,  true,  {} },            // playing mode
        { 2307,         1,  true,  {} },            // aux override switch: shown, not sent
        { 256 + 74,   100,  true,  {} },            // controller
        { 27,         300,  false, {} },            // program number itself: stored only
        { DATA_OPER::multiNumberIndex, 200,  false, {} },            // multi number itself: stored only
        { 30,           2,  false, {} },            // program high part
        { 3,         4100,  false, {} },            // aux 1 chain id
        { 2330 + 3,    90,  false, {} },            // pressure: sent, not shown
        { 2346 + 60,   50,  false, {} },            // aftertouch
        { 2315,       100,  false, DisplayWords::eventWord (DisplayWords::pitchBendEvent, 1, 0, 100) }  // pitch bend: a wheel event
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        processor.setParameter (c.index, norm (c.index, c.value));
        EXPECT_EQ (map.values[c.index], c.value);

        const auto words = takeParamWords();
        EXPECT_EQ (words, c.shown ? std::vector<juce::uint64> { paramWord (c.index, c.value) }
                                  : std::vector<juce::uint64> {});

        const auto events = takeEventWords();
        EXPECT_EQ (events, c.event ? std::vector<juce::uint32> { *c.event } : std::vector<juce::uint32> {});

        // The same value again rounds to what is stored: nothing happens.
        processor.setParameter (c.index, norm (c.index, c.value) + 1.0e-7f);
        EXPECT_TRUE (takeParamWords().empty());
        EXPECT_TRUE (takeEventWords().empty());
    }
}

TEST_F (HostParameterFixture, ProgramLowHalfSendsTheWholeProgramOnlyWithTheOption)
{
    processor.setParameter (30, norm (30, 2));
    const auto lowHalfBefore = map.values[31];

    state.programChangeOption = false;
    processor.setParameter (31, norm (31, 44));
    EXPECT_EQ (map.values[31], lowHalfBefore);
    EXPECT_TRUE (takeParamWords().empty());

    state.programChangeOption = true;
    processor.setParameter (31, norm (31, 44));
    EXPECT_EQ (map.values[31], 44);
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 300) });

    // No test for an unchanged value on this path: the host may resend a program.
    processor.setParameter (31, norm (31, 44));
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 300) });

    // The highest user program fits the high part's range.
    processor.setParameter (30, norm (30, 63));
    processor.setParameter (31, norm (31, 127));
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 8191) });
}

// A host change of slot 15 between two steps reaches it by both of the
// wrapper's roads: the program goes out once. Set again, even to the value it
// holds, slot 15 sends its program again.
TEST_F (HostParameterFixture, SlotFifteenSendsOncePerHostChangeAndAgainWhenSetAgain)
{
    state.programChangeOption = true;
    processor.setParameter (30, norm (30, 2));
    auto& programLow = *processor.getParameters()[31];
    const auto betweenSteps = norm (31, 44) + 0.25f / 127.0f;

    wrapperroads::hostChange (programLow, betweenSteps, false);
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 300) });

    wrapperroads::hostChange (programLow, betweenSteps, true);
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 300) });
}

TEST_F (HostParameterFixture, EachMultiHalfSendsTheWholeMultiNumber)
{
    struct Step { int index, value, multi; };
    const Step steps[] = { { DATA_OPER::multiLowIndex, 5, 133 }, { DATA_OPER::multiHighIndex, 2, 261 }, { DATA_OPER::multiLowIndex, 6, 262 }, { DATA_OPER::multiHighIndex, 63, 8070 } };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.multi);
        processor.setParameter (s.index, norm (s.index, s.value));
        EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (DATA_OPER::multiNumberIndex, s.multi) });
    }
}

TEST_F (HostParameterFixture, SlotFifteenTextNamesTheProgramItCompletes)
{
    processor.setParameter (30, norm (30, 2));
    processor.PARAM_CHANGE (31, 44);

    EXPECT_TRUE (processor.getParameterText (31).startsWith ("300 "));
    EXPECT_TRUE (processor.getParameters()[31]->getText (norm (31, 45), 128).startsWith ("301 "));
    EXPECT_EQ (processor.getParameters()[42]->getText (norm (42, -7), 128), "-7 dB");
    EXPECT_EQ (processor.getParameters()[42]->getValueForText ("-7"), norm (42, -7));
}

TEST_F (HostParameterFixture, APanelChangeOpensOneGestureAndTellsTheHost)
{
    processor.PARAM_CHANGE (42, -10, false, false, false, false);
    processor.PARAM_CHANGE (42, -5);

    ASSERT_EQ (host.events.size(), 3u);
    EXPECT_TRUE (host.events[0].gestureBegin);
    EXPECT_EQ (host.events[0].index, 42);
    EXPECT_FALSE (host.events[1].gestureBegin);
    EXPECT_EQ (host.events[1].value, norm (42, -10));
    EXPECT_FALSE (host.events[2].gestureBegin);
    EXPECT_EQ (host.events[2].value, norm (42, -5));

    EXPECT_EQ (map.values[42], -5);
    EXPECT_EQ (processor.gestureList, juce::Array<int> { 42 });
    EXPECT_EQ (takeParamWords(), (std::vector<juce::uint64> { paramWord (42, -10), paramWord (42, -5) }));

    // The multi number is stored first; the host is told all the same.
    host.events.clear();
    processor.PARAM_CHANGE (DATA_OPER::multiNumberIndex, 300);
    EXPECT_EQ (map.values[DATA_OPER::multiNumberIndex], 300);
    ASSERT_EQ (host.events.size(), 2u);
    EXPECT_TRUE (host.events[0].gestureBegin);
    EXPECT_EQ (host.events[1].value, norm (DATA_OPER::multiNumberIndex, 300));
}

TEST_F (HostParameterFixture, AProgramChosenInAPanelReachesTheHostOnTheMessageThread)
{
    state.programChangeOption = true;

    // Numbers outside the instrument's programs are not chosen: their halves
    // would not fit the rows the host automates.
    for (auto outside : { 0, 8192 })
        processor.PARAM_CHANGE (27, outside);

    // Neither told at once nor queued for the hand-over.
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (state.hostParamQueue.isEmpty());
    EXPECT_TRUE (takeParamWords().empty());

    processor.PARAM_CHANGE (27, 300);
    EXPECT_TRUE (host.events.empty());       // only queued so far
    handOver();

    ASSERT_EQ (host.events.size(), 4u);
    const int indices[] = { 30, 30, 31, 31 };

    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (host.events[i].index, indices[i]);
        EXPECT_EQ (host.events[i].gestureBegin, i % 2 == 0);
        EXPECT_TRUE (host.events[i].onMessageThread);
    }

    EXPECT_EQ (host.events[1].value, 2.0f / 63.0f);
    EXPECT_EQ (host.events[3].value, 44.0f / 127.0f);
    EXPECT_EQ (map.values[30], 2);
    EXPECT_EQ (map.values[31], 44);

    // Slot 15's hand-over sends the program, shown under slot 11.
    EXPECT_EQ (takeParamWords(), std::vector<juce::uint64> { paramWord (27, 300) });
    EXPECT_EQ (processor.gestureList, (juce::Array<int> { 30, 31 }));
}

TEST_F (HostParameterFixture, ValuesFromTheInstrumentAreHandedOverWithoutAnEcho)
{
    struct Change { int index, value; };
    const Change fromDevice[] = { { 2315, 1000 }, { 2331, 64 }, { 2346 + 5, 30 }, { 256 + 7, 99 } };

    for (const auto& c : fromDevice)
    {
        state.setAutoParChange (c.index, c.value);
        EXPECT_EQ (map.values[c.index], c.value) << c.index;
    }

    handOver();

    // The host hears every value; setParameter finds them stored and sends nothing
    // back (a sent pitch bend would also show as a wheel event).
    ASSERT_EQ (host.events.size(), 8u);
    EXPECT_EQ (host.events[1].value, norm (2315, 1000));
    EXPECT_TRUE (takeEventWords().empty());
    EXPECT_TRUE (takeParamWords().empty());

    // A multi chosen in a panel is not stored when queued: the hand-over sends it.
    state.setAutoParChange (DATA_OPER::multiHighIndex, 2);
    state.setAutoParChange (DATA_OPER::multiLowIndex, 7);
    EXPECT_EQ (map.values[DATA_OPER::multiHighIndex], 1);
    handOver();
    EXPECT_EQ (takeParamWords(), (std::vector<juce::uint64> { paramWord (DATA_OPER::multiNumberIndex, 257), paramWord (DATA_OPER::multiNumberIndex, 263) }));
}

// A pair queued while the hand-over runs (here by the host's own listener) is
// handed over too, not lost between two drains.
TEST_F (HostParameterFixture, PairsQueuedDuringTheHandOverAreHandedOverToo)
{
    struct Requeuer  : public FakeHost
    {
        MidiCntrState* state = nullptr;

        void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float value) override
        {
            FakeHost::audioProcessorParameterChanged (p, index, value);

            if (index == 2306)
                state->setAutoParChange (2307, 1);
        }
    };

    Requeuer requeuer;
    requeuer.state = &state;
    processor.addListener (&requeuer);

    state.setAutoParChange (2306, 5);
    handOver();
    processor.removeListener (&requeuer);

    EXPECT_EQ (map.values[2306], 5);
    EXPECT_EQ (map.values[2307], 1);
    EXPECT_EQ (processor.gestureList, (juce::Array<int> { 2306, 2307 }));
}

TEST (HostParameterGestures, OpenGesturesCloseWhenTheProcessorGoes)
{
    FakeHost host;
    {
        VareskAudioProcessor processor;
        processor.addListener (&host);
        processor.PARAM_CHANGE (DATA_OPER::modeIndex, DATA_OPER::multiMode);
        processor.PARAM_CHANGE (42, 3);
        processor.PARAM_CHANGE (DATA_OPER::modeIndex, DATA_OPER::programMode);

        for (auto& e : host.events)
            EXPECT_FALSE (e.gestureEnd);

        host.events.clear();
    }

    std::vector<int> ended;
    for (auto& e : host.events)
        if (e.gestureEnd)
            ended.push_back (e.index);

    EXPECT_EQ (ended, (std::vector<int> { DATA_OPER::modeIndex, 42 }));
    EXPECT_EQ (ended.size(), host.events.size());
}

TEST_F (HostParameterFixture, AutomationOnTheAudioThreadTellsTheEditorsOnTheMessageThreadOnly)
{
    // The VST3 wrapper applies automation inside the processing call: the
    // audio thread must neither call an editor nor post it a message.
    struct RecordingListener  : public stateListener
    {
        void update_GUI_asyn() override
        {
            const std::lock_guard<std::mutex> sl (lock);
            threads.push_back (std::this_thread::get_id());
        }

        std::vector<std::thread::id> taken()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return threads;
        }

        std::mutex lock;
        std::vector<std::thread::id> threads;
    } listener;

    state.addStateListener (&listener);
    takeParamWords();

    const int level = DATA_OPER::channelRow (2, 10);
    map.values.set (level, 10);

    std::thread audio ([&]
    {
        for (int value = -20; value < 0; ++value)
            processor.setParameter (level, norm (level, value));
    });
    audio.join();

    EXPECT_TRUE (listener.taken().empty());
    EXPECT_TRUE (state.displayPending.load());

    EXPECT_TRUE (messageloop::pumpUntil ([&] { return ! listener.taken().empty(); }));

    state.removeStateListener (&listener);

    const auto threads = listener.taken();
    ASSERT_FALSE (threads.empty());

    for (auto id : threads)
        EXPECT_EQ (id, std::this_thread::get_id());

    EXPECT_EQ (takeParamWords().size(), 20u);
}

//==============================================================================
namespace
{
    using wrapperroads::hostChange;

    /** What the instrument was sent for one row: an edit at an address, or a
        control change. */
    struct SentFor
    {
        std::optional<EmulatedDeviceState::Edit> edit;
        std::optional<EmulatedDeviceState::ControlChange> control;

        /** The last value the instrument took at the same place. */
        std::optional<int> lastTaken (const EmulatedDeviceState& device) const
        {
            std::optional<int> value;

            for (const auto& e : device.getEdits())
                if (edit && e.part == edit->part && e.address == edit->address)
                    value = e.value;

            for (const auto& c : device.getControlChanges())
                if (control && c.part == control->part && c.controller == control->controller)
                    value = c.value;

            return value;
        }
    };

    struct HostChangeAfterAMove  : public connected::ConnectedProcessor
    {
        juce::AudioProcessorParameter& param (int row)     { return *processor->getParameters()[row]; }
        float norm (int row, int value)                    { return cntr().dataOper.normalise (row, value); }
        int valueOf (int row)                              { return cntr().dataOper.values[row]; }

        /** How the host gives its values: on the rows' steps, or between
            them (an automation curve), where the parameter reads back its
            step rather than the host's value. */
        bool betweenSteps = false;

        void hostSets (int row, int value, bool playing)
        {
            const auto& map = cntr().dataOper;
            const auto offStep = betweenSteps ? 0.25f / (float) (map.maximum[row] - map.minimum[row]) : 0.0f;
            hostChange (param (row), norm (row, value) + offStep, playing);
        }

        /** Sets a row and notes where its value reached the instrument. */
        SentFor hostSetsAndFindsWhereItIsSent (int row, int value, bool playing)
        {
            const auto edits = device.getEdits().size();
            const auto controls = device.getControlChanges().size();
            hostSets (row, value, playing);
            EXPECT_TRUE (waitForOutputDelivered());

            SentFor sent;

            if (device.getEdits().size() > edits)
                sent.edit = device.getEdits().back();

            if (device.getControlChanges().size() > controls)
                sent.control = device.getControlChanges().back();

            return sent;
        }

        /** Runs until the instance has nothing left to hand over or send. */
        void settle()
        {
            EXPECT_TRUE (messageloop::pumpUntil ([this] { return ! processor->stateRestorer.isSending(); }));
            EXPECT_TRUE (handOver());
            EXPECT_TRUE (waitForOutputDelivered());
        }
    };
}

// The host sets a row to 7, then to 3; another road moves the value; the host
// sets 3 again. Whichever road moved it, whether the wrapper hands host
// changes over by both its roads (transport stopped) or by the audio road
// alone (playing), and whether the host's values lie on the steps or between
// them, the host's 3 is taken and sent: the host never sends an unchanged
// value again.
TEST_F (HostChangeAfterAMove, IsTakenAndSentToTheInstrument)
{
    enum class Move { restore, instrumentSends, programChange, hostSetsAnother };

    struct Case { const char* what; Move move; int row; };

    constexpr int aux1LevelOfChannel1 = DATA_OPER::channelRow (0, 4);
    constexpr int volumeOfChannel1 = DATA_OPER::firstController + 7;

    const Case cases[] =
    {
        { "a restored state",                Move::restore,         aux1LevelOfChannel1 },
        { "a value the instrument sends",    Move::instrumentSends, volumeOfChannel1 },
        { "a program change",                Move::programChange,   aux1LevelOfChannel1 },
        { "another value the host sets",     Move::hostSetsAnother, aux1LevelOfChannel1 },
    };

    for (const auto& c : cases)
    {
        for (const auto& [playing, between] : { std::pair (true, false), std::pair (false, false),
                                                std::pair (true, true), std::pair (false, true) })
        {
            SCOPED_TRACE (juce::String (c.what) + (playing ? ", audio road only" : ", both roads")
                          + (between ? ", between steps" : ", on the steps"));
            open();
            betweenSteps = between;

            const auto sent = hostSetsAndFindsWhereItIsSent (c.row, 7, playing);
            ASSERT_TRUE (sent.edit || sent.control) << "the row sends its value";
            const auto savedAtSeven = hostStateOf (*processor);

            hostSets (c.row, 3, playing);
            ASSERT_EQ (valueOf (c.row), 3);

            switch (c.move)
            {
                case Move::restore:
                    processor->setStateInformation (savedAtSeven.getData(), (int) savedAtSeven.getSize());
                    break;

                case Move::instrumentSends:
                    // Stored by the MIDI input thread; the message thread stays out of it.
                    instrument.sendToPlugin (juce::MidiMessage::controllerEvent (1, 7, 100));
                    ASSERT_TRUE (messageloop::waitUntil ([&] { return valueOf (c.row) == 100; }));
                    break;

                case Move::programChange:
                    // A program chosen in a panel brings its own mixer values.
                    for (int program = 2; program < 64 && valueOf (c.row) == 3; ++program)
                        processor->PARAM_CHANGE (DATA_OPER::channelRow (0, DATA_OPER::programSlot), program);

                    break;

                case Move::hostSetsAnother:
                    hostSets (c.row, 9, playing);
                    break;
            }

            ASSERT_NE (valueOf (c.row), 3) << "the move changed the value";

            hostSets (c.row, 3, playing);
            settle();

            EXPECT_EQ (valueOf (c.row), 3);
            EXPECT_EQ (sent.lastTaken (device), 3) << "the instrument ends on the host's value";
        }
    }
}
