#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

//==============================================================================
/** Stands in for the VST3 wrapper: it listens to the processor through the
    same interface the wrapper's edit controller uses and records, in order,
    every gesture begin, value and gesture end the processor reports.
*/
struct FakeHost  : public juce::AudioProcessorListener
{
    struct Event
    {
        bool gestureBegin;
        int index;
        float value;
        bool onMessageThread;
        bool gestureEnd = false;

        bool isValue() const noexcept      { return ! gestureBegin && ! gestureEnd; }
    };

    std::vector<Event> events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ false, index, value, isMessageThread() });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ true, index, 0.0f, isMessageThread() });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ false, index, 0.0f, isMessageThread(), true });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    /** The values reported for one parameter, in order. */
    std::vector<float> valuesOf (int index) const
    {
        std::vector<float> values;

        for (auto& e : events)
            if (e.index == index && e.isValue())
                values.push_back (e.value);

        return values;
    }

    /** How many gestures were begun on a parameter. */
    int gestureBeginsOf (int index) const
    {
        int count = 0;

        for (auto& e : events)
            count += (e.index == index && e.gestureBegin) ? 1 : 0;

        return count;
    }

    static bool isMessageThread()
    {
        return juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
};
