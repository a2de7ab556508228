// The LIBRARY view driven through the window's buttons and the prompt, over
// a processor connected to the emulated instrument.

#include "LibraryWindowFixture.h"

#include "plugin/Factory_Presets_QV6.h"

using namespace libtest;

namespace
{
    using LibraryView = LibraryContent;

    const std::array<int, 16> potatoes { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 };

    int channelProgram (VareskAudioProcessor& p, int channel)   { return p.cntrState.dataOper.values[channel * 16 + 11]; }

    std::vector<int> valuesOf (VareskAudioProcessor& p)
    {
        std::vector<int> v;

        for (int i = 0; i < p.cntrState.dataOper.values.size(); ++i)
            v.push_back (p.cntrState.dataOper.values[i]);

        return v;
    }
}

// Without a library file the list holds the five default arrangements,
// unmodified; closing writes them into a new library file.
TEST_F (LibraryView, DefaultLibraryWithoutAFile)
{
    ASSERT_FALSE (libraryFile().exists());
    EXPECT_EQ (namesOf (list()), LibClass::defaultNames());
    EXPECT_EQ (namesOf (list()), juce::StringArray ({ "Starters", "Potatoes", "Meat", "Synths", "Slow Pads" }));
    EXPECT_FALSE (list().modified);

    for (auto* entry : list().entries)
    {
        EXPECT_EQ (entry->data.getSize(), 630u);
        EXPECT_NE (ProgramState::recordIn (entry->get_DATA().getData(), entry->get_DATA().getSize()), nullptr)
            << "every default is a program state of the present format";
    }

    closeContent();
    ASSERT_TRUE (libraryFile().existsAsFile());
    EXPECT_EQ (libraryFile().getSize(), 10 + 5 * (10 + 630));

    openContent();
    EXPECT_EQ (namesOf (list()), LibClass::defaultNames());
}

// APPLY of a default arrangement sets the 16 channels' programs: the host's
// values and the instrument follow.
TEST_F (LibraryView, ApplyOfADefaultSetsTheChannels)
{
    openContent();
    cntr().programChangeOption = true;
    EmulatedDeviceState taken { instrument };

    clickRow (1);
    ASSERT_EQ (list().rowName (1), "Potatoes");
    press (Lib_Manager_Comp::applyId);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());

    for (int channel = 0; channel < 16; ++channel)
    {
        EXPECT_EQ (channelProgram (*processor, channel), potatoes[(size_t) channel]) << channel;
        EXPECT_EQ (taken.getProgram (channel), potatoes[(size_t) channel]) << channel;
    }
}

// ADD CURRENT answered OK with no text adds "Untitled" holding the current
// program state; APPLY of it later restores that state.
TEST_F (LibraryView, AddCurrentThenApplyRestores)
{
    openContent();
    processor->setCurrentProgramStateInformation (stateWithPrograms ({ 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }).getData(), 330);
    ASSERT_TRUE (handOver());

    juce::MemoryBlock current;
    processor->getCurrentProgramStateInformation (current);

    press (Lib_Manager_Comp::addCurrentId);
    EXPECT_EQ (library().prompt->textField->getText(), "Untitled");
    EXPECT_EQ (library().prompt->message->getText(), "Arrangement name:");
    answer (1201, "");

    EXPECT_FALSE (library().prompt->isVisible());
    ASSERT_EQ (list().rowCount, 6);
    EXPECT_EQ (list().rowName (5), "Untitled");
    EXPECT_EQ (list().entries[5]->data.getSize(), 630u);
    EXPECT_EQ (list().entries[5]->get_DATA(), current);
    EXPECT_TRUE (list().modified);

    clickRow (0);
    press (Lib_Manager_Comp::applyId);      // Starters: programs 1 ... 16
    ASSERT_TRUE (handOver());
    ASSERT_EQ (channelProgram (*processor, 3), 4);

    clickRow (5);
    press (Lib_Manager_Comp::applyId);
    ASSERT_TRUE (handOver());

    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (channelProgram (*processor, channel), channel + 5) << channel;
}

// The preview shows the program of each channel with its number and name;
// an entry without a program state shows program 0 everywhere and APPLY
// leaves the processor as it was.
TEST_F (LibraryView, PreviewOfTheSelectedEntry)
{
    openContent();
    std::array<int, 16> programs {};
    programs.fill (1);
    programs[4] = 130;
    list().addItem ("Channel five", stateWithPrograms (programs));
    list().addItem ("No state", patternBlock (9));

    clickRow (5);
    auto& preview = library().preview;
    ASSERT_TRUE (preview.isVisible());
    EXPECT_FALSE (preview.hidden);
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 280, 520));
    EXPECT_EQ (preview.name, "Channel five");
    EXPECT_EQ (preview.labels[4], "5.");
    EXPECT_EQ (preview.numbers[4], "0130");
    EXPECT_EQ (preview.programNames[4], cntr().zt3.programBank->GETNAME (130));
    EXPECT_TRUE (preview.programNames[4].isNotEmpty());
    EXPECT_EQ (preview.categories[4][0], (juce::uint8) cntr().zt3.programBank->store.categoryOf (130));
    EXPECT_EQ (preview.numbers[0], "0001");

    const auto before = valuesOf (*processor);
    clickRow (6);
    EXPECT_EQ (preview.name, "No state");

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (preview.numbers[k], "0000");

    press (Lib_Manager_Comp::applyId);
    ASSERT_TRUE (handOver());
    EXPECT_EQ (valuesOf (*processor), before);
}

TEST (LibraryPreviewNumbers, AsTable)
{
    struct Case { int program; const char* text; };
    const Case cases[] = { { 0, "0000" }, { 7, "0007" }, { 123, "0123" }, { 8191, "8191" }, { 65535, "65535" } };

    for (const auto& c : cases)
        EXPECT_EQ (LibPreview::numberText (c.program), c.text);
}

// CLEAR ALL answered NO empties the list without a dialog; the empty library
// is written, so it is still empty when the window opens again.
TEST_F (LibraryView, ClearAllAnsweredNoStaysCleared)
{
    openContent();
    press (Lib_Manager_Comp::clearAllId);
    EXPECT_EQ (library().prompt->message->getText(), "Save changes?");
    EXPECT_EQ (library().prompt->requestId, LibClass::clearRequest);
    answer (1200);

    EXPECT_EQ (list().rowCount, 0);
    EXPECT_FALSE (library().prompt->isVisible());

    closeContent();
    openContent();
    EXPECT_EQ (list().rowCount, 0);
    EXPECT_EQ (shown (content->libraryButtons), juce::StringArray ({ "LOAD", "ADD CURRENT" }));
}

// The last DELETE is not undone by the next opening either.
TEST_F (LibraryView, DeletingEveryEntryStaysDeleted)
{
    openContent();

    while (list().rowCount > 0)
    {
        clickRow (0);
        press (Lib_Manager_Comp::deleteId);
        EXPECT_TRUE (library().prompt->message->getText().startsWith ("Delete "));
        EXPECT_FALSE (library().prompt->noButton->isVisible()) << "a question with two buttons";
        answer (1201);
    }

    closeContent();
    openContent();
    EXPECT_EQ (list().rowCount, 0);
}

TEST_F (LibraryView, RenameAnswers)
{
    openContent();
    clickRow (2);
    press (Lib_Manager_Comp::renameId);
    EXPECT_EQ (library().prompt->message->getText(), "Rename Meat:");
    EXPECT_EQ (library().prompt->textField->getText(), "Meat");

    struct Case { int button; const char* text; const char* name; };
    const Case cases[] = { { 1201, "", "Meat" }, { 1202, "Other", "Meat" }, { 1201, "Roast", "Roast" } };

    for (const auto& c : cases)
    {
        list().modified = false;
        clickRow (2);
        press (Lib_Manager_Comp::renameId);
        answer (c.button, c.text);
        EXPECT_EQ (list().rowName (2), c.name) << c.text;
        EXPECT_EQ (list().modified, juce::String (c.name) != "Meat") << c.text;
        EXPECT_FALSE (library().prompt->isVisible());
    }
}

// Buttons that need an entry do nothing without one.
TEST_F (LibraryView, GuardedButtonsNeedASelection)
{
    openContent();
    const auto before = valuesOf (*processor);

    for (int id : { Lib_Manager_Comp::applyId, Lib_Manager_Comp::renameId, Lib_Manager_Comp::deleteId })
    {
        library().preview.conceal();
        press (id);
        EXPECT_TRUE (library().prompt == nullptr || ! library().prompt->isVisible()) << id;
    }

    ASSERT_TRUE (handOver());
    EXPECT_EQ (valuesOf (*processor), before);
    EXPECT_EQ (list().rowCount, 5);
}

// Which of the seven buttons show, by the list's state.
TEST_F (LibraryView, ButtonStatusRules)
{
    openContent();
    library();
    EXPECT_EQ (shown (content->libraryButtons), juce::StringArray ({ "CLEAR ALL", "LOAD", "SAVE", "ADD CURRENT" }));
    EXPECT_TRUE (shown (content->bankButtons).isEmpty());

    clickRow (0);
    EXPECT_EQ (shown (content->libraryButtons),
               juce::StringArray ({ "CLEAR ALL", "LOAD", "SAVE", "ADD CURRENT", "APPLY", "RENAME", "DELETE" }));

    list().removeAll();
    content->KEEP_LIB_STATUS (0);
    EXPECT_EQ (shown (content->libraryButtons), juce::StringArray ({ "LOAD", "ADD CURRENT" }));
}

// Each status call hides the preview; the view shows it again for the entry
// that is still selected.
TEST_F (LibraryView, ThePreviewComesBackAfterEveryStatusCall)
{
    openContent();
    clickRow (2);
    auto& preview = library().preview;
    ASSERT_TRUE (preview.isVisible());

    const std::pair<const char*, std::function<void()>> actions[] =
    {
        { "APPLY",          [&] { press (Lib_Manager_Comp::applyId); } },
        { "a larger window", [&] { content->setBounds (0, 0, 950, 640); } },
    };

    for (auto& [what, act] : actions)
    {
        act();
        EXPECT_TRUE (preview.isVisible()) << what;
        EXPECT_FALSE (preview.hidden) << what;
        EXPECT_EQ (preview.name, list().entries[2]->NAME()) << what;
    }
}
