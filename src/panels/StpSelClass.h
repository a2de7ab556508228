#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "panels/PanelCode.h"
#include "panels/StpSelListener.h"
#include "panels/ZonesArray.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ListenerArray.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid_Mlt.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/**
    The multi selector, the panel of multi mode: the list of the multi bank,
    an LCD with the chosen multi, a keypad, step keys and bank filters, and
    the zone rows of the multi being edited.

    What the user picks in the list (a click, a step, a typed number) is
    reported as SelectionMessage words to the StpSelListeners (the main
    window), which choose the multi and call showMulti. Message thread only.
*/
class StpSelClass  : public juce::Component,
                     public vuxbutListener,
                     public juce::ChangeListener
{
public:
    explicit StpSelClass (MidiCntrState& state);
    ~StpSelClass() override;

    /** The panel as the main window builds it on first use: hidden, parked. */
    static std::unique_ptr<StpSelClass> buildAsMainWindowShowsIt (MidiCntrState& state);

    void Action_Button (VuxBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}

    /** Lays the children out in the content, centred in the panel where they
        fit it; else the content scrolls, with WRITE in a column beside it. */
    void resized() override;

    /** Adds a listener unless it is there already / removes it. */
    void addStpSelListener (StpSelListener* listener);
    void removeStpSelListener (StpSelListener* listener);

    //==============================================================================
    /** The main window's show: every multi listed, nothing highlighted, the
        list's words for `channel`; the panel in front in area. The LCD and the
        zone rows keep what they showed. */
    void showFor (int channel, juce::Rectangle<int> area);

    /** Keeps the bounds (not once hidden) and parks the panel out of view. */
    void hideAndPark();

    /** Shows a multi that was just made the edited one: its number, category
        and name on the LCD and the edited multi's zones in the rows. */
    void showMulti (int multi);

    /** The filter applied to the list: remembered and listed. */
    void applyFilter (int mode, int argument);

    /** WRITE: asks the listeners to open the write dialog for the multi being edited. */
    static constexpr int writeId = 1111;
    static constexpr int writeKind = 20;

    static constexpr int panelCode = multiSelectorPanel;
    static constexpr int selectionTypeOfWords = 114;
    static constexpr int contentWidth = 970, contentHeight = 640;
    static constexpr int parkedX = -3800, parkedY = -3000;
    enum BankId { factoryBank = 0, userBank = 1, allBanks = 200 };

    //==============================================================================
    MidiCntrState& cntrState;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    std::unique_ptr<VuxGrid_Mlt> list;
    int filterMode = 4, filterArgument = 0;
    int selectionType = selectionTypeOfWords;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<ZonesArray> zones;
    int litBankIndex = 0;
    juce::OwnedArray<VuxBut> bankButtons;       // FACTORY, USER, ALL
    juce::OwnedArray<VuxBut> keypadButtons;     // "1" ... "9", CLEAR, "0", ENTER, "+", "-"
    juce::OwnedArray<VuxBut> commandButtons;    // WRITE
    juce::Point<int> contentOrigin;
    ScrolledPage scrolledArea;

private:
    /** What the layout covers, in its own coordinates, with a list of `rows` rows. */
    juce::Rectangle<int> usedArea (int rows) const;
    void placeContent();
    void dropShadows (juce::Graphics&, const juce::Component& parent);

    /** Hands a word to every listener, last added first. */
    void tellListeners (juce::uint64 word);

    ListenerArray<StpSelListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StpSelClass)
};
