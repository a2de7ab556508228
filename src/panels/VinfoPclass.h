#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "panels/vptGrid.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/TmxCont.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/** The virtual-parameter table of one channel: the grid of the controller
    assignments of the channel's program, and a hidden value control that a
    click on an assignment's "MIDI CC" or "Entry Value" cell binds to that
    cell. The control's value menu then pops up at the cell; each value the
    control reports is sent to the instrument by the control itself and
    written into the channel's program by the panel.

    Words for the main window in `events`, each followed by a change broadcast:
      13  close (EXIT): 13 << 48 | 11 << 20 | channel << 16 | the channel's program
      19  the value control's touch-control word, passed on as it came

    The grid gives up rows in a low panel; where the panel cannot hold the
    table's columns and a row, the table scrolls, and WRITE and EXIT stand in
    a column of their own beside it, so that they stay in reach.

    Built once, then shown and parked any number of times; the grid's scroll
    state and selection and the control's binding live as long as the panel.
    Message thread only.
*/
class VinfoPclass  : public juce::Component,
                     public juce::ChangeListener,
                     public vuxbutListener,
                     public juce::ChangeBroadcaster
{
public:
    explicit VinfoPclass (MidiCntrState& state);
    ~VinfoPclass() override;

    enum ButtonId { editId = 968, writeId = 969, exitId = 1111 };

    /** What the bound control edits: the assignment's value or its controller. */
    enum ColumnCode { unbound = 0, entryValueCode = 1, controllerCode = 2 };

    /** The table as the main window shows it for a channel, in a main window
        of that size. */
    static std::unique_ptr<VinfoPclass> buildAsMainWindowShowsIt (MidiCntrState& state, int channel,
                                                                 int mainWidth, int mainHeight);

    /** The area the table covers in a main window of that size. */
    static juce::Rectangle<int> areaInMainWindow (int mainWidth, int mainHeight);

    /** Shows the table for a channel in the area; nothing else is reset. */
    void showFor (int channel, juce::Rectangle<int> area);

    /** Hides the table and moves it out of the window. */
    void park();

    //==============================================================================
    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void Action_Button (VuxBut* button, int) override;

    /** Where a bound cell gets its value from: given the bound control and the
        cell's area on the screen, the chosen value or ZT3Class::noMenuChoice.
        Empty: the control's value menu, shown at the cell. Tests put a
        scripted choice here. */
    std::function<int (TmxCont& control, juce::Rectangle<int> screenArea)> chooseValue;

    //==============================================================================
    MidiCntrState& cntrState;
    int channel = 0;
    bool shown = false;
    float textScale = 1.0f;

    ScrolledPage scrolledArea;              // holds the grid and EDIT
    std::unique_ptr<vptGrid> grid;
    std::unique_ptr<TmxCont> valueControl;
    juce::OwnedArray<VuxBut> buttons;       // EDIT, WRITE, EXIT

    WidgetEventQueue events;

private:
    void handleGridWords();
    void handleControlWords();

    /** Binds the value control to a cell; false for a cell that cannot be edited. */
    bool bindCell (int row, int column);

    /** Pops the bound control's value menu at its cell; a choice is set,
        reported and sent through the control. */
    void popValueMenu();

    /** Writes the bound control's value into the program of the channel in
        its address. */
    void writeBoundValue();

    void placeChildren();
    void paintContent (juce::Graphics& g);

    /** What the grid with its fewest rows, the buttons and the titles cover. */
    static juce::Rectangle<int> usedArea();

    bool menuQueued = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VinfoPclass)
};
