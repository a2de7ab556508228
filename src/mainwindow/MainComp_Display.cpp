// The display path: producers on any thread fill the controller state's two
// display queues and call update_GUI_asyn; the queues are drained here, on the
// message thread, and the views brought up to date.

#include "MainComp.h"

#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "plugin/PluginProcessor.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WheelCnt.h"

namespace
{
    constexpr int modulationController = 1;
    constexpr int modeTimerMs = 25;
}

//==============================================================================
void MainComp::update_GUI_asyn()
{
    // Any thread: never blocks, and repeated triggers before the update runs
    // make one update.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    // Only what both queues hold now: entries that producers (or the handlers
    // below) add meanwhile wait for the next update. Nothing here allocates.
    auto& events = cntrState.guiEventQueue;
    auto& params = cntrState.guiParamQueue;
    const auto numEvents = events.getNumClaimed();
    const auto numParams = params.getNumClaimed();

    events.drainAtMost (numEvents, [this] (juce::uint32 word) { handleEventWord (word); });
    params.drainAtMost (numParams, [this] (juce::uint64 word) { handleParamWord (word); });
}

void MainComp::handleEventWord (juce::uint32 word)
{
    using namespace DisplayWords;
    const int midiChannel = eventChannel (word);
    const int data = eventData (word);

    switch (eventStatus (word))
    {
        case pitchBendEvent:
            followWheel (pitchWheel(), midiChannel, (data >> 7) & 0xFF);

            if (controlsPageShown && controlsPage != nullptr)
                controlsPage->Wheel_Pb_Change (midiChannel, (data >> 7) & 0xFF);
            break;

        case controllerEvent:
            if (((data >> 8) & 0x7F) == modulationController)
            {
                followWheel (modWheel(), midiChannel, data & 0x7F);

                if (controlsPageShown && controlsPage != nullptr)
                    controlsPage->Wheel_Md_Change (midiChannel, data & 0x7F);
            }
            break;

        case noteOnEvent:
            if (mixerShown && mixer != nullptr)
                mixer->showNote (midiChannel, data & 0x7F);
            break;

        case onLineEvent:
            showOnlineStatus (cntrState.getDeviceName() + ": ON-LINE");
            break;

        case offLineEvent:
            showOnlineStatus ("OFF-LINE");
            break;

        case refreshEvent:
            Display_FXPatch();
            break;

        default:
            break;
    }
}

void MainComp::followWheel (WheelCnt* wheel, int midiChannel, int value)
{
    // The keyboard's wheels show the current channel only; showing never
    // reports, so nothing goes back to the instrument.
    if (wheel != nullptr && midiChannel + 1 == cntrState.globalMidiChannel)
        wheel->showValue (value);
}

void MainComp::handleParamWord (juce::uint64 word)
{
    // A word that is not a parameter update, or names no parameter, is
    // dropped before the parameter map is read.
    if (! DisplayWords::isParamWord (word))
        return;

    const int parameter = DisplayWords::paramIndex (word);

    if (! DATA_OPER::isValidIndex (parameter))
        return;

    const int value = DisplayWords::paramValue (word);

    switch (cntrState.dataOper.parameterGroup[parameter])
    {
        case DATA_OPER::controllerGroup:
            if (controlsPageShown && controlsPage != nullptr)
                controlsPage->Kontrol_Change (parameter, value);

            showInProgramPanel (parameter, value);
            break;

        case DATA_OPER::channelGroup:
            if (mixerShown && mixer != nullptr)
                mixer->showParameter (parameter, value);

            showInProgramPanel (parameter, value);
            break;

        default:
            if (parameter == DATA_OPER::modeIndex)
            {
                // A burst of mode updates makes one check, 25 ms after the last.
                modeTimerParameter = DATA_OPER::modeIndex;
                startOneShot (modeTimerMs);
            }
            break;
    }
}

void MainComp::showOnlineStatus (const juce::String& text)
{
    onlineStatus = text;

    if (footer != nullptr)
        footer->setStatusText (text);

    if (midiWindowShown && midiWindow != nullptr)
        midiWindow->setStatusText (text);
}

//==============================================================================
void MainComp::Display_FXPatch()
{
    if (appBar != nullptr)
    {
        const int mode = cntrState.dataOper.values[DATA_OPER::modeIndex];

        if (mode == DATA_OPER::programMode || mode == DATA_OPER::multiMode)
            lightModeButtons (mode);
    }

    // Whether or not the mixer is shown: it is current when it is shown next.
    showChannelPrograms();

    // The controls page, while shown, reads every value again.
    if (controlsPageShown && controlsPage != nullptr)
        controlsPage->Get_GUI();
}

void MainComp::whenDue()
{
    if (modeTimerParameter != DATA_OPER::modeIndex)
        return;

    modeTimerParameter = 0;

    // A mode changed from outside the editor (the host, a recalled patch):
    // the panels of the old mode make no sense, so the mixer comes back.
    // The editor mode and the mode buttons stay as they are.
    if (cntrState.dataOper.values[DATA_OPER::modeIndex] != editorMode)
        SHOW_PANEL (mixerPanel, true, 0, 0, 0);
}

void MainComp::lightModeButtons (int mode)
{
    auto light = [] (VuxBut* button, bool lit)
    {
        if (button->lit != lit)
        {
            button->lit = lit;
            button->repaint();
        }
    };

    light (appBar->button (AppBar::programIndex), mode == DATA_OPER::programMode);
    light (appBar->button (AppBar::multiIndex), mode != DATA_OPER::programMode);
}
