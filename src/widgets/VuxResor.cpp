/*
 * Holds the shared control pictures as lazy members and draws the fader cap from one of them. Both
 * constructors set up the same members and differ only in the `loaded` flag, which built() also
 * sets. That flag records that an editor asked for the pictures; it decodes nothing itself.
 */
#include "VuxResor.h"

#include "VareskResources.h"

VuxResor::VuxResor()
    : VuxResor (OnFirstUse())
{
    loaded = true;
}

VuxResor::VuxResor (OnFirstUse)
    : wideButtonFrame  (VARESK_LAZY_PICTURE (VuxResor_qv6_but_200x50)),
      wideButtonOff    (VARESK_LAZY_PICTURE (VuxResor_qv6_but_off_200x50)),
      wideButtonOnCyan (VARESK_LAZY_PICTURE (VuxResor_qv6_but_on_cyan_200x50)),
      knobStrip        (VARESK_LAZY_PICTURE (VuxResor_m77_knob_108)),
      knobShadow       (VARESK_LAZY_PICTURE (knob_tolva_x4xshadow)),
      sliderCaps       (VARESK_LAZY_PICTURE (VuxResor_m77_slid_v_thumbs)),
      smallKnobStrip   (VARESK_LAZY_PICTURE (VuxResor_m77_knob_25pix_)),
      smallThumb       (VARESK_LAZY_PICTURE (VuxResor_thumb_sm)),
      channelView      (VARESK_LAZY_PICTURE (VuxResor_kontrol_240)),
      keyWhiteUp       (VARESK_LAZY_PICTURE (VuxResor_keyWhiteUp)),
      keyWhiteDn       (VARESK_LAZY_PICTURE (VuxResor_keyWhiteDn)),
      keyBlackUp       (VARESK_LAZY_PICTURE (VuxResor_keyBlackUp)),
      keyBlackDn       (VARESK_LAZY_PICTURE (VuxResor_keyBlackDn))
{
}

VuxResor& VuxResor::built()
{
    loaded = true;
    return *this;
}

VuxResor::~VuxResor() = default;

void VuxResor::Draw_Sliders (juce::Graphics& g, int x, int y, bool pressed, float scale, int capColour)
{
    // Drawing a cap counts as use by an editor, so isBuilt() is true from here on.
    built();

    g.setColour (juce::Colour (0x33000000));
    g.fillRoundedRectangle ((float) (x + (pressed ? 1 : 0) + 1), (float) y * scale + 2.0f * scale,
                            34.0f * scale, 15.0f * scale, 5.0f * scale);

    // The shadow colour's alpha of 0x33 would also apply to the image; opaque black restores full
    // opacity for the cap.
    g.setColour (juce::Colours::black);

    // an index outside the strip (negative ones included) draws no cap
    if ((unsigned int) capColour <= 2u)
        g.drawImage (sliderCaps, x, (int) ((float) y * scale),
                     (int) (scale * 430.0f / 13.0f), (int) (scale * 220.0f / 13.0f),
                     200 - 100 * capColour, 0, 86, 44);
}
