// The virtual-parameter table in the main window: built on first use, shown
// for a channel in the work area, parked when closed, and asked for its words
// after each of its broadcasts.

#include "MainComp.h"

#include "panels/VinfoPclass.h"
#include "widgets/SelectionMessage.h"

namespace
{
    constexpr int objectWriteKind = 20, dumpKind = 21;
    constexpr int numChannels = 16;
}

void MainComp::show_VinfoP (bool show, int channel)
{
    // A word naming no channel opens nothing.
    if (show && ! juce::isPositiveAndBelow (channel, numChannels))
        return;

    if (vinfoTable == nullptr)
    {
        vinfoTable = new VinfoPclass (cntrState);
        addChildComponent (vinfoTable);
        vinfoTable->addChangeListener (this);
    }

    vinfoTableShown = show;

    if (show)
    {
        vinfoTable->showFor (channel, workArea());
        panelAskedFor = vinfoTable;
        stackChildren();
    }
    else
    {
        vinfoTable->park();
    }
}

bool MainComp::takeVinfoPWords (juce::ChangeBroadcaster* source)
{
    if (vinfoTable == nullptr || source != vinfoTable)
        return false;

    // emptied after every broadcast, read only while the table is shown
    if (vinfoTableShown)
        Action_VinfoP();
    else
        WidgetEvents::take (vinfoTable->events);

    return true;
}

void MainComp::Action_VinfoP()
{
    // The words are taken out first: acting on them may park the table.
    for (auto word : WidgetEvents::take (vinfoTable->events))
    {
        // 19, the value control's touch word, asks nothing of the window.
        const auto kind = SelectionMessage::kind (word);

        if (kind == WordKind::close)
        {
            show_VinfoP (false, 0);
        }
        else if (kind == objectWriteKind || kind == dumpKind)
        {
            show_VinfoP (false, 0);
            show_WRITE (true, SelectionMessage::selectionType (word), SelectionMessage::channel (word),
                        SelectionMessage::value (word), kind);
        }
    }
}
