#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/KeyOverlay.h"
#include "widgets/PianoKey.h"

class MidiCntrState;

//==============================================================================
/** The keys of the on-screen keyboard: 127 keys (key numbers 0-126, seven
    white keys and five black ones per octave from C) with the overlay that
    plays them. Keys past the pad's width are hidden by the keyboard's layout.
    Message thread only.
*/
class PianoPad  : public juce::Component
{
public:
    static constexpr int numKeys = 127;

    /** The bounds are the pad's place in the keyboard before scaling. */
    PianoPad (MidiCntrState* state, float x, float y, float width, float height);
    ~PianoPad() override;

    /** Sizes and places every key and the overlay for the scale s. */
    void ScaleMe (float s);

    /** Applies the stored bounds times the scale, and stretches the overlay
        over the new width so that every shown key can be played.
    */
    void applyBounds();

    void paint (juce::Graphics&) override;

    //==============================================================================
    MidiCntrState* state;
    float padX, padY, padW, padH;       // bounds before scaling
    float scale = 1.0f;
    juce::OwnedArray<PianoKey> keys;    // by key number
    int keyKinds[numKeys];              // 0 white, 1 black
    int blackKeyOffsets[numKeys];       // a black key's x within its octave at scale 1
    std::unique_ptr<KeyOverlay> overlay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
