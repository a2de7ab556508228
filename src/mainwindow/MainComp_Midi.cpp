// The MIDI window of the main window: built at each opening, deleted at each
// closing; what the user does in it is carried out here.

#include "MainComp.h"

#include "mainwindow/MIDI_Setup.h"
#include "plugin/PluginProcessor.h"

void MainComp::show_MIDI (bool show)
{
    midiWindowShown = show;

    if (! show)
    {
        if (midiWindow != nullptr)
            closeMidiWindow();

        return;
    }

    // One window at a time: a second opening finds it up.
    if (midiWindow != nullptr)
        return;

    midiWindow = MIDI_Setup::buildAsMainWindowShowsIt (cntrState, getWidth(), getHeight()).release();
    addAndMakeVisible (midiWindow);
    midiWindow->addListener (this);

    midiWindow->latencyPanel->addChangeListener (this);
    stackChildren();
    cntrState.getPOLL();
}

void MainComp::closeMidiWindow()
{
    midiWindowShown = false;
    cntrState.ReadWritePorts (1);

    // The latency panel's choices were handed to the controller state as they
    // were made; the settings file keeps them from here.
    cntrState.ReadWriteIni (1);

    std::unique_ptr<MIDI_Setup> window (midiWindow);
    midiWindow = nullptr;
    window->setVisible (false);
}

void MainComp::MidiSetupChanged (int code, int value)
{
    if (midiWindowShown)
        Config_MIDI (code, value);
}

void MainComp::Config_MIDI (int code, int value)
{
    const auto setOption = [this, value] (std::atomic<bool>& option, int slot)
    {
        option = value == 1;
        cntrState.iniSettings.set (slot, value == 1 ? "1" : "0");
    };

    switch (code)
    {
        case MIDI_Setup::pollCode:
            cntrState.getPOLL();
            return;

        case MIDI_Setup::okCode:
            show_MIDI (false);
            cntrState.getPOLL();
            return;

        case MIDI_Setup::clockCode:
            setOption (cntrState.clockOption, MidiCntrState::clockSlot);
            break;

        case MIDI_Setup::programChangeCode:
            setOption (cntrState.programChangeOption, MidiCntrState::programChangeSlot);
            break;

        case MIDI_Setup::inputBand:
        case MIDI_Setup::outputBand:
            if (midiWindow != nullptr)
                midiWindow->choosePort (cntrState, code == MIDI_Setup::inputBand, value);
            break;

        case MIDI_Setup::thirdBand:
        case MIDI_Setup::spareBand:
            break;

        case MIDI_Setup::receiveCode:
        case MIDI_Setup::transmitCode:
            show_MIDI (false);      // saves the ports and the settings
            show_RECEIVE_TRANSMIT (true, code);
            return;

        default:
            return;
    }

    cntrState.getPOLL();
    cntrState.ReadWriteIni (1);
}

void MainComp::latencyPanelChanged()
{
    if (midiWindow != nullptr)
        midiWindow->latencyPanel->storeInto (cntrState);
}
