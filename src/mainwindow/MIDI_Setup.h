#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mainwindow/MIDI_SetupListener.h"
#include "mainwindow/MIDI_Sync.h"
#include "widgets/Check_But.h"
#include "widgets/ListenerArray.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxLabel.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/** The MIDI window: a translucent overlay over the whole main window where
    the user chooses the instrument's ports, sees whether they are open and
    whether the instrument answers, sets two options and the latency, and
    starts a bulk receive. Every action goes to the listeners as a code and a
    value (MIDI_SetupListener); the main window carries it out. A listener
    may delete the window while it is told.

    Below the app bar's strip, a window too small for the layout scrolls it,
    with OK and RECEIVE DATA in a column of their own beside it, so that they
    stay in reach and hide nothing. Message thread only.
*/
class MIDI_Setup  : public juce::Component,
                    public vuxbutListener,
                    public juce::ChangeListener
{
public:
    MIDI_Setup();
    ~MIDI_Setup() override;

    // The codes the window reports.
    enum Code
    {
        pollCode = 201, okCode = 203, clockCode = 206, programChangeCode = 212,
        inputBand = 300, thirdBand = 301, outputBand = 302, spareBand = 303,     // nothing reports 303
        receiveCode = 2012, transmitCode = 2013
    };

    /** Makes the window as the main window shows it over a window of that
        size: every widget placed, the port lists and states, the options and
        the latency panel taken from the controller state, visible. The caller
        adds it, listens to it and polls the instrument. */
    static std::unique_ptr<MIDI_Setup> buildAsMainWindowShowsIt (MidiCntrState& state, int mainWidth, int mainHeight);

    void addListener (MIDI_SetupListener* listener);
    void removeListener (MIDI_SetupListener* listener);

    /** The lists of the system's ports now, the chosen and open ports and the
        two options, from the controller state. */
    void takeFrom (MidiCntrState& state);

    /** "NONE" followed by the given names, for each direction; no repaint. */
    void SetPortNames (juce::StringArray inputs, juce::StringArray outputs);

    /** The main window's part of a choice in the input or output band: the
        port of the name the band showed opens (or "NONE" closes it), the band
        and its indicator follow, and the port file is written at once. */
    void choosePort (MidiCntrState& state, bool isInput, int index);

    /** The status line's text ("OFF-LINE", or the instrument's name and ": ON-LINE"). */
    void setStatusText (const juce::String& text);

    /** The items of a band's menu: every name of its list, id = index + 1. */
    juce::PopupMenu makePortMenu (int which) const;

    /** Shows a band's menu and gives the chosen id, 0 when dismissed. Tests
        replace it; by default it shows the menu modally. */
    PopupMenus::Chooser chooseFromMenu = PopupMenus::showAt;

    void PopPorts (int which);
    void Make_Keyboard (juce::Graphics& g);

    void Action_Button (VuxBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The layout keeps its places where the window below the app bar's
        strip holds it; else it scrolls there. OK and RECEIVE DATA stay inside
        the window at every size. */
    void resized() override;

    /** Clicks in the app bar's strip go through to the app bar. */
    bool hitTest (int x, int y) override;

    /** Where OK stands at the window's current size. */
    juce::Rectangle<int> okBounds() const;

    /** The port name the input or output band shows. */
    juce::String shownPortName (int band) const;

    /** The band under a point of the layout (the window's coordinates where
        nothing moved it), 0 for none. */
    int bandAt (juce::Point<int> p) const;

    //==============================================================================
    ListenerArray<MIDI_SetupListener> listeners;
    std::unique_ptr<VuxLabel> statusLabel;
    std::unique_ptr<MIDI_Sync> latencyPanel;
    int keyHelpX = 420, keyHelpY = 390;
    juce::uint8 inputOpen = 0, outputOpen = 0;
    juce::StringArray inputNames, outputNames;
    int selectedInput = 0, thirdIndex = 0, selectedOutput = 0;
    std::unique_ptr<Check_But> clockBox;
    std::unique_ptr<Check_But> programChangeBox;
    juce::Rectangle<int> panel { 20, 120, 740, 260 };
    std::unique_ptr<VuxBut> okButton, pollButton, receiveButton, transmitButton;
    ScrolledPage scrolledArea;          // holds everything but OK and RECEIVE DATA
    juce::Point<int> layoutOrigin;      // from the layout's places to the scrolled content

private:
    /** Tells every listener, last to first; stops when one deleted the window. */
    void report (int code, int value);

    juce::Rectangle<int> okHome() const;
    juce::Rectangle<int> receiveHome() const;
    juce::Rectangle<int> usedByLayout() const;

    void paintLayout (juce::Graphics& g);
    void paintBand (juce::Graphics& g, int y, int band, bool open);

    /** The layout's places of the children the page holds. */
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> homes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
