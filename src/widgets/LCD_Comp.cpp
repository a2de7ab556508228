/*
 * Draws the display according to its type and reports clicks by zone. The setters store values and
 * request a repaint; paint then picks one of three routines, which draw the picture first and the
 * texts last. insertMode decides whether the number field shows typed digits or the stored number:
 * Set_Insert_Num sets it, Set_LCD and Set_Num clear it. The mouse handlers store actionCode before
 * calling the listeners synchronously, so the owner finds the matching code inside its callback.
 */
#include "LCD_Comp.h"

#include "widgets/CategoryTiles.h"
#include "widgets/PictureList.h"

namespace
{
    // The click zones, in unscaled pixels: a band of this height along the
    // top, whose left part (up to the zone's width) holds the number.
    constexpr float topBandHeight = 32.0f;
    constexpr float numberZoneWidth = 62.0f;

    constexpr int smallWidth = 216, smallHeight = 48;
    constexpr int pictureAreaWidth = 212, pictureAreaHeight = 104;
    constexpr int largeTileWidth = 424, largeTileHeight = 208;

    // Category names by category 0-10; every other category has none.
    const char* const categoryNames[] =
    {
        "-----------", "PIANO", "E. PIANO", "CLAV", "ORGAN", "STRINGS / PADS",
        "BRASS / WINDS", "VOICES / MISC", "LEADS / SYNTH", "GUITAR / BASS", "DRUMS / PERC"
    };

    // Sub-type names 1-4 of the categories that have them (the write dialog uses the same table).
    struct SubTypeNames
    {
        int category;
        // Sub-type n is at index n - 1.
        const char* names[4];
    };

    // Rows are searched by category, since the numbers are not contiguous. Categories 13 and 14
    // lie past the end of categoryNames, so their text has a sub-type but no main name.
    const SubTypeNames subTypeNames[] =
    {
        { 1,  { "German", "Japanese", "Triple", "" } },
        { 2,  { "77 Rhodes", "73 Rhodes", "Wurly", "" } },
        { 3,  { "Clavier", "Harpsichord", "Celeste", "" } },
        { 4,  { "B3", "Farsifa", "Vox", "Pipe" } },
        { 13, { "Acoustic", "Electric", "", "" } },
        { 14, { "Acoustic", "Electric", "", "" } },
    };

    const juce::Colour lcdFillColour (0xff1a1d22);
    const juce::Colour bandColour (0xe51f1c26);
    const juce::Colour bandOutlineColour (0x991f1c26);
    const juce::Colour categoryTextColour (0xffd0a304);
    const juce::Colour nameColour (0xffeeeeee);
    const juce::Colour lcdNumberColour (0xffe0e0e0);
    const juce::Colour edgeColour (0xff1d1d1d);
}

//==============================================================================
LCD_Comp::LCD_Comp (int type, int width, int height)
    : lcdType (type)
{
    // The small type ignores the width and height passed in and leaves tileX and tileY at 0.
    const bool small = lcdType == -1;
    picture = PictureList::load (small ? "LCD_Comp_lcd_pic" : "LCD_Comp_lcd_cat");

    lcdWidth = small ? smallWidth : width;
    lcdHeight = small ? smallHeight : height;

    if (! small)
    {
        // Centres the unscaled picture area: a 300x150 display gives tileX (300 - 212) / 2 = 44
        // and tileY (150 - 104) / 2 = 23.
        tileX = (lcdWidth - pictureAreaWidth) / 2;
        tileY = (lcdHeight - pictureAreaHeight) / 2;
    }

    setBounds (getX(), getY(), lcdWidth, lcdHeight);
}

LCD_Comp::~LCD_Comp() = default;

//==============================================================================
void LCD_Comp::Set_LCD (int newNumber, int newCategory, int newSubType, juce::String newName,
                        juce::String newText2, juce::String newText3, juce::String newText4)
{
    insertMode = false;
    insertNumber = 0;
    number = newNumber;
    category = newCategory;
    subType = newSubType;
    name = newName;
    text2 = newText2;
    text3 = newText3;
    text4 = newText4;
    rebuildNumberText();
    repaint();
}

// Replaces the number alone; name, category and texts stay. It also ends any digit entry,
// otherwise shownNumber would go on returning the typed digits.
void LCD_Comp::Set_Num (int newNumber)
{
    number = newNumber;
    insertMode = false;
    insertNumber = 0;
    rebuildNumberText();
    repaint();
}

// Leaves number and numberText untouched, so the stored number is still there when the entry ends.
void LCD_Comp::Set_Insert_Num (int digits)
{
    insertMode = true;
    insertNumber = digits;
    insertText = juce::String (digits);
    repaint();
}

void LCD_Comp::rebuildNumberText()
{
    // Zero and negative numbers leave the field blank. Typed digits bypass this rule, so an
    // entered 0 is shown.
    numberText = number < 1 ? juce::String() : juce::String (number);
}

//==============================================================================
int LCD_Comp::actionCodeAt (int x, int y, float scale)
{
    // Both comparisons are strict, so the borders belong to the number zone. At scale 1.5 the band
    // is 48 high and the number zone 93 wide: (93, 48) gives numberZone, (94, 48) upperRightZone
    // and (0, 49) lowerZone.
    if ((float) y > topBandHeight * scale)
        return lowerZone;

    return (float) x > numberZoneWidth * scale ? upperRightZone : numberZone;
}

// The owner reads actionCode when the change message arrives. Change messages
// are normally delivered later and coalesce, so a quick click whose mouse-up
// is handled before delivery would overwrite the zone code with 506 and the
// click would be lost; the display therefore delivers each code at once.
void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    if (locked)
    {
        actionCode = lockedClick;
    }
    else
    {
        repaint();
        actionCode = actionCodeAt (e.x, e.y, scale);
    }

    sendSynchronousChangeMessage();
}

// Overwrites the zone code, so an owner that needs it after the click must have copied it in the
// mouse-down callback.
void LCD_Comp::mouseUp (const juce::MouseEvent&)
{
    actionCode = released;
    sendSynchronousChangeMessage();
}

// The picture's place is worked out in the constructor, so a later resize does not centre it
// again.
void LCD_Comp::resized()
{
}

//==============================================================================
juce::String LCD_Comp::categoryName (int categoryNumber)
{
    if (categoryNumber >= 0 && categoryNumber < (int) std::size (categoryNames))
        return categoryNames[categoryNumber];

    return {};
}

juce::String LCD_Comp::subTypeName (int categoryNumber, int subTypeNumber)
{
    // Must come before the table lookup, which would otherwise index outside the four names.
    if (subTypeNumber < 1 || subTypeNumber > 4)
        return {};

    for (auto& row : subTypeNames)
        if (row.category == categoryNumber)
            return row.names[subTypeNumber - 1];

    return {};
}

juce::String LCD_Comp::categoryText (int categoryNumber, int subTypeNumber)
{
    // (2, 3) gives "E. PIANO: Wurly"; (5, 1) has no sub-type row and gives just "STRINGS / PADS".
    const auto sub = subTypeName (categoryNumber, subTypeNumber);
    const auto main = categoryName (categoryNumber);
    return sub.isEmpty() ? main : main + ": " + sub;
}

juce::Rectangle<int> LCD_Comp::categoryTileArea (int categoryNumber, int subTypeNumber)
{
    // The sheet's size is fixed here rather than read from the loaded picture, so a picture of
    // another size needs this changed too. Tiles are twice the picture area in each direction, so
    // scale 2 shows them pixel for pixel.
    static const juce::Rectangle<int> sheet (0, 0, 8906, 1040);
    return CategoryTiles::tileArea (CategoryTiles::lcdColumn (categoryNumber), categoryNumber, subTypeNumber, sheet,
                                    largeTileWidth, largeTileHeight);
}

//==============================================================================
juce::Rectangle<int> LCD_Comp::box (float x, float y, float w, float h) const
{
    return { (int) x, (int) y, (int) w, (int) h };
}

void LCD_Comp::paint (juce::Graphics& g)
{
    switch (lcdType)
    {
        case 0:   paintProgramLcd (g); break;
        case -1:  paintSmallLcd (g); break;
        default:  paintPictureLcd (g); break;
    }
}

void LCD_Comp::drawPicturePart (juce::Graphics& g, juce::Rectangle<int> source)
{
    // With no tile for the category, the program LCD keeps its plain fill.
    if (source.isEmpty() || ! picture.isValid())
        return;

    // Images are drawn with the opacity of the current colour, so a translucent colour set earlier
    // would fade the picture.
    g.setOpacity (1.0f);
    g.drawImage (picture, tileX, tileY, scaled ((float) pictureAreaWidth), scaled ((float) pictureAreaHeight),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void LCD_Comp::paintBand (juce::Graphics& g)
{
    // With tileY 23 and scale 1 the band starts at 23 + 32 - 5 = 50 and ends at 74; the outline
    // reaches one pixel further above and below.
    const int bandY = (int) ((float) tileY + topBandHeight * scale - 5.0f);

    g.setColour (bandColour);
    g.fillRect (tileX, bandY, scaled (212.0f), scaled (24.0f));
    g.setColour (bandOutlineColour);
    g.drawRect (tileX, bandY - 1, scaled (212.0f), scaled (24.0f) + 2, 1);
}

void LCD_Comp::paintNameAndNumber (juce::Graphics& g)
{
    const float s = scale, x = (float) tileX, y = (float) tileY;
    g.setFont (juce::Font (fontName, 17.0f * s, juce::Font::bold));

    g.setColour (nameColour);
    g.drawText (name, box ((x + 50.0f) * s, (y + 32.0f) * s, 200.0f * s, 12.0f * s), juce::Justification::centredLeft, true);

    // The number starts 46 unscaled pixels left of the name, and its box runs on beneath it, so
    // only a number narrower than that stays clear of the name.
    g.setColour (lcdNumberColour);
    g.drawText (shownNumber(), box ((x + 4.0f) * s, (y + 32.0f) * s, 130.0f * s, 12.0f * s), juce::Justification::centredLeft, true);
}

void LCD_Comp::paintProgramLcd (juce::Graphics& g)
{
    const float s = scale, x = (float) tileX, y = (float) tileY;

    g.fillAll (lcdFillColour);
    drawPicturePart (g, categoryTileArea (category, subType));
    paintBand (g);

    g.setColour (categoryTextColour);
    g.setFont (juce::Font ("Arial", 12.0f * s, juce::Font::plain));
    g.drawText (categoryText (category, subType), box ((x + 4.0f) * s, (y + 104.0f) * s, 108.0f * s, 13.0f * s),
                juce::Justification::centredLeft, true);
    // text3 goes in the margin above the picture and text4 below it, right-aligned on the category
    // text's row.
    g.drawText (text3, box ((x + 4.0f) * s, (y - 14.0f) * s, 130.0f * s, 14.0f * s), juce::Justification::centredLeft, true);
    g.drawText (text4, box (x * s, (y + 104.0f) * s, 204.0f * s, 14.0f * s), juce::Justification::centredRight, true);

    paintNameAndNumber (g);
}

// The multi and effect-chain displays show fixed parts of the large sheet.
void LCD_Comp::paintPictureLcd (juce::Graphics& g)
{
    if (lcdType == 1)
    {
        g.fillAll (lcdFillColour);
        drawPicturePart (g, { 212, 208, 212, 104 });
        // Covers the same target area as the part before it, so the order matters: the first shows
        // only where this one is transparent.
        drawPicturePart (g, { 0, 210, 424, 208 });
    }
    else
    {
        // No background fill here: whatever lies behind the component stays visible around the
        // picture.
        drawPicturePart (g, { 0, 104, 212, 104 });
    }

    paintBand (g);
    paintNameAndNumber (g);

    // The effect-chain LCD names the channel and slot it edits in its text column.
    if (lcdType == 2 && text3.isNotEmpty())
    {
        g.setColour (lcdNumberColour);
        g.setFont (juce::Font ("Arial", 11.0f * scale, juce::Font::bold));
        // The width is what remains right of text3X less a margin of 4: 300 - 180 - 4 = 116. Long
        // text is squeezed to 80 percent before it is cut.
        g.drawFittedText (text3, box ((float) text3X * scale, 8.0f * scale, (float) (lcdWidth - text3X - 4) * scale, 14.0f * scale),
                          juce::Justification::centredLeft, 1, 0.8f);
    }
}

void LCD_Comp::paintSmallLcd (juce::Graphics& g)
{
    const float s = scale;

    g.fillAll (juce::Colours::white);
    g.setOpacity (1.0f);
    g.drawImage (picture, 0, 0, scaled ((float) smallWidth), scaled ((float) smallHeight),
                 0, 0, picture.getWidth(), picture.getHeight());

    g.setColour (lcdNumberColour);
    // Bold marks digits still being typed, as opposed to the stored number.
    g.setFont (juce::Font ("Arial", 14.0f * s, insertMode ? juce::Font::bold : juce::Font::plain));
    g.drawText (shownNumber(), box (10.0f * s, 3.0f * s, 130.0f * s, 14.0f * s), juce::Justification::centredLeft, true);

    g.setFont (juce::Font ("Arial", 12.0f * s, juce::Font::plain));
    g.drawText (text2, box (62.0f * s, 3.0f * s, 108.0f * s, 13.0f * s), juce::Justification::centredLeft, true);
    g.drawText (text3, box ((float) text3X * s, 2.0f * s, 130.0f * s, 14.0f * s), juce::Justification::centredLeft, true);
    g.drawText (text4, box (0.0f, 30.0f * s, 200.0f * s, 14.0f * s), juce::Justification::centredRight, true);

    g.setColour (nameColour);
    g.setFont (juce::Font (fontName, 17.0f * s, juce::Font::bold));
    g.drawText (name, box (10.0f * s, 32.0f * s, 200.0f * s, 12.0f * s), juce::Justification::centredLeft, true);

    // along the bottom and right edges of the display
    const float w = (float) lcdWidth * s, h = (float) lcdHeight * s;
    g.setColour (edgeColour);
    g.drawLine (0.0f, h, w, h);
    g.drawLine (w, 0.0f, w, h);
}
