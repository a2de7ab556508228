#pragma once

#include "library/LibListBase.h"

class VareskAudioProcessor;

//==============================================================================
/** The slot list of the preset-bank view: exactly 64 rows, row r showing the
    name of the plug-in's bank slot r. The selected entry is the slot last
    clicked (-1 until then). Message thread only. */
class Plugin_File  : public LibListBase
{
public:
    Plugin_File (VareskAudioProcessor& processor, juce::File libraryFile);
    ~Plugin_File() override = default;

    juce::String rowName (int row) const override;

    VareskAudioProcessor& processor;
    juce::File libraryFile;
    bool modified = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
