// The children's reports: change broadcasts, the panels' listener calls and
// the buttons.

#include "MainComp.h"

#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"
#include "widgets/WheelCnt.h"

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

    // app bar

    // footer

    // mixer

    // controls page: nothing it queues is acted on
    if (controlsPage != nullptr && source == controlsPage)
    {
        controlsPage->eventQueue.clearQuick();
        return;
    }

    // about box

    // selectors

    // receive/transmit panel

    // write dialog

    // virtual-parameter table

    // library window

    // the MIDI window's latency panel
    if (midiWindow != nullptr && source == midiWindow->latencyPanel.get())
        latencyPanelChanged();
}

void MainComp::PrgSelMessage (unsigned long long)
{
}

void MainComp::StpSelMessage (unsigned long long)
{
}

void MainComp::Action_Button (VuxBut*, int)
{
}

void MainComp::WIN_Action (int)
{
    // The window control has no effect on the main window.
}
