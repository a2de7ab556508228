#pragma once

#include "library/LIB_Listener.h"
#include "library/LibBut.h"
#include "library/PBM_Listener.h"
#include "library/winToolListener.h"

class VareskAudioProcessor;
class KeyPlayClass;
class LibClass;
class Plugin_Bank;
class Lib_Manager_Win;

//==============================================================================
/** The content of the library window: the title strip that names the view and
    moves the window, the window control, the note player, one of the two
    views (PRESET BANK or LIBRARY) with its row of seven buttons, and the
    window buttons PRESET BANK, LIBRARY and DONE.

    Every button reports here and is dispatched by the group it belongs to;
    the buttons' visibility follows the view's list (KEEP_LIB_STATUS,
    KEEP_PBM_STATUS). DONE and the window control's close ask the main window
    to delete the window: the result code 1113 and a change broadcast, which
    arrives after the handler has returned. While a file dialog is open the
    buttons and the close do nothing. Message thread only. */
class Lib_Manager_Comp  : public juce::Component,
                          public LibButListener,
                          public PBM_Listener,
                          public LIB_Listener,
                          public juce::ChangeBroadcaster,
                          public juce::ChangeListener,
                          public winToolListener
{
public:
    explicit Lib_Manager_Comp (VareskAudioProcessor& processor);
    ~Lib_Manager_Comp() override;

    enum Id
    {
        doneId = 1201, presetBankId = 1218, libraryId = 1217,
        renameId = 1203, deleteId = 1204, clearAllId = 1205, applyId = 1206, addCurrentId = 1207,
        saveId = 1209, loadId = 1211, setCurrentId = 1216, savePresetId = 1220, loadPresetId = 1222
    };

    static constexpr int closeResultCode = 1113;

    /** Builds the buttons, the window control and the bank view as the window
        opens (the note player comes last). */
    void buildContent();

    void KEEP_PBM_STATUS (int) override;
    void KEEP_LIB_STATUS (int) override;
    void WIN_Action (int code) override;
    void LibBut_Clicked (LibBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Switches to the PRESET BANK or the LIBRARY view, building it when needed. */
    void showBankView();
    void showLibraryView();

    /** The title strip's text. */
    juce::String titleText() const      { return "QV 6 CHANNELS ARRANGEMENTS: " + viewName; }

    /** The button of a group with that id, or nullptr. */
    static LibBut* findButton (const juce::OwnedArray<LibBut>& group, int id);

    VareskAudioProcessor& processor;
    std::unique_ptr<KeyPlayClass> keyPlayer;
    juce::String viewName;
    int windowResultCode = 0;
    bool dragFlag = false;
    int pressX = 0, pressY = 0;
    Lib_Manager_Win* window = nullptr;
    std::unique_ptr<juce::Component> windowControl;
    juce::OwnedArray<LibBut> windowButtons, libraryButtons, bankButtons;
    std::unique_ptr<Plugin_Bank> bankView;
    std::unique_ptr<LibClass> libraryView;

private:
    void askToClose();
    void libraryAction (int id);
    void bankAction (int id);
    void deleteBankView();
    void deleteLibraryView();
    void makeWindowControl();
    void layOutWindowButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
