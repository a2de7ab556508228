#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    Counts the repaints a shown component asks for while it is watched.

    A repaint of a visible component reaches its cached image before anything
    else; the watch stands in for that image and counts. Painted while watched,
    the component paints itself but not its children, so a test watches around
    the action and reads the count, and paints after the watch has ended.
*/
class RepaintWatch
{
public:
    explicit RepaintWatch (juce::Component& c)
        : component (&c)
    {
        c.setCachedComponentImage (new Counter (count, c));
        count = 0;                  // installing the watch asks for a repaint itself
    }

    ~RepaintWatch()
    {
        if (component != nullptr)
            component->setCachedComponentImage (nullptr);
    }

    /** The repaints asked for since the watch began (or since reset). */
    int repaints() const        { return count; }
    void reset()                { count = 0; }

private:
    struct Counter  : public juce::CachedComponentImage
    {
        Counter (int& n, juce::Component& c) : repaints (n), owner (c) {}

        void paint (juce::Graphics& g) override        { owner.paint (g); }
        bool invalidateAll() override                   { ++repaints; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return true; }
        void releaseResources() override                {}

        int& repaints;
        juce::Component& owner;
    };

    juce::Component::SafePointer<juce::Component> component;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (RepaintWatch)
};
