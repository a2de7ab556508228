/*
 * Assembles a channel strip from a fixed table: the constructor adds the meter, one hidden control
 * per table row and the category label, each at a set place over the backdrop picture. A control's
 * index in the table is its slot number, which picks its parameter row and so its range. Painting
 * covers only the backdrop and one caption, while showNote drives the meter and its timer.
 */
#include "Mixer_Channel_FRT.h"

#include "plugin/PluginProcessor.h"

namespace
{
    // The strip's controls by slot; the ranges are the parameters' own.
    struct StripControl
    {
        const char* caption;
        int x, y, w, h;
        int style;
        bool outputLabels;
    };

    // The order is the slot numbering: a row's index goes to channelRow and into controls, so
    // inserting or moving a row would tie controls to other parameters and shift levelSlot.
    const StripControl stripControls[] =
    {
        { "Insert", 2,   2, 54,  26, 202, false },   // 0 insert chain
        { "",      12,  40, 34,  14, 203, true  },   // 1 Insert Out
        { "",      36,  64, 14,  12, 101, false },   // 2 FX Alloc
        { "Aux 1",  2,  82, 54,  26, 202, false },   // 3 aux 1 chain
        { "",       2, 110, 54,  60,   3, false },   // 4 Aux 1 Level
        { "",      12, 170, 34,  11, 203, true  },   // 5 AUX 1 Out
        { "Aux 2",  2, 190, 54,  26, 202, false },   // 6 aux 2 chain
        { "",       2, 218, 54,  60,   3, false },   // 7 Aux 2 Level
        { "",      12, 278, 34,  14, 203, true  },   // 8 AUX 2 Out
        { "Pan",    2, 294, 54,  76,   3, false },   // 9 Pan
        { "",      14, 388, 42, 164,   4, false },   // 10 Level
    };

    const juce::StringArray outputLabels { "PRG", "PRE", "POST" };

    constexpr int levelSlot = 10;
    constexpr juce::uint32 controlTextColour = 0xffdddddd;
}

Mixer_Channel::Mixer_Channel (VareskAudioProcessor* p, int channel, const juce::Image& backdropRegion)
    : processor (p),
      channelIndex (channel),
      background (backdropRegion)
{
    setOpaque (true);
    setSize (stripWidth, stripHeight);

    meter = std::make_unique<Vu_Meter>();
    meter->setBounds (8, 406, 5, 109);
    addAndMakeVisible (*meter);

    addControls();

    categoryLabel = std::make_unique<NameSlot> (NameSlot::categoryLabel, 0);
    categoryLabel->setBounds (0, 565, 58, 18);
    addAndMakeVisible (*categoryLabel);
}

Mixer_Channel::~Mixer_Channel()
{
    // The meter's timer is stopped before any member is torn down.
    meter->stopTimer();
}

void Mixer_Channel::addControls()
{
    const auto& map = processor->cntrState.dataOper;
    auto& look = processor->cntrState.editorLook();

    for (int slot = 0; slot < (int) std::size (stripControls); ++slot)
    {
        const auto& c = stripControls[slot];
        const int row = DATA_OPER::channelRow (channelIndex, slot);

        auto* control = controls.add (new VuxCont (processor));
        control->InitializeMe (slot, c.caption, c.x, c.y, c.w, c.h, map.minimum[row], map.maximum[row], c.style);

        if (c.outputLabels)
            control->valueNames = outputLabels;

        control->captionColour = controlTextColour;
        // The cut needs the control's bounds, so it comes after InitializeMe has been given the
        // rectangle.
        control->useBackground (look.cutOnce (background, control->getBounds()));
        addChildComponent (control);
    }
}

void Mixer_Channel::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);

    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Level", 0, controls[levelSlot]->getY() - 14, getWidth(), 14, juce::Justification::centred, true);
}

void Mixer_Channel::Value_SC_Changed (VuxCont*, juce::uint64 eventWord)
{
    WidgetEvents::post (widgetEvents, *this, eventWord);
}

void Mixer_Channel::showNote (int velocity)
{
    // A meter at 90 ignores a note of 60, while another 90 passes and restarts the timer, so a
    // softer note does not disturb a louder one's decay.
    if (velocity < meter->level)
        return;

    meter->level = velocity;
    meter->repaint();
    meter->startTimer (meterDecayMs);
}
