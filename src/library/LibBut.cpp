/*
 * Draws a text button from two scaled pictures and passes each mouse press to its registered
 * listeners, together with the button and its id.
 */
#include "LibBut.h"

#include "widgets/PictureList.h"

LibBut::LibBut (juce::String buttonText, int buttonId, float size)
    : text (std::move (buttonText)), id (buttonId), textSize (size)
{
    body = PictureList::load ("LibBut_delmo_button_up_l_noShadow_i");
    cap = PictureList::load ("LibBut_delmo_button_up_r_noShadow_i");
    setSize (60, 40);
}

void LibBut::mouseDown (const juce::MouseEvent&)
{
    reportPress();
}

void LibBut::reportPress()
{
    // A listener may delete this button during the call, so nothing here may touch a member
    // afterwards.
    callLastFirst (*this, listeners, [this] (LibButListener& l) { l.LibBut_Clicked (this, id); });
}

// The pictures are drawn 24 pixels high, centred, whatever the button's
// height: the window's 34-pixel buttons keep a margin to click in.
void LibBut::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int top = (h - 24) / 2;

    // The body is drawn 100 pixels wide whatever the button's width; on a narrower button the
    // component's bounds cut it off and the cap covers the new edge.
    g.drawImage (body, 0, top, 100, 24, 0, 0, body.getWidth(), body.getHeight());
    g.drawImage (cap, w - 5, top, 5, 24, 0, 0, cap.getWidth(), cap.getHeight());

    if (text.isEmpty())
        return;

    g.setColour (juce::Colour (0xfff7f7f7));
    g.setFont (juce::Font ("Arial", textSize, juce::Font::plain));
    g.drawText (text, 0, 0, w, h, juce::Justification::centred, true);
}
