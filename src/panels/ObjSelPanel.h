#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "panels/PanelCode.h"
#include "widgets/BigKnob.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/**
    The one design of the six object selectors (algorithms, keymaps,
    intonation tables, shift and velocity patterns, songs): a list of one
    store's objects, a small LCD on which an id can be typed, a keypad, a data
    knob and two step keys, filter buttons, and OK.

    Its content keeps its layout at every size: where the panel cannot hold
    it, it scrolls, and OK stands in a column of its own beside it, so that
    it stays in reach and hides nothing.

    What differs from selector to selector is one row of data (Member). The
    panel reports what the user chose as SelectionMessage words in `queue`,
    announced by its change broadcast: kind 7 an object chosen, 14 a row
    highlighted, 13 OK (the main window closes the panel). Message thread only.
*/
class ObjSelPanel  : public juce::Component,
                     public juce::ChangeListener,
                     public vuxbutListener,
                     public juce::ChangeBroadcaster
{
public:
    /** What one member of the family is. */
    struct Member
    {
        int panelCode;
        int selectionType;
        const char* browseLabel;    // its item in the arrangement menu's Browse
        int storeType;              // the ObjectTypeCode of the store it lists
        bool categoryLayout;        // 21 category buttons besides the filters
        int categoryFaceHeight;     // the category buttons' face height
        int parkedX;
        juce::Point<int> lcdOffset;
    };

    static const Member algorithms, keymaps, intonationTables, shiftPatterns, velocityPatterns, songs;

    /** The six, in the order of the Browse menu. */
    static const std::array<const Member*, 6> family;

    ObjSelPanel (MidiCntrState& state, const Member& member);
    ~ObjSelPanel() override;

    /** A member as the main window builds it on first use: hidden, parked. */
    template <typename Selector>
    static std::unique_ptr<Selector> buildAsMainWindowShowsIt (MidiCntrState& state)
    {
        auto panel = std::make_unique<Selector> (state);
        panel->hideAndPark();
        return panel;
    }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void Action_Button (VuxBut* button, int) override;

    //==============================================================================
    /** The builder's show: the list on first use, the LCD and list reset to
        every object with `id` highlighted, for `channel`, laid out in area. */
    void showFor (int channel, int id, juce::Rectangle<int> area);

    /** The builder's hide: keeps the bounds it was shown at (not once hidden),
        parks the panel out of view. */
    void hideAndPark();

    /** Places the panel and lays the content out for its size. */
    void ShowMe (int x, int y, int w, int h);

    //==============================================================================
    // Our own helpers beside the panel's operations.

    /** The FilterMode and argument of a filter, category or ALL button id. */
    static std::pair<int, int> filterOfButton (int buttonId, int selectionType);

    /** The filter applied to the list: remembered and listed. */
    void applyFilter (int mode, int argument);

    /** The word OK queues. */
    static constexpr juce::uint64 okWord = SelectionMessage::build (WordKind::close, 0, 0, 0, 0);

    static constexpr int contentWidth = 950, contentHeight = 572;

    //==============================================================================
    MidiCntrState& cntrState;
    const Member& member;
    int selectionType;
    ScrolledPage scrolledArea;                  // holds every control but OK
    std::unique_ptr<BigKnob> dataKnob;
    VuxBut* okButton = nullptr;
    VuxBut* editButton = nullptr;
    VuxBut* libraryButton = nullptr;
    int selectedFilterIndex = 0;
    std::unique_ptr<VuxGrid> list;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Rectangle<int> listFrame, lcdFrame;
    juce::OwnedArray<VuxBut> filterList;        // filters, categories, ALL
    VuxBut* allButton = nullptr;
    juce::OwnedArray<VuxBut> keypadList;        // the twelve keys and the two steps
    juce::OwnedArray<VuxBut> otherList;         // EDIT, LIBRARY, OK
    std::unique_ptr<LCD_Comp> lcd;
    VuxBut* stepDownButton = nullptr;
    VuxBut* stepUpButton = nullptr;
    int filterMode = 4, filterArgument = 0;
    WidgetEventQueue queue;
    juce::Point<int> contentOrigin;             // in the scrolled content

private:
    void addButtons();
    void createList();
    void layOut();
    void placeContent();
    void paintContent (juce::Graphics&);
    void dropShadows (juce::Graphics&, const juce::Component& parent);

    /** What the controls and the frames painted around them cover of the
        content, with the list `listHeight` high, before the content origin
        moves them. */
    juce::Rectangle<int> usedArea (int listHeight) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSelPanel)
};
