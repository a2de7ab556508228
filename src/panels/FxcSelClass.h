#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "panels/PanelCode.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/**
    The effect-chain selector: chooses the chain of one effect slot (Insert,
    AUX 1 or AUX 2) of one MIDI channel. It lists the effect-chain bank, by
    category of the effects inside the chains or all of them, and shows the
    slot's chain on its LCD with the channel and slot as caption.

    Its content keeps its layout at every size: where the panel cannot hold
    it, it scrolls, and EXIT stands in a column of its own beside it, so that
    it stays in reach and hides nothing.

    Its words (kind 7 a chain chosen, 14 a chain highlighted, with the slot as
    selection type; 13 EXIT) are for the panel that opened it, which sets the
    slot's host parameter and closes and deletes it. Built at each opening.
    Message thread only.
*/
class FxcSelClass  : public juce::Component,
                     public juce::ChangeListener,
                     public vuxbutListener,
                     public juce::ChangeBroadcaster
{
public:
    explicit FxcSelClass (MidiCntrState& state);
    ~FxcSelClass() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void Action_Button (VuxBut* button, int) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }

    /** Lays the content out for the panel's size and places EXIT near the
        panel's bottom right corner. */
    void resized() override;

    //==============================================================================
    /** The opener's show: a new list of every chain for the slot and channel,
        then FxcShowMe in the area. */
    void showFor (int slot, int channel, int chainId, juce::Rectangle<int> area);

    void FxcShowMe (int channel, int slot, int x, int y, int w, int h, int chainId);
    void UpdateMe (int channel, int slot, int chainId);
    void SortBank (int filterMode, int argument);

    /** The LCD caption of a channel (0-15) and slot: "Ch. 1   Insert" ... */
    static juce::String captionOf (int channel, int slot);

    static bool isChainSlot (int slot) noexcept     { return slot == 0 || slot == 3 || slot == 6; }

    static constexpr int panelCode = effectChainPanel;
    static constexpr int contentWidth = 1010, contentHeight = 640;
    static constexpr juce::uint64 exitWord = SelectionMessage::build (WordKind::close, 0, 0, 0, 0);
    static constexpr int parkedX = -3200, parkedY = -3000;
    enum { firstCategoryId = 100, numCategoryButtons = 18, allId = 200 };

    //==============================================================================
    MidiCntrState& cntrState;
    int channel = 0, slot = 0, currentChain = 0;
    int builderSlot = 0;
    ScrolledPage scrolledArea;                      // holds every control but EXIT
    std::unique_ptr<VuxGrid> list;
    int litCategoryIndex = 0;
    int filterMode = 4, filterArgument = 0;
    juce::OwnedArray<VuxBut> otherButtons;          // EXIT, SELECT NONE
    static constexpr int exitIndex = 0, selectNoneIndex = 1;
    juce::OwnedArray<VuxBut> categoryButtons;       // the 18 categories, then ALL
    juce::OwnedArray<VuxBut> keypadButtons;         // "1" ... "9", Clear, "0", Enter, "+", "-"
    std::unique_ptr<LCD_Comp> lcd;
    juce::Point<int> contentOrigin;                 // in the scrolled content
    juce::Rectangle<int> listFrame;
    juce::Point<int> lcdPosition;
    bool shown = false;
    WidgetEventQueue queue;

private:
    void addButtons();
    void layOut();
    void placeContent();
    void paintContent (juce::Graphics&);
    void dropShadows (juce::Graphics&, const juce::Component& parent);

    /** What the controls and the frames painted around them cover of the
        content, before the content origin moves them. */
    juce::Rectangle<int> usedArea() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxcSelClass)
};
