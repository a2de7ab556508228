// The controls page of the main window: built on first use, parked when closed.

#include "MainComp.h"

#include "mainwindow/kontrols.h"
#include "panels/PanelParking.h"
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
        panelAskedFor = controlsPage;
        return;
    }

    PanelParking::park (*controlsPage, controlsPageShown, controlsPage->savedBounds, { -2000, -2000 });
}

void MainComp::restoreControlsPage()
{
    PanelParking::restore (*controlsPage, controlsPageShown, controlsPage->savedBounds, workArea(),
                           [this] (juce::Rectangle<int> r)
                           {
                               controlsPage->SetPosition (r.getX(), r.getY(), r.getWidth(), r.getHeight());
                           });
    cntrState.recordCurrentPanel (kontrols::panelCode);
}

bool MainComp::takeControlsPageWords (juce::ChangeBroadcaster* source)
{
    if (controlsPage == nullptr || source != controlsPage)
        return false;

    // Nothing the page queues is acted on.
    WidgetEvents::take (controlsPage->eventQueue);
    return true;
}
