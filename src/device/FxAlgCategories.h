#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Which kind of effect each effect algorithm of the instrument is, and which
    of the effect-chain selector's categories each kind belongs to.

    The algorithm table is our own, built from the instrument's list of
    algorithm numbers: 1501 four-character type codes, the code of algorithm n
    at bytes 4n to 4n + 3, four blanks for an algorithm without a code.
*/
namespace FxAlgCategories
{
    constexpr int numAlgorithms = 1501;
    constexpr int codeLength = 4;
    constexpr int tableSize = numAlgorithms * codeLength;   // 6004

    /** The chain categories: "Reverb" ... "Guitar", then "EQ", which also
        stands for any label that is not one of them. */
    constexpr int numCategories = 17;

    /** The table of type codes (built once, then copied). */
    juce::MemoryBlock buildTable();

    /** The type code of an algorithm in a table; blanks for a number outside it. */
    juce::String typeCodeOf (const juce::MemoryBlock& table, int algorithm);

    /** The category index of a button label ("Reverb" 0 ... "Guitar" 15, "EQ"
        and every other label 16). */
    int categoryOfLabel (const juce::String& label);

    /** The label of a category index. */
    juce::String labelOf (int category);

    /** Whether a type code puts a chain into a category. */
    bool codeIsInCategory (const juce::String& typeCode, int category);
}
