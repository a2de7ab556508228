/*
 * Shows a picture, the version and the credit lines on a dark translucent fill, and tells its
 * change listeners when it is finished with. A mouse press or the end of an optional lifetime
 * sends that message; nothing here hides or deletes the panel, which is left to whoever listens.
 */
#include "AboutPanel.h"

#include "VareskResources.h"
#include "widgets/PictureList.h"

const char* const AboutPanel::versionText = "1.0.0 - 0 0 0";

const char* const AboutPanel::creditLines[3] =
{
    "Editor, librarian and remote control for the QV6 stage piano.",
    "Designed and written by the Tormanix team.",
    "Every picture in this plug-in is drawn by our own artwork tool.",
};

AboutPanel::AboutPanel (MidiCntrState& state, int lifetimeMs)
    : cntrState (state)
{
    picture = PictureList::load (resource_AboutPanel_m77_1024x768_pix, resource_AboutPanel_m77_1024x768_pix_size);
    // Not opaque: the fill is translucent and the window must show through
    // it (an opaque component would darken its own last frame on every repaint).
    setOpaque (false);

    versionLabel = std::make_unique<juce::Label> (juce::String(), juce::String ("Version: ") + versionText);
    versionLabel->setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    versionLabel->setJustificationType (juce::Justification::centredLeft);
    versionLabel->setEditable (false, false, false);
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffffbfb));
    versionLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    versionLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    versionLabel->setBounds (50, 32, 150, 24);
    addAndMakeVisible (*versionLabel);

    // A lifetime of zero or less starts no timer, so only a click sends the message.
    if (lifetimeMs > 0)
    {
        timerRunning = true;
        startOneShot (lifetimeMs);
    }
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

// Ends the countdown without a message; does nothing when no countdown is running.
void AboutPanel::stopLifetime()
{
    if (timerRunning)
    {
        timerRunning = false;
        stopTimer();
    }
}

void AboutPanel::whenDue()
{
    // The flag is cleared before the message is sent, so listeners find the countdown already
    // over.
    stopLifetime();
    sendChangeMessage();
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xdd000000));

    // Centres the picture across the panel; in a narrower panel this is negative and both sides
    // are cut off.
    const int left = (getWidth() - pictureWidth) / 2;
    g.drawImage (picture, left, pictureTop, pictureWidth, pictureHeight,
                 0, 0, picture.getWidth(), picture.getHeight());

    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));

    // Counted from the panel's top, not from pictureTop: the three lines sit at 596, 612 and 628
    // and do not follow the picture if it is moved down.
    int baseline = 596;

    for (auto* line : creditLines)
    {
        g.drawSingleLineText (line, left + 10, baseline);
        baseline += 16;
    }
}
