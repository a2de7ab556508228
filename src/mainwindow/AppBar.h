#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/vuxbutListener.h"

class AppSetBarBut;
class MidiCntrState;
class VuxBut;
class WinMovCan;

//==============================================================================
/** The ids the app bar reports (read from AppBar::reportedId after a broadcast). */
enum AppBarId
{
    appBarFileMenu        = 75,
    appBarMidi            = 77,
    appBarDragged         = 123,
    appBarArrangementMenu = 127,
    appBarLibrary         = 128,
    appBarProgram         = 301,
    appBarMulti           = 302,
    appBarMixer           = 816,
    appBarControls        = 817,
    appBarAbout           = 888,
    appBarKeys            = 967,
    appBarPanel100        = 969
};

//==============================================================================
/**
    The bar across the top of the main window: the three-bar button, the seven
    mode and panel buttons and a hidden window control. It only reports: each
    press, a click of the three-bar button and every drag step on its
    background set reportedId and broadcast; the main window acts on it.
    Message thread only.
*/
class AppBar  : public juce::Component,
                public juce::ChangeBroadcaster,
                public vuxbutListener,
                public juce::ChangeListener
{
public:
    explicit AppBar (MidiCntrState& state);
    ~AppBar() override;

    // Indices into the button array.
    enum { programIndex = 0, multiIndex, midiIndex, keysIndex, mixerIndex, controlsIndex, aboutIndex,
           fileMenuAnchorIndex = programIndex };

    struct ButtonRow
    {
        const char* text;
        int id;
        juce::Rectangle<int> bounds;
    };

    /** The seven buttons in index order. */
    static const ButtonRow buttonRows[7];

    void Action_Button (VuxBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override  {}
    void paint (juce::Graphics&) override;
    void resized() override;

    VuxBut* button (int index) const  { return buttons[index]; }

    //==============================================================================
    MidiCntrState& cntrState;
    std::unique_ptr<AppSetBarBut> menuButton;
    juce::Point<int> lastMouseDown, lastDrag;
    int reportedId = 0;
    std::unique_ptr<WinMovCan> windowControl;
    juce::OwnedArray<VuxBut> buttons;

private:
    void report (int id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
