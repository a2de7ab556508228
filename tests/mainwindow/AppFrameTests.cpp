// The app bar, the footer, the about box and the two menus on their own,
// without the main window.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/AppMenus.h"
#include "mainwindow/AppSetBarBut.h"
#include "library/WinMovCan.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

namespace
{
    // These tests build the app bar, the footer and the about box on a bare MidiCntrState, with no
    // window around them, and read the two menus as plain lists. Mouse events made by hand go
    // straight into a component's handlers; the component answers with a change broadcast, and
    // Reports stores the value it reads from the component at that moment. Asynchronous broadcasts
    // merge while they wait, so a test that counts them has to flush after each step. Each test
    // starts and ends with an emptied test data folder.
    struct AppFrame : ::testing::Test
    {
        AppFrame()   { TestDataFolder::clear(); }
        ~AppFrame() override
        {
            // Members are destroyed after this body has run, so without the reset the state would
            // outlive the clearing below, and a file it wrote while being destroyed would be left
            // for the next test.
            state.reset();
            TestDataFolder::clear();
        }

        // Held by pointer so that the destructor can end its life early. The components under test
        // take it by reference and are locals of the test body, so they are gone before it is.
        std::unique_ptr<MidiCntrState> state = std::make_unique<MidiCntrState>();
    };

    /** Every id a broadcaster reported, read from the component in its callback. */
    struct Reports : juce::ChangeListener
    {
        // Declare this after the broadcaster and whatever the reader captures: locals are
        // destroyed in reverse order, so the listener is then removed while the broadcaster still
        // exists.
        Reports (juce::ChangeBroadcaster& b, std::function<int()> read) : broadcaster (b), reader (std::move (read))
        {
            broadcaster.addChangeListener (this);
        }

        ~Reports() override  { broadcaster.removeChangeListener (this); }

        // The value is read on delivery, not on sending: two changes before one flush leave a
        // single entry holding the later value.
        void changeListenerCallback (juce::ChangeBroadcaster*) override  { ids.push_back (reader()); }

        /** Delivers the coalesced asynchronous broadcasts. */
        void flush()  { broadcaster.dispatchPendingMessages(); }

        juce::ChangeBroadcaster& broadcaster;
        std::function<int()> reader;
        std::vector<int> ids;
    };

    const juce::ModifierKeys leftButton = juce::ModifierKeys::leftButtonModifier;
}

//==============================================================================
TEST_F (AppFrame, AppBarPlacesItsButtonsAsTheTableSays)
{
    AppBar bar (*state);
    // Checked before any setBounds call, so the size has to come from the constructor.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 1024, 64));

    struct Row { int index; const char* text; int id; juce::Rectangle<int> bounds; bool visible, led; };
    const Row rows[] =
    {
        { 0, "PROGRAM",  301, {  42, 12, 96, 33 }, true,  true },
        { 1, "MULTI",    302, { 143, 12, 96, 33 }, true,  true },
        { 2, "MIDI",      77, { 477, 12, 60, 33 }, true,  false },
        { 3, "KEYS",     967, { 542, 12, 60, 33 }, true,  false },
        { 4, "MIXER",    816, { 252, 12, 90, 33 }, true,  false },
        { 5, "CONTROLS", 817, { 347, 12, 90, 33 }, true,  false },
        { 6, "ABOUT",    888, { 607, 12, 60, 33 }, true,  false },
    };

    // A wrong count stops the test here, before the loop asks for buttons by index.
    ASSERT_EQ (bar.buttons.size(), 7);

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.text);
        auto* b = bar.button (r.index);
        EXPECT_EQ (b->text, r.text);
        EXPECT_EQ (b->id, r.id);
        EXPECT_EQ (b->style, 11);
        EXPECT_EQ (b->getBounds(), r.bounds);
        EXPECT_EQ (juce::Point<int> (b->homeX, b->homeY), r.bounds.getPosition());
        EXPECT_EQ (b->isVisible(), r.visible);
        EXPECT_EQ (b->hasLed, r.led);
        EXPECT_EQ (b->textColour, 0xffeeeeeeu);
        // This registration is how a press on a button gets to the bar, which the press test below
        // depends on.
        EXPECT_TRUE (b->listeners.contains (&bar));
    }

    EXPECT_EQ (bar.menuButton->getBounds(), juce::Rectangle<int> (0, 20, 36, 36));
    EXPECT_FALSE (bar.windowControl->isVisible());
    EXPECT_TRUE (bar.windowControl->isThreeZone());

    // JUCE calls resized() only when the size really changes. Going from 1024 to 1028 wide forces
    // a new layout, and the window control gets its place in it although it is hidden.
    bar.setSize (1028, 64);
    EXPECT_EQ (bar.windowControl->getBounds(), juce::Rectangle<int> (2, 1, 54, 22));
}

TEST_F (AppFrame, AppBarReportsEveryPressDragAndMenuClick)
{
    AppBar bar (*state);
    Reports reports (bar, [&] { return bar.reportedId; });

    // A lit button reports again: the main window decides what that means.
    auto* program = bar.button (AppBar::programIndex);
    program->lit = true;

    // The program button comes twice to show that a repeated press is not swallowed. The flush
    // inside the loop keeps the presses apart: without it the four would merge into one entry,
    // 888.
    for (auto index : { AppBar::programIndex, AppBar::programIndex, AppBar::mixerIndex, AppBar::aboutIndex })
    {
        bar.button (index)->mouseDown (WidgetTest::mouseAt (*bar.button (index), { 5, 5 }));
        reports.flush();
    }

    EXPECT_EQ (reports.ids, (std::vector<int> { 301, 301, 816, 888 }));

    // A button that is not the bar's own is ignored.
    VuxBut stranger ("X", 555, 11, true, 12.0f, 20);
    // The flush that follows matters: without it a wrongly sent report would still be waiting and
    // the count of 4 would prove nothing.
    bar.Action_Button (&stranger, 555);
    reports.flush();
    EXPECT_EQ (reports.ids.size(), 4u);

    // Every drag step on the background reports 123.
    reports.ids.clear();
    bar.mouseDown (WidgetTest::mouseAt (bar, { 800, 30 }));
    EXPECT_EQ (bar.lastMouseDown, juce::Point<int> (800, 30));

    for (float x : { 805.0f, 810.0f, 815.0f })
    {
        bar.mouseDrag (WidgetTest::mouseAt (bar, { x, 30 }));
        // One flush for each step, or the three drags would arrive as a single 123.
        reports.flush();
    }

    EXPECT_EQ (reports.ids, (std::vector<int> { 123, 123, 123 }));
    EXPECT_EQ (bar.lastDrag, juce::Point<int> (815, 30));
}

TEST_F (AppFrame, ThreeBarButtonOpensTheLibraryOrWithAModifierTheArrangementMenu)
{
    struct Case { const char* what; juce::ModifierKeys mods; int expected; };
    const Case cases[] =
    {
        { "plain click",  leftButton,                                                           128 },
        { "right click",  juce::ModifierKeys::rightButtonModifier,                              127 },
        { "shift click",  juce::ModifierKeys (leftButton.getRawFlags() | juce::ModifierKeys::shiftModifier),   127 },
        { "command click", juce::ModifierKeys (leftButton.getRawFlags() | juce::ModifierKeys::commandModifier), 127 },
        { "alt click",    juce::ModifierKeys (leftButton.getRawFlags() | juce::ModifierKeys::altModifier),     127 },
    };

    AppBar bar (*state);
    Reports reports (bar, [&] { return bar.reportedId; });
    auto& menuButton = *bar.menuButton;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reports.ids.clear();
        // The modifiers are on the press alone and the release has none, so the choice between 127
        // and 128 has to be made from the press.
        menuButton.mouseDown (WidgetTest::mouseAt (menuButton, { 10, 10 }, c.mods));
        menuButton.mouseUp (WidgetTest::mouseAt (menuButton, { 10, 10 }, juce::ModifierKeys()));
        // The order counts: the button's own broadcast must reach the bar first, since the bar's
        // reaction to it queues the report that the flush then delivers.
        menuButton.dispatchPendingMessages();
        reports.flush();
        EXPECT_EQ (reports.ids, (std::vector<int> { c.expected }));
    }
}

//==============================================================================
TEST_F (AppFrame, FooterIsAPullUpHandle)
{
    AppFoot footer (*state);
    footer.setBounds (16, 706, 996, 20);

    struct Seen { int code, offset; };
    std::vector<Seen> seen;
    // Code and offset are saved together inside the callback, because the next mouse event may
    // overwrite both fields of the footer.
    Reports reports (footer, [&] { seen.push_back ({ footer.reportCode, footer.dragOffset }); return footer.reportCode; });

    // Offsets are measured from the press at y 10.
    auto press = WidgetTest::mouseAt (footer, { 100, 10 });
    auto step = [&] (float y)
    {
        // Built by hand so that the event carries the press position and press time as its
        // mouse-down values. A step to y -50 is then 60 above the press at y 10 and must give -60;
        // a step to -190 must give -200.
        return juce::MouseEvent (press.source, { 100, y }, leftButton, 0, 0, 0, 0, 0, &footer, &footer,
                                 press.eventTime, { 100, 10 }, press.eventTime, 1, false);
    };

    // No flush follows any of these four calls, so the footer has to notify its listeners within
    // each call.
    footer.mouseDown (press);
    footer.mouseDrag (step (-50));
    footer.mouseDrag (step (-190));
    footer.mouseUp (step (-190));

    ASSERT_EQ (seen.size(), 4u);   // each code reaches the owner, none coalesced
    EXPECT_EQ (seen[0].code, 124);
    EXPECT_EQ (seen[1].code, 125);
    EXPECT_EQ (seen[1].offset, -60);
    EXPECT_EQ (seen[2].code, 125);
    EXPECT_EQ (seen[2].offset, -200);
    EXPECT_EQ (seen[3].code, 126);
    // The release repeats the last drag offset, so an owner can finish the move from this report
    // alone.
    EXPECT_EQ (seen[3].offset, -200);
}

TEST_F (AppFrame, FooterDrawsItsStatusTextOnlyWhenThereIsOne)
{
    AppFoot footer (*state);
    footer.setBounds (0, 0, 996, 20);

    EXPECT_EQ (footer.keyPlayer->getBounds(), juce::Rectangle<int> (400, 0, 200, 20));
    EXPECT_TRUE (footer.keyPlayer->getWantsKeyboardFocus());
    EXPECT_EQ (footer.keyPlayer->backgroundColour, 0x000a0a0au);

    footer.keyPlayer->setVisible (false);   // only the footer's own drawing counts here
    // With no text there is no black at all, so the black counted below must come from the status
    // text.
    EXPECT_EQ (WidgetTest::countInk (WidgetTest::render (footer), juce::Colours::black), 0);

    footer.setStatusText ("QV6 ON-LINE");
    const auto image = WidgetTest::render (footer);
    // The threshold is low on purpose: it proves that text is there without depending on how a
    // font is drawn. The next check keeps the leftmost 9 pixels free of it.
    EXPECT_GT (WidgetTest::countInk (image.getClippedImage ({ 10, 3, 120, 14 }), juce::Colours::black), 30);
    EXPECT_EQ (WidgetTest::countInk (image.getClippedImage ({ 0, 0, 9, 20 }), juce::Colours::black), 0);
}

//==============================================================================
TEST_F (AppFrame, AboutBoxShowsItsVersionAndClosesOnAClickOrItsTime)
{
    {
        // A lifetime of 0 starts no timer. The enclosing block destroys this panel before the
        // timed one is made.
        AboutPanel about (*state, 0);
        EXPECT_EQ (about.versionLabel->getText(), "Version: 1.0.0 - 0 0 0");
        EXPECT_EQ (about.versionLabel->getBounds(), juce::Rectangle<int> (50, 32, 150, 24));
        EXPECT_EQ (about.picture.getWidth(), 1024);
        EXPECT_EQ (about.picture.getHeight(), 768);
        EXPECT_FALSE (about.timerRunning);

        Reports reports (about, [] { return 1; });
        // The message loop has to run for a JUCE timer to fire, so this gives an unwanted one 100
        // ms to show itself.
        messageloop::pumpFor (100);
        EXPECT_TRUE (reports.ids.empty());   // no lifetime: it stays

        // The click lands in the corner, well outside the version label that starts at 50, 32.
        about.mouseDown (WidgetTest::mouseAt (about, { 3, 3 }));
        reports.flush();
        EXPECT_EQ (reports.ids.size(), 1u);
    }

    // its lifetime is the time it is shown: never cut short
    const auto started = juce::Time::getMillisecondCounterHiRes();
    // The clock was read before the constructor could start the timer, so a full lifetime cannot
    // measure less than 60 ms.
    AboutPanel splash (*state, 60);
    EXPECT_TRUE (splash.timerRunning);
    Reports reports (splash, [] { return 1; });

    ASSERT_TRUE (messageloop::pumpUntil ([&] { return ! reports.ids.empty(); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - started, 60.0);
    EXPECT_EQ (reports.ids.size(), 1u);
    // The panel's own flag and the JUCE timer must both be off, otherwise the timer could report a
    // second time.
    EXPECT_FALSE (splash.timerRunning);
    EXPECT_FALSE (splash.isTimerRunning());
}

//==============================================================================
TEST_F (AppFrame, MenusHoldTheirItems)
{
    using Item = std::pair<int, juce::String>;
    using Items = juce::Array<Item>;

    // The lists are compared in order, with id and text. The padding spaces after the program name
    // are expected in the Save item too, so the name is not trimmed.
    EXPECT_EQ (AppMenus::itemsOf (AppMenus::fileMenu ("Grand Piano             ")),
               (Items { Item { 1, "Load Arrangement" }, Item { 2, "Save Grand Piano             " }, Item { 3, "About" } }));

    // Browse has id 0, the value a JUCE menu gives back when nothing was chosen, so it cannot be
    // mistaken for a chosen item.
    EXPECT_EQ (AppMenus::itemsOf (AppMenus::arrangementMenu()),
               (Items { Item { 11, "Save Current Arragement" }, Item { 21, "Load Arrangement" }, Item { 0, "Browse" } }));

    EXPECT_EQ (AppMenus::itemsOf (AppMenus::browseMenu()),
               (Items { Item { 31, "Algorithms" }, Item { 32, "Keymaps" }, Item { 33, "Intonation Tables" },
                        Item { 34, "Arpeggiator Shift Patterns" }, Item { 35, "Arpeggiator Velocity Patterns" },
                        Item { 36, "Songs" } }));
}
