// The LIBRARY view driven through the window's buttons and the prompt, over
// a processor connected to the emulated instrument.

#include "DialogUser.h"
#include "LibraryWindowFixture.h"

#include "plugin/Factory_Presets_QV6.h"
#include "support/PaintedText.h"
#include "support/ProcessorValues.h"
#include "widgets/VuxGrid.h"

using namespace libtest;

namespace
{
    using LibraryView = LibraryContent;

    const std::array<int, 16> potatoes { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 };

    int channelProgram (VareskAudioProcessor& p, int channel)   { return p.cntrState.dataOper.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)]; }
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

// Two programs of one category whose sub-categories have different icons.
static std::pair<int, int> programsWithTwoSubCategoryIcons (const DataMBHolderClass& store)
{
    for (int a = 1; a < 8192; ++a)
        for (int b = a + 1; b < juce::jmin (8192, a + 400); ++b)
            if (store.categoryOf (a) == store.categoryOf (b) && store.categoryOf (a) > 0
                 && ! VuxGrid::categoryTileArea (store.categoryOf (a), store.subTypeOf (a)).isEmpty()
                 && ! VuxGrid::categoryTileArea (store.categoryOf (b), store.subTypeOf (b)).isEmpty()
                 && VuxGrid::categoryTileArea (store.categoryOf (a), store.subTypeOf (a))
                     != VuxGrid::categoryTileArea (store.categoryOf (b), store.subTypeOf (b)))
                return { a, b };

    return { 0, 0 };
}

// The icon as a channel row of the preview shows it: 50 x 25 at (36, y + 3),
// less its last line, which the row's frame shares.
static juce::Image iconIn (const juce::Image& preview, int channel)
{
    return preview.getClippedImage ({ 36, 30 + 30 * channel + 3, 50, 24 }).createCopy();
}

// A sheet cell scaled to the icon's size, over the preview's background.
static juce::Image tileAsShown (const LibPreview& preview, juce::Rectangle<int> tile)
{
    juce::Image icon (juce::Image::ARGB, 50, 25, true);
    juce::Graphics g (icon);
    g.fillAll (juce::Colour (0xff373535));
    g.drawImage (preview.categorySheet, 0, 0, 50, 25, tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight());
    return icon.getClippedImage ({ 0, 0, 50, 24 }).createCopy();
}

// The mean difference of two images' colour channels, 0 to 255: the same
// picture drawn at another place differs by a few hundredths at its edges.
static double meanDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 255.0;

    double sum = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    }

    return sum / (3.0 * a.getWidth() * a.getHeight());
}

// What the preview paints: the arrangement's name on top, then in each
// channel's row its label, its program's number and name, and the icon of the
// program's category and sub-category.
TEST_F (LibraryView, PreviewPaintsEachChannelsProgram)
{
    openContent();
    const auto& store = cntr().zt3.programBank->store;
    const auto [first, second] = programsWithTwoSubCategoryIcons (store);
    ASSERT_GT (first, 0) << "the bank holds programs of one category with different sub-categories";

    std::array<int, 16> programs { 130, first, second, 130, 700, 2000, 400, 1500, 260, 3000, 55, 800, 1200, 99, 1700, first };
    list().addItem ("Evening set", stateWithPrograms (programs));
    clickRow (5);

    auto& preview = library().preview;
    ASSERT_TRUE (preview.isVisible());
    const auto painting = PaintedText::of (preview);
    EXPECT_EQ (painting.textsIn ({ 0.0f, 0.0f, 280.0f, 30.0f }), "Evening set");

    for (int k = 0; k < 16; ++k)
    {
        const int p = programs[(size_t) k];
        const auto name = cntr().zt3.programBank->GETNAME (p);
        auto expected = juce::String (k + 1) + ". | " + LibPreview::numberText (p);

        if (name.trim().isNotEmpty())
            expected << " | " << name.trim();

        EXPECT_EQ (painting.textsIn ({ 0.0f, 30.0f + 30.0f * (float) k, 280.0f, 30.0f }), expected) << "channel " << k + 1;

        const auto tile = VuxGrid::categoryTileArea (store.categoryOf (p), store.subTypeOf (p));

        if (! tile.isEmpty())
        {
            EXPECT_LT (meanDifference (iconIn (painting.image, k), tileAsShown (preview, tile)), 0.5) << "icon of channel " << k + 1;
        }
    }

    EXPECT_GT (meanDifference (iconIn (painting.image, 1), iconIn (painting.image, 2)), 1.0)
        << "one category, two sub-categories: two icons";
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

// In both views a row takes a click anywhere left of the scroll track.
TEST_F (LibraryView, RowsTakeClicksUpToTheTrack)
{
    openContent();
    auto pressAt = [this] (LibListBase& rows, int x, int row)
    {
        rows.mouseDown (WidgetTest::mouseAt (rows, { (float) x, (float) (34 * row + 10) }));
        rows.mouseUp (WidgetTest::mouseAt (rows, { (float) x, 10.0f }));
        rows.dispatchPendingMessages();
    };

    pressAt (content->bankView->list, 271, 3);
    EXPECT_EQ (content->bankView->list.selectedEntry, 3);

    pressAt (list(), 271, 2);
    EXPECT_EQ (list().selectedEntry, 2);
    EXPECT_EQ (library().preview.name, list().entries[2]->NAME());
}

// Each view's buttons keep their places in the row, shown or not.
TEST_F (LibraryView, ButtonRowsKeepTheirPlaces)
{
    openContent();
    library();

    struct Place { const juce::OwnedArray<LibBut>* group; int id; const char* text; int x; };
    const Place places[] = {
        { &content->libraryButtons, Lib_Manager_Comp::clearAllId,   "CLEAR ALL",    20 },
        { &content->libraryButtons, Lib_Manager_Comp::loadId,       "LOAD",        126 },
        { &content->libraryButtons, Lib_Manager_Comp::saveId,       "SAVE",        232 },
        { &content->libraryButtons, Lib_Manager_Comp::addCurrentId, "ADD CURRENT", 342 },
        { &content->libraryButtons, Lib_Manager_Comp::applyId,      "APPLY",       448 },
        { &content->libraryButtons, Lib_Manager_Comp::renameId,     "RENAME",      558 },
        { &content->libraryButtons, Lib_Manager_Comp::deleteId,     "DELETE",      664 },
        { &content->bankButtons,    Lib_Manager_Comp::loadId,       "LOAD BANK",    20 },
        { &content->bankButtons,    Lib_Manager_Comp::saveId,       "SAVE BANK",   126 },
        { &content->bankButtons,    Lib_Manager_Comp::loadPresetId, "LOAD PRESET", 234 },
        { &content->bankButtons,    Lib_Manager_Comp::savePresetId, "SAVE PRESET", 340 },
        { &content->bankButtons,    Lib_Manager_Comp::setCurrentId, "SET CURRENT", 452 },
        { &content->bankButtons,    Lib_Manager_Comp::applyId,      "APPLY",       558 },
        { &content->bankButtons,    Lib_Manager_Comp::renameId,     "RENAME",      664 },
    };

    for (const auto& p : places)
    {
        auto* button = Lib_Manager_Comp::findButton (*p.group, p.id);
        ASSERT_NE (button, nullptr) << p.text;
        EXPECT_EQ (button->text, p.text);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (p.x, 22, 100, 34)) << p.text;
    }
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

// The preview goes with the selection: after a delete, a load or a clear no
// entry is selected, so no arrangement is previewed, not even the one just
// deleted, also when the list is left empty.
TEST_F (LibraryView, ThePreviewGoesWithTheSelection)
{
    DialogUser user;
    FileDialogs::ScopedAnswer scoped { user.answer() };
    openContent();

    const auto otherLibrary = TestDataFolder::dataFolder().getChildFile ("other.qv6_arrlib");
    {
        juce::OwnedArray<LibObj> entries;
        entries.add (LibObj::make ("Loaded", stateWithPrograms ({})));
        ASSERT_TRUE (FileMan::writeWholeFile (otherLibrary, LibraryFileFormat::write (entries)));
    }

    struct Case { const char* what; int entries; std::function<void()> act; };
    const Case cases[] = {
        { "DELETE of one of three",   3, [&] { press (Lib_Manager_Comp::deleteId); answer (1201); } },
        { "DELETE of the only entry", 1, [&] { press (Lib_Manager_Comp::deleteId); answer (1201); } },
        { "CLEAR ALL answered NO",    3, [&] { press (Lib_Manager_Comp::clearAllId); answer (1200); } },
        { "LOAD of another library",  3, [&] { list().modified = false; user.replies = { otherLibrary };
                                               user.requests.clear(); press (Lib_Manager_Comp::loadId); } },
    };

    auto& preview = library().preview;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        list().removeAll();

        for (int i = 0; i < c.entries; ++i)
            list().addItem ("Entry " + juce::String (i), stateWithPrograms ({}));

        clickRow (c.entries - 1);
        ASSERT_TRUE (preview.isVisible());
        ASSERT_EQ (preview.name, "Entry " + juce::String (c.entries - 1));

        c.act();
        EXPECT_EQ (list().selectedEntry, -1);
        EXPECT_FALSE (preview.isVisible());
        EXPECT_TRUE (preview.hidden);
    }

    EXPECT_EQ (namesOf (list()), juce::StringArray ("Loaded"));
}
