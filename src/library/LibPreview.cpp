/*
 * Draws an arrangement's channel list from values copied beforehand. fillFromPatch looks the
 * programs up in the bank and stores their texts and category bytes, so paint needs neither the
 * patch nor the bank. Filling asks for no repaint itself; a reveal after it does.
 */
#include "LibPreview.h"

#include "device/ObjProgramBankClass.h"
#include "widgets/PictureList.h"
#include "widgets/VuxGrid.h"

namespace
{
    constexpr int programsOffset = 24;      // big-endian 16-bit programs in a patch record
    constexpr int rowPitch = 30, firstRowY = 30;
}

LibPreview::LibPreview()
{
    categorySheet = PictureList::load ("LCD_Cat_sm_lcd_catSm");

    for (int k = 0; k < numChannels; ++k)
    {
        labels.add (juce::String (k + 1) + ".");
        numbers.add ({});
        programNames.add ({});
    }
}

juce::String LibPreview::numberText (int program)
{
    // This pads but does not cut: 7 becomes 0007, 12345 stays whole.
    return juce::String (program).paddedLeft ('0', 4);
}

void LibPreview::fillFromPatch (const juce::String& arrangementName, const juce::uint8* patch,
                                const ObjProgramBankClass& bank)
{
    for (int k = 0; k < numChannels; ++k)
    {
        // High byte first: the second channel reads offsets 26 and 27, and 0x01, 0x2C there give
        // program 300. No length is checked, so a record needs at least 56 bytes.
        const int program = patch != nullptr ? (patch[programsOffset + 2 * k] << 8) | patch[programsOffset + 2 * k + 1] : 0;
        numbers.set (k, numberText (program));
        programNames.set (k, bank.GETNAME (program));
        categories[k][0] = (juce::uint8) bank.store.categoryOf (program);
        categories[k][1] = (juce::uint8) bank.store.subTypeOf (program);
    }

    name = arrangementName;
    hidden = false;
}

void LibPreview::reveal()
{
    hidden = false;

    // setVisible does nothing on a component that is already visible, so new contents need the
    // explicit repaint.
    if (isVisible())
        repaint();
    else
        setVisible (true);
}

void LibPreview::conceal()
{
    hidden = true;
    setVisible (false);
}

void LibPreview::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));

    if (hidden)
        return;

    const int w = getWidth();
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    g.setColour (juce::Colours::white);
    g.drawText (name, 12, 2, w, 30, juce::Justification::centredLeft, false);

    for (int k = 0; k < numChannels; ++k)
    {
        // The last row (k = 15) starts at y 480 and ends at 510.
        const int y = firstRowY + rowPitch * k;
        g.setColour (juce::Colour (0xff7b7f94));
        g.drawRect (0, y + 2, w, 26, 1);

        // The bytes are read back as signed numbers, so a stored 255 arrives as -1.
        const auto tile = VuxGrid::categoryTileArea ((juce::int8) categories[k][0], (juce::int8) categories[k][1]);

        if (! tile.isEmpty())
            g.drawImage (categorySheet, 36, y + 3, 50, 25, tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight());

        g.setColour (juce::Colour (0xffeeeeee));
        g.drawText (labels[k], 6, y, 20, rowPitch, juce::Justification::centredRight, false);
        g.setColour (juce::Colour (0xddeeeeee));
        g.drawText (numbers[k], 96, y, 240, rowPitch, juce::Justification::centredLeft, false);
        g.setColour (juce::Colour (0xffeeeeee));
        g.drawText (programNames[k], 138, y, 300, rowPitch, juce::Justification::centredLeft, false);
    }
}
