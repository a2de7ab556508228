/*
 * Draws the multi rows by adding a picture and a third line to the base class's LCD strip, reading
 * names from the multi bank and third lines from the separate multi-info store under the same id.
 */
#include "VuxGrid_Mlt.h"

#include "controller/MidiCntrState.h"
#include "widgets/PictureList.h"

VuxGrid_Mlt::VuxGrid_Mlt (MidiCntrState& controllerState)
    : VuxGrid (controllerState.zt3.multiBank->store, true),
      state (controllerState)
{
    multiPicture = PictureList::load ("VuxResor_lcd_delmo_stp_49x24");
}

VuxGrid_Mlt::~VuxGrid_Mlt() = default;

void VuxGrid_Mlt::SelectItem (int id, bool)
{
    VuxGrid::SelectItem (id, true);
}

juce::String VuxGrid_Mlt::multiInfoLine (const DataMBHolderClass& infoStore, int id)
{
    const auto length = infoStore.storedLength (id);

    // An empty slot ends here, so GetChunk is asked only for a length of at least 1.
    if (length < 1)
        return {};

    const auto bytes = infoStore.GetChunk (id, 0, (int) length);
    juce::String text;

    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        const auto c = (juce::uint8) bytes[i];

        if (c >= 1 && c <= 0x7f)
            text << (c == '@' ? ' ' : (char) c);
    }

    return text;
}

void VuxGrid_Mlt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    forEachShownRow ([&] (const ShownRow& shown)
    {
        paintLcdRowBase (g, shown);
        paintRowLine (g, shown);

        // Images are drawn with the context's current opacity, so it is set to full after the row
        // line's own drawing.
        g.setOpacity (1.0f);
        g.drawImageAt (multiPicture, columnWidths[0] + 10, shown.baseLine - 9);

        paintThirdLine (g, shown.baseLine, multiInfoLine (state.zt3.multiInfo.store, shown.id));
    });

    Wix_Repaint (g);
}
