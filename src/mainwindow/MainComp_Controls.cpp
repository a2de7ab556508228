// The controls page of the main window: built on first use, parked when closed.

#include "MainComp.h"

#include "mainwindow/kontrols.h"
#include "plugin/PluginProcessor.h"

void MainComp::show_SLIDERSCNT (bool show)
{
    controlsPageShown = show;

    if (controlsPage == nullptr)
    {
        controlsPage = new kontrols (&processor);
        addChildComponent (controlsPage);
        controlsPage->addChangeListener (this);
    }

    if (show)
    {
        // Every show starts on channel 1, whatever the current MIDI channel.
        cntrState.recordCurrentPanel (kontrols::panelCode);
        controlsPage->showInWorkArea (workArea());
        return;
    }

    // A page already parked keeps the bounds it had when it was shown.
    if (controlsPage->isVisible())
    {
        const auto saved = controlsPage->getBounds();
        controlsPage->savedX = saved.getX();
        controlsPage->savedY = saved.getY();
        controlsPage->savedW = saved.getWidth();
        controlsPage->savedH = saved.getHeight();
    }

    controlsPage->setBounds (-2000, -2000, 50, 50);
    controlsPage->setVisible (false);
}
