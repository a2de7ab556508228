/*
 * Turns a drag or a wheel step into a dial position: both end in moveTo, which ignores an
 * unchanged position and otherwise settles the direction before it queues the change message and
 * repaints.
 */
#include "BigKnob.h"

#include "widgets/PictureList.h"

BigKnob::BigKnob()
{
    knobImage = PictureList::load ("BigKnob_knob_large_graphicsWhite");
    setSize (120, 120);
}

BigKnob::~BigKnob() = default;

float BigKnob::angleAt (int x, int y)
{
    const int dx = x - 50, dy = y - 50;

    if (dy == 0)
        return dx > 0 ? 270.0f : (dx < 0 ? 90.0f : 0.0f);

    if (dx == 0)
        return dy < 0 ? 180.0f : 0.0f;

    // Screen y grows downwards: up and left, dx = dy = -10, gives t = 45 and the result 135,
    // between left (90) and top (180).
    const float t = std::atan ((float) dx / (float) dy) * 57.295828f;

    if (dy < 0)
        return 180.0f - t;

    return dx > 0 ? 360.0f - t : -t;
}

void BigKnob::mouseDrag (const juce::MouseEvent& e)
{
    angle = (int) juce::jlimit (0.0f, 360.0f, angleAt (e.x, e.y));
    // Truncates: 90 degrees gives 8.75, so position 8.
    moveTo (juce::jlimit (0, maxPosition, (int) (positionsPerTurn / 360.0f * (float) angle)));
}

void BigKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;

    int p = position + (wheel.deltaY > 0 ? 1 : -1);

    if (p > maxPosition) p = 0;
    if (p < 0)           p = maxPosition;

    moveTo (p);
}

void BigKnob::moveTo (int p)
{
    if (p == position)
        return;

    // The dial is endless: a step across the seam between the last position
    // and 0 continues the turn, so the way round is the shorter one.
    const int delta = p - lastPosition, halfTurn = (maxPosition + 1) / 2;
    // With 36 positions halfTurn is 18: from 35 to 0 delta is -35, beyond half a turn, so
    // direction is 1.
    direction = (delta > 0) == (std::abs (delta) <= halfTurn) ? 1 : -1;

    position = p;
    lastPosition = p;
    sendChangeMessage();
    repaint();
}

void BigKnob::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (knobImage, 4, 4, 120, 120, 20, 20, 260, 260);
}
