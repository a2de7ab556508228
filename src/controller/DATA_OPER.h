#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

//==============================================================================
/**
    The parameter map: one row per host parameter, saying what the parameter is,
    how a change of it reaches the instrument, its channel, range, display code
    and caption, together with the current value of every parameter.

    The row number is the host parameter index:
      0–255      channel × 16 + slot (mixer and program parameters)
      256–2303   256 + channel × 128 + controller
      2304–2313  global parameters
      2314–2329  pitch bend, 2330–2345 channel pressure,
      2346–4393  poly aftertouch (2346 + channel × 128 + note)

    The fixed columns are written once, in the constructor, and only read after
    that, so any thread may read them. The values and the captions of controller
    rows change while the plug-in runs; see ValueList and setCaption.
*/
class DATA_OPER
{
public:
    DATA_OPER();
    ~DATA_OPER() = default;

    //==============================================================================
    static constexpr int numParameters   = 4394;
    static constexpr int numRows         = 5000;

    static constexpr int firstController = 256;
    static constexpr int firstGlobal     = 2304;
    static constexpr int firstPitchBend  = 2314;
    static constexpr int firstPressure   = 2330;
    static constexpr int firstAfterTouch = 2346;

    /** The per-channel rows: row = channel × slotsPerChannel + slot. The
        program's number is stored whole in its slot and again as two seven-bit
        halves (bank, then number in the bank) in the high and low slots. */
    static constexpr int slotsPerChannel = 16;
    static constexpr int insertChainSlot = 0, aux1ChainSlot = 3, aux2ChainSlot = 6;
    static constexpr int programSlot = 11, programHighSlot = 14, programLowSlot = 15;

    static constexpr int channelRow (int channel, int slot) noexcept    { return channel * slotsPerChannel + slot; }

    /** The values of the playing mode row (modeIndex). */
    static constexpr int programMode = 1, multiMode = 2;

    static constexpr int multiNumberIndex = 2304;
    static constexpr int modeIndex        = 2305;
    static constexpr int multiHighIndex   = 2312;
    static constexpr int multiLowIndex    = 2313;

    /** How a change of a row is stored and sent. */
    enum SendKind
    {
        storedOnly      = 0,    // solo, mute
        instrumentEdit  = 1,    // edit sequence (slots 1, 2, 4, 5, 7–10)
        channelProgram  = 2,    // slot 11
        multiNumber     = 3,    // 2304
        playingMode     = 5,    // 2305
        auxOverrideFirst = 6,   // 2306–2311 run through kind 11
        auxOverrideLast = 11,
        insertChain     = 12,   // slot 0
        aux1Chain       = 13,   // slot 3
        aux2Chain       = 14,   // slot 6
        controllerValue = 18,
        programHigh     = 20,   // slot 14
        programLow      = 21,   // slot 15
        multiHigh       = 22,   // 2312
        multiLow        = 23,   // 2313
        pitchBend       = 24,
        channelPressure = 25,
        polyAfterTouch  = 26
    };

    /** The family of a row: selects its naming rule. */
    enum ParameterGroup
    {
        channelGroup    = 15,
        controllerGroup = 17,
        globalGroup     = 19,
        pitchBendGroup  = 24,
        pressureGroup   = 25,
        afterTouchGroup = 26
    };

    static bool isValidIndex (int index) noexcept     { return juce::isPositiveAndBelow (index, numParameters); }

    //==============================================================================
    /**
        The current values. Written on the host's parameter threads, the MIDI input
        thread and the message thread, read everywhere: each value is a relaxed
        atomic, so no reader ever waits and none sees a torn value. Reads like a
        juce::Array<int>: an index outside the list reads as 0, and set() ignores it
        (the list always holds every row, so there is nothing to append).
    */
    class ValueList
    {
    public:
        int size() const noexcept                           { return numParameters; }

        int operator[] (int index) const noexcept
        {
            return isValidIndex (index) ? cells[index].load (std::memory_order_relaxed) : 0;
        }

        void set (int index, int newValue) noexcept
        {
            if (isValidIndex (index))
                cells[index].store (newValue, std::memory_order_relaxed);
        }

    private:
        std::atomic<int> cells[numParameters] {};
    };

    ValueList values;

    // The fixed columns, room for numRows rows; rows at and above numParameters stay 0.
    int          subIndex[numRows] {};
    int          sendKind[numRows] {};
    int          controller[numRows] {};
    int          parameterGroup[numRows] {};
    juce::uint8  channel[numRows] {};
    int          minimum[numRows] {};
    int          maximum[numRows] {};
    int          displayCode[numRows] {};

    //==============================================================================
    /** The caption column: a caption code as decimal text for per-channel and global
        rows, the virtual parameter's name (or nothing) for controller rows.
        The channel-program code renames controller rows on the message thread or
        the MIDI input thread while the host may be reading names, so captions are
        only read and written through these two, under a lock held for one copy. */
    juce::String getCaption (int index) const;
    void setCaption (int index, const juce::String& newCaption);

    /** The text a caption stands for, without a channel suffix: a per-channel or
        global row's caption code turned into its text, a controller row's
        caption or "MIDI " and its controller number. */
    juce::String captionText (int index) const;

    /** The name the host shows for a row: its caption text and its channel;
        empty outside the map. Built when first asked for (building the map
        costs no names) and kept until setCaption rewrites the row's caption,
        so asking again costs a copy. Any thread. */
    juce::String getHostName (int index) const;

    //==============================================================================
    /** value → 0..1 over the row's range: (value − minimum) / (maximum − minimum),
        the differences in integers, the division in single precision. Values
        outside the range give 0 or 1, and so does a row with an empty range. */
    float normalise (int index, int value) const noexcept;

    /** 0..1 → value: minimum + the nearest integer (ties to even) to
        (maximum − minimum) × normalised, in single precision. Anything outside
        0..1, NaN included, is held to the range first. */
    int denormalise (int index, float normalised) const noexcept;

    /** The value a row holds when the map is built. */
    static int initialValue (int index) noexcept;

    struct Range { int minimum, maximum; };

    /** The range of a row as the map is built; {0, 0} outside the map. */
    static Range rangeOf (int index) noexcept;

    /** A value taken from outside the plug-in (a host state, a patch record,
        a file) over the value the row holds now (current), as the row may hold
        it, so that nothing stored, shown, saved or sent lies outside the map.
        Values in the row's range are kept, and so are these meanings: program
        0 asks for no change, and the aux override rows (2306-2311), which send
        nothing, keep whatever their record field can carry (their own factory
        records fill them outside their ranges). The playing mode: 0 is program
        mode, and a mode that names none (namesPlayingMode) changes no mode:
        the row keeps its current value rather than taking the one that came,
        so that no host value leaves its range. Everything else is held to the
        range. */
    static int limitTakenValue (int index, int value, int current) noexcept;

    /** Whether a playing mode that comes with a record or state is one to
        apply: 0 (program mode), 1 (program mode) or 2 (multi mode). */
    static bool namesPlayingMode (int mode) noexcept     { return mode >= 0 && mode <= 2; }

    /** The texts of the global rows' caption codes 400–410; empty for other codes. */
    static juce::String globalCaption (int captionCode);

    /** The texts of the per-channel rows' caption codes 200–217; other codes give
        "Index " and the code. */
    static juce::String mixerCaption (int captionCode);

private:
    void buildChannelRows();
    void buildControllerRows();
    void buildGlobalRows();
    void buildChannelMessageRows();
    void setRow (int index, int kind, int group, int sub, int rowChannel, int display);

    juce::String captionTextFor (int index, const juce::String& rowCaption) const;
    juce::String hostNameFor (int index, const juce::String& rowCaption) const;
    bool sameInEveryInstance (int index, const juce::String& rowCaption) const;
    juce::String standingName (int index, const juce::String& rowCaption) const;

    juce::String caption[numRows];
    mutable juce::String hostName[numParameters];       // built when asked for; under captionLock, as the captions
    mutable juce::SpinLock captionLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DATA_OPER)
};
