#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/SelectionMessage.h"

//==============================================================================
/** A program slot of the mixer's header row (kind 0, 58 × 70: number, name in
    two lines, category icon) or the category label under a strip (kind 1,
    58 × 18). The mixer writes the public texts and bytes and repaints.

    A release on a program slot queues one word, 12 << 48 | 11 << 20 |
    channel << 16, and broadcasts; only the header row's slots have a
    listener, so a label's click goes nowhere. Message thread only.
*/
class NameSlot  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    enum Kind { programSlot = 0, categoryLabel = 1 };

    NameSlot (int kind, int channel);
    ~NameSlot() override;

    /** Splits a program name into the two name lines: a long name breaks at
        its first blank, or at its second when the first word is short. */
    void FilterText (juce::String name);

    /** Where the icon of a category pair lies in the category sheet (100 × 50
        cells); empty when the pair names no cell of the sheet. */
    static juce::Rectangle<int> iconArea (int category, int subCategory);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    //==============================================================================
    int channelIndex;
    juce::String categoryText { "Piano" };
    juce::String numberText { "BS1:0001" };
    juce::uint8 category = 0, subCategory = 0;
    WidgetEventQueue widgetEvents;
    int kind;
    bool pressed = false;
    juce::uint32 numberColour = 0xffffffff;
    juce::uint32 nameColour = 0xffd3ecf0;
    juce::uint32 labelColour = 0xffd3ecf0;
    juce::String nameLine1, nameLine2;
    juce::Image labelFace, slotFace, iconSheet;

    static constexpr int slotClickedKind = 12;
    static constexpr int slotClickedType = 11;

private:
    void paintProgramSlot (juce::Graphics&);
    void paintCategoryLabel (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSlot)
};
