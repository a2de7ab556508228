/*
 * Draws the latency controls and turns label clicks and slider moves into edits of one delay list
 * and one mode. takeFrom has to run first: it fills the list and sets rateIndex, the slot that the
 * slider shows and that edits write to. From then on both user actions arrive through
 * changeListenerCallback, change the local copy and send a change message. Nothing reaches the
 * controller state until storeInto is called.
 */
#include "MIDI_Sync.h"

#include "controller/MidiCntrState.h"
#include "widgets/PictureList.h"

namespace
{
    // These serve both as menu item ids and as the stored mode values. They pair with modeNames by
    // position, so both arrays must keep the same length and order.
    constexpr int modeIds[] = { 400, 401, 402, 403 };
    const char* const modeNames[] = { "USER", "SMALL", "MEDIUM", "LARGE" };
    const char* const rateNames[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };

    std::unique_ptr<VuxLabel> makeLabel (juce::Rectangle<int> bounds)
    {
        auto label = std::make_unique<VuxLabel>();
        label->fontName = "Arial";
        label->fontHeight = 12.0f;
        label->textColour = 0xffffffff;
        label->justification = juce::Justification::centred;
        label->setBounds (bounds);
        return label;
    }
}

MIDI_Sync::MIDI_Sync()
{
    setSize (panelWidth, panelHeight);

    // Added hidden, because only takeFrom knows whether the host flag calls for the mode choice.
    modeLabel = makeLabel ({ 216, 30, 60, 14 });
    addChildComponent (*modeLabel);
    modeLabel->addChangeListener (this);

    rateLabel = makeLabel ({ 76, 30, 60, 14 });
    addAndMakeVisible (*rateLabel);
    rateLabel->addChangeListener (this);

    delayCaption = std::make_unique<juce::Label> (juce::String(), "Delay:");
    delayCaption->setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    delayCaption->setJustificationType (juce::Justification::centredLeft);
    delayCaption->setEditable (false, false, false);
    delayCaption->setColour (juce::Label::textColourId, juce::Colour (textColour));
    delayCaption->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    delayCaption->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    delayCaption->setBounds (26, 48, 150, 24);
    addAndMakeVisible (*delayCaption);

    delaySlider = std::make_unique<RateSlider>();
    delaySlider->minValue = 0.0f;
    delaySlider->maxValue = (float) UserDelayList::maxDelayMs;
    delaySlider->value = 0.0f;
    // 0.164 pixels for each unit of delay, so 500 units span 82 pixels.
    delaySlider->pixelsPerUnit = 164.0f / 1000.0f;
    delaySlider->imageUp = PictureList::load ("RateSlider_rateSlider_up");
    delaySlider->imageDown = PictureList::load ("RateSlider_rateSlider_dn");
    delaySlider->setBounds (76, 50, 200, 18);
    addAndMakeVisible (*delaySlider);
    delaySlider->addChangeListener (this);
}

MIDI_Sync::~MIDI_Sync()
{
    // Detaches the children without deleting them; the unique_ptr members do that once this body
    // has run.
    removeAllChildren();
}

juce::String MIDI_Sync::modeName (int m)
{
    for (int i = 0; i < (int) std::size (modeIds); ++i)
        if (modeIds[i] == m)
            return modeNames[i];

    // The empty string also tells chooseMode that an id is no mode, as with 0 from a dismissed
    // menu.
    return {};
}

juce::String MIDI_Sync::rateName (int index)
{
    return juce::isPositiveAndBelow (index, (int) std::size (rateNames)) ? juce::String (rateNames[index]) : juce::String();
}

juce::PopupMenu MIDI_Sync::makeModeMenu()
{
    juce::PopupMenu menu;

    for (int i = 0; i < (int) std::size (modeIds); ++i)
        menu.addItem (modeIds[i], modeNames[i]);

    return menu;
}

//==============================================================================
void MIDI_Sync::takeFrom (const MidiCntrState& state)
{
    hostFlag = state.hostFlag;
    mode = state.latencyMode;
    rateIndex = state.rateCode;
    userDelays = state.userLatency.toArray();

    rateLabel->text = rateName (rateIndex);
    rateLabel->repaint();

    if (hostFlag == 1)
    {
        // With host flag 1 a single slot, 6, holds the user delay at every sample rate. The rate
        // label has to be filled before this, since rateName (6) is empty.
        rateIndex = userDelayIndex;
        modeLabel->setVisible (true);
        modeLabel->text = modeName (mode);
        modeLabel->repaint();
        showSlider (mode == userMode);
    }
    else
    {
        showSlider (true);
        modeLabel->setVisible (false);
    }

    // A missing slot or a negative delay shows as 0, and one above the slider's maximum shows as
    // that maximum. Only the slider is limited here; the list keeps its value.
    const auto delay = juce::isPositiveAndBelow (rateIndex, userDelays.size()) ? juce::jmax (0, userDelays[rateIndex]) : 0;
    delaySlider->value = (float) juce::jmin (delay, (int) delaySlider->maxValue);
    delaySlider->repaint();
    repaint();
}

void MIDI_Sync::storeInto (MidiCntrState& state) const
{
    // The controller state takes the mode only from the host that chooses it.
    state.keepLatencyChoice (mode, userDelays);
}

void MIDI_Sync::showSlider (bool shouldShow)
{
    delaySlider->setVisible (shouldShow);
    delayCaption->setVisible (shouldShow);
}

void MIDI_Sync::setUserDelay (int value)
{
    // A negative rate index has no slot, so the edit is dropped.
    if (rateIndex < 0)
        return;

    if (rateIndex < userDelays.size())
        userDelays.set (rateIndex, value);
    else
        userDelays.add (value);
}

//==============================================================================
void MIDI_Sync::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawSingleLineText ("Latency settings:", 20, 14);
    g.drawSingleLineText ("S.Rate: ", 30, 41);

    if (hostFlag == 1)
        g.drawSingleLineText ("Buffer Range: ", 145, 41);
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == modeLabel.get() && modeLabel->isVisible())
        chooseMode();
    else if (source == delaySlider.get())
        sliderMoved();
}

void MIDI_Sync::chooseMode()
{
    juce::Component::SafePointer<MIDI_Sync> self (this);
    auto menu = makeModeMenu();
    const int chosen = chooseFromMenu (menu, nullptr);

    // The window may have closed while the menu was open.
    if (self == nullptr || modeName (chosen).isEmpty())
        return;

    if (chosen == userMode)
    {
        // USER starts from no delay, and the slider shows the delay the sends use.
        setUserDelay (0);
        delaySlider->value = 0.0f;
        delaySlider->repaint();
        showSlider (true);
    }
    else
    {
        // The fixed modes only hide the slider; the stored user delay stays as it was.
        showSlider (false);
    }

    modeLabel->text = modeName (chosen);
    modeLabel->repaint();
    mode = chosen;
    // JUCE delivers this message later from the message loop and may merge several into one, so
    // listeners should read the panel's current state, not count messages.
    sendChangeMessage();
}

void MIDI_Sync::sliderMoved()
{
    // The cast drops the fraction: 12.9 is stored as 12.
    setUserDelay ((int) delaySlider->value);

    if (hostFlag == 1)
        mode = userMode;

    sendChangeMessage();
}
