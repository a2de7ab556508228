#pragma once

#include "library/LibButListener.h"
#include "widgets/ListenerArray.h"

//==============================================================================
/** The image button of the library window and of its prompt: a body and an
    end cap with a text over them. It acts on the press itself (no release,
    no pressed or hover look) and reports to its LibButListeners. Message
    thread only. */
class LibBut  : public juce::Component
{
public:
    LibBut (juce::String text, int id, float textSize);
    ~LibBut() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    /** The press as the mouse makes it: every listener, last registered first. */
    void reportPress();

    ListenerArray<LibButListener> listeners;
    juce::String text;
    int id;
    float textSize = 12.0f;
    juce::Image body;       // 200 x 48, drawn at half size
    juce::Image cap;        // 10 x 48, drawn at half size over the last 5 pixels

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};

/** The size the library window and its prompt give each of their buttons. */
namespace LibButSize
{
    constexpr int width = 100, height = 34;
}
