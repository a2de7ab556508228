// Opening and closing the panels of the main window.

#include "MainComp.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "panels/PanelParking.h"
#include "mainwindow/kontrols.h"
#include "panels/VinfoPclass.h"
#include "panels/AlgSelClass.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/PatInSelClass.h"
#include "panels/PatShSelClass.h"
#include "panels/PatVlSelClass.h"
#include "panels/SngSelClass.h"
#include "panels/StpSelClass.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"

namespace
{
    constexpr int none = -1;
}

template <auto selector, auto shownFlag, auto builder, typename Member>
MainComp::PanelRow MainComp::objectSelectorRow (const Member& member)
{
    return { member.panelCode, { member.selectionType, none, none }, shownFlag,
             [] (const MainComp& m) -> juce::Component* { return m.*selector; },
             [] (MainComp& m, bool show, int, int a, int b) { (m.*builder) (show, a, b); },
             [] (MainComp& m) { m.restoreObjectSelector (m.*selector, m.*shownFlag); },
             [] (MainComp& m, juce::ChangeBroadcaster* source) { return m.takeObjectSelectorWords (m.*selector, source); } };
}

//==============================================================================
/*  The work-area panels in the order SHOW_PANEL closes them. Each panel's
    issue fills its row: the panel getter, the builder (called with show false
    to close it), the restore and the queue handler; the builders and handlers
    live in the panel's own MainComp_<Panel>.cpp. */
const std::vector<MainComp::PanelRow>& MainComp::panelRows()
{
    static const std::vector<PanelRow> rows
    {
        // code                  selection types        shown flag
        //     panel, build, restore, words
        { controlsPagePanel,    { none, none, none }, &MainComp::controlsPageShown,
              [] (const MainComp& m) -> juce::Component* { return m.controlsPage; },
              [] (MainComp& m, bool show, int, int, int) { m.show_SLIDERSCNT (show); },
              [] (MainComp& m) { m.restoreControlsPage(); },
              [] (MainComp& m, juce::ChangeBroadcaster* source) { return m.takeControlsPageWords (source); } },
        { mixerPanel,           { none, none, none }, &MainComp::mixerShown,
              [] (const MainComp& m) -> juce::Component* { return m.mixer; },
              [] (MainComp& m, bool show, int, int, int) { m.show_MIXER (show); },
              [] (MainComp& m) { m.restoreMixer(); },
              [] (MainComp& m, juce::ChangeBroadcaster* source) { return m.takeMixerWords (source); } },
        objectSelectorRow<&MainComp::algSelector, &MainComp::algSelectorShown, &MainComp::show_ALGSEL> (ObjSelPanel::algorithms),
        { effectChainPanel,     { 0,    3,    6    }, &MainComp::fxcSelectorShown,
              [] (const MainComp& m) -> juce::Component* { return m.fxcSelector; },
              [] (MainComp& m, bool show, int type, int a, int b) { m.show_FXCSEL (show, type, a, b, false); },
              nullptr,
              [] (MainComp& m, juce::ChangeBroadcaster* source) { return m.takeEffectChainSelectorWords (source); } },
        objectSelectorRow<&MainComp::keymapSelector, &MainComp::keymapSelectorShown, &MainComp::show_KMPSEL> (ObjSelPanel::keymaps),
        objectSelectorRow<&MainComp::intonationSelector, &MainComp::intonationSelectorShown, &MainComp::show_PATINSEL> (ObjSelPanel::intonationTables),
        objectSelectorRow<&MainComp::shiftPatternSelector, &MainComp::shiftPatternSelectorShown, &MainComp::show_PATSHSEL> (ObjSelPanel::shiftPatterns),
        objectSelectorRow<&MainComp::velocityPatternSelector, &MainComp::velocityPatternSelectorShown, &MainComp::show_PATVLSEL> (ObjSelPanel::velocityPatterns),
        { programPanelCode,     { 11,   none, none }, &MainComp::programPanelShown,
              [] (const MainComp& m) -> juce::Component* { return m.programPanel; },
              [] (MainComp& m, bool show, int, int channel, int program) { m.show_PRGSEL (show, channel, program); },
              [] (MainComp& m) { m.restoreProgramPanel(); },
              nullptr },
        { multiSelectorPanel,   { 114,  none, none }, &MainComp::multiSelectorShown,
              [] (const MainComp& m) -> juce::Component* { return m.multiSelector; },
              [] (MainComp& m, bool show, int, int a, int b)
              {
                  m.show_STPSEL (show, a, 0);

                  // Nothing is loaded on entry, but WRITE must still name a
                  // real multi before the user has highlighted one.
                  if (show && b >= 1 && m.cntrState.selectedMulti < 1)
                      m.cntrState.selectedMulti = b;
              },
              [] (MainComp& m) { m.restoreMultiSelector(); },
              nullptr },
        objectSelectorRow<&MainComp::songSelector, &MainComp::songSelectorShown, &MainComp::show_SNGSEL> (ObjSelPanel::songs),
        // The virtual-parameter table has no code of its own and opens only for
        // a program panel's word; it closes with the others, since it would
        // otherwise stay in front of the panel asked for.
        { none,                 { none, none, none }, &MainComp::vinfoTableShown,
              [] (const MainComp& m) -> juce::Component* { return m.vinfoTable; },
              [] (MainComp& m, bool show, int, int a, int) { m.show_VinfoP (show, a); },
              nullptr,
              [] (MainComp& m, juce::ChangeBroadcaster* source) { return m.takeVinfoPWords (source); } },
    };

    return rows;
}

const MainComp::PanelRow* MainComp::findPanelRow (int code)
{
    for (auto& row : panelRows())
        if (row.code == code)
            return &row;

    return nullptr;
}

const MainComp::PanelRow* MainComp::findPanelRowForSelection (int selectionType)
{
    if (selectionType == none)
        return nullptr;

    for (auto& row : panelRows())
        if (std::find (row.selectionTypes.begin(), row.selectionTypes.end(), selectionType) != row.selectionTypes.end())
            return &row;

    return nullptr;
}

//==============================================================================
void MainComp::SHOW_PANEL (int code, bool show, int selectionType, int a, int b)
{
    if (code == keyboardPanel)
    {
        // A toggle beside the panels: nothing else changes.
        cntrState.keyboardShown = show;

        if (keyboard == nullptr)
            return;

        if (! show)
            placeKeyboardAtBottom();

        keyboard->setVisible (show);
        ResizePanels();
        return;
    }

    if (code == midiWindowPanel)
    {
        show_MIDI (show);
        return;
    }

    if (code == aboutBoxPanel)
    {
        showAboutBox (show, b);
        return;
    }

    const PanelRow* target = nullptr;

    if (code == controlsPagePanel || code == mixerPanel)
        target = findPanelRow (code);
    else if (code != noPanel)
        target = findPanelRowForSelection (selectionType);

    // A panel this window does not build yet opens nothing, and the panels
    // shown stay: closing them would only leave the work area empty.
    if (target != nullptr && target->build == nullptr)
        return;

    // The table lies in front of the program panel; closing them both for
    // another panel, the program panel keeps that for its return.
    vinfoTableParkedOverProgramPanel = vinfoTableShown && programPanelShown;

    {
        const juce::ScopedValueSetter<bool> switching (closingForAnotherPanel, target != nullptr && show);
        closeShownPanels();
    }

    if (target != nullptr)
        target->build (*this, show, selectionType, a, b);

    stackChildren();
}

void MainComp::closeShownPanels()
{
    // Closing a panel may bring another back (the program panel the mixer, a
    // selector the previous panel); rows already passed stay as they are.
    for (auto& row : panelRows())
        if (this->*(row.shown) && row.build != nullptr)
            row.build (*this, false, 0, 0, 0);
}

void MainComp::RESTORE_PANEL (int code)
{
    if (auto* row = findPanelRow (code))
        if (row->restore != nullptr && row->panel != nullptr && row->panel (*this) != nullptr)
        {
            // Asked for before it is restored: what comes back in front of
            // it (the table over the program panel) is asked for after it.
            panelAskedFor = row->panel (*this);
            row->restore (*this);
        }

    // The window may have changed size while the panel was parked: it comes
    // back laid out for the size of the moment, as every shown panel is.
    ResizePanels();
}


void MainComp::deleteAfterCallback (juce::Component* child)
{
    doomedChildren.retire (child);
}

//==============================================================================
void MainComp::showAboutBox (bool show, int lifetimeMs)
{
    aboutShown = show;

    if (show)
    {
        if (aboutBox != nullptr)
            return;

        aboutBox = new AboutPanel (cntrState, lifetimeMs);
        addAndMakeVisible (aboutBox);
        aboutBox->setBounds (getLocalBounds());
        aboutBox->addChangeListener (this);
        stackChildren();
        aboutBox->enterModalState (false);
        return;
    }

    if (aboutBox != nullptr)
    {
        aboutBox->stopLifetime();
        aboutBox->exitModalState (0);
        aboutBox->removeChangeListener (this);

        // The box closes from its own click or timer broadcast.
        deleteAfterCallback (std::exchange (aboutBox, nullptr));
    }

    placeWoodStrips();
}

void MainComp::show_RECEIVE_TRANSMIT (bool show, int mode)
{
    if (show && recTrn == nullptr)
    {
        recTrn = RecTrn::buildAsMainWindowShowsIt (cntrState, mode, getWidth(), getHeight()).release();
        addAndMakeVisible (recTrn);
        recTrn->addChangeListener (this);
        placeReceiveWindow();
        stackChildren();
    }
    else if (! show && recTrn != nullptr)
    {
        // Its EXIT closes it from inside its own broadcast.
        recTrn->removeChangeListener (this);
        deleteAfterCallback (std::exchange (recTrn, nullptr));
    }

    recTrnShown = show;
}
