/*
 * Draws a level as the bright lower part of a picture strip whose upper part is dimmed, and lets
 * it decay on a timer. The timer stops itself near zero, so raising the level again also needs a
 * new timer start.
 */
#include "Vu_Meter.h"

#include "widgets/PictureList.h"

Vu_Meter::Vu_Meter()
{
    stripImage = PictureList::load ("Vu_Meter_vuind");
    setOpaque (true);
}

Vu_Meter::~Vu_Meter()
{
    stopTimer();
}

void Vu_Meter::timerCallback()
{
    // Levels below 13 drop straight to 0, which keeps the subtraction from going negative: 20
    // falls to 12, then to 0.
    level = level < 13 ? 0 : level - 8;
    repaint();

    if (level <= 4)
        stopTimer();
}

void Vu_Meter::paint (juce::Graphics& g)
{
    const float sc = meterScale;

    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xff5a5058));
    g.drawRoundedRectangle (0.0f, 0.0f, 5.0f * sc, 109.0f * sc, 2.0f * sc, sc);

    // a level outside 0-127 would reach past the strip
    const int shown = juce::jlimit (0, 127, level);
    const int lit = (int) (107.0f * sc);
    // The factor is 107/128, so the 128 levels spread over 107 rows: at scale 1, level 64 leaves
    // 53 rows dark and 54 lit.
    const int dark = juce::jlimit (0, lit, (int) (sc * (107.0f - 0.8359375f * (float) shown)));
    const int left = (int) sc;

    g.setColour (juce::Colours::black);
    g.setOpacity ((float) 0x24 / 255.0f);
    g.drawImage (stripImage, left, left, 3, dark, 0, 0, 3, dark);
    g.setOpacity (1.0f);
    g.drawImage (stripImage, left, left + dark, 3, lit - dark, 0, dark, 3, lit - dark);
}
