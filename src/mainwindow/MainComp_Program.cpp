// The program panel in the main window: built on first use, shown under the
// mixer's header row in program mode, parked when closed.

#include "MainComp.h"

#include "mainwindow/ChMixerComp.h"
#include "panels/PanelParking.h"
#include "panels/PrgSelClass.h"
#include "panels/VinfoPclass.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"

void MainComp::buildProgramPanel()
{
    programPanel = PrgSelClass::buildAsMainWindowShowsIt (processor).release();
    addChildComponent (programPanel);
    programPanel->addPrgSelListener (this);
}

void MainComp::show_PRGSEL (bool show, int channel, int program)
{
    const bool inProgramMode = editorMode == DATA_OPER::programMode;

    if (show && inProgramMode)
        placeMixerStrip();

    if (programPanel == nullptr)
        buildProgramPanel();

    programPanelShown = show;

    if (show)
    {
        programPanel->showForChannel (channel, program, areaUnderMixerStrip());
        panelAskedFor = programPanel;
    }
    else
    {
        programPanel->hideAndPark();

        if (inProgramMode)
            show_MIXER (true);
    }

    stackChildren();
}

// In program mode the mixer's header row stays above the program panel, so
// the sixteen channels' programs stay in view and a click on one opens it.
void MainComp::placeMixerStrip()
{
    if (mixer == nullptr)
        return;

    const auto area = workArea();
    mixerShown = true;
    mixer->placeHeaderRowOnly (area.getX(), area.getY(), area.getWidth());
    mixer->shown = true;

    // A window too low for the program panel under the header row: the panel
    // takes the whole work area, and the header row steps aside until there
    // is room for both again, so that neither is drawn over the other.
    mixer->setVisible (areaUnderMixerStrip().getY() > area.getY());
    cntrState.recordCurrentPanel (ChMixerComp::panelCode);
}

void MainComp::layoutProgramPanel()
{
    if (programPanelShown && programPanel != nullptr)
        placeProgramPanel (areaUnderMixerStrip());
}

void MainComp::placeProgramPanel (juce::Rectangle<int> area)
{
    programPanel->ShowMePrgSel (programPanel->channel, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    stackChildren();
}

// Back as its builder shows it: under the mixer's header row in program
// mode, and with the table in front where that lay over it when both closed.
void MainComp::restoreProgramPanel()
{
    if (editorMode == DATA_OPER::programMode)
        placeMixerStrip();

    programPanelShown = true;
    PanelParking::restore (*programPanel, programPanel->shown, programPanel->savedBounds, areaUnderMixerStrip(),
                           [this] (juce::Rectangle<int> area) { placeProgramPanel (area); });

    if (std::exchange (vinfoTableParkedOverProgramPanel, false) && vinfoTable != nullptr)
        show_VinfoP (true, vinfoTable->channel);
}

bool MainComp::mixerIsStripAboveProgramPanel() const noexcept
{
    return programPanelShown && editorMode == DATA_OPER::programMode;
}

void MainComp::showInProgramPanel (int parameter, int value)
{
    if (programPanelShown && programPanel != nullptr)
        programPanel->Prg_Parameter_Changed (parameter, value);
}
