#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/LazyPicture.h"
#include "widgets/OctaveKeyClass.h"
#include "widgets/PianoPad.h"
#include "widgets/VelIndClass.h"

class MidiCntrState;

//==============================================================================
/** The on-screen keyboard: a strip along the bottom of the main window with
    the key pad, the octave strip, the velocity indicator and the pitch and
    modulation wheels. Its top band is a handle that drags the strip up and
    down. It owns its parts; the main window registers with the octave strip
    and the wheels and copies the chosen octave into the controller state.
    The keyboard's own broadcaster never sends. Message thread only.

    The moving of the strip by its top band lives in KeyBrd_Sides.cpp.
*/
class KeyBrd  : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    KeyBrd (MidiCntrState& state, float scale);
    ~KeyBrd() override;

    /** Lays the keyboard out at (16, y) with that width and height: centres
        the octave strip and, for widths above 280, fits the pad and hides the
        keys past its last whole white key. The last argument has no effect.
    */
    void setPosition (int y, int width, int height, int unused);

    /** Takes the two wheels the main window builds (pitch, then modulation),
        places them beside the velocity indicator and keeps them.
    */
    void setWheels (std::unique_ptr<juce::Component> pitch, std::unique_ptr<juce::Component> modulation);

    void paint (juce::Graphics&) override;
    void resized() override {}

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    //==============================================================================
    float scale;
    float posX = 16.0f, posY = 0.0f, posW = 0.0f, posH = 0.0f;   // as last set
    bool dragging = false;
    int dragStartX = 0, dragStartY = 0;
    const LazyPicture pianoFrame;   // 1216x24, the top band
    const LazyPicture wheelShadow;  // 81x206, behind each wheel

    std::unique_ptr<VelIndClass> velocityIndicator;
    std::unique_ptr<PianoPad> pad;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<juce::Component> pitchWheel, modWheel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
