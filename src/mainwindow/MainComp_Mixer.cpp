// The mixer in the main window: built once with the window, shown and hidden
// by panel switching, and kept current by the display path whether shown or not.

#include "MainComp.h"

#include "controller/MIDI_PORTS_Control.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PanelParking.h"
#include "plugin/PluginProcessor.h"

namespace
{
    const juce::Rectangle<int> parkedBounds { -4000, 50, 50, 50 };
}

void MainComp::buildMixer()
{
    mixer = new ChMixerComp (&processor);
    addChildComponent (mixer);
    mixer->addChangeListener (this);
}

void MainComp::show_MIXER (bool show)
{
    mixerShown = show;

    if (mixer == nullptr)
        return;

    if (show)
    {
        placeMixer();
        panelAskedFor = mixer;

        // Back behind the panel asked for while the others close for it (the
        // program panel's close brings it), it is not the current panel: a
        // selector opened now brings back the panel that was in front.
        if (! closingForAnotherPanel)
            cntrState.recordCurrentPanel (ChMixerComp::panelCode);
    }
    else
    {
        // A mixer hidden already keeps the bounds it had when it was last shown,
        // not the parked ones.
        PanelParking::park (*mixer, mixer->shown, mixer->savedBounds, parkedBounds.getPosition());
    }

    showChannelPrograms();
}

void MainComp::restoreMixer()
{
    mixerShown = true;
    PanelParking::restore (*mixer, mixer->shown, mixer->savedBounds, workArea(), [this] (juce::Rectangle<int> r)
    {
        mixer->SetPosition (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    });
    cntrState.recordCurrentPanel (ChMixerComp::panelCode);
}

bool MainComp::takeMixerWords (juce::ChangeBroadcaster* source)
{
    if (mixer == nullptr || source != mixer)
        return false;

    // Out of the queue before acting: a word may close the mixer.
    const auto words = WidgetEvents::take (mixer->widgetEvents);

    if (mixerShown)
        for (auto word : words)
            takeMixerWord (word);

    return true;
}

void MainComp::takeMixerWord (juce::uint64 word)
{
    const int channel = SelectionMessage::channel (word);
    const int type = SelectionMessage::selectionType (word);

    // Whatever the word, its channel becomes the current one.
    if (cntrState.globalMidiChannel != channel + 1)
    {
        cntrState.globalMidiChannel = channel + 1;

        if (mixer != nullptr)
            mixer->showCurrentChannel();
    }

    // A click on an effect slot opens the effect-chain selector on its chain.
    if (SelectionMessage::kind (word) == ChMixerComp::effectSlotClickedKind)
    {
        if (ChMixerComp::isEffectSlot (type))
            SHOW_PANEL (effectChainByType, true, type, channel, SelectionMessage::value (word));

        return;
    }

    if (SelectionMessage::kind (word) != ChMixerComp::slotStepKind)
        return;

    if (type == DATA_OPER::programSlot)
    {
        // A strip's program name: the instrument shows that channel's program
        // (program mode only), and the program panel opens on it.
        if (cntrState.dataOper.values[DATA_OPER::modeIndex] == DATA_OPER::programMode && cntrState.midiPorts != nullptr)
        {
            const juce::uint8 request[] { 0x40, (juce::uint8) channel };
            cntrState.midiPorts->SEND_TMX_SYSEX (request, (int) sizeof (request));
        }

        SHOW_PANEL (0, true, DATA_OPER::programSlot, channel, channelProgram (channel));
        return;
    }

    // The effect slots' steps change their chain in the mixer itself.
    if (type == 0 || type == 3 || type == 6)
        return;

    SHOW_PANEL (0, true, type, channel, 1);
}

void MainComp::placeMixer()
{
    const auto area = workArea();
    mixer->SetPosition (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    mixer->shown = true;
    mixer->setVisible (true);
}

void MainComp::showChannelPrograms()
{
    if (mixer == nullptr)
        return;

    for (int channel = 0; channel < ChMixerComp::numChannels; ++channel)
    {
        const int parameter = DATA_OPER::channelRow (channel, DATA_OPER::programSlot);
        mixer->showParameter (parameter, cntrState.dataOper.values[parameter]);
    }
}
