#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ObjProgramBankClass;

//==============================================================================
/** The preview beside the library window's list: an arrangement's name and,
    for each of the 16 channels, its program's number, name and category icon.
    Paints only the background while its hidden flag is set. Message thread. */
class LibPreview  : public juce::Component
{
public:
    LibPreview();
    ~LibPreview() override = default;

    static constexpr int numChannels = 16;

    /** Takes the 16 channel programs of a 300-byte patch record (none: program
        0 everywhere), their names and categories from the program bank, and the
        name; clears the hidden flag. */
    void fillFromPatch (const juce::String& name, const juce::uint8* patch, const ObjProgramBankClass& bank);

    /** Clears the hidden flag and repaints, or makes the preview visible. */
    void reveal();

    /** Sets the hidden flag and hides the preview. */
    void conceal();

    /** A program number as the preview shows it: four digits at least. */
    static juce::String numberText (int program);

    void paint (juce::Graphics&) override;

    juce::StringArray labels, numbers, programNames;
    juce::uint8 categories[numChannels][2] {};
    juce::String name;
    bool hidden = true;
    juce::Image categorySheet;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibPreview)
};
