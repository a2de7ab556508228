/*
 * Follows the settings file from the first start to shutdown: where it lies, how its text splits
 * into records, and how single slots become the latency mode, the options and the user delays.
 * Many tests write a text, let a MidiCntrState read it and then look at iniSettings, the slot list
 * shared by loading, start-up and saving. A plain load gives 55 slots, while start-up fills the
 * list to 87 and a save writes all of them. Start-up is two calls, loadSettingsAtStartUp and then
 * applySettingsAfterPorts. Host recognition and the record parser are tested on strings alone.
 */
#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "controller/Plugin_Host_Type.h"
#include "controller/SettingsText.h"
#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"
#include "support/TestDataFolder.h"

namespace
{
    juce::File settingsFile()    { return FileMan().SettingsFile(); }

    // Frames each value as the file does and joins the records without a separator: "a" and "b"
    // give ^|a|^^|b|^.
    juce::String recordsOf (std::initializer_list<const char*> values)
    {
        juce::String text;

        for (auto* v : values)
            text << "^|" << v << "|^";

        return text;
    }

    // The cleared data folder makes the first state in a test a first start, and clearing it again
    // afterwards keeps a leftover settings file from deciding the outcome of the next test.
    struct SettingsTest : public ::testing::Test
    {
        void SetUp() override       { TestDataFolder::clear(); }
        void TearDown() override    { TestDataFolder::clear(); }
    };
}

//==============================================================================
TEST (DataFolder, LiesBesideTheApplicationDataFolder)
{
    // The test main points $XDG_CONFIG_HOME into a temporary root; the data
    // folder must follow it, so no test touches the user's home.
    EXPECT_EQ (FileMan::dataFolder(), TestDataFolder::root().getChildFile ("Varesk QV 6"));
    EXPECT_EQ (FileMan().SettingsFile().getFileName(), "tormipqv6.dat");
    EXPECT_EQ (FileMan().MidiPortsFile().getParentDirectory(), FileMan::dataFolder());
}

TEST_F (SettingsTest, FirstStartAndShutdownLeaveTheCompletedDefaults)
{
    {
        // The processor has a scope of its own because the full list is saved as it goes: the file
        // holds 55 records while it lives and 87 once it is gone.
        VareskAudioProcessor processor;

        // The defaults are written at once, before anything is saved.
        const auto written = MidiCntrState::parseSettingsText (settingsFile().loadFileAsString());
        EXPECT_EQ (written.size(), 55);
        EXPECT_EQ (processor.cntrState.iniSettings.size(), 87);
        EXPECT_EQ (processor.cntrState.globalMidiChannel, 1);
        EXPECT_FALSE (processor.cntrState.clockOption);
        EXPECT_TRUE (processor.cntrState.programChangeOption);
    }

    const auto text = settingsFile().loadFileAsString();
    // Slots 6 and 7 are empty and are still written as ^||^. Dropping them would shift every later
    // slot, and slot 8 would no longer read 1.
    EXPECT_TRUE (text.startsWith ("^|1.0.0 - 0 0 0|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto values = MidiCntrState::parseSettingsText (text);
    ASSERT_EQ (values.size(), 87);
    EXPECT_EQ (values[10], "333");
    EXPECT_EQ (values[17], "402");
    EXPECT_EQ (values[42], "1");
    EXPECT_EQ (values[47], "1");

    for (int slot = 11; slot <= 16; ++slot)
        EXPECT_EQ (values[slot], "0") << slot;

    // The 32 slots past the 55 that a load reads are filled with "0".
    for (int slot = 55; slot < 87; ++slot)
        EXPECT_EQ (values[slot], "0") << slot;

    // Every later start reads the first 55 and saves 87 again.
    {
        MidiCntrState state;
        EXPECT_EQ (state.iniSettings.size(), 87);
        EXPECT_EQ (state.iniSettings[10], "333");
    }

    EXPECT_EQ (MidiCntrState::parseSettingsText (settingsFile().loadFileAsString()).size(), 87);
}

TEST_F (SettingsTest, LoadingTakesWhatTheFileHoldsOrFallsBackToDefaults)
{
    juce::String manyRecords;

    for (int i = 0; i < 60; ++i)
        manyRecords << "^|v" << i << "|^";

    struct Case { const char* what; juce::String text; juce::StringArray expectedStart; };
    // It takes three records for a text to count as settings: two give the defaults, three are
    // kept, and the slots behind them are filled with "0", not with their defaults. An unclosed
    // fourth record is dropped without spoiling the three before it.
    const Case cases[] =
    {
        { "two records",             recordsOf ({ "a", "b" }),            { "1.0.0 - 0 0 0", "-1", "-1" } },
        { "three records",           recordsOf ({ "a", "b", "c" }),       { "a", "b", "c", "0", "0" } },
        { "too short to hold any",   "^|a|^",                              { "1.0.0 - 0 0 0", "-1" } },
        { "unclosed record ends it", recordsOf ({ "a", "b", "c" }) + "^|d", { "a", "b", "c", "0" } },
        { "not ours at all",         "random text without records",       { "1.0.0 - 0 0 0", "-1" } },
        { "more than 55",            manyRecords,                          { "v0", "v1", "v2" } },
    };

    // One state serves all cases, so a load must also replace what the load before it left: the
    // third case has to turn a, b, c back into the defaults.
    MidiCntrState state;

    for (auto& c : cases)
    {
        ASSERT_TRUE (FileMan::writeWholeFile (settingsFile(), c.text));
        // ReadWriteIni (0) reads the file into iniSettings, ReadWriteIni (1) saves iniSettings to
        // the file.
        state.ReadWriteIni (0);

        ASSERT_EQ (state.iniSettings.size(), 55) << c.what;

        for (int i = 0; i < c.expectedStart.size(); ++i)
            EXPECT_EQ (state.iniSettings[i], c.expectedStart[i]) << c.what << " slot " << i;
    }

    // The state still holds the last case: v54 is the last of the 60 records to be taken, v55 to
    // v59 are cut off.
    EXPECT_EQ (state.iniSettings[54], "v54");
}

TEST_F (SettingsTest, StartUpChecksTheChannelAndSettlesTheLatency)
{
    MidiCntrState state;

    struct Case { const char* slot42; const char* slot10; const char* slot17; int hostCode;
                  const char* expected42; int expectedMode; const char* expected17; };
    // Slot 42 keeps 7, while 0, 17 and x become 1. Slot 17 takes effect as the latency mode under
    // host code 6; under code 0 the mode is 0, but the slot keeps its 403. Slot 10 must read 333
    // for slot 17 to be kept: with 0 or 332 there, 402 replaces whatever slot 17 held.
    const Case cases[] =
    {
        { "7",   "333", "403", 6, "7", 403, "403" },    // kept, and used under the host of code 6
        { "7",   "333", "403", 0, "7",   0, "403" },    // any other host: mode 0
        { "0",   "333", "400", 6, "1", 400, "400" },
        { "17",  "0",   "403", 6, "1", 402, "402" },    // no marker yet: the medium mode is set
        { "x",   "332", "5",   6, "1", 402, "402" },
    };

    for (auto& c : cases)
    {
        auto values = state.iniSettings;
        values.set (42, c.slot42);
        values.set (10, c.slot10);
        values.set (17, c.slot17);
        // Slots 11 to 16 and 18 hold the seven user delays, with the mode in slot 17 between them.
        // The first and the last delay get different numbers so that a mix-up would show.
        values.set (11, "5");
        values.set (18, "9");
        values.set (43, "1");
        values.set (47, "0");
        // The list has 87 slots by now. Only the first 55 go into the file, so the size check
        // below shows that start-up fills the list up again.
        values.removeRange (55, values.size());
        ASSERT_TRUE (FileMan::writeWholeFile (settingsFile(), MidiCntrState::ArrayToString (values)));

        state.loadSettingsAtStartUp();
        state.applySettingsAfterPorts (c.hostCode);

        EXPECT_EQ (state.iniSettings.size(), 87);
        EXPECT_EQ (state.iniSettings[42], c.expected42) << c.slot42;
        EXPECT_EQ (state.globalMidiChannel, 1);
        EXPECT_EQ (state.latencyMode.load(), c.expectedMode) << c.slot10 << " " << c.slot17 << " host " << c.hostCode;
        EXPECT_EQ (state.iniSettings[17], c.expected17);
        EXPECT_EQ (state.iniSettings[10], "333");
        EXPECT_TRUE (state.clockOption);
        EXPECT_FALSE (state.programChangeOption);

        // A fresh marker also resets the user delays.
        const int delay0 = juce::String (c.slot10) == "333" ? 5 : 0;
        const int delay6 = juce::String (c.slot10) == "333" ? 9 : 0;
        EXPECT_EQ (state.userLatency.toArray(), juce::Array<int> ({ delay0, 0, 0, 0, 0, 0, delay6 }));
    }
}

TEST (SettingsNumbers, ReadAsSignAndLeadingDigits)
{
    struct Case { const char* text; int value; };
    // Reading stops at the first character that is no digit, so 16abc gives 16, while abc or a
    // leading space gives 0 at once. Fourteen digits do not fit an int and are held at its maximum
    // instead of wrapping round.
    const Case cases[] = { { "42", 42 }, { "-1", -1 }, { "+7", 7 }, { "16abc", 16 }, { "abc", 0 }, { "", 0 },
                           { " 5", 0 }, { "99999999999999", std::numeric_limits<int>::max() } };

    for (auto c : cases)
        EXPECT_EQ (MidiCntrState::readSettingNumber (c.text), c.value) << c.text;
}

TEST_F (SettingsTest, SavingAfterTheFileWentKeepsTheSessionsValues)
{
    MidiCntrState state;
    state.iniSettings.set (43, "1");
    // With the file gone, the save has only the session's list to go by and must write all 87
    // slots from it, the changed slot 43 among them.
    settingsFile().deleteFile();

    state.ReadWriteIni (1);

    const auto values = MidiCntrState::parseSettingsText (settingsFile().loadFileAsString());
    ASSERT_EQ (values.size(), 87);
    EXPECT_EQ (values[43], "1");
    EXPECT_EQ (values[10], "333");
}

TEST_F (SettingsTest, SavingRewritesTheFileOnlyWhenASettingChanged)
{
    MidiCntrState state;
    // One load and one save first, so that the file holds just what this state would write and the
    // next save has nothing to change.
    state.ReadWriteIni (0);
    state.ReadWriteIni (1);

    // A date far in the past shows a rewrite without waiting for the clock to move on. juce::Time
    // counts months from 0, so this is 1 January 2001.
    const auto old = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (settingsFile().setLastModificationTime (old));

    state.ReadWriteIni (1);
    EXPECT_EQ (settingsFile().getLastModificationTime(), old);

    // Toggled, not set to a fixed value, so that the slot differs from the file whatever it held.
    state.iniSettings.set (43, state.iniSettings[43] == "1" ? "0" : "1");
    state.ReadWriteIni (1);
    EXPECT_NE (settingsFile().getLastModificationTime(), old);
    EXPECT_EQ (MidiCntrState::parseSettingsText (settingsFile().loadFileAsString())[43], state.iniSettings[43]);
}

TEST_F (SettingsTest, ADirectoryInPlaceOfTheFileGivesDefaultsAndIsLeftAlone)
{
    // A folder with the settings file's name can be neither read nor written as a file. The state
    // is made and destroyed before the last check, which therefore covers both start and shutdown.
    ASSERT_TRUE (settingsFile().createDirectory().wasOk());
    {
        MidiCntrState state;
        EXPECT_EQ (state.iniSettings.size(), 87);
        EXPECT_EQ (state.iniSettings[0], "1.0.0 - 0 0 0");
    }
    EXPECT_TRUE (settingsFile().isDirectory());
}

TEST_F (SettingsTest, SaveFilesReplacesTheWholeContent)
{
    MidiCntrState state;
    // Nothing here makes "some folder", so SaveFiles has to create the parent folder itself.
    const auto file = TestDataFolder::dataFolder().getChildFile ("some folder").getChildFile ("block.bin");

    juce::MemoryBlock longer ("0123456789", 10), shorter ("ab", 2), empty;

    // The longer block goes first: a file overwritten without being cut would read ab23456789
    // after the second save.
    state.SaveFiles (longer, file);
    state.SaveFiles (shorter, file);
    juce::MemoryBlock read;
    ASSERT_TRUE (file.loadFileAsData (read));
    EXPECT_EQ (read, shorter);

    state.SaveFiles (empty, file);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);
}

//==============================================================================
TEST (HostRecognition, FollowsTheTableInOrder)
{
    struct Case { const char* path; int code; };
    // The first matching entry of the table wins. Some entries look at the folders too: a Live 8.2
    // folder gives 3, Live 6.1 gives 1, and live without a version gives 4. Letter case can count
    // as well: Digital Performer gives 28, Digital performer gives 0.
    const Case cases[] =
    {
        { "/Applications/Live 8.2/Live.app/Contents/MacOS/Live", 3 },
        { "/opt/Live 6.1/bin/live", 1 },
        { "/usr/bin/live", 4 },
        { "/Applications/Logic Pro.app/Contents/MacOS/Logic Pro", 6 },
        { "/usr/local/bin/logic-pro", 0 },                       // lower case only: not code 6
        { "/home/u/Logic/bin/daw", 0 },                          // only the file name counts
        { "C:\\Program Files\\Steinberg\\Cubase 5\\Cubase5.exe", 17 },
        { "/opt/Cubase 7/Cubase 7", 19 },
        { "/opt/wavelab 7/app", 22 },
        { "/opt/Studio One/reaper", 11 },                        // "reaper" is tried first
        { "/opt/Studio One 5/studio", 29 },
        { "/opt/dp/Digital performer", 0 },
        { "/opt/dp/Digital Performer", 28 },
        { "/usr/bin/some-host", 0 },
        { "", 0 },
    };

    for (auto c : cases)
        EXPECT_EQ (Plugin_Host_Type::hostTypeFor (c.path), c.code) << c.path;

    // This test program is no known host.
    EXPECT_EQ (Plugin_Host_Type::getHostType(), 0);
}

// A huge delay read from a damaged or edited file would hold back every edit
// for days: the delays are held to the MIDI window's 0-1000 ms.
TEST_F (SettingsTest, UserDelaysAreHeldToTheSlidersRange)
{
    MidiCntrState state;
    struct Case { const char* stored; int taken; };
    // 1000 and 1001 lie on either side of the upper end. 99999999999 does not even fit an int and
    // must still end at 1000, not at some wrapped number.
    const Case cases[] = { { "2147483647", 1000 }, { "99999999999", 1000 }, { "1001", 1000 },
                           { "1000", 1000 }, { "250", 250 }, { "0", 0 }, { "-5", 0 } };

    for (auto& c : cases)
    {
        auto values = state.iniSettings;
        values.removeRange (55, values.size());
        // Without 333 in slot 10 the delays would be reset to 0, and the range would not be
        // tested.
        values.set (10, "333");

        for (auto slot : { 11, 12, 13, 14, 15, 16, 18 })
            values.set (slot, c.stored);

        ASSERT_TRUE (FileMan::writeWholeFile (settingsFile(), MidiCntrState::ArrayToString (values)));
        state.loadSettingsAtStartUp();
        state.applySettingsAfterPorts (0);

        EXPECT_EQ (state.userLatency.toArray(), juce::Array<int> ({ c.taken, c.taken, c.taken, c.taken, c.taken, c.taken, c.taken })) << c.stored;
    }
}

TEST (SettingsText, RecordsLieBetweenTheFirstMarkersPastThePreviousRecord)
{
    struct Case { const char* text; std::vector<const char*> records; };
    // Markers may share characters. In ^|^|^|^ the openings start at 0, 2 and 4 and the closings
    // at 1, 3 and 5, so each closing overlaps its opening and leaves an empty record. In ^|a^|b|^
    // the second opening lies inside the record and stays part of its text.
    const Case cases[] =
    {
        { "^|a|^^|b|^",             { "a", "b" } },
        { "^|äö|^^||^^|x",          { "äö", "" } },         // an empty record; an unclosed one ends the list
        { "junk^|a|^ junk ^|b|^",   { "a", "b" } },
        { "x|^ ^|a|^ ^|b|^",        { "", "a", "b" } },     // a closing marker before the first opening one
        { "|^ ^|a|^",               {} },                   // ... or at the very start, which ends the list
        { "^|a^|b|^",               { "a^|b" } },
        { "^|^|^|^",                { "", "", "" } },
        { "abcdef",                 {} },
        { "^|a|",                   {} },
    };

    for (auto& c : cases)
    {
        const auto records = MidiCntrState::parseSettingsText (juce::String::fromUTF8 (c.text));
        juce::StringArray expected;

        for (auto* record : c.records)
            expected.add (juce::String::fromUTF8 (record));

        EXPECT_EQ (records.joinIntoString ("/"), expected.joinIntoString ("/")) << c.text;
    }
}

TEST (SettingsText, ParsingTakesOnePass)
{
    juce::StringArray values;

    for (int i = 0; i < 100000; ++i)
        values.add ("ä" + juce::String (i));

    const auto text = MidiCntrState::ArrayToString (values);
    size_t bytesLookedAt = 0;
    // Counting the bytes looked at keeps the test independent of the machine's speed. The text has
    // about a million bytes, so starting over for each of the 100000 records would take tens of
    // billions of looks.
    const auto records = parseSettingsRecords (text, &bytesLookedAt);

    // Walking the text from its start for every record looks at each byte
    // once per record after it; one pass looks at each byte about once for
    // each of the two markers.
    const auto numBytes = text.getNumBytesAsUTF8();
    EXPECT_GE (bytesLookedAt, numBytes);
    EXPECT_LE (bytesLookedAt, 2 * numBytes);
    EXPECT_EQ (records, values);
}
