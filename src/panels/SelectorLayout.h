#pragma once

#include <juce_graphics/juce_graphics.h>

#include "panels/SelectorKeypad.h"

#include <functional>

//==============================================================================
/** What the selector panels (effect chains, objects, step sequences, the
    program list) and the write dialog's destination list share of their
    layout: the rules for the list, the category buttons and the closing
    button, and each panel's keypad side by side. Positions are in a panel's
    content area, before its content origin moves them. */
namespace SelectorLayout
{
    /** A selector page's backdrop (ScrolledPage::backdrop): the selectors'
        background, and on the selector itself, around the page, the shadows
        of the buttons it holds there (its closing button); the content's
        buttons cast theirs over the layout's panel, which the content
        paints. Nothing while the selector is hidden. */
    std::function<void (juce::Graphics&, const juce::Component&)> backdropOf (const juce::Component& selector, const bool& shown,
                                                                              std::function<void (juce::Graphics&)> shadowsAround);

    constexpr int closingMargin = 4;            // a closing button keeps this far inside the panel
    constexpr int closingGap = 8;               // and this far off other controls, their frames and shadows
    constexpr int smallestListHeight = 68;      // a list shows at least a row however small the panel
    constexpr juce::uint32 backgroundColour = 0xff191919;
    constexpr int listFrameReach = 6;           // how far the frame around a list paints outside it

    /** What the frame painted around a list covers. */
    inline juce::Rectangle<int> listFrame (juce::Rectangle<int> list)
    {
        return list.expanded (listFrameReach);
    }

    /** What the frame painted around an LCD covers: the frame's size, centred on the LCD. */
    inline juce::Rectangle<int> lcdFrame (juce::Rectangle<int> lcd, int frameWidth, int frameHeight)
    {
        return { lcd.getX() - (frameWidth - lcd.getWidth()) / 2, lcd.getY() - (frameHeight - lcd.getHeight()) / 2,
                 frameWidth, frameHeight };
    }

    /** Category buttons in rows: button k in column k % columns, row k / columns. */
    struct CategoryGrid
    {
        int x, y, pitchX, pitchY, columns, width, height;

        juce::Rectangle<int> home (int k) const
        {
            return { x + pitchX * (k % columns), y + pitchY * (k / columns), width, height };
        }
    };

    /** A list whose top left goes to `topLeft`: its home width, and its home
        height where it ends above `bottomLimit`, else as much as fits, but
        never less than smallestListHeight. It keeps its rows inside the panel
        at every height. */
    inline juce::Rectangle<int> listPlace (juce::Rectangle<int> home, juce::Point<int> topLeft, int bottomLimit)
    {
        return { topLeft.x, topLeft.y, home.getWidth(),
                 juce::jlimit (smallestListHeight, home.getHeight(), bottomLimit - topLeft.y) };
    }

    // The keypads: keys' columns and rows, key size, style, font, texts.
    const SelectorKeypad::Layout chainKeypad   { { 745, 802, 859 }, { 28, 64, 100, 136 }, 45, 34, 23, 12.0f, "Clear", "Enter" };
    const SelectorKeypad::Layout objectKeypad  { { 784, 830, 876 }, { 28, 64, 100, 136 }, 44, 34, 6,  12.0f, "Clear", "Enter" };
    const SelectorKeypad::Layout stepKeypad    { { 779, 839, 899 }, { 17, 53, 89, 125 },  48, 34, 24, 12.0f, "CLEAR", "ENTER" };
    const SelectorKeypad::Layout programKeypad { { 779, 841, 903 }, { 17, 53, 89, 125 },  50, 34, 24, 12.0f, "Clear", "Enter" };

    inline std::function<void (juce::Graphics&, const juce::Component&)> backdropOf (const juce::Component& selector, const bool& shown,
                                                                                     std::function<void (juce::Graphics&)> shadowsAround)
    {
        return [&selector, &shown, shadowsAround] (juce::Graphics& g, const juce::Component& surface)
        {
            if (! shown)
                return;

            g.fillAll (juce::Colour (backgroundColour));

            if (&surface == &selector)
                shadowsAround (g);
        };
    }
}
