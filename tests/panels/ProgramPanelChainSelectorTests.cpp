// The program panel's effect-chain selector: opened by a click on an effect
// box, its choices set the slot's chain, it follows the panel's size and goes
// with EXIT or the next program shown.

#include "ProgramPanelFixture.h"
#include "panels/FxcSelClass.h"
#include "support/FakeHost.h"

using namespace programpanel;

namespace
{
    struct ProgramPanelChains  : public ProgramPanel
    {
        /** A click on a value box: pressed and released below its caption. */
        void click (VuxCont& box)
        {
            box.mouseDown (WidgetTest::mouseAt (box, { 20.0f, 25.0f }));
            box.mouseUp (WidgetTest::mouseAt (box, { 20.0f, 25.0f }));
        }

        /** Delivers the selector's words to the panel, as the message loop would. */
        void deliverSelectorWords()
        {
            panel->chainSelector->list->dispatchPendingMessages();
            panel->chainSelector->dispatchPendingMessages();
        }
    };
}

TEST_F (ProgramPanelChains, AClickOnAnEffectBoxOpensTheSelectorOnItsChain)
{
    show (3, synthProgram);
    auto& values = cntr().dataOper.values;

    struct Case { int slot; const char* caption; };
    const Case cases[] = { { 0, "Ch. 4   Insert" }, { 3, "Ch. 4   AUX 1" }, { 6, "Ch. 4   AUX 2" } };
    const int indexOfSlot[] = { panel->insertIndex, -1, -1, panel->aux1FxIndex, -1, -1, panel->aux2FxIndex };

    for (auto& c : cases)
    {
        auto& box = control (indexOfSlot[c.slot]);

        // A wheel step only shows the chain: no selector.
        box.mouseWheelMove (WidgetTest::mouseAt (box, { 20.0f, 25.0f }), { 0.0f, 1.0f, false, false, false });
        EXPECT_FALSE (panel->chainSelectorShown) << c.caption;

        click (box);
        ASSERT_TRUE (panel->chainSelectorShown) << c.caption;
        auto& selector = *panel->chainSelector;
        EXPECT_EQ (selector.lcd->text3, c.caption);
        EXPECT_EQ (selector.lcd->number, values[DATA_OPER::channelRow (3, c.slot)]);
        EXPECT_EQ (selector.getBounds(), panel->getLocalBounds());
        EXPECT_FALSE (selector.scrolledArea.scrolls()) << "the default size holds the selector";
        EXPECT_TRUE (selector.isVisible());
        EXPECT_EQ (cntr().currentPanelCode, 117);

        panel->closeChainSelector();
    }
}

TEST_F (ProgramPanelChains, AChoiceSetsTheSlotAndExitShowsTheProgramAgain)
{
    FakeHost host;
    processor->addListener (&host);
    show (3, synthProgram);
    constexpr int row = DATA_OPER::channelRow (3, DATA_OPER::aux1ChainSlot);

    click (control (panel->aux1FxIndex));
    ASSERT_TRUE (panel->chainSelectorShown);
    auto* selector = panel->chainSelector.get();

    // Highlighted, then chosen: the chain is set once and shown.
    selector->list->SelectItem (9, true);
    deliverSelectorWords();
    EXPECT_EQ (cntr().dataOper.values[row], 9);
    EXPECT_EQ (host.valuesOf (row), std::vector<float> { cntr().dataOper.normalise (row, 9) });
    EXPECT_EQ (control (panel->aux1FxIndex).value, 9);
    EXPECT_EQ (selector->lcd->number, 9);

    // The panel's size changes: the selector covers it still.
    panel->setSize (900, 500);
    EXPECT_EQ (selector->getBounds(), juce::Rectangle<int> (0, 0, 900, 500));
    EXPECT_TRUE (selector->getLocalBounds().contains (selector->otherButtons[FxcSelClass::exitIndex]->getBounds()));

    // EXIT: the words after it are dropped, the selector is deleted after the
    // callback, the program is shown again and the panel is current again.
    juce::Component::SafePointer<FxcSelClass> watched (selector);
    selector->queue.add (FxcSelClass::exitWord);
    selector->queue.add (SelectionMessage::build (7, 3, 3, 3, 11));
    panel->changeListenerCallback (selector);

    EXPECT_FALSE (panel->chainSelectorShown);
    EXPECT_EQ (panel->chainSelector, nullptr);
    EXPECT_EQ (cntr().dataOper.values[row], 9);
    EXPECT_EQ (cntr().currentPanelCode, 122);
    EXPECT_NE (watched, nullptr);
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return watched == nullptr; }));

    processor->removeListener (&host);
}

TEST_F (ProgramPanelChains, ShowingAProgramClosesTheSelector)
{
    show (3, synthProgram);
    click (control (panel->insertIndex));
    ASSERT_TRUE (panel->chainSelectorShown);

    panel->requestRedisplay (3, organProgram);
    ASSERT_TRUE (waitForRedisplay());
    EXPECT_FALSE (panel->chainSelectorShown);
    EXPECT_EQ (panel->chainSelector, nullptr);

    // Another channel's redisplay leaves an open selector alone.
    click (control (panel->insertIndex));
    panel->DisplayMePrgSel (5, synthProgram);
    EXPECT_TRUE (panel->chainSelectorShown);
}
