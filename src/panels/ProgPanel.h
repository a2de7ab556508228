#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "panels/SelectorKeypad.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"

class MidiCntrState;

//==============================================================================
/**
    The program list: the program panel's list mode, laid over its front
    panel. A list of the instrument's programs, filter buttons for the banks
    and the categories, a keypad with step buttons, and EXIT.

    It only lays out and paints: the program panel listens to every button and
    to the list, and forwards the list's words to the main window.

    Where the panel cannot hold the layout, the list, the buttons and the
    program panel's LCD over the list scroll, and EXIT stands in a column of
    its own beside them, so that it stays in reach and hides nothing.
    Message thread only.
*/
class ProgPanel  : public juce::Component
{
public:
    explicit ProgPanel (MidiCntrState& controller);
    ~ProgPanel() override;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }
    void resized() override;

    /** Shows the list over the whole program panel (w x h) for a channel. */
    void PrgShowMe (int channel, int w, int h);

    //==============================================================================
    // Our own helpers beside the list's operations.

    /** The ids of the keypad buttons that are not digits. */
    enum KeypadId
    {
        clearId = SelectorKeypad::clearKey, enterId = SelectorKeypad::enterKey,
        stepDownId = SelectorKeypad::stepDownKey, stepUpId = SelectorKeypad::stepUpKey
    };

    /** The id of "ALL" among the bank buttons; the others' ids are bank numbers. */
    static constexpr int allBanksId = 200;

    /** The first category button's id: button i has id firstCategoryId + i. */
    static constexpr int firstCategoryId = 100;

    static constexpr int numCategoryButtons = 15;
    static constexpr int contentHeightFixed = 572;
    static constexpr int parkedX = -2000, parkedY = -100, parkedSize = 50;

    /** Remembers a filter and refills the list with it. */
    void applyFilter (int mode, int argument);

    /** Switches the lit button of a group off and lights the new one. */
    void lightBankButton (int index);
    void lightCategoryButton (int index);

    /** Every button the program panel listens to: banks, categories, keypad, EXIT. */
    juce::Array<VuxBut*> allButtons() const;

    /** Hides the list and parks it out of view. */
    void park();

    //==============================================================================
    MidiCntrState& controller;
    bool shown = false;
    ScrolledPage scrolledArea;                  // holds every control but EXIT
    juce::OwnedArray<VuxBut> bankButtons;
    juce::OwnedArray<VuxBut> categoryButtons;
    juce::OwnedArray<VuxBut> keypad;
    std::unique_ptr<VuxGrid> list;
    int litBank = 0, litCategory = 0;
    std::unique_ptr<VuxBut> exitButton;
    int selectionType = 11;
    int channel = 0;
    int contentX = 0, contentWidth = 0, contentHeight = contentHeightFixed;
    juce::Rectangle<int> listFrame;
    int filterMode = 4, filterArgument = 0;

    /** Lays a component of the program panel (its LCD) over the list at
        a place of the layout: it scrolls with the list, and EXIT keeps clear
        of it as of the list and the buttons. */
    void holdOverList (juce::Component& c, juce::Point<int> place);

private:
    juce::Rectangle<int> coveringArea;          // what the program panel lays over the list

    static void switchOff (VuxBut* button);
    void colourOrganCaption();
    void layOut();
    void paintContent (juce::Graphics& g);

    /** What the buttons, the LCD over the list and one row of the list cover. */
    juce::Rectangle<int> usedArea() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgPanel)
};
