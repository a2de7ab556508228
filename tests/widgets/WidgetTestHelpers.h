#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryCheck.h"

// Small helpers shared by the widget tests: synthetic mouse events and
// rendering a component into an image.
namespace WidgetTest
{
    inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p,
                                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, p, now, 1, false);
    }

    /** Paints the component (and its children) into a fresh ARGB image. */
    inline juce::Image render (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    /** Pixels in the image that are not (almost) transparent and differ from the background. */
    inline int countInk (const juce::Image& img, juce::Colour background)
    {
        int count = 0;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
            {
                auto p = img.getPixelAt (x, y);
                if (p.getAlpha() > 40 && std::abs (p.getBrightness() - background.getBrightness()) > 0.15f)
                    ++count;
            }
        return count;
    }

    /** Writes an image as PNG into the build tree's gallery folder and
        compares it with the suite's reference picture (see GalleryCheck).
    */
    inline juce::File saveToGallery (const juce::Image& img, const juce::String& fileName)
    {
        return GalleryCheck::check (img, fileName);
    }

    /** Counts the change messages a broadcaster delivers. Call flush() after
        each gesture: broadcasts coalesce, so only a synchronous dispatch per
        gesture shows how many the gestures sent.
    */
    struct ChangeCounter  : juce::ChangeListener
    {
        explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b)   { b.addChangeListener (this); }
        ~ChangeCounter() override                                                 { broadcaster.removeChangeListener (this); }
        void changeListenerCallback (juce::ChangeBroadcaster*) override          { ++count; }
        void flush()                                                              { broadcaster.dispatchPendingMessages(); }

        juce::ChangeBroadcaster& broadcaster;
        int count = 0;
    };
}
