/*
 * Draws one of two small faces, chosen by kind: a program slot with number, two name lines and
 * icon, or a plain category label. FilterText fills the name lines that paintProgramSlot later
 * draws, and iconArea turns the two category bytes into a source rectangle on the icon sheet. A
 * press sets a flag that gives a program slot a sunken edge; the release clears it and, on a
 * program slot, queues the click word.
 */
#include "NameSlot.h"

#include "widgets/CategoryTiles.h"
#include "widgets/PictureList.h"

namespace
{
    constexpr int iconWidth = 100, iconHeight = 50;

    // A short first word would leave line 1 nearly empty.
    constexpr int shortestFirstWord = 5;
    constexpr int longestOneLineName = 9;

    void drawLine (juce::Graphics& g, const juce::String& text, juce::uint32 colour, float height,
                   juce::Rectangle<int> area, juce::Justification justification)
    {
        g.setColour (juce::Colour (colour));
        g.setFont (juce::Font ("Arial", height, juce::Font::plain));
        g.drawText (text, area, justification, true);
    }
}

NameSlot::NameSlot (int newKind, int channel)
    : channelIndex (channel),
      kind (newKind)
{
    setOpaque (true);
    FilterText ("Standard Grand");

    labelFace = PictureList::load ("NameSlot_mixCat");
    slotFace  = PictureList::load ("NameSlot_mixLab_lg");
    iconSheet = PictureList::load ("LCD_Cat_sm_lcd_catSm");
}

NameSlot::~NameSlot() = default;

// Only stores the two lines; the repaint is left to the caller. "Standard Grand" breaks at blank 8
// into "Standard" and "Grand". In "The Big Piano" the first word has 3 letters, fewer than 5, so
// the break moves to blank 7, giving "The Big" and "Piano".
void NameSlot::FilterText (juce::String name)
{
    const int firstBlank = name.indexOfChar (' ');

    if (name.length() <= longestOneLineName || firstBlank < 0)
    {
        nameLine1 = name;
        nameLine2 = {};
        return;
    }

    int split = firstBlank;

    if (firstBlank < shortestFirstWord)
    {
        // Without a second blank the first one stands: "Big Orchestra" becomes "Big" and
        // "Orchestra".
        const int nextBlank = name.indexOfChar (firstBlank + 1, ' ');
        if (nextBlank >= 0)
            split = nextBlank;
    }

    // Line 2 runs to the end of the name: a padded name's trailing blanks draw nothing.
    nameLine1 = name.substring (0, split);
    nameLine2 = name.substring (split + 1);
}

juce::Rectangle<int> NameSlot::iconArea (int categoryByte, int subCategoryByte)
{
    // The sheet's size is given as numbers, so this works without a loaded picture.
    const juce::Rectangle<int> sheet (0, 0, 2108, 252);
    return CategoryTiles::tileArea (CategoryTiles::listColumn (categoryByte), categoryByte, subCategoryByte,
                                    sheet, iconWidth, iconHeight);
}

//==============================================================================
void NameSlot::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();

    // Nobody listens to a category label: its words would pile up unread.
    if (kind != programSlot)
        return;

    WidgetEvents::post (widgetEvents, *this, SelectionMessage::build (slotClickedKind, 0, slotClickedType, channelIndex, 0));
}

void NameSlot::paint (juce::Graphics& g)
{
    // The faces have rounded corners; the slot is opaque, so its corners are painted too.
    g.fillAll (juce::Colours::black);

    if (kind == programSlot)
        paintProgramSlot (g);
    else
        paintCategoryLabel (g);
}

void NameSlot::paintProgramSlot (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    // drawImage takes its opacity from the current fill, so that is set to full before the face is
    // drawn.
    g.setOpacity (1.0f);
    g.drawImage (slotFace, 0, 0, 58, 70, 0, 0, slotFace.getWidth(), slotFace.getHeight());

    if (pressed)
    {
        // sunken edge
        g.setColour (juce::Colours::black);
        g.drawLine (0.0f, 0.0f, (float) (w - 1), 0.0f, 1.0f);
        g.drawLine (0.0f, 0.0f, 0.0f, (float) h, 1.0f);
        g.setColour (juce::Colour (0xff777777));
        g.drawLine (0.0f, (float) (h - 1), (float) w, (float) (h - 1), 1.0f);
        g.drawLine ((float) (w - 1), 0.0f, (float) (w - 1), (float) (h - 1), 1.0f);
    }

    drawLine (g, numberText, numberColour, 10.0f, { 6, 1, 60, 14 }, juce::Justification::centredLeft);
    // The area is wider than the 58 pixel slot, so a long line is clipped at the slot's edge and
    // is shortened by drawText only past 148 pixels.
    drawLine (g, nameLine1, nameColour, 11.0f, { 6, 16, 148, 13 }, juce::Justification::centredLeft);
    drawLine (g, nameLine2, nameColour, 11.0f, { 6, 27, 148, 13 }, juce::Justification::centredLeft);

    // The 100 × 50 cell is drawn at half size, 50 × 25.
    const auto icon = iconArea (category, subCategory);
    if (! icon.isEmpty())
        g.drawImage (iconSheet, 5, 42, 50, 25, icon.getX(), icon.getY(), icon.getWidth(), icon.getHeight());
}

void NameSlot::paintCategoryLabel (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (labelFace, 0, 0, 58, 18, 0, 0, labelFace.getWidth(), labelFace.getHeight());
    drawLine (g, categoryText, labelColour, 10.0f, { 0, 1, 58, 16 }, juce::Justification::centred);
}
