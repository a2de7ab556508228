/*
 * Draws a vertical velocity bar and lets a drag on it set the keyboard velocity held in the
 * controller state. The constructor takes its first value from the state; after that mouseDrag
 * writes each new value to both shownVelocity and the state, so the two stay equal through a
 * gesture. mouseDown decides whether a gesture counts, and paint draws from shownVelocity alone.
 */
#include "VelIndClass.h"

#include "VareskResources.h"
#include "controller/MidiCntrState.h"
#include "widgets/PictureList.h"

VelIndClass::VelIndClass (MidiCntrState* s)
    : state (s)
{
    shownVelocity = juce::jlimit (0, 127, state->keyboardVelocity);
    label = PictureList::load (resource_VelIndClass_lab_pix, resource_VelIndClass_lab_pix_size);
}

VelIndClass::~VelIndClass() = default;

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    // The catch area is wider than the 15-pixel bar, so a press slightly beside it still starts a
    // drag. The press itself changes no value.
    dragging = (float) e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // One pixel is one unit, counted from the component's top edge: y 27 gives 100. A pointer
    // dragged above the component gives 127, one at y 127 or lower gives 0.
    const int v = juce::jlimit (0, 127, 127 - e.y);
    if (v == shownVelocity)
        return;

    shownVelocity = v;
    state->keyboardVelocity = v;

    // The caption row above stays untouched; 60 layout pixels take in both the bar and the value
    // plate.
    const int top = (int) (16.0f * scale);
    repaint (juce::Rectangle<int>::leftTopRightBottom (0, top,
                                                       juce::jmin (getWidth(), (int) (60.0f * scale)),
                                                       juce::jmin (getHeight(), (int) (102.0f * scale) + top)));
}

juce::String VelIndClass::valueText() const
{
    return shownVelocity <= 4 ? juce::String ("KBD") : juce::String (shownVelocity);
}

void VelIndClass::paint (juce::Graphics& g)
{
    const float s = scale;
    auto trunc = [s] (float v) { return (int) (v * s); };

    g.setColour (juce::Colours::black);
    g.drawImage (label, trunc (26), trunc (16), trunc (27), trunc (13), 0, 0, label.getWidth(), label.getHeight());

    const float barHeight = 103.0f * s;
    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (0.0f, 16.0f * s, 15.0f * s, barHeight, 3.0f * s);

    g.setColour (juce::Colour (0xff101010));
    // The dark cover grows down from the top: at velocity 100 it hides 27/127 of the bar, about 22
    // of 103 pixels.
    g.fillRoundedRectangle (0.0f, 16.0f * s, 15.0f * s, (barHeight / 127.0f) * (float) (127 - shownVelocity), 3.0f * s);

    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (0.0f, 16.0f * s, 15.0f * s, barHeight, 3.0f * s, 1.6f * s);

    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (juce::Font ("Arial", 11.0f * s, juce::Font::plain));
    g.drawText (valueText(), trunc (26), trunc (16), trunc (25), trunc (13), juce::Justification::centred, false);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 10.0f * s, juce::Font::plain));
    g.drawText ("Note Velocity", juce::Rectangle<float> (0.0f, 0.0f, 80.0f * s, 13.0f * s),
                juce::Justification::centredLeft, false);
}
