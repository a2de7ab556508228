#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/NeverEarlyTimer.h"
#include "panels/FrontPanelTables.h"
#include "panels/PanelCode.h"
#include "panels/PrgSelListener.h"
#include "panels/ProgPanel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ListenerArray.h"
#include "widgets/RetiredChildren.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxContListener.h"
#include "widgets/VuxLabel.h"
#include "widgets/vuxbutListener.h"

class VareskAudioProcessor;
class FxcSelClass;

//==============================================================================
/**
    The program panel: one channel's current program on an LCD, and a front
    panel of up to 50 value controls bound to that channel's host parameters.
    An organ program (the tonewheel engine) gets the organ front panel with
    drawbars and switches, any other program the synthesizer front panel; both
    add the controllers that the program assigns.

    A press on the LCD switches to the list mode, in which the program list
    (ProgPanel) covers the front panel; the list's words go to the panel's
    PrgSelListeners (the main window), which make the chosen program current.

    Edits go to the host through VareskAudioProcessor::PARAM_CHANGE; every
    value that comes back reaches Prg_Parameter_Changed. A program change of
    the shown channel rearranges the front panel 50 ms later, so a burst of
    changes is arranged once. Message thread only.
*/
class PrgSelClass  : public juce::Component,
                     public VuxContListener,
                     public juce::ChangeListener,
                     public vuxbutListener,
                     public NeverEarlyTimer
{
public:
    explicit PrgSelClass (VareskAudioProcessor* processor);
    ~PrgSelClass() override;

    /** The panel as the main window builds it on first use: hidden, parked. */
    static std::unique_ptr<PrgSelClass> buildAsMainWindowShowsIt (VareskAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    void Value_SC_Changed (VuxCont* control, juce::uint64 word) override;
    void whenDue() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void Action_Button (VuxBut* button, int) override;

    /** Adds a listener unless it is there already. */
    void addPrgSelListener (PrgSelListener* listener);

    //==============================================================================
    /** Shows the panel for a channel in the area, with every program listed and
        `program` selected (reported as highlighted), and asks for a redisplay
        of that program. */
    void showForChannel (int channel, int program, juce::Rectangle<int> area);

    /** Keeps the bounds (once: a hidden panel keeps those it had when shown),
        stops a pending redisplay and parks the panel out of view. */
    void hideAndPark();

    void ShowMePrgSel (int channel, int x, int y, int w, int h);
    void DisplayMePrgSel (int channel, int program);

    /** A host parameter's new value; indexes outside the parameter map are ignored. */
    void Prg_Parameter_Changed (int parameter, int value);

    /** Shows `program` of `channel` 50 ms from now; a new request restarts the wait. */
    void requestRedisplay (int channel, int program);

    void Action (juce::uint64 word);
    void GetPositions();
    void SetBackdrop();

    /** Paints the face of the program shown (the organ's or the synthesizer's)
        at the front panel's size; SetBackdrop keeps it in `backdrop`. */
    void paintBackdrop (juce::Graphics& g);

    void Arrange_HX9();
    void Arrange_VORQ();
    static bool HX9ControlExist (int controller);

    void enterListMode();
    void leaveListMode();

    /** Opens the effect-chain selector over the panel for one of the channel's
        chain slots (0, 3, 6) on the slot's current chain. */
    void openChainSelector (int slot);

    /** Closes the selector: hidden at once, deleted once the callback that is
        running has returned (it may be closing from its own EXIT). */
    void closeChainSelector();

    //==============================================================================
    static constexpr int numControls = 50;
    static constexpr int redisplayDelayMs = 50;
    static constexpr int organBackdrop = 99;
    static constexpr int panelCode = programPanelCode;
    static constexpr int parkedX = -3600, parkedY = -3000;
    static constexpr int lcdFrontX = 10, lcdFrontY = 10, lcdListX = 360, lcdListY = 22;

    VareskAudioProcessor* processor;
    ListenerArray<PrgSelListener> prgSelListeners;
    std::unique_ptr<ProgPanel> programList;
    bool listMode = false, shown = false;
    juce::Rectangle<int> savedBounds;
    bool pending = false;
    int pendingChannel = 0, pendingProgram = 0;
    int channel = 0, program = 0;
    int insertIndex = 2, aux1FxIndex = 3, aux2FxIndex = 4;
    int lcdWidth = 280, lcdHeight = 150;
    std::unique_ptr<VuxLabel> captionLabel;
    juce::OwnedArray<VuxCont> controls;
    int selectionType = 11;
    juce::Image backdrop;
    int panelWidth = 0, panelHeight = 0;
    int activeCount = 0;
    int firstSwitchIndex = 16;
    int backdropKind = 0, drawnBackdropKind = -1;
    juce::Array<int> layoutX, layoutY, layoutW, layoutH;
    juce::uint8 controllerStyles[128] {};
    juce::Image face;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<FxcSelClass> chainSelector;       // over the panel while a slot's chain is chosen
    RetiredChildren closedChainSelectors;             // closed ones, deleted once their own call has returned
    bool chainSelectorShown = false;

    /** Opens the virtual-parameter table of the shown channel (reported as
        kind 16); shown with the front panel, top right. */
    std::unique_ptr<VuxBut> vinfoOpener;
    static constexpr int vinfoOpenerId = 1016;

    /** The front panel: the LCD (but in list mode), the caption, the controls
        and VP TABLE, laid out at the content's size, which is the panel's
        own where everything fits and scrolls where the panel is smaller. */
    ScrolledPage frontPanel;
    int arrangedWidth = 0;          // the content's width the synthesizer's rows were arranged for

private:
    /** What the panel reads of a program's record. */
    struct ProgramFacts
    {
        int category = 0, subType = 0;
        bool organ = false;
    };

    ProgramFacts readProgram (int programNumber) const;

    void setLayout (int index, int x, int y, int w, int h);
    void hideAllControls();

    /** Binds control `index` to a host parameter of the channel and shows it. */
    VuxCont& bindControl (int index, int parameter, const juce::String& caption, int min, int max, int style);
    void placeMixControls (const FrontPanelTables::MixControl (&table)[7]);
    void placeControllerLists (bool leaveOutOrganControls);
    void showCurrentValues();

    void paintOrganBackdrop (juce::Graphics& g);
    void paintSynthBackdrop (juce::Graphics& g);

    void forwardListWords();
    void takeChainSelectorWords();
    void handleLcdPress();
    void tellListeners (juce::uint64 word);
    void placeVinfoOpener();

    void paintFrontPanel (juce::Graphics& g);
    void frontPanelResized();

    /** What the front panel's shown children need: their extent and a margin. */
    juce::Point<int> frontPanelNeeds() const;
    void fitFrontPanel();
    void arrangeFrontPanel (int kind, void (PrgSelClass::*arrange)());

    /** The synthesizer face's mix controls, whole, with the margin. */
    static int leastSynthWidth();
    void bringListToFront();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrgSelClass)
};
