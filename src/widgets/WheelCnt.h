#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/LazyPicture.h"

//==============================================================================
/** The film-strip wheel beside the keyboard: the pitch wheel (springs back to
    its centre 64 on release) or the modulation wheel (stays where it is left).
    Dragging moves one unit per pixel, upward increases. Every change sends a
    change message; the owner reads `value`. Message thread only.
*/
class WheelCnt  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    /** The last two arguments are not used. An initial value below 0 starts at 127. */
    WheelCnt (int initialValue, int springBack, int, bool);
    ~WheelCnt() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    /** Shows v, clamped to the range, without reporting it: the owner follows
        a value that came from elsewhere (the instrument's own wheel). */
    void showValue (int v);

    //==============================================================================
    float value = 0.0f;
    float framesPerValue = 34.0f / 127.0f;
    int frame = 0;
    float minValue = 0.0f, maxValue = 127.0f;
    bool springBack = false;
    float homeX = 0, homeY = 0, homeW = 0, homeH = 0;
    const LazyPicture filmStrip;        // 35 frames 65 px wide, 68 px apart, the first at x 1
    int drawW = 31, drawH = 112;
    int downY = 0;
    int downValue = 0;

private:
    /** Clamps v; when it differs from the shown value, shows it and reports it. */
    void moveTo (float v);

    static int frameFor (float v) { return (int) (v * 34.0f / 127.0f); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
