#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** A small picture of the instrument's keyboard (notes 0-127) that shades
    every key outside one zone's range and lets the user drag the range
    sideways as a block. The owner writes `lowKey` and `highKey` and reads them
    back on each change message.

    Only the small 341-px strip with a movable range (`stripMode` 1 or 2) is
    built: that is what the multi selector's zone rows use.
    Message thread only.
*/
class ZoneKeyClass  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    ZoneKeyClass();
    ~ZoneKeyClass() override;

    /** Left edge of key k in the keyboard picture (unscaled); key k ends at keyX (k + 1). */
    static int keyX (int k);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    int stripWidth = 341;
    int stripMode = 2;                  // 1 or 2: shade outside a movable range
    bool dragging = false;
    bool selectMode = false;            // a click only reports (selects the owner's row)
    int downX = 0;
    float stripScale = 1.0f;
    int maxKey = 127;
    int lowKey = 0, highKey = 0;
    int downHighKey = 0;
    juce::Image keyboardPicture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
