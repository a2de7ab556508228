#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "controller/stateListener.h"
#include "library/FileMan.h"
#include "library/winToolListener.h"
#include "mainwindow/MIDI_SetupListener.h"
#include "panels/PrgSelListener.h"
#include "panels/StpSelListener.h"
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
      MainComp_Panels.cpp     opening and closing panels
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
                  public juce::Timer,
                  public juce::AsyncUpdater
{
public:
    explicit MainComp (VareskAudioProcessor&);
    ~MainComp() override;

    /** Builds the window; called once, right after construction. */
    void Constuct();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Lays out the furniture and every shown panel for the current size. */
    void ResizePanels();

    /** Where a panel goes at the current size: the whole area between the app
        bar and the footer, or the part of it under the mixer's 88-pixel strip.
        Every builder takes its bounds from here, as ResizePanels does. */
    juce::Rectangle<int> workArea (bool underMixerStrip = false) const;

    //==============================================================================
    // The display path (MainComp_Display.cpp).

    void update_GUI_asyn() override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    /** Full refresh of the mode buttons and of every channel's program. */
    void Display_FXPatch();

    /** The instrument's connection, as the footer and the MIDI window show it. */
    void showOnlineStatus (const juce::String& text);

    /** A display word's parameter value: 16 bits, 0x8002-0xFFFF standing for
        value - 65536 (0x8000 and 0x8001 stay positive). */
    static int signedDisplayValue (juce::uint64 word) noexcept;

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

    //==============================================================================
    // The mixer (MainComp_Mixer.cpp).

    /** Shows the mixer in the work area, or parks it; either way every
        channel's program is shown in it again. */
    void show_MIXER (bool show);

    //==============================================================================
    // The virtual-parameter table (MainComp_VinfoP.cpp).

    /** Builds the table on first use, then shows it for a channel (0-15) in
        the work area or parks it. */
    void show_VinfoP (bool show, int channel);

    /** Takes the table's words: 13 closes it. */
    void Action_VinfoP();

    //==============================================================================
    // The keyboard's parts, owned by the keyboard; null before Constuct.
    WheelCnt* pitchWheel() const noexcept;
    WheelCnt* modWheel() const noexcept;

    //==============================================================================
    VareskAudioProcessor& processor;
    MidiCntrState& cntrState;

    int modeTimerParameter = 0;                 // 2305 while the one-shot mode timer is armed
    double modeCheckDueMs = 0.0;                // when the armed mode check is due (high-resolution ms)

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
    void buildKeyboard();
    void layoutKeyboard();
    void placeKeyboardAtBottom();
    void placeWoodStrips();

    void handleEventWord (juce::uint32 word);
    void handleParamWord (juce::uint64 word);
    void followWheel (WheelCnt* wheel, int midiChannel, int value);

    void buildMixer();
    void placeMixer();
    void showChannelPrograms();

    juce::Image topEdge;                        // loaded with the logo, never drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
