// The children's reports: change broadcasts, the panels' listener calls and
// the buttons.

#include "MainComp.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "panels/StpSelClass.h"
#include "panels/WriteSnd.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WheelCnt.h"

namespace
{
    constexpr int programSelection = 11, multiSelection = 114;   // the panels' selection types
    constexpr int pulledKeyboardHeight = 460;
    constexpr int pullUpShowsAt = -171;     // a pull at least this far up leaves the keyboard shown
    constexpr int maxProgram = 8191;
}

//==============================================================================
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The first child that matches acts; a source that matches nothing is ignored.
    if (source == nullptr || keyboard == nullptr)
        return;

    const int channel = cntrState.globalMidiChannel;

    if (source == modWheel())
    {
        cntrState.Send_cc_Message (channel, (int) modWheel()->value);

        if (controlsPageShown && controlsPage != nullptr)
            controlsPage->Wheel_Md_Change (channel - 1, (int) modWheel()->value);
        return;
    }

    if (source == pitchWheel())
    {
        // the wheel's centre 64 is sent as 8192
        cntrState.Send_PchBn_Message (channel, (int) pitchWheel()->value * 128, true);

        if (controlsPageShown && controlsPage != nullptr)
            controlsPage->Wheel_Pb_Change (channel - 1, (int) pitchWheel()->value);
        return;
    }

    if (source == keyboard->octaveStrip.get())
    {
        cntrState.keyboardOctave = keyboard->octaveStrip->octave;
        return;
    }

    if (source == appBar)
    {
        appBarAction (appBar->reportedId);
        return;
    }

    if (source == footer)
    {
        footerAction();
        return;
    }

    // The work-area panels: each row's handler takes its panel's words out of
    // the queue before acting on them (acting may close or delete the panel).
    for (auto& row : panelRows())
        if (row.takeWords != nullptr && row.takeWords (*this, source))
            return;

    if (source == aboutBox)
    {
        if (aboutShown)
            SHOW_PANEL (aboutBoxPanel, false, 0, 0, 0);
        return;
    }

    if (source == recTrn)
    {
        if (recTrnShown && recTrn->windowAction == RecTrn::exitAction)
            show_RECEIVE_TRANSMIT (false, 0);
        return;
    }

    if (source == writeDialog)
    {
        if (writeDialogShown)
            Action_Write();
        return;
    }

    takeLibraryWindowBroadcast (source);

    // the MIDI window's latency panel
    if (midiWindow != nullptr && source == midiWindow->latencyPanel.get())
        latencyPanelChanged();
}

//==============================================================================
void MainComp::appBarAction (int id)
{
    // The receive/transmit panel covers the bar; the MIDI window closes first.
    if (recTrnShown)
        return;

    if (midiWindowShown)
    {
        show_MIDI (false);
        return;
    }

    switch (id)
    {
        case appBarFileMenu:         showFileMenu(); break;
        case appBarMidi:             show_MIDI (true); break;
        case appBarDragged:          WIN_Action (appBarDragged); break;
        case appBarArrangementMenu:  PopAppBarMenu(); break;
        case appBarLibrary:          show_Lib (true); break;
        case appBarProgram:          Change_MODE (DATA_OPER::programMode, false); break;
        case appBarMulti:            Change_MODE (DATA_OPER::multiMode, false); break;
        case appBarMixer:            SHOW_PANEL (mixerPanel, true, 0, 0, 0); break;
        case appBarControls:         SHOW_PANEL (controlsPagePanel, true, 0, 0, 0); break;
        case appBarAbout:            SHOW_PANEL (aboutBoxPanel, ! aboutShown, 0, 0, 0); break;
        case appBarKeys:             SHOW_PANEL (keyboardPanel, ! cntrState.keyboardShown, 0, 0, 0); break;
        case appBarPanel100:         SHOW_PANEL (effectChainByType, ! writeDialogShown, 0, 0, 0); break;
        default:                     break;
    }
}

void MainComp::footerAction()
{
    // The footer pulls up a hidden keyboard only.
    if (cntrState.keyboardShown || keyboard == nullptr)
        return;

    const int y = footer->getY(), d = footer->dragOffset;

    switch (footer->reportCode)
    {
        case AppFoot::pressCode:
            placeKeyboard (y, keyboardHeight);
            ResizePanels();
            keyboard->setVisible (true);
            stackChildren();
            break;

        case AppFoot::dragCode:
            placeKeyboard (y + d - 20, pulledKeyboardHeight);
            break;

        case AppFoot::releaseCode:
            cntrState.keyboardShown = d <= pullUpShowsAt;
            placeKeyboardAtBottom();
            keyboard->setVisible (cntrState.keyboardShown);
            ResizePanels();
            break;

        default:
            break;
    }
}

//==============================================================================
void MainComp::Change_MODE (int mode, bool)
{
    editorMode = mode;
    const int newMode = mode == DATA_OPER::programMode ? DATA_OPER::programMode : DATA_OPER::multiMode;

    cntrState.playingModeCopy = newMode;
    processor.Start_Gesture (DATA_OPER::modeIndex);
    processor.PARAM_CHANGE (DATA_OPER::modeIndex, newMode);

    if (appBar != nullptr)
        lightModeButtons (newMode);

    if (newMode == DATA_OPER::programMode)
    {
        const int channel = cntrState.globalMidiChannel - 1;
        SHOW_PANEL (programPanelCode, true, programSelection, channel, channelProgram (channel));
    }
    else
    {
        const int multi = juce::jmax (1, cntrState.dataOper.values[DATA_OPER::multiNumberIndex]);
        SHOW_PANEL (multiSelectorPanel, true, multiSelection, 0, multi);
    }

    stackChildren();
}

int MainComp::channelProgram (int channel) const
{
    return juce::jmax (1, cntrState.dataOper.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)]);
}

void MainComp::Select_PRG (int channel, int program, bool automate)
{
    if (! juce::isPositiveAndBelow (channel, 16) || program < 1 || program > maxProgram)
        return;

    const int index = DATA_OPER::channelRow (channel, DATA_OPER::programSlot);
    cntrState.SetVSTPROG (program, (int) cntrState.dataOper.channel[index]);

    if (automate)
    {
        // The host's setting of the low half sends the program change, when
        // the program-change option is on.
        cntrState.setAutoParChange (DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot), program / 128);
        cntrState.setAutoParChange (DATA_OPER::channelRow (channel, DATA_OPER::programLowSlot), program % 128);
    }
    else
    {
        cntrState.Update_GUI_64_as (index, program);
    }

    if (programPanelShown && programPanel != nullptr)
        programPanel->requestRedisplay (channel, program);
}

//==============================================================================
void MainComp::PrgSelMessage (unsigned long long word)
{
    const int channel = SelectionMessage::channel (word), value = SelectionMessage::value (word);
    const int type = SelectionMessage::selectionType (word);

    switch (SelectionMessage::kind (word))
    {
        case WordKind::chosen:
            if (type == programSelection)
                Select_PRG (channel, value, true);
            break;

        case WordKind::close:
            SHOW_PANEL (programPanelCode, false, programSelection, channel, value);
            break;

        case WordKind::highlighted:
            if (type == programSelection)
                Select_PRG (channel, value, false);
            else if (mixerShown && mixer != nullptr)
                mixer->showParameter (DATA_OPER::channelRow (channel, SelectionMessage::extra (word)), value);   // ignores rows it does not show
            break;

        case WordKind::openVinfo:
            show_VinfoP (true, channel);
            break;

        default:
            break;
    }
}

void MainComp::StpSelMessage (unsigned long long word)
{
    switch (SelectionMessage::kind (word))
    {
        case WordKind::chosen:      Select_STP (SelectionMessage::value (word), true); break;
        case WordKind::highlighted:   Select_STP (SelectionMessage::value (word), false); break;

        case WordKind::close:
            SHOW_PANEL (multiSelectorClosing, false, SelectionMessage::selectionType (word),
                        SelectionMessage::channel (word), SelectionMessage::value (word));
            break;

        case StpSelClass::writeKind:
            show_WRITE (true, SelectionMessage::selectionType (word), SelectionMessage::channel (word),
                        SelectionMessage::value (word), StpSelClass::writeKind);
            break;

        default:
            break;
    }
}

void MainComp::Action_Button (VuxBut* button, int)
{
    // The main window listens only to the two buttons of its two-button box:
    // either one closes the box. Nothing opens such a box yet; whatever does
    // hands it over shown, modal or not, with this as its buttons' listener.
    if (! twoButtonBoxShown || twoButtonBox == nullptr || button == nullptr
         || ! twoButtonBox->isParentOf (button))
        return;

    twoButtonBoxShown = false;

    if (twoButtonBox->isCurrentlyModal (false))
        twoButtonBox->exitModalState (0);

    // The button reporting this lives in the box: its listener walk stops
    // once it sees the button gone.
    delete std::exchange (twoButtonBox, nullptr);
}

void MainComp::WIN_Action (int)
{
    // The window control has no effect on the main window.
}

