#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

#include "controller/stateListener.h"
#include "device/NeverEarlyTimer.h"
#include "library/FileMan.h"
#include "mainwindow/AppMenus.h"
#include "library/winToolListener.h"
#include "mainwindow/MIDI_SetupListener.h"
#include "panels/PanelCode.h"
#include "panels/PrgSelListener.h"
#include "panels/StpSelListener.h"
#include "widgets/PopupMenus.h"
#include "widgets/RetiredChildren.h"
#include "widgets/vuxbutListener.h"

class VareskAudioProcessor;
class MidiCntrState;
class WoodSide;
class KeyBrd;
class WheelCnt;
class VuxBut;
class RecTrn;

class ChMixerComp;
class StpSelClass;
class FxcSelClass;
class SngSelClass;
class AlgSelClass;
class KmpSelClass;
class PatInSelClass;
class PatShSelClass;
class PatVlSelClass;
class MIDI_Setup;
class AboutPanel;
class WriteSnd;
class VinfoPclass;
class kontrols;
class AppBar;
class AppFoot;
class Lib_Manager_Win;
class PrgSelClass;
class ObjSelPanel;

//==============================================================================
/**
    The editor's main component: the one component that fills the editor
    window. It builds the window's furniture (wood strips, keyboard, app bar,
    footer), owns every panel it points to (each built on first use) and is the
    one listener of every child's reports.

    Lifetime: the processor's createEditor builds it, calls Constuct, then
    registers it as a stateListener; from then on display updates may arrive
    at any time until the destructor has removed it again. State that must
    outlive an editor lives in the controller state, never here.

    Threads: everything runs on the message thread except update_GUI_asyn,
    which only triggers the asynchronous update.

    The class is split by concern:
      MainComp.cpp            construction, painting, layout, teardown
      MainComp_Display.cpp    the display path (queues, wheels, mode timer)
      MainComp_Dispatch.cpp   the children's reports
      MainComp_Panels.cpp     opening and closing panels, the panel table,
                              the receive/transmit panel
      MainComp_Menus.cpp      the app bar's two menus
      MainComp_Controls.cpp   the controls page
      MainComp_Mixer.cpp      the mixer and its words
      MainComp_Program.cpp    the program panel
      MainComp_Selectors.cpp  the multi, object and effect-chain selectors
      MainComp_VinfoP.cpp     the virtual-parameter table
      MainComp_Write.cpp      the write dialog
      MainComp_Midi.cpp       the MIDI window
      MainComp_Library.cpp    the library window
*/
class MainComp  : public juce::AudioProcessorEditor,
                  public juce::ChangeListener,
                  public vuxbutListener,
                  public juce::ChangeBroadcaster,
                  public stateListener,
                  public MIDI_SetupListener,
                  public winToolListener,
                  public PrgSelListener,
                  public StpSelListener,
                  public NeverEarlyTimer,
                  public juce::AsyncUpdater
{
public:
    explicit MainComp (VareskAudioProcessor&);
    ~MainComp() override;

    /** Builds the window; called once, right after construction. */
    void Constuct();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Clicks on the keyboard's own frame (this component listens to its
        mouse): the children are stacked again after it. */
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Lays out the furniture and every shown panel for the current size. */
    void ResizePanels();

    /** Where a panel goes at the current size: the whole area between the app
        bar and the footer (or the shown keyboard), or the part of it under the
        mixer's 88-pixel strip. Every builder takes its bounds from here, as
        ResizePanels does. */
    juce::Rectangle<int> workArea (bool underMixerStrip = false) const;

    /** The work area under the mixer's strip, unless the window is so low that
        too little would be left there for a closing button: then the whole
        work area. The program panel and the object selectors go here. */
    juce::Rectangle<int> areaUnderMixerStrip() const;

    //==============================================================================
    // The display path (MainComp_Display.cpp).

    void update_GUI_asyn() override;
    void handleAsyncUpdate() override;
    void whenDue() override;

    /** Full refresh of the mode buttons and of every channel's program. */
    void Display_FXPatch();

    /** The instrument's connection, as the footer and the MIDI window show it. */
    void showOnlineStatus (const juce::String& text);

    //==============================================================================
    // The children's reports (MainComp_Dispatch.cpp).

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void PrgSelMessage (unsigned long long word) override;
    void StpSelMessage (unsigned long long word) override;
    void MidiSetupChanged (int code, int value) override;
    void Action_Button (VuxBut* button, int id) override;
    void WIN_Action (int code) override;

    //==============================================================================
    // Opening and closing panels (MainComp_Panels.cpp).

    void SHOW_PANEL (int code, bool show, int selectionType, int a, int b);

    /** Shows a parked panel again, laid out for the size of the moment; closes nothing. */
    void RESTORE_PANEL (int code);

    /** Opens (mode 2012 receive, 2013 transmit) or closes the receive/transmit panel. */
    void show_RECEIVE_TRANSMIT (bool show, int mode);

    /** One work-area panel of the window, in the order SHOW_PANEL closes them.
        A panel whose functions are not given yet opens nothing: adding a panel
        is its row here plus its builder. */
    struct PanelRow
    {
        int code;                                                     // its PanelCode
        std::array<int, 3> selectionTypes;                            // that open it; -1 unused
        bool MainComp::* shown;                                       // MainComp's shown flag
        juce::Component* (*panel) (const MainComp&);                  // null until built
        void (*build) (MainComp&, bool show, int selectionType, int a, int b);
        void (*restore) (MainComp&);                                  // null: not restorable
        bool (*takeWords) (MainComp&, juce::ChangeBroadcaster* source); // true: the source was this panel
    };

    static const std::vector<PanelRow>& panelRows();
    static const PanelRow* findPanelRow (int code);
    static const PanelRow* findPanelRowForSelection (int selectionType);

    /** Deletes a child once the change callback that is running has returned:
        a child that closes itself is deleted inside its own broadcast. */
    void deleteAfterCallback (juce::Component* child);

    //==============================================================================
    // Modes, programs and menus (MainComp_Dispatch.cpp, MainComp_Menus.cpp).

    /** Program mode (1) or multi mode (any other); the second argument is not used. */
    void Change_MODE (int mode, bool);

    /** Makes a program (1-8191) current on a channel (0-15). */
    void Select_PRG (int channel, int program, bool automate);

    void showFileMenu();
    void PopAppBarMenu();

    /** How the menus ask the user; tests answer without a modal menu. */
    PopupMenus::Chooser chooseFromMenu = PopupMenus::showAt;

    /** A channel's program (parameter channel * 16 + 11), at least 1. */
    int channelProgram (int channel) const;

    //==============================================================================
    // The library window (MainComp_Library.cpp).

    /** Opens the library window, or brings the open one to the front; with
        false deletes it. There is never more than one. */
    void show_Lib (bool show);

    /** The library window's broadcast: true when it came from the window,
        which is then deleted after this callback when it asked to close. */
    bool takeLibraryWindowBroadcast (juce::ChangeBroadcaster* source);

    //==============================================================================
    // The mixer (MainComp_Mixer.cpp).

    /** Shows the mixer in the work area, or parks it; either way every
        channel's program is shown in it again. */
    void show_MIXER (bool show);

    //==============================================================================
    // The multi selector, the six object selectors and the effect-chain
    // selector (MainComp_Selectors.cpp).

    /** Shows the multi selector in the work area (its list's words for the
        channel) or parks it. */
    void show_STPSEL (bool show, int channel, int);

    /** Makes a multi the edited one; with automate the host and the
        instrument get it, without only the display. The multi selector, while
        shown, shows it. */
    void Select_STP (int multi, bool automate);

    /** Builds and shows the effect-chain selector for a slot (0, 3, 6) of a
        channel (0-15) with its chain, or closes and deletes it. */
    void show_FXCSEL (bool show, int slot, int channel, int chainId, bool);

    /** The effect-chain selector's words: chains chosen or shown, EXIT. */
    void FxcSelAction (const juce::Array<juce::uint64>& words);

    /** The object selectors' builders: shown for a channel (0-15) with an
        object highlighted, or parked with the previous panel restored. */
    void show_ALGSEL (bool show, int channel, int id);
    void show_KMPSEL (bool show, int channel, int id);
    void show_PATINSEL (bool show, int channel, int id);
    void show_PATSHSEL (bool show, int channel, int id);
    void show_PATVLSEL (bool show, int channel, int id);
    void show_SNGSEL (bool show, int channel, int id);

    //==============================================================================
    // The program panel (MainComp_Program.cpp).

    /** Builds the program panel on first use, then shows it for a channel with
        the program selected in its list (in program mode under the mixer's
        header row), or parks it (in program mode the mixer comes back). */
    void show_PRGSEL (bool show, int channel, int program);
    // The controls page (MainComp_Controls.cpp) and the MIDI window (MainComp_Midi.cpp).

    void show_SLIDERSCNT (bool show);
    void show_MIDI (bool show);

    /** Carries out what the user did in the MIDI window (a MIDI_Setup code). */
    void Config_MIDI (int code, int value);

    //==============================================================================
    // The virtual-parameter table (MainComp_VinfoP.cpp).

    /** Builds the table on first use, then shows it for a channel (0-15) in
        the work area or parks it. */
    void show_VinfoP (bool show, int channel);

    /** Takes the table's words: 13 closes it. */
    void Action_VinfoP();

    //==============================================================================
    // The write dialog (MainComp_Write.cpp).

    /** Opens the write dialog (selection type 11 a channel's program, 114 the
        multi; mode 20 or 21) while none exists, or closes it after a write;
        a closed multi write leaves the editor in multi mode. */
    void show_WRITE (bool show, int selectionType, int channel, int value, int mode);

    /** The dialog's words: 26 written (closes it), 13 CANCEL (deletes it). */
    void Action_Write();

    //==============================================================================
    // The keyboard's parts, owned by the keyboard; null before Constuct.
    WheelCnt* pitchWheel() const noexcept;
    WheelCnt* modWheel() const noexcept;

    //==============================================================================
    VareskAudioProcessor& processor;
    MidiCntrState& cntrState;

    int modeTimerParameter = 0;                 // 2305 while the one-shot mode timer is armed

    ChMixerComp* mixer = nullptr;               bool mixerShown = false;
    StpSelClass* multiSelector = nullptr;       bool multiSelectorShown = false;
    FxcSelClass* fxcSelector = nullptr;         bool fxcSelectorShown = false;
    SngSelClass* songSelector = nullptr;        bool songSelectorShown = false;
    AlgSelClass* algSelector = nullptr;         bool algSelectorShown = false;
    KmpSelClass* keymapSelector = nullptr;      bool keymapSelectorShown = false;
    PatInSelClass* intonationSelector = nullptr;    bool intonationSelectorShown = false;
    PatShSelClass* shiftPatternSelector = nullptr;  bool shiftPatternSelectorShown = false;
    PatVlSelClass* velocityPatternSelector = nullptr; bool velocityPatternSelectorShown = false;
    WoodSide* leftWood = nullptr;
    WoodSide* rightWood = nullptr;
    KeyBrd* keyboard = nullptr;
    MIDI_Setup* midiWindow = nullptr;           bool midiWindowShown = false;
    AboutPanel* aboutBox = nullptr;
    RecTrn* recTrn = nullptr;                   bool recTrnShown = false;
    WriteSnd* writeDialog = nullptr;            bool writeDialogShown = false;
    VinfoPclass* vinfoTable = nullptr;          bool vinfoTableShown = false;
    kontrols* controlsPage = nullptr;           bool controlsPageShown = false;
    AppBar* appBar = nullptr;
    AppFoot* footer = nullptr;
    juce::Component* twoButtonBox = nullptr;    bool twoButtonBoxShown = false;
    Lib_Manager_Win* libraryWindow = nullptr;
    PrgSelClass* programPanel = nullptr;        bool programPanelShown = false;
    FileMan fileMan;
    bool constructed = false;
    juce::Image logo;
    int editorMode = 0;                         // 1 program mode, 2 multi mode; starts at the MODE parameter
    bool aboutShown = false;

    /** "OFF-LINE" or the instrument's name followed by ": ON-LINE"; empty until
        the first status arrives. */
    juce::String onlineStatus;

private:
    // The keyboard's height as it stands and the mixer's strip above the panels.
    static constexpr int keyboardHeight = 172;
    static constexpr int mixerStripHeight = 88;

    void buildAppBar();
    void buildFooter();
    void showAboutBox (bool show, int lifetimeMs);
    void lightModeButtons (int mode);        // 1 lights PROGRAM, any other MULTI
    void closeShownPanels();
    void appBarAction (int id);
    void footerAction();

    RetiredChildren doomedChildren;                         // deleted after the running callback

    void buildKeyboard();
    void layoutKeyboard();
    void placeReceiveWindow();
    void placeKeyboardAtBottom();
    void placeKeyboard (int top, int height);

    /** Orders the children back to front; the only code that does. */
    void stackChildren();

    /** The work-area panel shown last, by its builder or RESTORE_PANEL: it is
        the one asked for, in front of any panel that came back behind it
        while the others closed. */
    juce::Component::SafePointer<juce::Component> panelAskedFor;

    /** While SHOW_PANEL closes the shown panels to show another one. */
    bool closingForAnotherPanel = false;

    /** The virtual-parameter table lay in front of the program panel when
        SHOW_PANEL last closed the shown panels: the program panel's restore
        brings it back in front. */
    bool vinfoTableParkedOverProgramPanel = false;
    bool closingControlUnderKeyboard (juce::Component* overlay) const;
    void placeWoodStrips();

    void handleEventWord (juce::uint32 word);
    void handleParamWord (juce::uint64 word);
    void followWheel (WheelCnt* wheel, int midiChannel, int value);

    void buildMixer();
    void buildProgramPanel();
    void placeMixerStrip();
    void layoutProgramPanel();
    void showInProgramPanel (int parameter, int value);
    void restoreProgramPanel();
    void placeProgramPanel (juce::Rectangle<int> area);
    bool mixerIsStripAboveProgramPanel() const noexcept;
    void placeMixer();
    void showChannelPrograms();
    void restoreMixer();
    bool takeMixerWords (juce::ChangeBroadcaster* source);
    void restoreControlsPage();
    bool takeControlsPageWords (juce::ChangeBroadcaster* source);
    void takeMixerWord (juce::uint64 word);

    void deleteWriteDialog();
    void finishMultiWrite (int multi);
    bool takeVinfoPWords (juce::ChangeBroadcaster* source);

    /** An object selector's builder: built hidden on first use, then shown or parked. */
    template <typename Selector>
    void showObjectSelector (Selector*& panel, bool& shownFlag, bool show, int channel, int id);

    /** An object selector's row of the panel table, from its ObjSelPanel::Member. */
    template <auto selector, auto shownFlag, auto builder, typename Member>
    static PanelRow objectSelectorRow (const Member& member);

    void restoreObjectSelector (ObjSelPanel* panel, bool& shownFlag);
    bool takeObjectSelectorWords (ObjSelPanel* panel, juce::ChangeBroadcaster* source);
    void restoreMultiSelector();
    bool takeEffectChainSelectorWords (juce::ChangeBroadcaster* source);
    void layOutSelectors();
    void deleteSelectors();

    juce::Image topEdge;                        // loaded with the logo, never drawn

    /** Writes the port and settings files, then hides and deletes the MIDI window. */
    void closeMidiWindow();

    /** The latency panel's choices go to the controller state as they are made. */
    void latencyPanelChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
