#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/NeverEarlyTimer.h"
#include "device/ProgBar.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/**
    The receive and transmit window: one button per object type (programs,
    multis, effect chains) and EXIT. A type button opens the progress panel
    over the window, modal, in which the user enters the range of ids and
    starts the transfer; when the transfer ends, or the user cancels it, the
    panel closes 200 ms later and the window's buttons are back.

    While the panel exists the controller's transferBusy is set, so every
    device message from the instrument goes to the transfer mailbox rather
    than to the object models.

    START and CANCEL of the panel share the id 999: the window tells them
    apart by the button, and listens to CANCEL only. The engine presses CANCEL
    itself when a transfer ends, so the user's cancel and the transfer's end
    close the panel the same way. Every CANCEL (re)starts the 200 ms close, so
    presses in quick succession close the panel once.

    In a window too small for its buttons' places the type buttons scroll
    (in the part of the window the user sees), and EXIT stands in a column of
    its own beside them, so that it stays in reach and hides nothing.

    Message thread only (transferBusy is read on the MIDI input thread).
*/
class RecTrn  : public juce::Component,
                public vuxbutListener,
                public juce::ChangeBroadcaster,
                public NeverEarlyTimer
{
public:
    explicit RecTrn (MidiCntrState& controller);
    ~RecTrn() override;

    /** Builds the window as the main window shows it: its four buttons, each
        listened to, always on top, the mode (2012 receive, 2013 transmit) and
        the bounds (0, 64, width, height) for a main window of that size. The
        caller adds it as a child, listens to its change messages and shows it. */
    static std::unique_ptr<RecTrn> buildAsMainWindowShowsIt (MidiCntrState& controller, int mode,
                                                              int mainWidth, int mainHeight);

    //==============================================================================
    /** EXIT asks the main window to close this one; a type button opens the
        panel; the panel's CANCEL closes it 200 ms later. */
    void Action_Button (VuxBut* button, int id) override;

    /** Opens the progress panel for an object type (138, 155, 156) in a mode. */
    void showProgressBar (int objectType, int mode);

    /** Closes the panel, 200 ms after the last CANCEL. */
    void whenDue() override;

    void paint (juce::Graphics&) override;

    /** Keeps the buttons, and the progress panel's parts, within the part of
        the window the user sees (given in the window's coordinates; the window
        runs on below the main window): while the window is up the app bar does
        nothing, so EXIT, CANCEL and START are the only ways out. Where that
        part holds their places, they stand there. */
    void keepControlsWithin (juce::Rectangle<int> visible);

    /** The progress panel is as large as the window; the buttons are laid out
        again. */
    void resized() override;

    //==============================================================================
    /** Entries of typeButtons. */
    enum { exitEntry = 0, programsEntry, multiEntry, fxChainsEntry };

    static constexpr int exitAction = 1111;
    static constexpr int closeDelayMs = 200;

    MidiCntrState& controller;
    int windowMode = 0;
    ProgBar* progressPanel = nullptr;           // owned; a child while it exists
    juce::OwnedArray<VuxBut> typeButtons;       // entry 0 EXIT, then one per object type
    int windowAction = 0;
    ScrolledPage typePage;                      // holds the type buttons; EXIT stands beside it

private:
    void closeProgressBar();
    void layOut();
    void layOutProgressPanel();

    juce::Rectangle<int> visibleArea;           // empty: the whole window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecTrn)
};
