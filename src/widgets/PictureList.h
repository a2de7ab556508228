#pragma once

//==============================================================================
/*  Every picture the widgets draw, as one table: the embedded name (the part
    between "resource_" and "_pix"), its size in pixels, and the painter of
    the artwork generator (tools/artwork) with that painter's variant.

    The build reads this table three times: the artwork generator paints each
    row at its size, CMake embeds one block per row (resource_<name>_pix, in
    the form widgets/FlatPicture.h gives), and PictureList (below) gives the
    widgets and the tests the decoded pictures by name.

    Layouts the widgets rely on:
    - knob strips: frames side by side from x 0 (108 px frames, 25 px frames);
    - wheel strip: 35 frames 65 px wide, 68 px apart, the first at x 1;
    - fader caps: 86x44 caps at x 0, 100 and 200;
    - category sheets: columns by category, rows by sub-type, tiles of 424x208
      (large) and 100x50 (small);
    - textures: 200x200, seamless on every edge;
    - drawbars: a 100-px shaft above a 51-px handle, so the handle shows more
      of the shaft the further the bar is pulled.
*/
#define VARESK_PICTURES(X) \
    X (FeelAndLook_qv6_color_bright,        200,  200, texture,        0) \
    X (FeelAndLook_qv6_color_dark,          200,  200, texture,        1) \
    X (FeelAndLook_qv6_color_panel,         200,  200, texture,        2) \
    X (FeelAndLook_gridFrame_tl,             10,   10, frameCorner,    0) \
    X (FeelAndLook_gridFrame_tr,             10,   10, frameCorner,    1) \
    X (FeelAndLook_gridFrame_br,             10,   10, frameCorner,    2) \
    X (FeelAndLook_gridFrame_bl,             10,   10, frameCorner,    3) \
    X (FeelAndLook_gridFrame_t,             267,    4, frameStrip,     0) \
    X (FeelAndLook_gridFrame_b,             267,    4, frameStrip,     1) \
    X (FeelAndLook_gridFrame_l,               4,  425, frameStrip,     2) \
    X (FeelAndLook_gridFrame_r,               4,  425, frameStrip,     3) \
    X (VuxResor_qv6_but_200x50,             200,   50, wideButton,     0) \
    X (VuxResor_qv6_but_off_200x50,         200,   50, wideButton,     1) \
    X (VuxResor_qv6_but_on_red_200x50,      200,   50, wideButton,     2) \
    X (VuxResor_qv6_but_on_blue_200x50,     200,   50, wideButton,     3) \
    X (VuxResor_qv6_but_on_cyan_200x50,     200,   50, wideButton,     4) \
    X (VuxResor_qv6But_nl_dk,               200,   40, plainButton,    0) \
    X (VuxResor_qv6But_nl_bk,               200,   40, plainButton,    1) \
    X (VuxResor_m77_knob_108,              7133,  108, knobStrip,    108) \
    X (knob_tolva_x4xshadow,                 48,   48, knobShadow,     0) \
    X (VuxResor_m77_slid_v_thumbs,          300,  128, faderCaps,      0) \
    X (VuxResor_m77_knob_25pix_,           1651,   25, knobStrip,     25) \
    X (VuxResor_thumb_sm,                     8,    4, smallThumb,     0) \
    X (VuxResor_kontrol_240,                240,   79, channelView,    0) \
    X (VuxResor_keyWhiteUp,                  25,  152, pianoKey,       0) \
    X (VuxResor_keyWhiteDn,                  25,  152, pianoKey,       1) \
    X (VuxResor_keyBlackUp,                  16,  100, pianoKey,       2) \
    X (VuxResor_keyBlackDn,                  16,  100, pianoKey,       3) \
    X (VuxResor_labelBoxL,                  200,   22, valueBox,       0) \
    X (VuxResor_labelBoxR,                   14,   22, valueBox,       1) \
    X (VuxResor_box_l,                      200,   18, valueBox,       2) \
    X (VuxResor_box_r,                       14,   18, valueBox,       3) \
    X (LabelGlass_lableGlass,               113,   17, glass,          0) \
    X (VuxResor_wix_thumb,                   19,   41, faderThumb,     0) \
    X (VuxResor_wix_thumb_h,                 41,   19, faderThumb,     1) \
    X (VuxResor_moLcd,                      290,   58, lcdRow,         0) \
    X (VuxResor_moLcd_on,                   290,   58, lcdRow,         1) \
    X (VuxResor_wixGridTmb,                  25,   43, gridThumb,      0) \
    X (VuxResor_lcd_delmo_stp_49x24,         49,   24, multiIcon,      0) \
    X (VuxResor_RightEdge,                   22,  768, woodSide,       0) \
    X (VuxResor_TopEdge,                   1024,    8, topEdge,        0) \
    X (VuxResor_drawbar_brown,               32,  151, drawbar,        0) \
    X (VuxResor_drawbar_white,               32,  151, drawbar,        1) \
    X (VuxResor_drawbar_black,               32,  151, drawbar,        2) \
    X (VuxBut_button_up_l,                  200,   40, barButton,      0) \
    X (VuxBut_button_up_r,                   10,   40, barButton,      1) \
    X (VuxBut_button_dn_l,                  200,   40, barButton,      2) \
    X (VuxBut_button_dn_r,                   10,   40, barButton,      3) \
    X (VuxBut_iLed_round_off,                19,   12, led,            0) \
    X (VuxBut_iLed_round_white,              19,   12, led,            1) \
    X (VuxCont_mixerOutmup,                  17,   11, miniSwitch,     0) \
    X (VuxCont_mixerOutsup,                  17,   11, miniSwitch,     1) \
    X (VuxCont_mixerOutmdn,                  17,   11, miniSwitch,     2) \
    X (VuxCont_mixerOutsdn,                  17,   11, miniSwitch,     3) \
    X (VuxCont_mixerOutp0,                   17,   11, miniSwitch,     4) \
    X (VuxCont_mixerOutp1,                   17,   11, miniSwitch,     5) \
    X (VuxCont_mixerOutp2,                   17,   11, miniSwitch,     6) \
    X (VuxCont_fxslotSm,                     54,   13, fxSlot,         0) \
    X (VuxCont_comButUp,                     34,   11, cycleButton,    2) \
    X (VuxCont_comButDn,                     34,   11, cycleButton,    3) \
    X (Com_But_com_butUp,                    34,   11, cycleButton,    0) \
    X (Com_But_com_butDn,                    34,   11, cycleButton,    1) \
    X (TmxCont_comButUp,                     34,   11, cycleButton,    2) \
    X (TmxCont_comButDn,                     34,   11, cycleButton,    3) \
    X (TmxCont_newFace_l,                    10,   24, valueFace,      0) \
    X (TmxCont_newFace_m,                    10,   24, valueFace,      1) \
    X (TmxCont_newFace_r,                    10,   24, valueFace,      2) \
    X (BigKnob_knob_large_graphicsWhite,    249,  249, bigKnob,        0) \
    X (Check_But_ch_on,                      20,   11, checkBox,       0) \
    X (Check_But_ch_off,                     20,   11, checkBox,       1) \
    X (Check_But_ch_dn,                      20,   11, checkBox,       2) \
    X (Vu_Meter_vuind,                        3,  107, meterStrip,     0) \
    X (WheelCnt_modWheelfilmstrip,         2378,  260, wheelStrip,     0) \
    X (RateSlider_rateSlider_dn,            200,   18, rateSlider,     1) \
    X (RateSlider_rateSlider_up,            200,   18, rateSlider,     0) \
    X (ZonesArray_uOct127_341x14,           341,   14, miniKeyboard,   0) \
    X (OctaveKeyClass_uOct127,              269,   18, miniKeyboard,   1) \
    X (LCD_Comp_lcd_cat,                   8906, 1040, categorySheet,  0) \
    X (LCD_Comp_lcd_pic,                    216,   48, smallLcd,       0) \
    X (LCD_Cat_sm_lcd_catSm,               2108,  252, categorySheet,  1) \
    X (TormRes_bankBkgrnd,                  246,  360, bankBackground, 0) \
    X (TormRes_tormanix_logo,               500,   72, logo,           0) \
    X (KeyBrd_pianoFrame,                  1216,   24, pianoFrame,     0) \
    X (KeyBrd_wheelShadow_bevel,             81,  206, wheelShadow,    0) \
    X (VelIndClass_lab,                      27,   13, velocityLabel,  0) \
    /* mixer: program slots, category labels and the panel frame, texture and gloss */ \
    X (NameSlot_mixCat,                      58,   18, nameSlotFace,   1) \
    X (NameSlot_mixLab_lg,                   58,   70, nameSlotFace,   0) \
    X (FeelAndLook_mvpanel_t_orbel,          50,    7, panelEdge,      0) \
    X (FeelAndLook_mvpanel_b_orbel,          50,    7, panelEdge,      1) \
    X (FeelAndLook_mvpanel_l_orbel,           7,   50, panelEdge,      2) \
    X (FeelAndLook_mvpanel_r_orbel,           7,   50, panelEdge,      3) \
    X (FeelAndLook_mvpanel_tl_orbel,         12,   12, panelCorner,    0) \
    X (FeelAndLook_mvpanel_tr__orbel,        12,   12, panelCorner,    1) \
    X (FeelAndLook_mvpanel_bl_orbel,         12,   12, panelCorner,    2) \
    X (FeelAndLook_mvpanel_br_orbel,         12,   12, panelCorner,    3) \
    X (FeelAndLook_mvpanel_i_tl_orbel,        8,    8, panelCorner,    4) \
    X (FeelAndLook_mvpanel_i_tr_orbel,        8,    8, panelCorner,    5) \
    X (FeelAndLook_mvpanel_i_bl_orbel,        8,    8, panelCorner,    6) \
    X (FeelAndLook_mvpanel_i_br_orbel,        8,    8, panelCorner,    7) \
    X (BrushedAl_topPortion_noGloss,        974,  114, brushedMetal,   0) \
    X (FeelAndLook_mvpanel_gloss,           953,  253, panelGloss,     0) \
    /* app bar, about box and window control */ \
    X (WinMovCan_buttonsOff_mac,             53,   17, windowButtons,  0) \
    X (WinMovCan_buttonsOn_mac,              53,   17, windowButtons,  1) \
    X (AboutPanel_m77_1024x768,            1024,  768, aboutPicture,   0) \
    /* the program panel's two front-panel faces */ \
    X (PrgSelClass_hx9_panel_w_shadow,      976,  221, organFace,      0) \
    X (PrgSelClass_piano_panel_w_shadow,   1006,  604, synthFace,      0) \
    /* Controls page */ \
    X (ChannelCntrClass_wheel_thumb,         13,   17, wheelThumb,     0) \
    /* library window buttons: body and end cap, drawn at half size */ \
    X (LibBut_delmo_button_up_l_noShadow_i, 200,   48, libButton,      0) \
    X (LibBut_delmo_button_up_r_noShadow_i,  10,   48, libButton,      1) \
    /* the multi selector's zone rows: the program box */ \
    X (VuxResor_boxBlue_obj_180,            180,   24, objectBox,      0)

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** The embedded pictures by name, for the widgets that load them and for the
    checks that every picture is there at its size.
*/
class PictureList
{
public:
    struct Entry
    {
        const char* name;           // e.g. "VuxResor_moLcd"
        const unsigned char* data;  // resource_<name>_pix
        const int* size;            // resource_<name>_pix_size
        int width, height;          // the size the widgets draw it at
    };

    /** All pictures, in table order. */
    static const juce::Array<Entry>& all();

    /** The picture of that name through the framework's image cache, or a
        null image for a name that is not in the table.
    */
    static juce::Image load (const juce::String& name);

    /** The picture from its embedded block through the image cache; one a
        PicturePrefetch holds is taken from it. Message thread.
    */
    static juce::Image load (const unsigned char* data, int size);

    /** The row of that name, or nullptr. */
    static const Entry* find (const juce::String& name);

    /** Whether the picture of that block is in the image cache already. */
    static bool isCached (const unsigned char* data);
};
