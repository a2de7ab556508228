#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

//==============================================================================
/** The value-to-picture rules that the value control (VuxCont) and the device
    parameter control (TmxCont) share.
*/
namespace ControlSteps
{
    /** The film-strip frame (0-63) of a knob showing v, where step is the
        knob's range: 290 degrees of travel in 4.6-degree frames, rounded to
        the nearest frame with halves to the even one. A range whose minimum
        equals its maximum has no travel and shows frame 0.
    */
    inline int knobFrame (int v, int minValue, float step)
    {
        const auto frame = step != 0.0f ? (float) ((juce::int64) v - minValue) * 290.0f / step / 4.6f : 0.0f;
        return (int) std::nearbyint (juce::jlimit (0.0f, 63.0f, frame));
    }
}
