// The children's reports: change broadcasts, the panels' listener calls and
// the buttons.

#include "MainComp.h"

#include "panels/VinfoPclass.h"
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
        // the controls page shows the current channel's modulation here
        return;
    }

    if (source == pitchWheel())
    {
        // the wheel's centre 64 is sent as 8192
        cntrState.Send_PchBn_Message (channel, (int) pitchWheel()->value * 128, true);
        // the controls page shows the current channel's pitch bend here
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

    // controls page

    // about box

    // selectors

    // receive/transmit panel

    // write dialog

    if (source == vinfoTable)
    {
        // emptied after every broadcast, read only while the table is shown
        if (vinfoTableShown)
            Action_VinfoP();
        else
            vinfoTable->events.clearQuick();

        return;
    }

    // library window
}

void MainComp::PrgSelMessage (unsigned long long)
{
}

void MainComp::StpSelMessage (unsigned long long)
{
}

void MainComp::MidiSetupChanged (int, int)
{
}

void MainComp::Action_Button (VuxBut*, int)
{
}

void MainComp::WIN_Action (int)
{
    // The window control has no effect on the main window.
}
