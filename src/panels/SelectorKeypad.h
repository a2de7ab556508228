#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "widgets/LCD_Comp.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"

//==============================================================================
/**
    The number keypad and step buttons that every selector panel has beside
    its list, and what their presses do to the panel's LCD and list. The
    panels differ only in where the keys lie and how they look.
*/
namespace SelectorKeypad
{
    enum KeyId { clearKey = 99, enterKey = 100, stepDownKey = 200, stepUpKey = 201 };

    /** Where the twelve keys lie: three columns, four rows ("1" "2" "3" ...
        "Clear" "0" "Enter"), one size, one look. */
    struct Layout
    {
        int columns[3];
        int rows[4];
        int width, height;
        int buttonStyle;
        float fontHeight;
        const char* clearText;
        const char* enterText;
    };

    /** Builds the twelve keys in the order "1" ... "9", Clear, "0", Enter:
        each is added to the owner (visible), appended to `keys`, placed at its
        home rectangle, plain (no images), white text, and reports to listener
        (none when it is null: the owner's owner listens). */
    void addKeys (juce::Component& owner, juce::OwnedArray<VuxBut>& keys, const Layout& layout,
                  vuxbutListener* listener);

    /** One button of the panel: built, added to the owner (visible), homed,
        white text, images unless plain, listened to unless listener is null. */
    std::unique_ptr<VuxBut> makeButton (juce::Component& owner, juce::String text, int id, int buttonStyle,
                                        float fontHeight, juce::Rectangle<int> home, vuxbutListener* listener,
                                        bool plain);

    /** One more button of the panel, as makeButton, appended to `into`. */
    VuxBut* addButton (juce::Component& owner, juce::OwnedArray<VuxBut>& into, juce::String text, int id,
                       int buttonStyle, float fontHeight, juce::Rectangle<int> home, vuxbutListener* listener,
                       bool plain);

    /** Moves the light of a row of filter buttons to the pressed one: the lit
        button goes dark, the pressed one lights up, litIndex follows. */
    void moveLight (juce::OwnedArray<VuxBut>& buttons, int& litIndex, int pressedIndex);

    /** Places a button at its home rectangle moved by the panel's content origin. */
    void placeAtHome (VuxBut& button, juce::Point<int> origin);

    /** A button's home rectangle, before the content origin moves it. */
    juce::Rectangle<int> homeOf (const VuxBut& button);

    /** The buttons of the lists, in order, that are children of `parent`:
        of a panel whose content scrolls, those that lie in the content or
        those that lie over the panel. */
    std::vector<VuxBut*> buttonsIn (const juce::Component& parent, std::initializer_list<const juce::OwnedArray<VuxBut>*> lists);

    /** The typed number after a digit: appended while the number has fewer
        than four digits; a leading 0 starts nothing. -1: nothing changes. */
    int typedAfterDigit (int typed, int digit);

    /** Clear: the typed number becomes 0 and the insert mode ends, so the LCD
        shows its number again. */
    void clearTyped (LCD_Comp& lcd);

    /** Steps the list's selection, but only when a row is selected after the
        step: on an empty list, or one with nothing selected that the step
        cannot reach, the list's step would report a stale id as chosen.
        Returns whether it stepped. */
    bool stepList (VuxGrid& list, int delta);

    /** What a keypad or step key does, by its id: digits type, Clear clears,
        Enter applies `listEverything` and then chooses the typed id in the
        list, the step keys step. */
    void press (int id, LCD_Comp& lcd, VuxGrid& list, const std::function<void()>& listEverything);
}
