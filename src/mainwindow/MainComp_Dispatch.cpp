// The children's reports: change broadcasts, the panels' listener calls and
// the buttons.

#include "MainComp.h"

#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"
#include "widgets/VuxBut_ZT4.h"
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

    // virtual-parameter table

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
