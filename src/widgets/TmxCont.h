#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "widgets/SelectionMessage.h"

class MidiCntrState;

//==============================================================================
/** A control that edits one parameter of the instrument directly: unlike
    VuxCont it keeps its own value, shows it through the codec's value texts,
    sends every change itself as a parameter edit (MidiCntrState::EditParameter,
    addressed by tpn110 ... tpn114 on `channel`) and then reports it to its
    owner as a SelectionMessage word in `events`, announced by a change
    broadcast. The owner drains `events` on each broadcast.

    Looks, chosen by `style` in InitBounds:

      0      value box: value menu (cycles over up to four values)
      8      value box that cycles                  1, 101  LED switches
      3      film-strip knob                        4       fader
      9, 13  invisible (wheel only / cycles)        40      horizontal slider
      50     small value box (drags or toggles)     51, 52  MAIN/SEC., PRE/POST
      53     invisible                              54      status box (asks for the pop-up object)
      55     value face (cycles, or asks for the pad)      203  invisible cycle button

    Words: kind 0x11 a value shown (wordExtra, objType, channel, value), 0x12 the
    pop-up object asked for, 0x13 the pad asked for (wordExtra and channel only).

    The range may be assigned after InitBounds (the owners of this system do
    that): whatever InitBounds derives from the range (step, handle position,
    knob frame, the 15-pixel drag rule, the style-50 value colour) is derived
    again when the control next uses it after the range changed, so a control
    placed before its range behaves as one placed after it. A drag sensitivity
    or style-50 colour that the owner set itself is kept. The handle and the
    knob frame likewise follow a value that the owner assigns directly.

    Message thread only.
*/
class TmxCont  : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    explicit TmxCont (MidiCntrState& state);
    ~TmxCont() override;

    void InitBounds (int x, int y, int w, int h, int style);

    /** The owner sets a value that is also sent: clamps, shows, reports kind 0x11
        and sends, even when the value did not change. The flags are not used. */
    void setValue (int newValue, bool, bool);

    /** The owner shows a value received from elsewhere: clamps and shows it only. */
    void ValueChanged (int newValue);

    /** The gesture path: clamps; a changed value is shown, reported and sent. */
    void Send_Change (int newValue);

    /** Steps the value up, from the maximum back to the minimum, through Send_Change. */
    void Toggle();

    /** Sends the current value to the instrument (nothing while tpn110 is 0). */
    void UpdateSTATE();

    /** The value menu of displayCode over the range; a chosen value of 0 or
        more is shown and reported (not sent: the owner decides). */
    void setPopUpMenu();

    /** Reports kind 0x12 (the owner opens its pop-up object). */
    void setPopObject();

    /** Reports kind 0x13 (the owner opens its pad). */
    void setiPadCntr();

    void paint (juce::Graphics&) override;
    void Draw_Label (juce::Graphics& g);
    void set_ValCap (juce::Graphics& g, int y);
    void set_Caption (juce::Graphics& g, int x, int y);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback() override;

    //==============================================================================
    MidiCntrState& cntrState;

    int displayCode = 0;
    int value = 0;
    int minValue = 0, maxValue = 0;
    int style = 0;

    juce::uint8 editSpecial = 0;        // EditParameter's special-handling code
    juce::uint8 tpn110 = 0;             // 0: this control sends nothing
    juce::uint8 channel = 0;
    juce::uint8 tpn111 = 0;
    int tpn112 = 0, tpn113 = 0, tpn114 = 0;
    bool linkedEdit = false;
    bool allZonesEdit = false;

    juce::uint16 objType = 0;
    juce::uint8 wordExtra = 0;

    juce::String caption;
    bool noCaption = true;
    juce::uint32 captionColour = 0xddffffff, valueTextColour = 0xffffffff;
    float captionFontSize = 13.0f, valueFontSize = 13.0f;
    int valueFontStyle = 0;
    int captionJustification = 36, valueJustification = 36;

    float placeX = 0, placeY = 0, placeW = 0, placeH = 0;
    int homeX = 0, homeY = 0;
    float scale = 1.0f;

    float dragSensitivity = 1.0f;       // pixels per value unit, knob-like drags
    float step = 0.0f;                  // value units per pixel, or the range (knob)
    int handleSize = 0;
    int sliderX = 0;
    int faderPos = 0;
    int knobFrame = 0;
    int ledVariant = 0;

    bool clickThrough = false;
    bool pressed = false, dragging = false;
    int downX = 0, downY = 0, dragStartValue = 0;

    juce::Image imageA, imageB, imageC;
    WidgetEventQueue events;

    /** Where setPopUpMenu gets the chosen value from, given (displayCode,
        minValue, maxValue); empty: the codec's modal value menu
        (ZT3Class::ParameterMenus). Tests put a scripted choice here. */
    std::function<int (int, int, int)> chooseFromMenu;

private:
    /** Clamps to the range (upper bound first) and shows the value when it
        changes; true when it changed. */
    bool showValue (int newValue);

    /** Send_Change of the next value of the cycle min ... max. */
    void cycle();

    void report (int kind);
    void sendEdit (int zoneByte, int lastAddressByte);
    void beginDrag();
    int dragValue (juce::Point<float> position) const;

    /** Derives again what depends on the range and the value when the owner
        assigned them directly since they were last derived; true when it did. */
    bool followOwnerChanges();
    void applyRange (bool placing);
    void placeHandle();

    bool hasCaptionRow() const noexcept     { return ! noCaption; }
    float bodyTop() const noexcept          { return hasCaptionRow() ? 16.0f : 0.0f; }   // below the caption row
    juce::int64 rangeSpan() const noexcept  { return (juce::int64) maxValue - minValue; }
    int px (float layoutLength) const noexcept;

    void paintLed (juce::Graphics& g);
    void paintKnob (juce::Graphics& g);
    void paintFader (juce::Graphics& g);
    void paintSlider (juce::Graphics& g);
    void paintValueBox (juce::Graphics& g, int boxHeight, int pictureHeight, int textOffset);
    void paintSectionButton (juce::Graphics& g);
    void paintStatusBox (juce::Graphics& g);
    void paintValueFace (juce::Graphics& g);
    void paintCentredLed (juce::Graphics& g);

    int rangeMinSeen = 0, rangeMaxSeen = 0, valueSeen = 0;
    float baseSensitivity = 1.0f, derivedSensitivity = 1.0f;
    juce::uint32 derivedValueColour = 0xffffffff;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TmxCont)
};
