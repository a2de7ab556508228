#pragma once

// A mixer panel over a processor, and the gestures a user makes on it.

#include <gtest/gtest.h>

#include "mainwindow/ChMixerComp.h"
#include "plugin/PluginProcessor.h"
#include "widgets/WidgetTestHelpers.h"

namespace mixertest
{
    constexpr juce::uint64 word (int kind, int extra, int type, int channel, int value)
    {
        return SelectionMessage::build (kind, extra, type, channel, value);
    }

    inline VuxCont& control (ChMixerComp& mixer, int channel, int slot)
    {
        return *mixer.strips[channel]->controls[slot];
    }

    inline void wheel (VuxCont& c, float deltaY)
    {
        c.mouseWheelMove (WidgetTest::mouseAt (c, { 5.0f, 5.0f }), { 0.0f, deltaY, false, false, false });
    }

    inline void click (juce::Component& c, juce::Point<float> at = { 5.0f, 5.0f })
    {
        c.mouseDown (WidgetTest::mouseAt (c, at));
        c.mouseUp (WidgetTest::mouseAt (c, at));
    }

    /** A click that travels the way a real one does, from the window's peer
        through the mouse listeners of every component on the way. */
    inline void clickThroughPeer (juce::Component& window, juce::Component& target, juce::Point<int> at = { 5, 5 })
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        const auto position = window.getLocalPoint (&target, at).toFloat();
        const auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, 0.0f, time + 50);
    }

    /** Shows every channel's program and values, as the main window does when it shows the mixer. */
    inline void showAll (ChMixerComp& mixer, VareskAudioProcessor& processor)
    {
        for (int ch = 0; ch < 16; ++ch)
            mixer.showParameter (DATA_OPER::channelRow (ch, DATA_OPER::programSlot), processor.cntrState.dataOper.values[DATA_OPER::channelRow (ch, DATA_OPER::programSlot)]);
    }

    /** Everything the panel shows, to compare before and after a word that must change nothing. */
    inline std::vector<juce::String> shownState (ChMixerComp& mixer)
    {
        std::vector<juce::String> shown;

        for (auto* strip : mixer.strips)
        {
            for (auto* c : strip->controls)
                shown.push_back (juce::String (c->value) + "|" + c->valueText);

            shown.push_back (strip->categoryLabel->categoryText);
        }

        for (auto* slot : mixer.header->slots)
            shown.push_back (slot->numberText + "|" + slot->nameLine1 + "|" + slot->nameLine2);

        return shown;
    }

    /** Records the areas a component asks to have painted again while it is
        watched: a component on no desktop paints nothing by itself, so this
        stands in for the screen. The component paints nothing while watched;
        stop() (or the end of the watch) gives it back its own painting. */
    class RepaintAreas
    {
    public:
        explicit RepaintAreas (juce::Component& c)  : component (&c)
        {
            // Installing it asks for a repaint of its own.
            c.setCachedComponentImage (new Recorder (c, areas));
            areas->clear();
        }

        ~RepaintAreas()   { stop(); }

        void stop()
        {
            if (component != nullptr)
                component->setCachedComponentImage (nullptr);

            component = nullptr;
        }

        /** Whether the whole of an area (in the component's coordinates) was asked for. */
        bool repainted (juce::Rectangle<int> area) const     { return areas->containsRectangle (area); }

    private:
        struct Recorder  : public juce::CachedComponentImage
        {
            Recorder (juce::Component& c, std::shared_ptr<juce::RectangleList<int>> a) : owner (c), asked (std::move (a)) {}
            void paint (juce::Graphics&) override {}
            bool invalidateAll() override                              { asked->add (owner.getLocalBounds()); return false; }
            bool invalidate (const juce::Rectangle<int>& area) override { asked->add (area); return false; }
            void releaseResources() override {}
            juce::Component& owner;
            std::shared_ptr<juce::RectangleList<int>> asked;
        };

        juce::Component::SafePointer<juce::Component> component;
        std::shared_ptr<juce::RectangleList<int>> areas = std::make_shared<juce::RectangleList<int>>();
    };
}
