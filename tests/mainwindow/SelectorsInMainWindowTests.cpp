// The selectors in the main window: the multi selector in multi mode and the
// choice of a multi, the effect-chain selector opened from a mixer slot, the
// object selectors from the arrangement menu's Browse items, and their
// layout when the window changes size.

#include "MainWindowFixture.h"

#include "mainwindow/AppBar.h"
#include "mainwindow/AppMenus.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/ObjSelPanel.h"
#include "panels/SngSelClass.h"
#include "panels/StpSelClass.h"
#include "support/ButtonLists.h"
#include "support/DeviceMessages.h"
#include "support/FakeHost.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    // Drives the main window the way a user or a panel would: by pressed buttons, menu choices, or
    // words put straight into its queues and handlers. The checks then look at which panel is
    // shown, where it lies, which panel code is current and what reached the host and the
    // instrument. The constructor opens the editor, starts listening as the host and waits until
    // start-up traffic is over, so the counts begin from a cleared instrument log. Much of the
    // work runs later on the message loop, so the tests pump or hand over before they check. A
    // test that counts messages or host events clears the earlier ones first.
    struct Selectors : public MainWindow
    {
        Selectors()
        {
            openEditor();
            editor->setSize (1028, 730);
            processor->addListener (&host);
            EXPECT_TRUE (displayCaughtUp());
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
        }

        ~Selectors() override
        {
            // The host is a member of this struct and goes before the base class does, so the
            // processor must drop its pointer here. The null check covers a processor that is
            // already gone.
            if (processor != nullptr)
                processor->removeListener (&host);
        }

        static void press (VuxBut& button)
        {
            // Down and up land on the same point inside the button, which makes a complete click.
            // What the click causes may arrive later, so callers pump before they check it.
            button.mouseDown (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
            button.mouseUp (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
        }

        // Counts the multi selects received since the log was last cleared. It waits for pending
        // output first; without that, a message still under way would be missed and a count of 0
        // would prove nothing.
        int multiSelectsSent()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            return (int) instrument.getReceivedStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, multiSelectClass }).size();
        }

        void chooseInMenu (int item)
        {
            main().chooseFromMenu = [item] (const juce::PopupMenu&, juce::Component*) { return item; };
            main().appBar->reportedId = appBarArrangementMenu;
            main().changeListenerCallback (main().appBar);
        }

        float norm (int row, int v)    { return cntr().dataOper.normalise (row, v); }

        FakeHost host;
    };
}

//==============================================================================
TEST_F (Selectors, MultiButtonOpensTheMultiSelector)
{
    auto& m = main();
    // Multi 130 is chosen before the selector opens, so the 0 expected on the LCD below shows that
    // opening does not copy the current choice to it.
    cntr().chooseMulti (130);
    ASSERT_TRUE (handOver());

    auto* multiButton = m.appBar->button (AppBar::multiIndex);
    ASSERT_TRUE (multiButton->isVisible());
    press (*multiButton);
    // The press reaches the main window through the message loop, so the flag is not expected to
    // be set straight after the click.
    ASSERT_TRUE (pumpUntil ([&] { return m.multiSelectorShown; }));

    ASSERT_NE (m.multiSelector, nullptr);
    EXPECT_TRUE (m.multiSelector->isVisible());
    EXPECT_FALSE (m.mixerShown);
    EXPECT_EQ (m.multiSelector->getBounds(), m.workArea());
    EXPECT_EQ (cntr().currentPanelCode, 123);
    EXPECT_EQ (m.multiSelector->lcd->number, 0) << "nothing chosen or highlighted yet";
    EXPECT_EQ (m.multiSelector->list->rowCount(), 247);

    // The window's size changes: the panel follows.
    editor->setSize (1100, 800);
    EXPECT_EQ (m.multiSelector->getBounds(), m.workArea());

    // MIXER parks it at its place.
    press (*m.appBar->button (AppBar::mixerIndex));
    ASSERT_TRUE (pumpUntil ([&] { return m.mixerShown; }));
    EXPECT_FALSE (m.multiSelectorShown);
    // A parked panel is kept, not deleted: it is moved to a 50 x 50 place far outside the window,
    // and the pointer stays usable.
    EXPECT_EQ (m.multiSelector->getBounds(), R (-3800, -3000, 50, 50));
    EXPECT_TRUE (m.mixerShown);
}

TEST_F (Selectors, ChoosingMulti130AfterMulti1SendsOneMultiSelect)
{
    auto& m = main();
    cntr().chooseMulti (1);
    ASSERT_TRUE (handOver());
    m.Change_MODE (2, false);
    ASSERT_TRUE (handOver());
    ASSERT_NE (m.multiSelector, nullptr);
    // Called for its wait alone; the count is dropped. Selects caused by the set-up must have
    // arrived before the log is cleared, or they would be counted as the choice tested below.
    multiSelectsSent();
    instrument.clearReceived();
    host.events.clear();

    // A highlight shows the multi and tells neither the host nor the instrument.
    m.StpSelMessage (SelectionMessage::build (14, 114, 114, 0, 131));
    ASSERT_TRUE (handOver());
    EXPECT_EQ (multiSelectsSent(), 0);
    EXPECT_TRUE (host.valuesOf (DATA_OPER::multiHighIndex).empty());
    EXPECT_EQ (m.multiSelector->lcd->number, 131);

    // Typed and entered: highlighted, then chosen.
    auto& panel = *m.multiSelector;
    for (auto key : { "1", "3", "0", "ENTER" })
        press (buttonWithText (panel.keypadButtons, key));

    // The choice passes through the list's queue and then through the host parameter queue. Both
    // must be empty before the counts and host values below are final.
    ASSERT_TRUE (pumpUntil ([&] { return panel.list->eventQueue.isEmpty() && cntr().hostParamQueue.isEmpty(); }));
    ASSERT_TRUE (handOver());

    // Exactly one: the digits typed on the way to 130 must not send selects of their own.
    EXPECT_EQ (multiSelectsSent(), 1);
    EXPECT_EQ (device.getMulti(), 130);
    // These assert rather than expect, because calling back() on an empty vector is undefined.
    ASSERT_FALSE (host.valuesOf (DATA_OPER::multiHighIndex).empty());
    ASSERT_FALSE (host.valuesOf (DATA_OPER::multiLowIndex).empty());
    // The host gets the multi number in two parts, high and low: 130 = 1 * 128 + 2, so the high
    // row ends at 1 and the low row at 2, both normalised.
    EXPECT_FLOAT_EQ (host.valuesOf (DATA_OPER::multiHighIndex).back(), norm (DATA_OPER::multiHighIndex, 1));
    EXPECT_FLOAT_EQ (host.valuesOf (DATA_OPER::multiLowIndex).back(), norm (DATA_OPER::multiLowIndex, 2));
    EXPECT_EQ (panel.lcd->number, 130);
    EXPECT_EQ (panel.lcd->name, cntr().zt3.multiBank->store.GetObjName (130));
    EXPECT_EQ (cntr().selectedMulti, 130);
}

//==============================================================================
TEST_F (Selectors, EffectSlotClickOpensTheChainSelectorAndARowSetsTheSlot)
{
    auto& m = main();
    // The channel counts from 0 here and from 1 on the LCD: channel 2 is shown as "Ch. 3", and
    // slot 6 as "AUX 2".
    constexpr int channel = 2, slot = 6, row = DATA_OPER::channelRow (channel, slot);
    processor->PARAM_CHANGE (row, 5);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (displayCaughtUp());
    // Read back from the mixer's control, so the word posted below carries the value the mixer
    // really shows.
    const int slotChain = m.mixer->strips[channel]->controls[slot]->value;

    // The mixer's word for a click on channel 3's Aux 2 box.
    WidgetEvents::post (m.mixer->widgetEvents, *m.mixer,
                        SelectionMessage::build (ChMixerComp::effectSlotClickedKind, 0, slot, channel, slotChain));
    ASSERT_TRUE (pumpUntil ([&] { return m.fxcSelectorShown; }));

    auto* selector = m.fxcSelector;
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (selector->lcd->text3, "Ch. 3   AUX 2");
    EXPECT_EQ (selector->lcd->number, slotChain);
    EXPECT_EQ (selector->getBounds(), m.workArea());
    EXPECT_EQ (cntr().currentPanelCode, 117);
    // The panel before the selector is remembered here as code 113, the mixer; it is the one EXIT
    // brings back.
    EXPECT_EQ (cntr().previousPanelCode, 113);
    EXPECT_FALSE (m.mixerShown);

    // Chosen in the list: the slot's host parameter, the host and the mixer follow.
    host.events.clear();
    instrument.clearReceived();
    selector->list->SelectItem (7, true);
    // The choice goes from the list's queue to the selector's own queue and from there to the main
    // window, so both have to run empty.
    ASSERT_TRUE (pumpUntil ([&] { return selector->list->eventQueue.isEmpty() && selector->queue.isEmpty(); }));
    ASSERT_TRUE (handOver());

    EXPECT_EQ (cntr().dataOper.values[row], 7);
    // Comparing the whole vector also proves that the host was told once only, not just that the
    // last value is right.
    EXPECT_EQ (host.valuesOf (row), std::vector<float> { norm (row, 7) });
    EXPECT_EQ (m.mixer->strips[channel]->controls[slot]->value, 7);
    EXPECT_EQ (selector->lcd->number, 7);
    EXPECT_TRUE (receivedWithoutSentinel().empty()) << "a chain choice sends the instrument what the mixer's slot sends: nothing";

    // SELECT NONE: chain 0.
    press (*selector->otherButtons[FxcSelClass::selectNoneIndex]);
    ASSERT_TRUE (pumpUntil ([&] { return cntr().dataOper.values[row] == 0; }));
    EXPECT_EQ (selector->lcd->number, 0);

    // The window's size changes: laid out again, EXIT inside.
    editor->setSize (900, 600);
    EXPECT_EQ (selector->getBounds(), m.workArea());
    EXPECT_TRUE (selector->getLocalBounds().contains (selector->otherButtons[FxcSelClass::exitIndex]->getBounds()));
    // Laying the selector out again must not count as opening it. If it did, the selector would
    // become its own previous panel and EXIT could not return to the mixer.
    EXPECT_EQ (cntr().previousPanelCode, 113);

    // EXIT: the selector goes once its broadcast is over, the mixer comes back.
    juce::Component::SafePointer<FxcSelClass> watched (selector);
    press (*selector->otherButtons[FxcSelClass::exitIndex]);
    ASSERT_TRUE (pumpUntil ([&] { return watched == nullptr; }));
    EXPECT_EQ (m.fxcSelector, nullptr);
    EXPECT_FALSE (m.fxcSelectorShown);
    EXPECT_TRUE (m.mixerShown);
    EXPECT_TRUE (m.mixer->isVisible());
    EXPECT_EQ (cntr().currentPanelCode, 113);
}

TEST_F (Selectors, ChainSelectorExitDropsTheWordsAfterItAndTheSelectorIsDeletedLater)
{
    auto& m = main();
    m.SHOW_PANEL (effectChainByType, true, 0, 4, 1);
    ASSERT_TRUE (m.fxcSelectorShown);
    juce::Component::SafePointer<FxcSelClass> watched (m.fxcSelector);

    // A batch with EXIT in the middle, as one broadcast delivers it.
    auto& queue = m.fxcSelector->queue;
    // Three words for the same slot: 9 before EXIT, 11 after it. The value left behind tells which
    // were handled: 9 if handling stops at EXIT, 11 if it runs on.
    queue.add (SelectionMessage::build (7, 0, 0, 4, 9));
    queue.add (FxcSelClass::exitWord);
    queue.add (SelectionMessage::build (7, 0, 0, 4, 11));
    // Called directly, so the checks below run right after the callback returns and before the
    // message loop can carry out the deletion.
    m.changeListenerCallback (m.fxcSelector);

    EXPECT_EQ (cntr().dataOper.values[4 * 16], 9);
    EXPECT_FALSE (m.fxcSelectorShown);
    EXPECT_NE (watched, nullptr) << "deleted after the callback, not inside it";
    ASSERT_TRUE (pumpUntil ([&] { return watched == nullptr; }));
    EXPECT_TRUE (m.mixerShown);

    // Words for a slot that is not a chain slot, or kinds without a meaning, change nothing.
    m.SHOW_PANEL (effectChainByType, true, 3, 4, 1);
    const int aux1 = cntr().dataOper.values[DATA_OPER::channelRow (4, DATA_OPER::aux1ChainSlot)];
    const int slot5 = cntr().dataOper.values[DATA_OPER::channelRow (4, 5)];
    // The ignored words carry 12. If a slot already held 12, an unwanted write could not be told
    // from no write.
    ASSERT_NE (aux1, 12);
    ASSERT_NE (slot5, 12);
    host.events.clear();
    // The first word has the kind that worked above, 7, but names slot 5; the second has the
    // unknown kind 99.
    m.FxcSelAction ({ SelectionMessage::build (7, 5, 5, 4, 12), SelectionMessage::build (99, 3, 3, 4, 12) });
    ASSERT_TRUE (handOver());
    EXPECT_EQ (cntr().dataOper.values[DATA_OPER::channelRow (4, DATA_OPER::aux1ChainSlot)], aux1);
    EXPECT_EQ (cntr().dataOper.values[DATA_OPER::channelRow (4, 5)], slot5);
    EXPECT_TRUE (host.valuesOf (DATA_OPER::channelRow (4, 5)).empty());
    EXPECT_TRUE (host.valuesOf (DATA_OPER::channelRow (4, DATA_OPER::aux1ChainSlot)).empty());
    EXPECT_TRUE (m.fxcSelectorShown);
}

//==============================================================================
TEST_F (Selectors, BrowseItemsOpenEachObjectSelectorAndOkBringsTheMixerBack)
{
    auto& m = main();
    // Channel 6 counts from 1; the lists hold it counted from 0, hence the 5 expected below.
    cntr().globalMidiChannel = 6;

    struct Case { int item; int panelCode; bool MainComp::* shown; ObjSelPanel* MainComp::* panel; };
    const Case cases[] = {
        { AppMenus::browseAlgorithms,       116, &MainComp::algSelectorShown,             nullptr },
        { AppMenus::browseKeymaps,          118, &MainComp::keymapSelectorShown,          nullptr },
        { AppMenus::browseIntonationTables, 119, &MainComp::intonationSelectorShown,      nullptr },
        { AppMenus::browseShiftPatterns,    120, &MainComp::shiftPatternSelectorShown,    nullptr },
        { AppMenus::browseVelocityPatterns, 121, &MainComp::velocityPatternSelectorShown, nullptr },
        { AppMenus::browseSongs,            124, &MainComp::songSelectorShown,            nullptr },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        chooseInMenu (c.item);

        EXPECT_TRUE (m.*(c.shown));
        EXPECT_FALSE (m.mixerShown);
        EXPECT_EQ (cntr().currentPanelCode, c.panelCode);
        EXPECT_EQ (cntr().previousPanelCode, 113);

        auto* row = MainComp::findPanelRow (c.panelCode);
        ASSERT_NE (row, nullptr);
        // The cast fails for a panel of another class, so this also checks that the table row
        // leads to an object selector.
        auto* panel = dynamic_cast<ObjSelPanel*> (row->panel (m));
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getBounds(), m.workArea (true));
        EXPECT_EQ (panel->list->channel, 5);

        // OK closes it; the mixer comes back.
        press (*panel->okButton);
        ASSERT_TRUE (pumpUntil ([&] { return m.mixerShown; }));
        EXPECT_FALSE (m.*(c.shown));
        // The panel can still be read after closing: object selectors are hidden and kept, unlike
        // the chain selector, which is deleted.
        EXPECT_FALSE (panel->isVisible());
        EXPECT_EQ (cntr().currentPanelCode, 113);
    }
}

TEST_F (Selectors, ASelectorClosedAndRestoredComesBackWhereItWas)
{
    auto& m = main();
    chooseInMenu (AppMenus::browseKeymaps);
    auto* keymaps = m.keymapSelector;
    ASSERT_NE (keymaps, nullptr);

    // The layout is 950 wide and centred, so its buttons move right by half of the spare width,
    // rounded down. A work area 1028 wide gives (1028 - 950) / 2 = 39.
    const auto origin = juce::Point<int> ((m.workArea (true).getWidth() - 950) / 2, 0);
    auto& one = buttonWithText (keymaps->keypadList, "1");
    EXPECT_EQ (one.getPosition(), juce::Point<int> (one.homeX, one.homeY) + origin);

    // Closed, it parks; restored, it comes back where it was, laid out again.
    m.SHOW_PANEL (noPanel, true, 0, 0, 0);
    EXPECT_FALSE (m.keymapSelectorShown);
    EXPECT_EQ (keymaps->getBounds(), R (-3300, -3000, 50, 50));
    EXPECT_TRUE (m.mixerShown) << "closing a selector brings the panel before it back";

    // Closing the selector brought the mixer back, so it is hidden first and the restored panel
    // has the work area to itself.
    m.SHOW_PANEL (mixerPanel, false, 0, 0, 0);
    m.RESTORE_PANEL (keymapPanel);
    EXPECT_TRUE (m.keymapSelectorShown);
    EXPECT_TRUE (keymaps->isVisible());
    EXPECT_EQ (keymaps->getBounds(), m.workArea (true));
    EXPECT_EQ (one.getPosition(), juce::Point<int> (one.homeX, one.homeY) + origin);
    EXPECT_EQ (cntr().currentPanelCode, 118);

    // Resized while shown: laid out for the new width, the panel before it still the previous one.
    const int previous = cntr().previousPanelCode;
    editor->setSize (1201, 900);
    EXPECT_EQ (keymaps->getBounds(), m.workArea (true));
    const auto wider = juce::Point<int> ((m.workArea (true).getWidth() - 950) / 2, 0);
    EXPECT_EQ (one.getPosition(), juce::Point<int> (one.homeX, one.homeY) + wider);
    EXPECT_EQ (cntr().previousPanelCode, previous);
}

TEST_F (Selectors, ClosingControlsStayInsideTheWindowAtEverySize)
{
    auto& m = main();

    struct Case { int w, h; };
    const Case cases[] = { { 452, 150 }, { 1233, 1092 }, { 600, 240 }, { 1028, 730 } };

    // The buttons sit inside nested panels, so their bounds are converted to the main window's
    // coordinates before the comparison.
    auto inWindow = [&m] (juce::Component& c) { return m.getLocalBounds().contains (m.getLocalArea (&c, c.getLocalBounds())); };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        editor->setSize (c.w, c.h);
        // Guards against a size the editor does not accept, which would make the checks below run
        // at another width than the one named.
        ASSERT_EQ (m.getWidth(), c.w);

        chooseInMenu (AppMenus::browseSongs);
        ASSERT_TRUE (m.songSelectorShown);
        EXPECT_TRUE (inWindow (*m.songSelector->okButton));

        // Opened while the song selector is still shown, so the chain selector is also laid out
        // when it replaces another selector.
        m.SHOW_PANEL (effectChainByType, true, 6, 1, 1);
        ASSERT_TRUE (m.fxcSelectorShown);
        EXPECT_TRUE (inWindow (*m.fxcSelector->otherButtons[FxcSelClass::exitIndex]));

        m.SHOW_PANEL (mixerPanel, true, 0, 0, 0);
    }
}

// Multi mode shows the panel and loads nothing: the edited multi keeps what a
// received multi put in it, and the LCD and rows keep what they showed until
// a multi is chosen or highlighted.
TEST_F (Selectors, EnteringMultiModeKeepsTheEditedMultiAndWhatThePanelShowed)
{
    auto& m = main();
    cntr().chooseMulti (130);
    ASSERT_TRUE (handOver());

    auto& zone = *cntr().zt3.editedMulti->zones[0];
    auto bytes = zone.getZoneBytes();
    ASSERT_NE ((int) bytes[18], 33);
    // Stands in for a received multi: the edited multi now differs from stored multi 130, so
    // loading 130 again on entering the mode would overwrite the 33. The check above makes sure
    // that 33 is a change.
    bytes[18] = 33;
    zone.SetZone (bytes);

    m.Change_MODE (2, false);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (m.multiSelectorShown);
    EXPECT_EQ ((int) zone.getZoneBytes()[18], 33);
    EXPECT_EQ (m.multiSelector->lcd->number, 0);
    EXPECT_EQ (m.multiSelector->zones->lowKeys[0]->value, 0);

    // A highlight shows the multi.
    m.StpSelMessage (SelectionMessage::build (14, 114, 114, 0, 131));
    EXPECT_EQ (m.multiSelector->lcd->number, 131);
    // Byte 18 is read again instead of expecting 33, so the check compares the panel with what the
    // edited multi holds after the highlight.
    EXPECT_EQ (m.multiSelector->zones->lowKeys[0]->value, (int) zone.getZoneBytes()[18]);

    // Leaving multi mode and coming back keeps what it showed.
    m.Change_MODE (1, false);
    m.Change_MODE (2, false);
    ASSERT_TRUE (handOver());
    EXPECT_EQ (m.multiSelector->lcd->number, 131);
}

// A selector opened over a panel and closed again brings that panel back
// where it was: it is what the work area shows, and the current panel again.
TEST_F (Selectors, ClosingASelectorBringsBackThePanelItWasOpenedFrom)
{
    auto& m = main();

    struct Case { const char* what; int code; int selectionType; };
    const Case cases[] = { { "mixer", mixerPanel, 0 }, { "controls page", controlsPagePanel, 0 },
                           { "multi selector", multiSelectorPanel, 114 }, { "program panel", programPanelCode, 11 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        m.editorMode = 2;
        m.SHOW_PANEL (c.code, true, c.selectionType, 0, 1);
        auto* panel = MainComp::findPanelRow (c.code)->panel (m);
        ASSERT_NE (panel, nullptr);
        // Taken before the selector opens, as the place the panel has to come back to; parking may
        // move it in between.
        const auto bounds = panel->getBounds();
        ASSERT_EQ (cntr().currentPanelCode, c.code);

        chooseInMenu (AppMenus::browseKeymaps);
        ASSERT_TRUE (m.keymapSelectorShown);
        ASSERT_FALSE (panel->isVisible());

        press (*m.keymapSelector->okButton);
        ASSERT_TRUE (pumpUntil ([&] { return ! m.keymapSelectorShown; }));

        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (panel->getBounds(), bounds);
        // A panel can be visible and still lie under another one. Asking for the component at its
        // centre proves that it is on top; the answer may be one of its children, so a parent
        // match counts too.
        const auto* hit = m.getComponentAt (bounds.getCentre());
        EXPECT_TRUE (hit == panel || panel->isParentOf (hit));
        EXPECT_EQ (cntr().currentPanelCode, c.code);
    }
}
