#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

//==============================================================================
/** The transparent layer over the pad's keys that turns mouse gestures into
    notes: a press plays the key under the pointer, a drag releases the key
    it leaves and plays the next one on the following move, and releasing the
    mouse releases every key still sounding. Message thread only.
*/
class KeyOverlay  : public juce::Component
{
public:
    KeyOverlay();
    ~KeyOverlay() override;

    /** The key under (x, y) in the pad's pixels, -1 for none. Above the black
        keys' lower edge every key has a zone from its hitX on; below it only
        the white keys count. Hidden keys and the pad beyond the last shown
        key play nothing.
    */
    int findKey (int x, int y) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    //==============================================================================
    juce::Array<PianoKey*> keys;    // the pad's keys, not owned
    int keyCount = 0;               // 127 once the pad is laid out
    int currentKey = -1;            // the key the drag is on

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
