/*
 * Runs the MIDI port handling against an emulated instrument and a backend whose devices can be
 * added and removed during a test. Most tests prepare the port file, then construct a
 * MidiCntrState or a whole processor, which reads the file and opens the devices it names; the
 * outcome shows in the port manager's flags and indices and in the emulator's count of open ports.
 * Others change ports on a running state, or drive the port manager directly with a recording
 * callback. The port file lives on disk between states, so the fixture clears its folder around
 * each test.
 */
#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "controller/MidiCntrState.h"
#include "emulator/EmulatedInstrument.h"
#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"
#include "support/Bytes.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

namespace
{
    juce::File portFile()    { return FileMan().MidiPortsFile(); }

    juce::MemoryBlock blockOfText (const std::string& s)    { return juce::MemoryBlock (s.data(), s.size()); }

    // The load result is not checked: a missing file gives an empty block, which then fails the
    // caller's comparison.
    juce::MemoryBlock portFileBytes()
    {
        juce::MemoryBlock bytes;
        portFile().loadFileAsData (bytes);
        return bytes;
    }

    // The session is a member, so it is built before SetUp clears the folder. Port names therefore
    // have to be saved inside the test body, where nothing wipes them before a state reads them.
    // The instrument reference must stay declared after the session it is bound to.
    struct PortsTest : public ::testing::Test
    {
        void SetUp() override       { TestDataFolder::clear(); }
        void TearDown() override    { TestDataFolder::clear(); }

        EmulatorSession session;
        EmulatedInstrument& instrument = *session.instrument;
    };

    // Status 0x90 is a note-on for the first channel, the bytes that Send_NoteOn_Message (1, 60,
    // 100) has to produce: its channel argument counts from 1, the one in the status byte from 0.
    const juce::uint8 middleC[] { 0x90, 60, 100 };
}

//==============================================================================
TEST_F (PortsTest, FirstStartWritesTheEmptyPortFileAndOpensNothing)
{
    VareskAudioProcessor processor;
    auto& ports = *processor.cntrState.midiPorts;

    EXPECT_EQ (processor.cntrState.portNames, juce::StringArray ({ "NONE", "NONE", "NONE" }));
    // Each of the three names is followed by its own separator byte: 0x0F, 0x10, then 0x11.
    EXPECT_EQ (portFileBytes(), blockOfText (std::string ("NONE\x0F" "NONE\x10" "NONE\x11")));
    EXPECT_FALSE (ports.inputOpen);
    EXPECT_FALSE (ports.outputOpen);
    // -1 stands for no device, since 0 is already a valid position in the device list.
    EXPECT_EQ (ports.inputIndex, -1);
    EXPECT_EQ (ports.outputIndex, -1);
    EXPECT_EQ (instrument.toPlugin->getNumOpen(), 0);
    EXPECT_EQ (instrument.fromPlugin->getNumOpen(), 0);
}

TEST_F (PortsTest, SavedPortsOfPresentDevicesReopenAtStartUp)
{
    session.backend->addInput ("Other In");
    session.backend->addOutput ("Other Out");
    EmulatorSession::saveEmulatorPortNames();

    VareskAudioProcessor processor;
    auto& ports = *processor.cntrState.midiPorts;

    // These are ASSERTs because the indices used below are only valid when a port is open.
    ASSERT_TRUE (ports.inputOpen);
    ASSERT_TRUE (ports.outputOpen);
    EXPECT_EQ (ports.inputDevices[ports.inputIndex]->name, EmulatedInstrument::inputPortName);
    EXPECT_EQ (ports.outputDevices[ports.outputIndex]->name, EmulatedInstrument::outputPortName);
    EXPECT_EQ (ports.inputNames, juce::StringArray ({ EmulatedInstrument::inputPortName, "Other In" }));
    EXPECT_EQ (instrument.toPlugin->getNumOpen(), 1);

    processor.cntrState.Send_NoteOn_Message (1, 60, 100);
    ASSERT_TRUE (instrument.waitForReceived (1));
    EXPECT_EQ (bytesOf (instrument.getReceived()[0].message), bytesOf (juce::MidiMessage (middleC, 3)));
}

TEST_F (PortsTest, ANameNoDeviceBearsExactlyLeavesThePortClosed)
{
    session.backend->addInput ("Keys 10");
    session.backend->addOutput ("AB");
    session.backend->addOutput ("NONE");

    struct Case { const char* input; const char* output; };
    const Case cases[] =
    {
        { "Keys 1", "QV6 Emulator" },           // only the beginning of a device's name
        { "keys 10", "qv6 emulator out" },      // names are case-sensitive
        { "NONE", "AB" },                        // two characters are never looked up
        { "Keys", "NONE" },                      // "NONE" means no port, whatever a device is called
    };

    for (auto& c : cases)
    {
        EmulatorSession::savePortNames (c.input, c.output);
        MidiCntrState state;

        // The name from the file is kept even though no port opens for it, so a device that is
        // absent now does not cost the user the saved choice.
        EXPECT_EQ (state.portNames[0], c.input);
        EXPECT_EQ (state.portNames[1], c.output);
        EXPECT_FALSE (state.midiPorts->inputOpen) << c.input;
        EXPECT_FALSE (state.midiPorts->outputOpen) << c.output;
        EXPECT_EQ (state.midiPorts->outputIndex, -1);
    }

    // The exact name does open.
    EmulatorSession::savePortNames ("Keys 10", "NONE");
    MidiCntrState state;
    EXPECT_TRUE (state.midiPorts->inputOpen);
}

TEST_F (PortsTest, ANonAsciiPortNameSurvivesSaveAndReopen)
{
    const auto name = juce::String::fromUTF8 (u8"Clavier \u00e9t\u00e9 \u65e5\u672c \U0001F3B9");
    session.backend->addOutput (name);

    {
        MidiCntrState state;
        // Item 0 means no port, so item n is the device at index n - 1.
        state.choosePort (false, 2);        // the second output the system lists
        ASSERT_TRUE (state.midiPorts->outputOpen);
        state.ReadWritePorts (1);
    }

    MidiCntrState state;
    EXPECT_EQ (state.portNames[1], name);
    ASSERT_TRUE (state.midiPorts->outputOpen);
    EXPECT_EQ (state.midiPorts->outputDevices[state.midiPorts->outputIndex]->name, name);
}

TEST_F (PortsTest, APortFileFromTheOlderOneBytePerCharacterWriterStillMatches)
{
    const auto name = juce::String::fromUTF8 (u8"Entr\u00e9e");
    session.backend->addInput (name);
    // 0xE9 is the accented e in Latin-1. In UTF-8 it would open a three-byte sequence, which the
    // plain e after it cannot continue, so these bytes are not valid UTF-8 and need the one-byte
    // reading. The literal is split because a hex escape takes in every hex digit that follows,
    // and e is one.
    ASSERT_TRUE (FileMan::writeWholeFile (portFile(), blockOfText (std::string ("Entr\xE9" "e\x0F" "NONE\x10" "NONE\x11"))));

    MidiCntrState state;
    EXPECT_EQ (state.portNames[0], name);
    EXPECT_TRUE (state.midiPorts->inputOpen);
}

TEST_F (PortsTest, PortFileReadingTakesTheBytesAroundTheLastSeparators)
{
    struct Case { const char* what; std::string bytes; juce::StringArray names; bool rewritten; };
    // The first name is everything before the last 0x0F, and the second is what lies between that
    // and the last 0x10. For "a 0F b 10 c 0F d 10" that gives "a 0F b 10 c" and "d". If the last
    // 0x10 comes earlier, the second name is empty, and a 0x0F at position 0 leaves all names at
    // NONE. Only the two-byte and empty files are replaced by the default; three bytes are already
    // enough to be left alone, and so is text without separators.
    const Case cases[] =
    {
        { "four bytes",                std::string ("a\x0F" "b\x10"),       { "a", "b", "NONE" }, false },
        { "no second name",            std::string ("a\x0F\x10"),           { "a", "", "NONE" }, false },
        { "first separator at 0",      std::string ("\x0F" "ab\x10"),       { "NONE", "NONE", "NONE" }, false },
        { "no separators",             std::string ("abcdef"),              { "NONE", "NONE", "NONE" }, false },
        { "second before first",       std::string ("ab\x10" "cd\x0F"),     { "ab\x10" "cd", "", "NONE" }, false },
        { "last separators count",     std::string ("a\x0F" "b\x10" "c\x0F" "d\x10"), { "a\x0F" "b\x10" "c", "d", "NONE" }, false },
        { "zero byte ends a name",     std::string ("ab\0cd\x0F" "ef\x10", 9), { "ab", "ef", "NONE" }, false },
        { "too short",                 std::string ("a\x0F"),                { "NONE", "NONE", "NONE" }, true },
        { "empty",                     std::string(),                         { "NONE", "NONE", "NONE" }, true },
    };

    for (auto& c : cases)
    {
        ASSERT_TRUE (FileMan::writeWholeFile (portFile(), blockOfText (c.bytes)));
        MidiCntrState state;

        EXPECT_EQ (state.portNames, c.names) << c.what;
        EXPECT_EQ (portFileBytes() == blockOfText (std::string ("NONE\x0F" "NONE\x10" "NONE\x11")), c.rewritten) << c.what;
    }
}

TEST_F (PortsTest, ChoosingNoOutputClosesTheOneInUse)
{
    EmulatorSession::saveEmulatorPortNames();
    MidiCntrState state;
    ASSERT_TRUE (state.midiPorts->outputOpen);

    state.choosePort (false, 0);
    EXPECT_EQ (state.portNames[1], "NONE");
    EXPECT_FALSE (state.midiPorts->outputOpen);
    EXPECT_EQ (instrument.fromPlugin->getNumOpen(), 0);

    state.Send_NoteOn_Message (1, 60, 100);
    state.ReadWritePorts (1);
    // Nothing may arrive, so this waits out its full 100 ms; the short limit keeps the passing
    // case quick.
    EXPECT_FALSE (instrument.waitForReceived (1, 100));

    // Choosing the input again closes the open one before it opens.
    state.choosePort (true, 1);
    state.choosePort (true, 1);
    // A count of 2 would mean that the second choice opened the device without closing the first.
    EXPECT_EQ (instrument.toPlugin->getNumOpen(), 1);
    EXPECT_EQ (state.portNames[0], EmulatedInstrument::inputPortName);
}

TEST_F (PortsTest, RefreshingKeepsTheEntriesOfDevicesStillPresent)
{
    EmulatorSession::saveEmulatorPortNames();
    MidiCntrState state;
    auto& ports = *state.midiPorts;

    session.backend->addOutput ("Spare Out");
    ports.updateDeviceList (false);
    ASSERT_EQ (ports.outputDevices.size(), 2);
    // These pointers share ownership of the entries, so comparing them later shows whether a
    // refresh kept the same object or made a new one with the same name.
    MidiDeviceListEntry::Ptr kept = ports.outputDevices[0];
    MidiDeviceListEntry::Ptr spare = ports.outputDevices[1];

    ports.updateDeviceList (false);
    EXPECT_EQ (ports.outputDevices[0], kept);
    EXPECT_TRUE (kept->outputDevice != nullptr);

    // Opening another output leaves the earlier one open on its entry; only the
    // new one is used.
    state.open_Device (false, 1);
    EXPECT_EQ (ports.outputIndex, 1);
    EXPECT_EQ (instrument.fromPlugin->getNumOpen(), 1);
    state.Send_NoteOn_Message (1, 60, 100);
    // Waiting for the spare to get the note comes first; otherwise the instrument could look empty
    // just because nothing had been delivered yet.
    ASSERT_TRUE (session.backend->findOutput ("Spare Out")->waitForSent (1, messageloop::deadlineMs()));
    EXPECT_TRUE (instrument.getReceived().empty());

    // An unplugged device's entry goes, and its device closes with it.
    session.backend->removeOutput (EmulatedInstrument::outputPortName);
    // The test's own reference has to go first, or it would keep the entry and its open device
    // alive after the list drops them.
    kept = nullptr;
    ports.updateDeviceList (false);
    EXPECT_EQ (instrument.fromPlugin->getNumOpen(), 0);
    // With the first device gone, the spare's entry moves from index 1 to 0 and is still the same
    // object.
    EXPECT_EQ (ports.outputDevices[0], spare);

    // Out-of-range indices do nothing.
    ports.closeDevice (false, 5);
    ports.closeDevice (true, -1);
    state.open_Device (false, 7);
    EXPECT_FALSE (ports.outputOpen);
}

TEST_F (PortsTest, TheInputDeliversOnItsOwnThreadIncludingSplitSysex)
{
    // Its callbacks run on the input's thread while the test reads from its own, so the lock
    // guards all three lists. It is declared before the port manager and so outlives it, which
    // keeps the callback pointer valid until the input is gone.
    struct Recorder : public juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            const std::lock_guard<std::mutex> sl (lock);
            messages.push_back (m);
            onMessageThread.push_back (juce::MessageManager::getInstance()->isThisTheMessageThread());
        }

        void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int numBytesSoFar, double) override
        {
            const std::lock_guard<std::mutex> sl (lock);
            partials.push_back (numBytesSoFar);
        }

        std::mutex lock;
        std::vector<juce::MidiMessage> messages;
        std::vector<bool> onMessageThread;
        std::vector<int> partials;
    } recorder;

    MIDI_PORTS_Control ports;
    ports.updateDeviceList (true);
    ports.openDevice (true, 0, &recorder);
    ASSERT_TRUE (ports.inputOpen);

    const juce::uint8 sysex[] { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x01, 0x02, 0x03, 0x04, 0xF7 };
    instrument.sendToPlugin (juce::MidiMessage (middleC, 3));
    // Ten bytes in pieces of four: the partial callback reports 4 and then 8 bytes so far, and the
    // last two complete the message, which arrives whole through the ordinary callback.
    instrument.sendSysexToPluginInPieces (sysex, (int) sizeof (sysex), 4);

    messageloop::waitUntil ([&]
    {
        // Taken afresh for each check, so the input thread can add messages in between.
        const std::lock_guard<std::mutex> sl (recorder.lock);
        return recorder.messages.size() >= 2;
    });

    // Declared after the port manager, this lock is released before the manager is destroyed, so a
    // callback still waiting for it cannot hold up the closing of the input.
    const std::lock_guard<std::mutex> sl (recorder.lock);
    ASSERT_EQ (recorder.messages.size(), 2u);
    EXPECT_EQ (bytesOf (recorder.messages[0]), bytesOf (juce::MidiMessage (middleC, 3)));
    EXPECT_EQ (bytesOf (recorder.messages[1]), std::vector<juce::uint8> (std::begin (sysex), std::end (sysex)));
    EXPECT_EQ (recorder.partials, (std::vector<int> { 4, 8 }));
    EXPECT_EQ (recorder.onMessageThread, (std::vector<bool> { false, false }));
}
