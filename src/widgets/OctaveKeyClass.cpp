/*
 * Turns a horizontal position on the miniature into a base note that is a multiple of 12, and
 * paints the range outside the chosen octaves dimmed. Presses and drags share one routine that
 * stores the note and octave before it notifies.
 */
#include "OctaveKeyClass.h"

#include "VareskResources.h"
#include "widgets/PictureList.h"

namespace
{
    // semitones to add to a white-key position k (0-6) within the octave
    constexpr int whiteToNote[7] = { 0, 1, 2, 2, 3, 4, 5 };

    constexpr int highestBaseNote = 72;     // the highest C the strip offers
    constexpr float whiteKeyPitch = 3.573f; // pixels per white key in the miniature
}

OctaveKeyClass::OctaveKeyClass (float stripScale)
    : scale (stripScale)
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    picture = PictureList::load (resource_OctaveKeyClass_uOct127_pix, resource_OctaveKeyClass_uOct127_pix_size);
}

OctaveKeyClass::~OctaveKeyClass() = default;

// p counts white keys from note 0; adding the black keys below it gives the note, then cut down to
// its C. At scale 1, x 100 gives p 20.99, o 2, k 6, add 5 and note 35, so 24; x 101 gives note 36.
int OctaveKeyClass::baseNoteAt (int x, float stripScale)
{
    const float p = ((float) x / stripScale - 25.0f * stripScale) / whiteKeyPitch;
    const int o = (int) (p / 7.0f);
    const int k = (int) (p - 7.0f * (float) o);
    const int add = juce::isPositiveAndBelow (k, 7) ? whiteToNote[k] : 0;
    const int note = (int) (p + (float) add) + 5 * o;

    if (note < 12)
        return 0;

    return note < 84 ? 12 * (note / 12) : highestBaseNote;
}

void OctaveKeyClass::chooseAt (int x)
{
    if (x < 0 || x > getWidth())
        return;

    baseNote = baseNoteAt (x, scale);
    octave = baseNote / 12;
    repaint();
    sendChangeMessage();
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)   { chooseAt (e.x); }
void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)   { chooseAt (e.x); }

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const int h = (int) (18.0f * scale);

    g.setColour (juce::Colours::black);
    g.drawImage (picture, 0, 0, (int) (269.0f * scale), h, 0, 0, 269, 18);

    // At scale 1, octave 3 leaves pixels 75 to 203 light; at octave 6 right is 279, past the
    // picture, so nothing is dimmed there.
    const int left = (int) (scale * 25.0f * (float) octave);
    const int right = juce::jmax (0, (int) (scale * (float) (25 * (octave + 5) + 4)));

    g.setColour (juce::Colour (0x66000000));
    g.fillRect (0, 0, left, h);
    g.fillRect (right, 0, juce::roundToInt (270.0f * scale), h);
}
