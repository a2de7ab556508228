/*
 * Forwards the strip's mouse gestures to its listeners as a code with an offset, and draws the
 * status line. Each mouse callback goes through report(), which fills both fields and calls the
 * listeners before it returns. A listener must read the fields inside its callback, because the
 * next step overwrites them.
 */
#include "AppFoot.h"

#include "widgets/KeyPlayClass.h"

AppFoot::AppFoot (MidiCntrState& state)
    : cntrState (state)
{
    keyPlayer = std::make_unique<KeyPlayClass> (state);
    addAndMakeVisible (*keyPlayer);
    keyPlayer->setWantsKeyboardFocus (true);
    keyPlayer->backgroundColour = 0x000a0a0a;
    keyPlayer->textColour = 0xffffffff;
    keyPlayer->setBounds (400, 0, 200, 20);

    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

AppFoot::~AppFoot() = default;

void AppFoot::report (int code, int offset)
{
    reportCode = code;
    dragOffset = offset;

    // Synchronous: a press and the first drag step may come in one message
    // round, and each code moves the keyboard differently.
    sendSynchronousChangeMessage();
}

void AppFoot::mouseDown (const juce::MouseEvent&)
{
    report (pressCode, 0);
}

void AppFoot::mouseDrag (const juce::MouseEvent& e)
{
    // Measured from the press, not from the previous step; upwards is negative.
    report (dragCode, e.getDistanceFromDragStartY());
}

void AppFoot::mouseUp (const juce::MouseEvent& e)
{
    report (releaseCode, e.getDistanceFromDragStartY());
}

void AppFoot::setStatusText (const juce::String& text)
{
    if (text == statusText)
        return;

    statusText = text;
    // A width of 1024 gives 810 - 10 = 800 pixels, 600 gives 590, and a strip narrower than textX
    // gives 0 instead of a negative width.
    repaint (textX, 0, juce::jmax (0, juce::jmin (getWidth(), 810) - textX), getHeight());
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ("Arial", (float) fontHeight + 1.0f, juce::Font::plain));
    g.drawText (statusText, textX, textY - 2, 500, fontHeight + 4, juce::Justification::centredLeft, false);
}
