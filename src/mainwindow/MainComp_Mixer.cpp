// The mixer in the main window: built once with the window, shown and hidden
// by panel switching, and kept current by the display path whether shown or not.

#include "MainComp.h"

#include "mainwindow/ChMixerComp.h"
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
        cntrState.recordCurrentPanel (ChMixerComp::panelCode);
    }
    else
    {
        // A mixer hidden already keeps the bounds it had when it was last shown,
        // not the parked ones.
        if (mixer->shown)
            mixer->savedBounds = mixer->getBounds();

        mixer->shown = false;
        mixer->setBounds (parkedBounds);
        mixer->setVisible (false);
    }

    showChannelPrograms();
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
        const int parameter = channel * 16 + ChMixerComp::programSlot;
        mixer->showParameter (parameter, cntrState.dataOper.values[parameter]);
    }
}
