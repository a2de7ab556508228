#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ListenerArray.h"
#include "widgets/VuxContListener.h"

class VareskAudioProcessor;
class VuxResor;

//==============================================================================
/** The value control of the mixer strips, the controller page and the organ
    and synthesizer front panels. One class draws every look, chosen by
    `style` (a ControlStyle code):

      0, 8   value box (8 cycles on click)    1, 101  LED switch
      3      film-strip knob                  4       fader with a shared cap
      5      invisible switch                 9       invisible, wheel only
      10     fader with an image track        13      two-state button
      77     drawbar                          200, 201 small output switches
      202    effect slot label                203     small cycle button

    A gesture never changes what the control shows: it proposes a value and
    reports it to the listeners as a SelectionMessage word (kind in bits 63-48:
    1 new value, 2/3 mouse enter/exit, 4 value box clicked, 6 switch pressed,
    7 cycle). The owner applies the change and echoes it with ValueHasChanged.
    Message thread only.
*/
class VuxCont  : public juce::Component
{
public:
    explicit VuxCont (VareskAudioProcessor* processor);
    ~VuxCont() override;

    void InitializeMe (int id, juce::String caption, int x, int y, int w, int h, int min, int max, int style);

    /** The only way the shown value changes: clamps v to the range. */
    void ValueHasChanged (int v, juce::String text);

    /** Proposes the switched value (style 13: min <-> max, others 0 <-> 1) and reports kind 6. */
    void SwitchGesture();

    /** Keeps a copy of the owner's background under the control, so the
        control can repaint alone over a textured panel.
    */
    void SetBackground (juce::Image& ownerBackground);

    /** Takes an image already cut to the control's size as its copy of the
        background (one kept for every editor, e.g. FeelAndLook::cutOnce). */
    void useBackground (const juce::Image& ownCopy);

    void paint_Ticks (juce::Graphics& g, float y0);
    void Draw_Label (juce::Graphics& g);

    /** The vertical offset of the drawbar (style 77) for the shown value. */
    float drawbarOffset() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    VareskAudioProcessor* processor;
    ListenerArray<VuxContListener> listeners;
    bool hoverReports = false;
    juce::Image background;
    int id = 0;
    int objType = 0;
    int channel = 0;
    int value = -9;
    int proposedValue = 0;
    int minValue = 0, maxValue = 0;
    int style = 0;
    juce::Image images[6];
    float placeX = 0, placeY = 0, placeW = 0, placeH = 0;
    juce::StringArray valueNames;
    juce::uint32 captionColour = 0xddffffff;
    juce::String caption;
    juce::String faceLabel;
    int capColour = 0;
    juce::String valueText;
    bool hasCaption = false;
    int homeX = 0, homeY = 0;
    int trackX = 3;
    juce::uint32 valueTextColour = 0xffffffff;
    bool repaintOnChange = true;
    bool changePending = false;
    int dragStartValue = 0;
    bool hasBackground = false;
    int width = 0, height = 0;
    bool dragging = false;
    bool pressed = false;
    int knobFrame = 0;
    int downY = 0, downX = 0;
    int faderPos = 0;
    float step = 0.0f;
    int faderOffset = 0;
    float dragSensitivity = 1.0f;
    float scale = 1.0f;

private:
    /** Builds the word for this control and calls every listener, last
        registered first, over the count taken before the first call.
    */
    void report (int kind, int reportedValue);

    /** Clamps v into proposedValue and reports kind 1 when it differs from the shown value. */
    void proposeValue (int v);

    /** Proposes the next value, wrapping from the maximum to the minimum, and reports kind 7. */
    void cycle();

    /** Fader position of a value; a range without travel keeps the thumb at the top. */
    int faderPositionFor (int v) const;

    /** The image holder of the controller state, or nullptr when the control has no processor. */
    VuxResor* sharedImages() const;

    void loadImages();
    void drawText (juce::Graphics& g, const juce::String& text, juce::uint32 colour, float fontHeight,
                   int x, int y, int w, int h, juce::Justification j = juce::Justification::centred) const;

    void paintLed (juce::Graphics& g);
    void paintKnob (juce::Graphics& g);
    void paintFader (juce::Graphics& g);
    void paintImageFader (juce::Graphics& g);
    void paintTwoStateButton (juce::Graphics& g);
    void paintDrawbar (juce::Graphics& g);
    void paintSmallSwitch (juce::Graphics& g);
    void paintEffectSlot (juce::Graphics& g);
    void paintCycleButton (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxCont)
};
