/*
 * Builds one program slot per channel and draws the captions above them. The slots are child
 * components that paint themselves, so paint covers only the top line, the captions and the
 * separators, and it reads the current channel afresh on each call.
 */
#include "MixButt.h"

#include "plugin/PluginProcessor.h"

MixButt::MixButt (VareskAudioProcessor* p)
    : processor (p)
{
    for (int channel = 0; channel < 16; ++channel)
    {
        auto* slot = slots.add (new NameSlot (NameSlot::programSlot, channel));
        slot->setBounds (slotBounds (channel));
        addAndMakeVisible (slot);
    }
}

MixButt::~MixButt() = default;

void MixButt::paint (juce::Graphics& g)
{
    // Channels count from 1 here, to match the loop below; without a processor the 0 equals none
    // of them, so no caption is highlighted.
    const int currentChannel = processor != nullptr ? processor->cntrState.globalMidiChannel : 0;

    g.setColour (juce::Colour (0xff5b5b5b));
    g.drawLine (0.0f, 0.0f, (float) getWidth(), 0.0f, 1.0f);

    for (int i = 1; i <= 16; ++i)
    {
        // Channel 3 gets x = 121, one pixel left of its slot at 122.
        const int x = 61 * (i - 1) - 1;
        const auto caption = "Chn. " + juce::String (i);

        if (i == currentChannel)
        {
            g.setColour (juce::Colour (0xff50575f));
            g.fillRect (x + 1, 0, 59, 18);
            g.setColour (juce::Colour (0xff80abc0));
            g.drawRect (x + 1, 0, 59, 18, 1);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
        }
        else
        {
            g.setColour (juce::Colour (0xff5b5b5b));
            g.drawLine ((float) x, 0.0f, (float) x, (float) rowHeight, 1.0f);
            g.setColour (juce::Colour (0xffdddddd));
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        }

        g.drawText (caption, x, 2, 58, 14, juce::Justification::centred, true);
    }
}
