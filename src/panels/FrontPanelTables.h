#pragma once

//==============================================================================
/*  Where the organ and synthesizer front panels put their fixed controls.

    Plain data, shared by the program panel, which places the controls, and
    by the artwork generator, which paints the two panel faces: the slots,
    wells and marks of a face must sit exactly under the controls, so both
    read the same numbers. Coordinates are in the program panel's own space;
    the organ face is drawn at (organFaceX, organFaceY) of that space.
*/
namespace FrontPanelTables
{
    /** One of the seven mix controls of a channel (host parameter channel * 16 + slot). */
    struct MixControl
    {
        const char* caption;
        int slot;
        int x, y, w, h;
        int style;          // ControlStyle: 0 value box, 3 knob, 4 fader
    };

    // Organ: the mix controls run down the left edge below the LCD.
    inline constexpr MixControl organMix[7] =
    {
        { "Level",      10,  10, 200,  50, 180, 4 },
        { "Pan",         9,   5, 400,  60,  80, 3 },
        { "Insert",      0,  90, 200, 140,  36, 0 },
        { "Aux 1 FX",    3,  90, 260, 140,  36, 0 },
        { "Aux 2 FX",    6,  90, 320, 140,  36, 0 },
        { "Aux 1 Send",  4,  90, 400,  60,  80, 3 },
        { "Aux 2 Send",  7, 170, 400,  60,  80, 3 },
    };

    // Synthesizer: the mix controls in one band beside the LCD.
    inline constexpr MixControl synthMix[7] =
    {
        { "Level",      10, 320,  10,  50, 186, 4 },
        { "Pan",         9, 390, 115,  60,  80, 3 },
        { "Insert",      0, 480,  10, 140,  36, 0 },
        { "Aux 1 FX",    3, 480,  65, 140,  36, 0 },
        { "Aux 1 Send",  4, 520, 115,  60,  80, 3 },
        { "Aux 2 FX",    6, 650,  65, 140,  36, 0 },
        { "Aux 2 Send",  7, 690, 115,  60,  80, 3 },
    };

    /** The effect-chain slots among the mix slots: their boxes only show the chain. */
    inline constexpr bool isEffectChainSlot (int slot)     { return slot == 0 || slot == 3 || slot == 6; }

    //==============================================================================
    enum DrawbarCap { brownCap, whiteCap, blackCap };

    struct Drawbar
    {
        const char* footage;
        int controller;
        DrawbarCap cap;
    };

    inline constexpr Drawbar drawbars[9] =
    {
        { "16'",    19, brownCap }, { "5 1/3'", 20, brownCap }, { "8'",     21, whiteCap },
        { "4'",     22, whiteCap }, { "2 2/3'", 23, blackCap }, { "2'",      4, whiteCap },
        { "1 3/5'",  5, blackCap }, { "1 1/3'",  6, blackCap }, { "1'",      7, whiteCap },
    };

    inline constexpr int drawbarY = 212, drawbarW = 35, drawbarH = 178;
    inline constexpr int drawbarX (int i)                  { return 360 + 66 * i; }

    /** The footage caption under drawbar i: (x - 2, footageY, drawbarW, footageH). */
    inline constexpr int footageY = 390, footageH = 12;

    //==============================================================================
    struct OrganSwitch
    {
        const char* caption;
        int controller;
    };

    inline constexpr OrganSwitch organSwitches[9] =
    {
        { "Brake", 80 }, { "On/Off", 81 }, { "Chor/Vib", 82 }, { "Depth", 83 }, { "On/Off", 85 },
        { "Loud/Soft", 86 }, { "Decay F/S", 87 }, { "Pitch H/L", 89 }, { "Key Click", 90 },
    };

    inline constexpr int switchY = 130, switchW = 52, switchH = 34;
    inline constexpr int switchX (int i)                   { return drawbarX (i) - 10; }

    /** The two groups the backdrop brackets under the switches: (first, last switch, lines' top above the drawbars). */
    struct SwitchBracket
    {
        const char* title;
        int first, last;
        int rise;           // the vertical lines start this far above the drawbars' top
        int reach;          // length of the horizontal lines
    };

    inline constexpr SwitchBracket switchBrackets[2] =
    {
        { "Chorus / Vibrato", 1, 3, 30, 16 },
        { "Percussion",       4, 7, 26, 54 },
    };

    inline constexpr int bracketFoot = 16;     // the horizontal lines lie this far above the drawbars' top

    //==============================================================================
    // The organ's controller knobs: six in a row over the switches, then rows
    // of seven under the drawbars.
    inline constexpr int topKnobX (int k)                  { return 372 + 92 * k; }
    inline constexpr int topKnobY = 36, knobW = 74, knobH = 80;

    //==============================================================================
    // The organ face: 976 x 221, drawn at (100, 12) after its left 100 columns
    // at (0, 12); its 10 columns from x 956 stretch to fill a wider panel.
    inline constexpr int organFaceW = 976, organFaceH = 221;
    inline constexpr int organFaceX = 100, organFaceY = 12;
    inline constexpr int organCheekW = 100;
    inline constexpr int organStretchX = 956, organStretchW = 10;

    // The synthesizer face: 1006 x 604; its strip (0, 142, 100, 24) is the
    // divider drawn across the panel at (0, 198, width, 20).
    inline constexpr int synthFaceW = 1006, synthFaceH = 604;
    inline constexpr int synthStripX = 0, synthStripY = 142, synthStripW = 100, synthStripH = 24;
    inline constexpr int synthDividerY = 198, synthDividerH = 20;
}
