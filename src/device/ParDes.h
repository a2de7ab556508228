#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>
#include <memory>

//==============================================================================
/**
    The stateless formatters that turn an instrument parameter's raw value into
    the text the instrument itself would show.

    Every formatter is a pure function of its arguments (static, so it may be
    called through any instance or none, on any thread) and builds its text
    fresh. Values outside a formatter's range give the texts its table names,
    never a read outside a table.

    The class stays a component because the controller state holds an instance
    of it beside its other device objects; it is never shown.

    The display-code rules of ZT3Class::GetParDes and of Let_Arp_Label are rows
    of ValueRule: a range of display codes, a range of values and what the text
    is for them. The first row that matches a (code, value) pair wins.
*/
class ParDes  : public juce::Component
{
public:
    ParDes() = default;

    //==============================================================================
    /** A closed range of ints; the bounds of int stand for "no bound". */
    struct Span
    {
        int low, high;
        constexpr bool contains (int v) const noexcept  { return low <= v && v <= high; }
    };

    using Formatter     = juce::String (*) (int value);
    using CodeFormatter = juce::String (*) (int displayCode, int value);

    /** What the text of a matching rule is. */
    struct ValueAction
    {
        enum Kind { fixedText, number, tableEntry, formatter, codeFormatter, objectName };

        Kind kind;
        const char* text = "";        // fixedText: the text; number: what goes before it
        int sign = 1;                 // number: decimal of (sign * value + offset)
        int offset = 0;
        const char* suffix = "";      // number: what goes after it
        int firstEntry = 0;           // tableEntry: entry of the rule's lowest value
        Formatter format = nullptr;
        CodeFormatter formatWithCode = nullptr;
    };

    struct ValueRule
    {
        Span codes;
        Span values;
        ValueAction action;
    };

    /** The first rule whose codes and values hold the pair, or nullptr. */
    static const ValueRule* findRule (const ValueRule* rules, size_t numRules, int displayCode, int value) noexcept;

    /** The text of a rule for a value it matched. An objectName rule gives the
        empty text here: only the codec can look names up. */
    static juce::String applyRule (const ValueRule& rule, int displayCode, int value);

    //==============================================================================
    /** Entry i of the instrument's value-text table; the empty text outside it. */
    static juce::String valueText (int index);

    /** Frequency-table entry i in hertz; 0 outside the table. */
    static int frequencyHz (int index) noexcept;

    /** Number of entries of the value-text table and the frequency table. */
    static constexpr int numValueTexts = 277;
    static constexpr int numFrequencies = 130;

    //==============================================================================
    static juce::String KeyListCol (int keyNumber);
    static juce::String PEPPORTO (int value);
    static juce::String PEP1VelTrk (int value);
    static juce::String SEP_ModDest (int value);
    static juce::String PEPModControl (int value);
    static juce::String SEP_FXChnRT (int value);
    static juce::String SCE_228ms (int value);
    static juce::String SCE_3000ms (int value);
    static juce::String SCE_EQWidth (int value);
    static juce::String SCE_25088_Frq (int value);
    static juce::String SCE_EQRatio (int value);
    static juce::String FXF_Gain (int value);

    static juce::String SEP_Status (int value);
    static juce::String MSF_Destin (int value);
    static juce::String SEP_BankMode (int value);
    static juce::String SEP_NoteMap (int value);
    static juce::String SEP_VelCurve (int value);
    static juce::String SEP_RSyncType (int value);
    static juce::String SEP_PadControl (int value);
    static juce::String SEP_InputChannel (int value);
    static juce::String SEP_ArpSyncTo (int value);

    static juce::String SEP_RSyncZone (int value);
    static juce::String SEP_RSrcTrack (int value);
    static juce::String SEP_InpCh (int value);

    /** Display codes 500-599 (arpeggiator parameters); other codes give the empty text. */
    static juce::String Let_Arp_Label (int displayCode, int value);

    //==============================================================================
    /** Caption of a per-channel mixer parameter by its caption code (200-217). */
    static juce::String Captions_MIX (int captionCode);

    /** A new look for value menus and the other pop-up menus; the caller owns it. */
    static std::unique_ptr<juce::LookAndFeel_V2> setLAF();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParDes)
};

//==============================================================================
/** The words the rule tables are written in. */
namespace ValueRules
{
    using Span = ParDes::Span;
    using Action = ParDes::ValueAction;

    constexpr int lowest  = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();

    // Ranges of display codes and of values
    constexpr Span only (int v)                   { return { v, v }; }
    constexpr Span between (int first, int last)  { return { first, last }; }
    constexpr Span below (int v)                  { return { lowest, v - 1 }; }
    constexpr Span from (int v)                   { return { v, highest }; }
    constexpr Span anyValue()                     { return { lowest, highest }; }
    constexpr Span negative()                     { return below (0); }
    constexpr Span positive()                     { return from (1); }

    // Texts
    constexpr Action says (const char* text)      { return { Action::fixedText, text }; }
    constexpr Action empty()                      { return says (""); }

    /** prefix + decimal of (value + offset) + suffix */
    constexpr Action decimal (const char* prefix = "", int offset = 0, const char* suffix = "")
    {
        return { Action::number, prefix, 1, offset, suffix };
    }

    constexpr Action decimalWith (const char* suffix)  { return decimal ("", 0, suffix); }

    /** prefix + decimal of -value */
    constexpr Action negatedDecimal (const char* prefix)
    {
        return { Action::number, prefix, -1, 0, "" };
    }

    /** Value-text table entries, the rule's lowest value onto firstEntry. */
    constexpr Action entries (int firstEntry)
    {
        return { Action::tableEntry, "", 1, 0, "", firstEntry };
    }

    constexpr Action calls (ParDes::Formatter f)
    {
        return { Action::formatter, "", 1, 0, "", 0, f };
    }

    constexpr Action callsWithCode (ParDes::CodeFormatter f)
    {
        return { Action::codeFormatter, "", 1, 0, "", 0, nullptr, f };
    }

    constexpr Action objectName()                 { return { Action::objectName }; }
}
