// The multi selector, the six object selectors and the effect-chain selector
// in the main window: their builders, the choice of a multi and what the
// selectors' words do.

#include "MainComp.h"

#include "mainwindow/ChMixerComp.h"
#include "panels/AlgSelClass.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/PanelParking.h"
#include "panels/PatInSelClass.h"
#include "panels/PatShSelClass.h"
#include "panels/PatVlSelClass.h"
#include "panels/SngSelClass.h"
#include "panels/StpSelClass.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"

namespace
{
    /** Adds a selector built hidden to the window, which listens to it. */
    template <typename Selector>
    Selector* adopt (MainComp& main, std::unique_ptr<Selector> selector)
    {
        // The child is added invisible, and the unique_ptr gives up ownership on return: the
        // caller must store the raw pointer in a member that deleteSelectors or
        // deleteAfterCallback later frees.
        main.addChildComponent (*selector);
        selector->addChangeListener (&main);
        return selector.release();
    }
}

//==============================================================================
// The multi selector.

void MainComp::show_STPSEL (bool show, int channel, int)
{
    // Built even when the call is a close, since the closing branch uses the pointer without a
    // test. It reports through its own listener type, so it does not go through adopt.
    if (multiSelector == nullptr)
    {
        multiSelector = StpSelClass::buildAsMainWindowShowsIt (cntrState).release();
        addChildComponent (multiSelector);
        multiSelector->addStpSelListener (this);
    }

    multiSelectorShown = show;

    if (show)
    {
        // SHOW_PANEL may have closed the mixer already, but closing the program panel in program
        // mode shows it again after its row was passed. Without this call it would stay up behind
        // a selector that takes the whole work area.
        show_MIXER (false);
        multiSelector->showFor (juce::jlimit (0, 15, channel), workArea());
        panelAskedFor = multiSelector;

        // Recorded, so that a selector opened from here and closed again
        // brings the multi selector back rather than the panel before it.
        cntrState.recordCurrentPanel (StpSelClass::panelCode);
    }
    else
    {
        // Unlike the object selectors, closing this one brings no other panel back.
        multiSelector->hideAndPark();
    }

    stackChildren();
}

// The pointer is used untested here: RESTORE_PANEL, which calls this through the panel's row, has
// already checked that the panel exists.
void MainComp::restoreMultiSelector()
{
    multiSelectorShown = true;
    PanelParking::restore (*multiSelector, multiSelector->shown, multiSelector->savedBounds, workArea());
    stackChildren();
    cntrState.recordCurrentPanel (StpSelClass::panelCode);
}

void MainComp::Select_STP (int multi, bool automate)
{
    // Only the second path cuts the number to 16 bits: -1 is handed over as 65535, while the test
    // below still sees -1 and loads nothing.
    if (automate)
        cntrState.chooseMulti (multi);
    else
        cntrState.Update_GUI_64_as (DATA_OPER::multiNumberIndex, multi & 0xffff);

    // A number below 1 leaves the edited multi as it was, though the selector is still told to
    // show that number.
    if (multi >= 1)
        cntrState.zt3.multiBank->LoadFromRomToEdit (multi, cntrState.zt3.editedMulti.get());

    if (multiSelectorShown && multiSelector != nullptr)
        multiSelector->showMulti (multi);
}

//==============================================================================
// The object selectors.

template <typename Selector>
void MainComp::showObjectSelector (Selector*& panel, bool& shownFlag, bool show, int channel, int id)
{
    // The panel and its flag are references to the window's own members, so the selector built
    // here is kept and reused by the next opening; closing only parks it.
    if (panel == nullptr)
        panel = adopt (*this, ObjSelPanel::buildAsMainWindowShowsIt<Selector> (cntrState));

    shownFlag = show;

    if (show)
    {
        // An out-of-range channel is clamped rather than refused: a current channel of 0 arrives
        // from the arrangement menu as -1 and opens the selector on channel 0.
        panel->showFor (juce::jlimit (0, 15, channel), id, areaUnderMixerStrip());
        panelAskedFor = panel;
    }
    else
    {
        panel->hideAndPark();
        // Parked first, then the earlier panel comes back. A code with no row, or whose row has no
        // restore, such as the effect-chain selector's, brings nothing back and only the layout is
        // redone.
        RESTORE_PANEL (cntrState.previousPanelCode);
    }

    stackChildren();
}

// These six share one signature because objectSelectorRow takes them as builders; each ties its
// own pointer and flag to the common template.
void MainComp::show_ALGSEL (bool show, int channel, int id)     { showObjectSelector (algSelector, algSelectorShown, show, channel, id); }
void MainComp::show_KMPSEL (bool show, int channel, int id)     { showObjectSelector (keymapSelector, keymapSelectorShown, show, channel, id); }
void MainComp::show_PATINSEL (bool show, int channel, int id)   { showObjectSelector (intonationSelector, intonationSelectorShown, show, channel, id); }
void MainComp::show_PATSHSEL (bool show, int channel, int id)   { showObjectSelector (shiftPatternSelector, shiftPatternSelectorShown, show, channel, id); }
void MainComp::show_PATVLSEL (bool show, int channel, int id)   { showObjectSelector (velocityPatternSelector, velocityPatternSelectorShown, show, channel, id); }
void MainComp::show_SNGSEL (bool show, int channel, int id)     { showObjectSelector (songSelector, songSelectorShown, show, channel, id); }

void MainComp::restoreObjectSelector (ObjSelPanel* panel, bool& shownFlag)
{
    shownFlag = true;
    PanelParking::restore (*panel, panel->shown, panel->savedBounds, areaUnderMixerStrip(), [panel] (juce::Rectangle<int> r)
    {
        panel->ShowMe (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    });
}

bool MainComp::takeObjectSelectorWords (ObjSelPanel* panel, juce::ChangeBroadcaster* source)
{
    // False means the broadcast belongs to another panel; true means it was this one's, even if no
    // word led to anything.
    if (panel == nullptr || source != panel)
        return false;

    // Out of the queue first: OK closes the panel. A choice changes nothing
    // beyond the panel: no part of the instrument is bound to these objects.
    for (auto word : WidgetEvents::take (panel->queue))
    {
        // Without the shown test, a close word reaching a panel already parked would run
        // RESTORE_PANEL a second time. Only the base class is known here, so the row found by
        // panel code supplies the builder that clears the right flag.
        if (SelectionMessage::kind (word) == WordKind::close && panel->shown)
        {
            if (auto* row = findPanelRow (panel->member.panelCode))
                row->build (*this, false, 0, 0, 0);

            break;
        }
    }

    return true;
}

//==============================================================================
// The effect-chain selector.

void MainComp::show_FXCSEL (bool show, int slot, int channel, int chainId, bool)
{
    // Only an opening is checked, and before the flag changes; channel 16 is refused, not clamped.
    // A close passes zeros for the other arguments.
    if (show && (! FxcSelClass::isChainSlot (slot) || ! juce::isPositiveAndBelow (channel, 16)))
        return;

    fxcSelectorShown = show;

    if (show)
    {
        if (fxcSelector == nullptr)
            fxcSelector = adopt (*this, std::make_unique<FxcSelClass> (cntrState));

        fxcSelector->showFor (slot, channel, chainId, workArea());
        panelAskedFor = fxcSelector;
    }
    else if (fxcSelector != nullptr)
    {
        // It may be closing from its own EXIT: deleted once that broadcast is over.
        fxcSelector->removeChangeListener (this);
        fxcSelector->shown = false;
        fxcSelector->setBounds (FxcSelClass::parkedX, FxcSelClass::parkedY, PanelParking::parkedSize, PanelParking::parkedSize);
        // The member is emptied before RESTORE_PANEL lays the window out, so nothing there can
        // reach the retired selector. The next opening builds a new one.
        deleteAfterCallback (std::exchange (fxcSelector, nullptr));
        RESTORE_PANEL (cntrState.previousPanelCode);
    }

    stackChildren();
}

bool MainComp::takeEffectChainSelectorWords (juce::ChangeBroadcaster* source)
{
    if (fxcSelector == nullptr || source != fxcSelector)
        return false;

    // The words are taken out before any is acted on, because a close word retires the selector
    // that holds the queue. Words that come while the flag is off are dropped.
    const auto words = WidgetEvents::take (fxcSelector->queue);

    if (fxcSelectorShown)
        FxcSelAction (words);

    return true;
}

void MainComp::FxcSelAction (const juce::Array<juce::uint64>& words)
{
    for (auto word : words)
    {
        const int kind = SelectionMessage::kind (word);

        if (kind == WordKind::close)
        {
            // The rest of the batch goes with the panel.
            show_FXCSEL (false, 0, 0, 0, false);
            return;
        }

        // Parking hides the selector but keeps the object, and brings no other panel back. Later
        // words in the batch are still carried out; only the selector's own update at the end of
        // the loop is skipped.
        if (kind == WordKind::park && fxcSelector != nullptr)
        {
            fxcSelectorShown = false;
            fxcSelector->shown = false;
            fxcSelector->setVisible (false);
            fxcSelector->setBounds (FxcSelClass::parkedX, FxcSelClass::parkedY, PanelParking::parkedSize, PanelParking::parkedSize);
            continue;
        }

        if (kind != WordKind::chosen && kind != WordKind::highlighted)
            continue;

        const int slot = SelectionMessage::selectionType (word);
        const int channel = SelectionMessage::channel (word);
        const int chain = SelectionMessage::value (word);

        if (! FxcSelClass::isChainSlot (slot))
            continue;

        // A choice sets the slot's host parameter as the mixer's own slot
        // does; a highlight only shows the chain there.
        const int parameter = DATA_OPER::channelRow (channel, slot);

        if (kind == WordKind::chosen)
        {
            // With a mixer, the whole word goes to it; the direct parameter change is only for a
            // window that has none.
            if (mixer != nullptr)
                mixer->Action (word, true);
            else
                processor.PARAM_CHANGE (parameter, chain);
        }
        else if (mixer != nullptr)
        {
            mixer->showParameter (parameter, chain);
        }

        // Tested for each word, since a park word earlier in the batch turns the flag off while
        // the loop goes on.
        if (fxcSelector != nullptr && fxcSelectorShown)
            fxcSelector->UpdateMe (channel, slot, chain);
    }
}

//==============================================================================
void MainComp::layOutSelectors()
{
    const auto underStrip = areaUnderMixerStrip();

    // The panel's own shown state decides, so a parked selector keeps its parked bounds.
    for (auto* selector : std::initializer_list<ObjSelPanel*> { algSelector, keymapSelector, intonationSelector,
                                                                shiftPatternSelector, velocityPatternSelector, songSelector })
        if (selector != nullptr && selector->shown)
            selector->ShowMe (underStrip.getX(), underStrip.getY(), underStrip.getWidth(), underStrip.getHeight());

    const auto whole = workArea();

    // Its present channel, slot and chain are passed back in, so a resize changes the bounds and
    // not the selection.
    if (fxcSelectorShown && fxcSelector != nullptr)
        fxcSelector->FxcShowMe (fxcSelector->channel, fxcSelector->slot, whole.getX(), whole.getY(),
                                whole.getWidth(), whole.getHeight(), fxcSelector->currentChain);

    if (multiSelectorShown && multiSelector != nullptr)
        multiSelector->setBounds (whole);
}

// The selectors are raw pointers owned by this window. Each is set to null after its delete, so
// the null tests elsewhere hold and a second call does nothing.
void MainComp::deleteSelectors()
{
    // In the order the window's teardown lists them.
    if (multiSelector != nullptr)
        multiSelector->removeStpSelListener (this);

    delete multiSelector;           multiSelector = nullptr;
    delete songSelector;            songSelector = nullptr;
    delete algSelector;             algSelector = nullptr;
    delete fxcSelector;             fxcSelector = nullptr;
    delete keymapSelector;          keymapSelector = nullptr;
    delete intonationSelector;      intonationSelector = nullptr;
    delete shiftPatternSelector;    shiftPatternSelector = nullptr;
    delete velocityPatternSelector; velocityPatternSelector = nullptr;
}
