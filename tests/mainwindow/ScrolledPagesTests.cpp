// The controls page and the program panel's front panel in a real window: at
// the default size with the keyboard hidden they do not fit the work area, so
// they scroll, and every channel view and every control of the largest
// factory front panel can be reached with the mouse wheel and clicked. The
// effect-chain selector, the object selectors, the multi selector, the mixer,
// the program list and the virtual-parameter table scroll the same way in a
// small window. At a size where everything fits, nothing scrolls. Those
// panels, and the overlays, are rows of one table below: how each opens, what
// closes it and what a user must reach on it, checked at the row's sizes and
// along the row's path of sizes by the same two tests.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/ChannelCntrClass.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "panels/FxcSelClass.h"
#include "panels/ObjSelPanel.h"
#include "panels/PrgSelClass.h"
#include "panels/StpSelClass.h"
#include "panels/WriteSnd.h"
#include "panels/VinfoPclass.h"
#include "support/ButtonLists.h"
#include "support/WindowCapture.h"
#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RateSlider.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxGrid.h"
#include "widgets/WidgetTestHelpers.h"

#include <map>
#include <optional>

using namespace mainwindow;

namespace
{
    constexpr int concertGrand = 1;

    /** A control of a panel, or a part of it (its own coordinates; all of
        it where empty), that a user must be able to bring into view. */
    struct Target
    {
        juce::Component* control;
        juce::Rectangle<int> part;
        juce::String name;
    };

    struct Panel;

    /** Whether a panel's page scrolls at a size: not looked at, no, yes, or
        both ways, with both bars showing. */
    enum class Scrolls { unchecked, no, yes, bothWays };

    struct ScrolledPages : public MainWindow
    {
        MainComp& openOnDesktop (int w, int h)
        {
            auto& m = openEditor();
            editor->addToDesktop (0);
            editor->setVisible (true);
            editor->setSize (w, h);
            EXPECT_EQ (m.getWidth(), w);
            EXPECT_FALSE (cntr().keyboardShown);
            return m;
        }

        /** Where a child, or a part of it (its own coordinates; all of it
            where empty), stands in the window now. */
        juce::Rectangle<int> inWindow (juce::Component& c, juce::Rectangle<int> part = {})
        {
            return main().getLocalArea (&c, part.isEmpty() ? c.getLocalBounds() : part);
        }

        /** Where a control counts as in reach: the work area, or for an
            overlay the part of the window below this top that it covers. */
        std::optional<int> overlayTop;

        juce::Rectangle<int> reachArea()
        {
            return overlayTop.has_value() ? main().getLocalBounds().withTrimmedTop (*overlayTop) : main().workArea();
        }

        /** The child, or a part of it, lies whole in the reach area, and the
            window hits the child at the part's centre. */
        bool reachable (juce::Component& c, juce::Rectangle<int> part = {})
        {
            const auto area = inWindow (c, part);
            auto* hit = main().getComponentAt (area.getCentre());
            return reachArea().contains (area) && (hit == &c || c.isParentOf (hit));
        }

        /** A point of the window inside a page where no control takes the
            wheel for itself (a knob steps its value, a list its rows): there
            the wheel is the page's. */
        juce::Point<int> backdropPoint (juce::Component& page)
        {
            auto view = inWindow (page).getIntersection (reachArea()).reduced (12);

            // In a viewport, anywhere its bars leave: its view of a small
            // window may be little higher than a row of the content.
            if (auto* viewport = dynamic_cast<juce::Viewport*> (&page))
                view = inWindow (page, { viewport->getViewWidth(), viewport->getViewHeight() })
                           .getIntersection (reachArea()).reduced (2);

            for (int y = view.getY(); y < view.getBottom(); y += 6)
                for (int x = view.getX(); x < view.getRight(); x += 6)
                    if (auto* hit = main().getComponentAt (x, y);
                        (hit == &page || page.isParentOf (hit)) && dynamic_cast<VuxCont*> (hit) == nullptr
                         && dynamic_cast<VuxGrid*> (hit) == nullptr && dynamic_cast<BigKnob*> (hit) == nullptr
                         && dynamic_cast<vptGrid*> (hit) == nullptr)
                        return { x, y };

            ADD_FAILURE() << "no backdrop in sight";
            return view.getCentre();
        }

        /** One notch of the mouse wheel at a window point, as the window's peer passes it on. */
        void wheelAt (juce::Point<int> p, float deltaX, float deltaY)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            const juce::MouseWheelDetails notch { deltaX, deltaY, false, false, false };
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(),
                                    juce::Time::currentTimeMillis(), notch);
        }

        /** Turns the wheel over the page's backdrop towards the child, or a
            part of it (either way, on either axis; with the wheel alone, only
            up and down) until it is reachable, and where asked, lies whole in
            the page's room beside its bars; what is given to look at after
            every notch is looked at. */
        bool scrollTo (juce::Component& page, juce::Component& c, juce::Rectangle<int> part = {}, bool wholeInRoom = false,
                       const std::function<void()>& afterEachNotch = {}, bool wheelAlone = false)
        {
            const int bar = page.getLookAndFeel().getDefaultScrollbarWidth();
            auto room = reachArea().getIntersection (inWindow (page));
            room = room.withTrimmedRight (bar).withTrimmedBottom (bar);

            // A viewport's room is what its bars, as far as they show, leave.
            if (auto* view = dynamic_cast<juce::Viewport*> (&page))
                room = reachArea().getIntersection (inWindow (page, { view->getViewWidth(), view->getViewHeight() }));
            const auto inView = [&] { return reachable (c, part) && (! wholeInRoom || room.contains (inWindow (c, part))); };

            const auto towards = [] (int low, int high, int roomLow, int roomHigh)
            {
                return high > roomHigh ? -1.0f : low < roomLow ? 1.0f : 0.0f;
            };

            // A notch that went past the child is followed by gentler ones,
            // as a user slows the wheel down near what they aim at.
            const auto gentler = [] (float& step, float& lastWay, float way)
            {
                if (way != 0.0f && way == -lastWay)
                    step = juce::jmax (0.01f, step / 2.0f);

                lastWay = way;
                return way * step;
            };

            float stepX = 0.25f, stepY = 0.25f, lastWayX = 0.0f, lastWayY = 0.0f;

            for (int notch = 0; notch < 200 && ! inView(); ++notch)
            {
                const auto area = inWindow (c, part);
                const float wayX = wheelAlone ? 0.0f : towards (area.getX(), area.getRight(), room.getX(), room.getRight());
                const float wayY = towards (area.getY(), area.getBottom(), room.getY(), room.getBottom());

                if (wayX == 0.0f && wayY == 0.0f)
                    break;

                wheelAt (backdropPoint (page), gentler (stepX, lastWayX, wayX), gentler (stepY, lastWayY, wayY));

                if (afterEachNotch)
                    afterEachNotch();
            }

            return inView();
        }

        /** A press at a window point, dragged by dy before its release. */
        void pressAt (juce::Point<int> p, int dy = 0)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
            const auto pressure = juce::MouseInputSource::defaultPressure;
            const auto time = juce::Time::currentTimeMillis();
            const auto down = juce::ModifierKeys::leftButtonModifier;
            peer->handleMouseEvent (mouse, p.toFloat(), down, pressure, 0.0f, time);

            for (int step = 1; step <= 4 && dy != 0; ++step)
                peer->handleMouseEvent (mouse, p.translated (0, dy * step / 4).toFloat(), down, pressure, 0.0f, time + 20 * step);

            peer->handleMouseEvent (mouse, p.translated (0, dy).toFloat(), juce::ModifierKeys(), pressure, 0.0f, time + 100);
        }

        /** No horizontal bar: the content is as wide as the view; the
            vertical one as asked. */
        static void expectBars (ScrolledPage& page, bool vertical)
        {
            EXPECT_EQ (page.scrolls(), vertical);
            EXPECT_EQ (page.getVerticalScrollBar().isVisible(), vertical);
            EXPECT_FALSE (page.getHorizontalScrollBar().isVisible());
            EXPECT_EQ (page.content.getWidth(), page.getViewWidth());
            EXPECT_EQ (page.content.getHeight() > page.getHeight(), vertical);
        }

        /** Writes the window's picture once what it pictures has settled:
            the display queues drained, and neither the window's mode check
            nor the program panel's redisplay still to come. */
        void capture (const char* file)
        {
            auto& m = main();
            ASSERT_TRUE (pumpUntil ([&]
            {
                return ! m.isTimerRunning() && (m.programPanel == nullptr || ! m.programPanel->isTimerRunning())
                    && displayCaughtUp();
            }));
            EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), file).existsAsFile());
        }

        PrgSelClass& showProgram (int program)
        {
            auto& m = main();
            m.Change_MODE (1, false);
            m.SHOW_PANEL (programPanelCode, true, 11, 0, program);
            m.Select_PRG (0, program, false);
            EXPECT_TRUE (pumpUntil ([&] { return ! m.programPanel->pending; }));
            return *m.programPanel;
        }

        /** Shows every factory program on channel 1, as a program change does. */
        void forEachFactoryFrontPanel (PrgSelClass& panel, const std::function<void (int program)>& look)
        {
            for (int program : cntr().zt3.programBank->store.PopulateBanks (1, 0))
            {
                cntr().SetVSTPROG (program, 0);
                panel.DisplayMePrgSel (0, program);
                look (program);
            }
        }

        /** The factory program whose front panel has the most controls. */
        int largestFactoryFrontPanel (PrgSelClass& panel)
        {
            int largest = 0, count = 0;

            forEachFactoryFrontPanel (panel, [&] (int program)
            {
                if (panel.activeCount > count)
                {
                    count = panel.activeCount;
                    largest = program;
                }
            });

            return largest;
        }

        /** The viewport that scrolls a panel's content, if it has one. */
        static juce::Viewport* viewportOf (juce::Component& panel)
        {
            for (auto* child : panel.getChildren())
                if (auto* view = dynamic_cast<juce::Viewport*> (child))
                    return view;

            return nullptr;
        }

        /** Opens the panel as its row says, in a window of that size, and
            counts controls in reach where the row says. */
        juce::Component* openAt (const Panel& panel, int w, int h);

        /** The panel at the window's present size: its bars as expected; where
            it scrolls, the wheel over its page brings every target whole into
            the room beside the bars while the closing controls stay in reach
            after every notch; where it does not, every target stands whole in
            reach and the wheel moves nothing. */
        void expectEveryTargetReached (const Panel& panel, juce::Component& root, Scrolls scrolls);

        /** Where the panel's targets and closing controls stand in the window. */
        std::vector<juce::Rectangle<int>> placesOf (const Panel& panel, juce::Component& root);

    private:
        void expectBarsOf (const Panel& panel, juce::Component& root, juce::Viewport& view, Scrolls scrolls);
        void expectNothingMoves (juce::Viewport& view, const std::vector<Target>& targets);
    };
}

TEST_F (ScrolledPages, EveryChannelViewOfTheControlsPageIsReachedAndClickedAtTheDefaultSize)
{
    auto& m = openOnDesktop (1028, 730);
    m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
    auto& page = *m.controlsPage;
    auto& lastView = *page.channelViews[15];
    ASSERT_TRUE (displayCaughtUp());

    EXPECT_FALSE (reachable (lastView)) << inWindow (lastView).toString();
    capture ("controls_1028x730_top.png");

    ASSERT_TRUE (scrollTo (page, lastView)) << inWindow (lastView).toString();
    capture ("controls_1028x730_bottom.png");

    // The view's fixed rectangle, inside the scrolled content.
    EXPECT_EQ (lastView.getBounds(), juce::Rectangle<int> (page.offsetX - 8 + 3 * 244, 372 + 3 * 82, 240, 79));

    // A click on the view shows its channel.
    ASSERT_EQ (page.shownChannel, 0);
    pressAt (inWindow (lastView).getCentre());
    EXPECT_TRUE (pumpUntil ([&] { return page.shownChannel == 15; }));
    EXPECT_TRUE (page.channelButtons[15]->lit);
    EXPECT_FALSE (page.channelButtons[0]->lit);

    // Every other view is reached the same way.
    for (auto* view : page.channelViews)
        EXPECT_TRUE (scrollTo (page, *view)) << inWindow (*view).toString();
}

TEST_F (ScrolledPages, TheLastControlOfTheLargestFactoryFrontPanelIsReachedAndMovedAtTheDefaultSize)
{
    openOnDesktop (1028, 730);
    auto& panel = showProgram (concertGrand);
    capture ("concert_grand_1028x730_top.png");

    const int program = largestFactoryFrontPanel (panel);
    ASSERT_GT (program, 0);
    showProgram (program);
    SCOPED_TRACE ("program " + juce::String (program) + ", " + juce::String (panel.activeCount) + " controls");

    auto& last = *panel.controls[panel.activeCount - 1];
    EXPECT_FALSE (reachable (last)) << inWindow (last).toString();
    ASSERT_TRUE (scrollTo (panel, last)) << inWindow (last).toString();

    // A knob follows a drag upwards; a two-state button a click.
    const int before = last.value;
    pressAt (inWindow (last).getCentre(), last.style == 3 ? -40 : 0);
    EXPECT_NE (last.value, before);
    EXPECT_EQ (cntr().dataOper.values[last.id], last.value);

    showProgram (concertGrand);
    scrollTo (panel, *panel.controls[panel.activeCount - 1]);
    capture ("concert_grand_1028x730_bottom.png");
}

// What scrolls at the default size keeps its fixed layout inside
// the content, and every factory front panel lies whole in its content.
TEST_F (ScrolledPages, AtTheDefaultSizeTheContentHoldsEveryControlAndOnlyAVerticalBarShows)
{
    auto& m = openOnDesktop (1028, 730);
    m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
    expectBars (m.controlsPage->scrolledArea, true);

    auto& panel = showProgram (concertGrand);
    expectBars (panel.frontPanel, true);

    forEachFactoryFrontPanel (panel, [&] (int program)
    {
        const auto content = panel.frontPanel.content.getLocalBounds();

        for (int i = 0; i < panel.activeCount; ++i)
            EXPECT_TRUE (content.contains (panel.controls[i]->getBounds())) << "program " << program << " control " << i;

        EXPECT_EQ (panel.frontPanel.content.getWidth(), panel.frontPanel.getViewWidth()) << "program " << program;
    });
}

TEST_F (ScrolledPages, NothingScrollsWhereEverythingFits)
{
    auto& m = openOnDesktop (1233, 1092);
    m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
    auto& page = *m.controlsPage;
    expectBars (page.scrolledArea, false);
    EXPECT_EQ (page.scrolledArea.content.getBounds(), page.getLocalBounds());

    for (auto* view : page.channelViews)
        EXPECT_TRUE (reachable (*view));

    auto& panel = showProgram (concertGrand);
    expectBars (panel.frontPanel, false);
    EXPECT_EQ (panel.frontPanel.content.getBounds(), panel.getLocalBounds());

    for (int i = 0; i < panel.activeCount; ++i)
        EXPECT_TRUE (reachable (*panel.controls[i])) << i;

    // The wheel over the backdrop moves nothing.
    const auto before = inWindow (*panel.controls[panel.activeCount - 1]);
    wheelAt (backdropPoint (panel), 0.0f, -1.0f);
    EXPECT_EQ (inWindow (*panel.controls[panel.activeCount - 1]), before);
}

// A size is a path: the pages follow the window as it grows and shrinks,
// scrolling only while it is too small, and what scrolled away comes back.
TEST_F (ScrolledPages, ThePagesFollowTheWindowAsItGrowsAndShrinks)
{
    auto& m = openOnDesktop (452, 150);
    m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
    auto& page = *m.controlsPage;

    struct Step { int w, h; bool scrolls; };
    const Step path[] = { { 452, 150, true }, { 1233, 1092, false }, { 1028, 730, true }, { 700, 301, true },
                          { 1028, 900, false }, { 1028, 730, true } };

    for (auto& step : path)
    {
        SCOPED_TRACE (juce::String (step.w) + " x " + juce::String (step.h));
        editor->setSize (step.w, step.h);
        EXPECT_EQ (page.scrolledArea.scrolls(), step.scrolls);

        if (step.h < 301)
            continue;           // 58 pixels in view: a channel view is 79 high

        for (int i : { 15, 0, 12, 3 })
            EXPECT_TRUE (scrollTo (page, *page.channelViews[i])) << "view " << i + 1;
    }

    auto& panel = showProgram (concertGrand);

    for (auto& step : path)
    {
        SCOPED_TRACE ("program panel at " + juce::String (step.w) + " x " + juce::String (step.h));
        editor->setSize (step.w, step.h);

        if (step.h < 301)
            continue;

        for (int i : { panel.activeCount - 1, 0, panel.activeCount - 10 })
            EXPECT_TRUE (scrollTo (panel, *panel.controls[i])) << "control " << i;
    }
}

//==============================================================================
// Every panel shown over or in the work area, one row each: how a user opens
// it, the controls that close it and what a user must reach on it. Overlays
// (the MIDI window, the receive window with its progress panel, the write
// dialog) keep places that do not follow the window's size; the cut panels
// (the mixer, the program list, the virtual-parameter table) and the
// selectors keep fixed layouts that a small window cuts. Where the part of
// the window a panel covers cannot hold its layout, it scrolls there, and the
// controls that close it stand in a column of their own.

namespace
{
    struct Step { int w, h; Scrolls scrolls; };

    struct Panel
    {
        const char* name;
        std::function<juce::Component* (ScrolledPages&)> open;
        std::function<std::vector<juce::Component*> (juce::Component&)> closing;
        std::function<std::vector<Target> (ScrolledPages&, juce::Component&, const std::vector<juce::Component*>& closing)> targets;

        /** For an overlay, the top of the part of the window it covers and
            where its controls count as in reach; else the work area. */
        std::optional<int> overlayTop;

        /** Opened one pixel taller and laid out by a resize to the size, as
            an overlay whose places do not follow the window is. */
        bool laidOutByResize = false;

        /** The view is the whole panel, and where nothing scrolls its
            content the whole view. */
        bool viewFillsPanel = false;

        std::vector<Step> sizes;        // opened at each, every target is reached
        std::vector<Step> path;         // opened at the first, resized to each in turn

        /** What a fresh opening at 1028 x 730 gives besides (the panel's own
            layout rule), checked there on the path. */
        std::function<void (ScrolledPages&, juce::Component&)> atDefaultSize;

        /** A gallery picture at the first size: as opened, or after the
            targets were reached and the wheel brought this control into view. */
        const char* picture = nullptr;
        std::function<juce::Component& (juce::Component&)> picturedScrolledTo;
    };

    const std::vector<Step> overlaySizes { { 1028, 560, Scrolls::unchecked }, { 700, 301, Scrolls::unchecked }, { 452, 150, Scrolls::unchecked } };
    const std::vector<Step> overlayPath { { 700, 301, Scrolls::unchecked }, { 1028, 730, Scrolls::no }, { 1233, 876, Scrolls::no }, { 700, 301, Scrolls::unchecked } };
    const std::vector<Step> cutPanelSizes { { 1028, 560, Scrolls::yes }, { 700, 301, Scrolls::yes }, { 452, 150, Scrolls::yes } };
    const std::vector<Step> cutPanelPath { { 700, 301, Scrolls::yes }, { 1028, 730, Scrolls::no }, { 1233, 876, Scrolls::no }, { 700, 301, Scrolls::yes } };
    const std::vector<Step> selectorSizes { { 700, 301, Scrolls::bothWays } };
    const std::vector<Step> selectorPath { { 700, 301, Scrolls::bothWays }, { 1028, 730, Scrolls::no }, { 1233, 876, Scrolls::no }, { 700, 301, Scrolls::bothWays } };

    //==============================================================================
    /** The buttons of a selector's lists but those left out, by their texts. */
    void addButtons (std::vector<Target>& targets, std::initializer_list<juce::OwnedArray<VuxBut>*> lists,
                     std::initializer_list<const VuxBut*> leftOut)
    {
        for (auto* buttons : lists)
            for (auto* b : *buttons)
                if (b->isVisible() && std::find (leftOut.begin(), leftOut.end(), b) == leftOut.end())
                    targets.push_back ({ b, {}, "\"" + b->text + "\"" });
    }

    /** The LCD, and the list, taller than a small view, by its two ends. */
    void addLcdAndList (std::vector<Target>& targets, juce::Component& lcd, VuxGrid& list)
    {
        targets.push_back ({ &lcd, {}, "the LCD" });
        targets.push_back ({ &list, { 0, 0, list.getWidth(), 40 }, "the list's top" });
        targets.push_back ({ &list, { 0, list.getHeight() - 40, list.getWidth(), 40 }, "the list's bottom" });
    }

    /** Every control of the effect-chain selector but EXIT. */
    std::vector<Target> selectorTargets (FxcSelClass& selector)
    {
        std::vector<Target> targets;
        addButtons (targets, { &selector.categoryButtons, &selector.keypadButtons, &selector.otherButtons },
                    { selector.otherButtons[FxcSelClass::exitIndex] });
        addLcdAndList (targets, *selector.lcd, *selector.list);
        return targets;
    }

    /** Every shown control of an object selector but OK, and LIBRARY, which
        its layout puts far left of everything else, out of reach. */
    std::vector<Target> selectorTargets (ObjSelPanel& selector)
    {
        std::vector<Target> targets;
        addButtons (targets, { &selector.filterList, &selector.keypadList, &selector.otherList },
                    { selector.okButton, selector.libraryButton });
        // The knob is as high as the view of a 700 x 301 window: what the
        // wheel brings whole into view is its middle, where a drag turns it.
        auto& knob = *selector.dataKnob;
        targets.push_back ({ &knob, knob.getLocalBounds().reduced (knob.getWidth() / 4), "the knob's middle" });
        addLcdAndList (targets, *selector.lcd, *selector.list);
        return targets;
    }

    /** Every control of the multi selector but WRITE: its keys, its bank
        buttons, the LCD, the zone rows and the list. */
    std::vector<Target> selectorTargets (StpSelClass& selector)
    {
        std::vector<Target> targets;
        addButtons (targets, { &selector.keypadButtons, &selector.bankButtons }, {});
        // The zone rows are wider than the view of a 700 x 301 window: what
        // the wheel brings whole into view is each half.
        auto& zones = *selector.zones;
        const auto half = zones.getLocalBounds().withWidth (zones.getWidth() / 2);
        targets.push_back ({ &zones, half, "the zone rows' left half" });
        targets.push_back ({ &zones, half.withX (half.getRight()), "the zone rows' right half" });
        addLcdAndList (targets, *selector.lcd, *selector.list);
        return targets;
    }

    /** The main window's shown selector of a member of the object family. */
    ObjSelPanel* shownObjectSelector (MainComp& m, const ObjSelPanel::Member& member)
    {
        for (auto* child : m.getChildren())
            if (auto* selector = dynamic_cast<ObjSelPanel*> (child); selector != nullptr && &selector->member == &member && selector->shown)
                return selector;

        return nullptr;
    }

    //==============================================================================
    RecTrn& openReceiveWindow (MainComp& m)
    {
        m.show_RECEIVE_TRANSMIT (true, 2012);
        return *m.recTrn;
    }

    ProgBar* openProgressPanel (MainComp& m, bool transferRunning)
    {
        auto& window = openReceiveWindow (m);
        window.showProgressBar (programObjectType, 2012);
        auto* panel = window.progressPanel;

        if (transferRunning)
        {
            // Nothing answers here: the transfer waits for its first reply.
            panel->replyTimeout = [] (const FIFOclassRequest&) { return 60000; };
            panel->Start_Receive();
        }

        return panel;
    }

    std::vector<juce::Component*> closersOfProgressPanel (juce::Component& c)
    {
        return { &dynamic_cast<ProgBar&> (c).cancelButton };
    }

    std::vector<juce::Component*> closersOfWriteDialog (juce::Component& c)
    {
        std::vector<juce::Component*> found;

        for (auto* b : dynamic_cast<WriteSnd&> (c).buttons)
            if (b->id == WriteSnd::writeId || b->id == WriteSnd::cancelId)
                found.push_back (b);

        return found;
    }

    /** What a user clicks or types into. */
    bool isOverlayControl (juce::Component& c)
    {
        return dynamic_cast<VuxBut*> (&c) != nullptr || dynamic_cast<juce::Button*> (&c) != nullptr
            || dynamic_cast<juce::TextEditor*> (&c) != nullptr || dynamic_cast<Check_But*> (&c) != nullptr
            || dynamic_cast<RateSlider*> (&c) != nullptr || dynamic_cast<LCD_Comp*> (&c) != nullptr
            || dynamic_cast<VuxGrid*> (&c) != nullptr;
    }

    /** Every shown control of an overlay but those skipped. */
    void collectOverlayTargets (juce::Component& c, const std::vector<juce::Component*>& skipped, std::vector<Target>& targets)
    {
        for (auto* child : c.getChildren())
        {
            if (! child->isVisible() || std::find (skipped.begin(), skipped.end(), child) != skipped.end())
                continue;

            if (! isOverlayControl (*child))
                collectOverlayTargets (*child, skipped, targets);
            else if (auto* b = dynamic_cast<VuxBut*> (child))
                targets.push_back ({ b, {}, "\"" + b->text + "\"" });
            else
                targets.push_back ({ child, {}, typeid (*child).name() });
        }
    }

    /** The MIDI window's port bands, painted on its scrolled content. */
    void addPortBands (MIDI_Setup& w, std::vector<Target>& targets)
    {
        for (int top : { 60, 110 })
        {
            const juce::Rectangle<int> band (w.panel.getX() + 21, w.panel.getY() + top + 1, 288, 22);
            targets.push_back ({ &w.scrolledArea.content, band + w.layoutOrigin, top == 60 ? "the input band" : "the output band" });
        }
    }

    /** Every control of an overlay but its closing controls. A control as
        wide as the room beside the bars of the smallest window (a check box
        with its caption) is brought into view by halves. */
    std::vector<Target> overlayTargets (ScrolledPages& t, juce::Component& root, const std::vector<juce::Component*>& closing)
    {
        auto skipped = closing;
        std::vector<Target> found;

        // The focus holder is kept off the window on purpose; the fill lies
        // on the track, which is wider than the view of the smallest window:
        // what the wheel brings whole into view is each half of it.
        if (auto* panel = dynamic_cast<ProgBar*> (&root))
        {
            skipped.insert (skipped.end(), { &panel->focusHolder, &panel->progressFill, &panel->progressTrack });
            const auto half = panel->progressTrack.getLocalBounds().withWidth (ProgBar::trackWidth / 2);
            found.push_back ({ &panel->progressTrack, half, "the track's left half" });
            found.push_back ({ &panel->progressTrack, half.withX (half.getRight()), "the track's right half" });
        }

        collectOverlayTargets (root, skipped, found);

        if (auto* w = dynamic_cast<MIDI_Setup*> (&root))
            addPortBands (*w, found);

        auto* view = ScrolledPages::viewportOf (root);
        auto& page = view != nullptr ? static_cast<juce::Component&> (*view) : root;
        const auto room = t.reachArea().getIntersection (t.inWindow (page)).withTrimmedRight (page.getLookAndFeel().getDefaultScrollbarWidth());
        std::vector<Target> targets;

        for (auto& target : found)
        {
            const auto part = target.part.isEmpty() ? target.control->getLocalBounds() : target.part;

            if (part.getWidth() < room.getWidth() - 8)
            {
                targets.push_back (target);
                continue;
            }

            const auto half = part.withWidth (part.getWidth() / 2);
            targets.push_back ({ target.control, half, target.name + ", left half" });
            targets.push_back ({ target.control, half.withX (half.getRight()), target.name + ", right half" });
        }

        return targets;
    }

    //==============================================================================
    /** What a view of the panel shows at most: its viewport's view, or the
        panel as far as the work area holds it. */
    juce::Point<int> roomOf (ScrolledPages& t, juce::Component& panel)
    {
        if (auto* view = ScrolledPages::viewportOf (panel))
            return { view->getViewWidth(), view->getViewHeight() };

        const auto shown = t.inWindow (panel).getIntersection (t.main().workArea());
        return { shown.getWidth(), shown.getHeight() };
    }

    /** The largest middle part of a control (or of a part of it) that a view
        of `room` shows whole: a fader or a slot taller than the view of a
        452 x 150 window is reached by its middle, where a press or a drag
        works it. */
    Target middleFitting (juce::Component& c, juce::Rectangle<int> part, juce::Point<int> room, const juce::String& name)
    {
        const auto whole = part.isEmpty() ? c.getLocalBounds() : part;
        return { &c, whole.withSizeKeepingCentre (juce::jmin (whole.getWidth(), room.x - 4),
                                                  juce::jmin (whole.getHeight(), room.y - 4)), name };
    }

    /** Every program slot and every strip control of the mixer. */
    std::vector<Target> mixerTargets (ChMixerComp& mixer, juce::Point<int> room)
    {
        std::vector<Target> targets;

        for (int ch = 0; ch < ChMixerComp::numChannels; ++ch)
        {
            const auto channel = "channel " + juce::String (ch + 1);
            targets.push_back (middleFitting (*mixer.header->slots[ch], {}, room, channel + " program slot"));

            for (int slot = 0; slot < mixer.strips[ch]->controls.size(); ++slot)
                targets.push_back (middleFitting (*mixer.strips[ch]->controls[slot], {}, room, channel + " control " + juce::String (slot)));
        }

        return targets;
    }

    /** Every shown button of the program list but EXIT, the LCD over it and
        the list's ends. */
    std::vector<Target> programListTargets (PrgSelClass& panel, juce::Point<int> room)
    {
        auto& list = *panel.programList;
        std::vector<Target> targets;

        for (auto* group : { &list.bankButtons, &list.categoryButtons, &list.keypad })
            for (auto* b : *group)
                if (b->isVisible() && ! b->getBounds().isEmpty())
                    targets.push_back (middleFitting (*b, {}, room, "\"" + b->text + "\""));

        targets.push_back (middleFitting (*panel.lcd, {}, room, "the LCD"));
        auto& rows = *list.list;
        targets.push_back (middleFitting (rows, { 0, 0, rows.getWidth(), 40 }, room, "the list's top"));
        targets.push_back (middleFitting (rows, { 0, rows.getHeight() - 40, rows.getWidth(), 40 }, room, "the list's bottom"));
        return targets;
    }

    /** The parameter table's first row's cells, the last shown row's entry
        value and the grid's scroll bar. */
    std::vector<Target> tableTargets (VinfoPclass& table, juce::Point<int> room)
    {
        auto& grid = *table.grid;
        std::vector<Target> targets;

        for (int column = 0; column < vptGrid::numColumns - 1; ++column)
            targets.push_back (middleFitting (grid, grid.cellArea (0, column), room, "row 1 column " + juce::String (column)));

        targets.push_back (middleFitting (grid, grid.cellArea (grid.visibleRows() - 1, vptGrid::valueColumn), room, "last row's entry value"));
        targets.push_back (middleFitting (grid, grid.getLocalBounds().withLeft (vptGrid::tableWidth).withHeight (vptGrid::rowHeight),
                                          room, "the scroll bar"));
        return targets;
    }

    //==============================================================================
    Panel overlay (const char* name, std::function<juce::Component* (MainComp&)> open,
                   std::function<std::vector<juce::Component*> (juce::Component&)> closing, bool belowAppBar)
    {
        Panel p;
        p.name = name;
        p.open = [open] (ScrolledPages& t) { return open (t.main()); };
        p.closing = std::move (closing);
        p.targets = overlayTargets;
        p.overlayTop = belowAppBar ? 64 : 0;
        p.laidOutByResize = true;
        p.sizes = overlaySizes;
        p.path = overlayPath;
        return p;
    }

    Panel cutPanel (const char* name, std::function<juce::Component* (ScrolledPages&)> open,
                    std::function<std::vector<juce::Component*> (juce::Component&)> closing,
                    std::function<std::vector<Target> (juce::Component&, juce::Point<int> room)> targets)
    {
        Panel p;
        p.name = name;
        p.open = std::move (open);
        p.closing = std::move (closing);
        p.targets = [targets] (ScrolledPages& t, juce::Component& root, const std::vector<juce::Component*>&)
        {
            return targets (root, roomOf (t, root));
        };
        p.sizes = cutPanelSizes;
        p.path = cutPanelPath;
        return p;
    }

    template <typename Selector>
    Panel selector (const char* name, std::function<Selector* (MainComp&)> open, std::function<juce::Component& (Selector&)> closing,
                    std::function<void (ScrolledPages&, Selector&)> atDefaultSize)
    {
        Panel p;
        p.name = name;
        p.open = [open] (ScrolledPages& t) -> juce::Component* { return open (t.main()); };
        p.closing = [closing] (juce::Component& c) { return std::vector<juce::Component*> { &closing (dynamic_cast<Selector&> (c)) }; };
        p.targets = [] (ScrolledPages&, juce::Component& c, const std::vector<juce::Component*>&)
        {
            return selectorTargets (dynamic_cast<Selector&> (c));
        };
        p.viewFillsPanel = true;
        p.sizes = selectorSizes;
        p.path = selectorPath;
        p.atDefaultSize = [atDefaultSize] (ScrolledPages& t, juce::Component& c) { atDefaultSize (t, dynamic_cast<Selector&> (c)); };
        return p;
    }

    /** The table: the overlays, the cut panels and the selectors. */
    std::vector<Panel> makePanels()
    {
        std::vector<Panel> panels;

        panels.push_back (overlay ("MIDI window", [] (MainComp& m) -> juce::Component* { m.show_MIDI (true); return m.midiWindow; },
                                   [] (juce::Component& c) -> std::vector<juce::Component*>
                                   {
                                       auto& w = dynamic_cast<MIDI_Setup&> (c);
                                       return { w.okButton.get(), w.receiveButton.get() };
                                   }, true));
        panels.push_back (overlay ("receive window", [] (MainComp& m) -> juce::Component* { return &openReceiveWindow (m); },
                                   [] (juce::Component& c) -> std::vector<juce::Component*>
                                   {
                                       return { dynamic_cast<RecTrn&> (c).typeButtons[RecTrn::exitEntry] };
                                   }, true));
        panels.push_back (overlay ("progress panel", [] (MainComp& m) -> juce::Component* { return openProgressPanel (m, false); },
                                   closersOfProgressPanel, true));
        panels.push_back (overlay ("progress panel, transfer running",
                                   [] (MainComp& m) -> juce::Component* { return openProgressPanel (m, true); }, closersOfProgressPanel, true));
        panels.push_back (overlay ("write dialog, program", [] (MainComp& m) -> juce::Component*
                                   {
                                       m.show_WRITE (true, WriteSnd::programSelection, 0, 5, 20);
                                       return m.writeDialog;
                                   }, closersOfWriteDialog, false));
        panels.push_back (overlay ("write dialog, multi", [] (MainComp& m) -> juce::Component*
                                   {
                                       m.show_WRITE (true, WriteSnd::multiSelection, 0, 0, 20);
                                       return m.writeDialog;
                                   }, closersOfWriteDialog, false));

        panels.push_back (cutPanel ("mixer", [] (ScrolledPages& t) -> juce::Component*
                                    {
                                        t.main().SHOW_PANEL (mixerPanel, true, 0, 0, 0);
                                        return t.main().mixer;
                                    },
                                    [] (juce::Component&) { return std::vector<juce::Component*>(); },     // the app bar's buttons leave it
                                    [] (juce::Component& c, juce::Point<int> room) { return mixerTargets (dynamic_cast<ChMixerComp&> (c), room); }));
        panels.push_back (cutPanel ("program list", [] (ScrolledPages& t) -> juce::Component*
                                    {
                                        auto& panel = t.showProgram (concertGrand);
                                        panel.enterListMode();
                                        return panel.programList.get();
                                    },
                                    [] (juce::Component& c) { return std::vector<juce::Component*> { dynamic_cast<ProgPanel&> (c).exitButton.get() }; },
                                    [] (juce::Component& c, juce::Point<int> room)
                                    {
                                        return programListTargets (*dynamic_cast<PrgSelClass*> (c.getParentComponent()), room);
                                    }));
        // The table gives up rows first: at 1028 x 560 it holds its columns unscrolled.
        auto table = cutPanel ("virtual-parameter table", [] (ScrolledPages& t) -> juce::Component*
                               {
                                   t.showProgram (concertGrand);
                                   t.main().show_VinfoP (true, 0);
                                   return t.main().vinfoTable;
                               },
                               [] (juce::Component& c)
                               {
                                   auto& table = dynamic_cast<VinfoPclass&> (c);
                                   return std::vector<juce::Component*> { table.buttons[1], table.buttons[2] };    // WRITE, EXIT
                               },
                               [] (juce::Component& c, juce::Point<int> room) { return tableTargets (dynamic_cast<VinfoPclass&> (c), room); });
        table.sizes.front().scrolls = Scrolls::no;
        panels.push_back (table);

        // Enlarged to the default size, the selectors are centred as a fresh
        // opening centres them.
        auto chains = selector<FxcSelClass> ("effect-chain selector",
            [] (MainComp& m) { m.SHOW_PANEL (effectChainByType, true, 0, 0, 1); return m.fxcSelector; },
            [] (FxcSelClass& s) -> juce::Component& { return *s.otherButtons[FxcSelClass::exitIndex]; },
            [] (ScrolledPages& t, FxcSelClass& s)
            {
                const auto work = t.main().workArea();
                EXPECT_EQ (t.inWindow (*s.lcd), R (work.getX() + (work.getWidth() - 1010) / 2 + 404, work.getY() + 44, 212, 104));
            });
        chains.picture = "effect_chains_700x301_scrolled.png";
        chains.picturedScrolledTo = [] (juce::Component& c) -> juce::Component&
        {
            return buttonWithText (dynamic_cast<FxcSelClass&> (c).categoryButtons, "EQ");
        };
        panels.push_back (chains);

        // Object selectors, with and without the category buttons: at the
        // default size the list is a few rows short of its full height.
        for (auto* member : ObjSelPanel::family)
        {
            auto objects = selector<ObjSelPanel> (member->browseLabel,
                [member] (MainComp& m) { m.SHOW_PANEL (member->panelCode, true, member->selectionType, 0, 1); return shownObjectSelector (m, *member); },
                [] (ObjSelPanel& s) -> juce::Component& { return *s.okButton; },
                [member] (ScrolledPages& t, ObjSelPanel& s)
                {
                    const auto work = t.main().workArea (true);
                    const int x = work.getX() + (work.getWidth() - ObjSelPanel::contentWidth) / 2, y = work.getY();
                    EXPECT_EQ (t.inWindow (*s.lcd), R (x, y, 216, 48) + member->lcdOffset);
                    EXPECT_EQ (t.inWindow (*s.list), R (x + 30, y + 132, 274, work.getHeight() - 4 - 132));
                    EXPECT_EQ (t.inWindow (*s.okButton), R (x + 820, y + 518, 60, 20));
                });

            if (member == &ObjSelPanel::keymaps)
            {
                objects.picture = "keymaps_700x301_scrolled.png";
                objects.picturedScrolledTo = [] (juce::Component& c) -> juce::Component&
                {
                    return buttonWithText (dynamic_cast<ObjSelPanel&> (c).filterList, "Cat 20");
                };
            }

            panels.push_back (objects);
        }

        auto multis = selector<StpSelClass> ("multi selector",
            [] (MainComp& m) { m.SHOW_PANEL (multiSelectorPanel, true, StpSelClass::selectionTypeOfWords, 0, 1); return m.multiSelector; },
            [] (StpSelClass& s) -> juce::Component& { return *s.commandButtons[0]; },      // WRITE
            [] (ScrolledPages& t, StpSelClass& s)
            {
                const auto work = t.main().workArea();
                const int x = work.getX() + (work.getWidth() - StpSelClass::contentWidth) / 2;
                EXPECT_EQ (t.inWindow (*s.lcd), R (x, work.getY(), 280, 150));
                EXPECT_EQ (t.inWindow (*s.commandButtons[0]), R (x + 300, work.getY() + 116, 84, 34));
            });
        multis.picture = "multi_selector_window_700x301.png";
        panels.push_back (multis);

        return panels;
    }

    const std::vector<Panel>& panels()
    {
        static const auto table = makePanels();
        return table;
    }

    const Panel& panelNamed (const juce::String& name)
    {
        for (auto& p : panels())
            if (name == p.name)
                return p;

        ADD_FAILURE() << "no panel " << name;
        return panels().front();
    }

    juce::String sizeText (int w, int h)
    {
        return juce::String (w) + " x " + juce::String (h);
    }

    //==============================================================================
    juce::Component* ScrolledPages::openAt (const Panel& panel, int w, int h)
    {
        openOnDesktop (w, panel.laidOutByResize ? h + 1 : h);
        auto* root = panel.open (*this);

        if (root != nullptr && panel.laidOutByResize)
            editor->setSize (w, h);

        overlayTop = panel.overlayTop;
        EXPECT_TRUE (displayCaughtUp());
        return root;
    }

    void ScrolledPages::expectBarsOf (const Panel& panel, juce::Component& root, juce::Viewport& view, Scrolls scrolls)
    {
        if (scrolls == Scrolls::unchecked)
            return;

        auto* page = dynamic_cast<ScrolledPage*> (&view);
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (page->scrolls(), scrolls != Scrolls::no);

        if (scrolls == Scrolls::bothWays)
        {
            EXPECT_TRUE (view.getHorizontalScrollBar().isVisible());
            EXPECT_TRUE (view.getVerticalScrollBar().isVisible());
        }

        if (scrolls != Scrolls::no)
            return;

        EXPECT_FALSE (view.getHorizontalScrollBar().isVisible());
        EXPECT_FALSE (view.getVerticalScrollBar().isVisible());

        if (panel.viewFillsPanel)
        {
            EXPECT_EQ (view.getBounds(), root.getLocalBounds());
            EXPECT_EQ (view.getViewedComponent()->getBounds(), view.getLocalBounds());
        }
    }

    void ScrolledPages::expectEveryTargetReached (const Panel& panel, juce::Component& root, Scrolls scrolls)
    {
        auto* view = viewportOf (root);
        ASSERT_NE (view, nullptr) << "nothing scrolls";
        expectBarsOf (panel, root, *view, scrolls);
        const auto closing = panel.closing (root);

        for (auto* c : closing)
        {
            auto* hit = main().getComponentAt (inWindow (*c).getCentre());
            EXPECT_TRUE (reachable (*c)) << inWindow (*c).toString() << " covered by " << (hit == nullptr ? "nothing" : typeid (*hit).name());
        }

        const auto targets = panel.targets (*this, root, closing);
        EXPECT_GE (targets.size(), 3u);

        for (auto& t : targets)
        {
            SCOPED_TRACE (t.name);

            // START stands in the column beside the page, with CANCEL.
            if (! view->isParentOf (t.control))
            {
                EXPECT_TRUE (reachable (*t.control, t.part)) << inWindow (*t.control, t.part).toString();
                continue;
            }

            int notchesOutOfReach = 0;
            const auto closingInReach = [&]
            {
                for (auto* c : closing)
                    if (! reachable (*c))
                        ++notchesOutOfReach;
            };

            EXPECT_TRUE (scrollTo (*view, *t.control, t.part, true, closingInReach)) << inWindow (*t.control, t.part).toString();
            closingInReach();
            EXPECT_EQ (notchesOutOfReach, 0) << "a closing control went out of reach";
        }

        if (scrolls == Scrolls::no)
            expectNothingMoves (*view, targets);
    }

    /** Every target whole in reach, and the wheel over the backdrop, either
        way, moves nothing. */
    void ScrolledPages::expectNothingMoves (juce::Viewport& view, const std::vector<Target>& targets)
    {
        for (auto& t : targets)
            EXPECT_TRUE (reachable (*t.control)) << t.name << " whole";

        auto& watched = *targets.front().control;
        const auto before = inWindow (watched);
        wheelAt (backdropPoint (view), 0.0f, -1.0f);
        wheelAt (backdropPoint (view), -1.0f, 0.0f);
        EXPECT_EQ (inWindow (watched), before);
    }

    std::vector<juce::Rectangle<int>> ScrolledPages::placesOf (const Panel& panel, juce::Component& root)
    {
        std::vector<juce::Rectangle<int>> found;
        const auto closing = panel.closing (root);

        for (auto& t : panel.targets (*this, root, closing))
            found.push_back (inWindow (*t.control, t.part));

        for (auto* c : closing)
            found.push_back (inWindow (*c));

        return found;
    }
}

// Every panel at the sizes of its row, opened there: every control it holds
// is reached with the wheel, and its closing controls stay in reach.
TEST_F (ScrolledPages, EveryControlOfEveryPanelIsReachedWithTheClosingControlsInReach)
{
    for (auto& panel : panels())
    {
        for (auto& size : panel.sizes)
        {
            SCOPED_TRACE (juce::String (panel.name) + " at " + sizeText (size.w, size.h));
            auto* root = openAt (panel, size.w, size.h);
            ASSERT_NE (root, nullptr);
            const bool pictured = panel.picture != nullptr && &size == &panel.sizes.front();

            if (pictured && panel.picturedScrolledTo == nullptr)
                capture (panel.picture);

            expectEveryTargetReached (panel, *root, size.scrolls);

            if (pictured && panel.picturedScrolledTo != nullptr)
            {
                EXPECT_TRUE (scrollTo (*viewportOf (*root), panel.picturedScrolledTo (*root), {}, true));
                capture (panel.picture);
            }

            editor.reset();
        }
    }
}

// A size is a path: opened small, a panel scrolls; enlarged, nothing scrolls
// and every control and closing control stands where a fresh opening at that
// size puts it; made small again, it scrolls again, every control in reach.
TEST_F (ScrolledPages, EveryPanelFollowsTheWindowAsItGrowsAndShrinks)
{
    for (auto& panel : panels())
    {
        SCOPED_TRACE (panel.name);
        std::map<std::pair<int, int>, std::vector<juce::Rectangle<int>>> freshPlaces;

        for (auto& step : panel.path)
        {
            if (step.scrolls != Scrolls::no || freshPlaces.count ({ step.w, step.h }) != 0)
                continue;

            auto* root = openAt (panel, step.w, step.h);
            ASSERT_NE (root, nullptr);
            freshPlaces[{ step.w, step.h }] = placesOf (panel, *root);
            editor.reset();
        }

        auto* root = openAt (panel, panel.path.front().w, panel.path.front().h);
        ASSERT_NE (root, nullptr);

        for (auto& step : panel.path)
        {
            SCOPED_TRACE (sizeText (step.w, step.h));
            editor->setSize (step.w, step.h);
            ASSERT_TRUE (displayCaughtUp());

            if (step.scrolls == Scrolls::no)
                EXPECT_EQ (placesOf (panel, *root), (freshPlaces[{ step.w, step.h }]));

            if (step.w == 1028 && step.h == 730 && panel.atDefaultSize != nullptr)
                panel.atDefaultSize (*this, *root);

            expectEveryTargetReached (panel, *root, step.scrolls);
        }

        editor.reset();
    }
}

// In program mode the mixer shows its header row alone above the program
// panel; in a narrow window the wheel over it brings the last channels'
// program slots into view without a bar over the slots.
TEST_F (ScrolledPages, TheHeaderRowScrollsSidewaysInANarrowWindow)
{
    auto& m = openOnDesktop (700, 301);
    showProgram (concertGrand);
    auto& mixer = *m.mixer;
    ASSERT_TRUE (displayCaughtUp());
    ASSERT_TRUE (mixer.isVisible());
    EXPECT_EQ (mixer.getHeight(), MixButt::rowHeight);
    auto& last = *mixer.header->slots[15];
    EXPECT_FALSE (reachable (last));

    auto* view = viewportOf (mixer);
    ASSERT_NE (view, nullptr) << "nothing scrolls";
    EXPECT_FALSE (view->getHorizontalScrollBar().isVisible());
    EXPECT_FALSE (view->getVerticalScrollBar().isVisible());
    EXPECT_TRUE (scrollTo (*view, last, {}, true));
    EXPECT_EQ (inWindow (last).getY(), inWindow (mixer).getY() + 18);
}

// A page that is only too short keeps its width: in a 1028 x 560 window the
// program list scrolls up and down only, and the plain wheel brings every key
// of its keypad whole into view, where the window hits it, with EXIT in reach.
TEST_F (ScrolledPages, TheProgramListsKeypadIsReachedWithTheWheelAloneInAShortWindow)
{
    auto* root = openAt (panelNamed ("program list"), 1028, 560);
    ASSERT_NE (root, nullptr);
    auto& list = dynamic_cast<ProgPanel&> (*root);
    auto* view = viewportOf (list);
    ASSERT_NE (view, nullptr);
    EXPECT_TRUE (view->getVerticalScrollBar().isVisible());
    EXPECT_FALSE (view->getHorizontalScrollBar().isVisible());

    for (auto* key : list.keypad)
    {
        SCOPED_TRACE ("\"" + key->text + "\"");

        if (! key->isVisible() || key->getBounds().isEmpty())
            continue;

        EXPECT_TRUE (scrollTo (*view, *key, {}, true, {}, true)) << inWindow (*key).toString();
        EXPECT_TRUE (reachable (*list.exitButton)) << inWindow (*list.exitButton).toString();
    }
}

// The port bands are painted on the MIDI window's scrolled content: clicked
// with the mouse where the view shows them, after the wheel has scrolled the
// window, each opens its port menu.
TEST_F (ScrolledPages, APortBandClickedWhereTheScrolledViewShowsItOpensItsMenu)
{
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().text);

        return texts;
    };

    for (auto size : { Step { 452, 150, Scrolls::unchecked }, Step { 700, 301, Scrolls::unchecked } })
    {
        SCOPED_TRACE (sizeText (size.w, size.h));
        auto* root = openAt (panelNamed ("MIDI window"), size.w, size.h);
        ASSERT_NE (root, nullptr);
        auto& window = dynamic_cast<MIDI_Setup&> (*root);
        auto* view = viewportOf (window);
        ASSERT_NE (view, nullptr);

        std::vector<juce::StringArray> menus;
        window.chooseFromMenu = [&] (const juce::PopupMenu& menu, juce::Component*) { menus.push_back (itemsOf (menu)); return 0; };

        std::vector<Target> bands;
        addPortBands (window, bands);
        ASSERT_EQ (bands.size(), 2u);
        const int which[] = { MIDI_Setup::inputBand, MIDI_Setup::outputBand };

        for (size_t i = 0; i < bands.size(); ++i)
        {
            SCOPED_TRACE (bands[i].name);
            auto& content = *bands[i].control;

            // From the far corner of the content, so that the band comes back
            // into a view that is scrolled.
            ASSERT_TRUE (scrollTo (*view, content, content.getLocalBounds().removeFromBottom (8).removeFromRight (8), true));
            ASSERT_TRUE (scrollTo (*view, content, bands[i].part, true));
            EXPECT_NE (view->getViewPosition(), juce::Point<int>());

            menus.clear();
            pressAt (inWindow (content, bands[i].part).getCentre());
            ASSERT_EQ (menus.size(), 1u);
            EXPECT_EQ (menus[0], itemsOf (window.makePortMenu (which[i])));
        }

        editor.reset();
    }
}
