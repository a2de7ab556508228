#include "Plugin_File.h"

#include "plugin/PluginProcessor.h"

Plugin_File::Plugin_File (VareskAudioProcessor& p, juce::File file)
    : processor (p), libraryFile (std::move (file))
{
    rowCount = PlugBank::numSlots;
}

juce::String Plugin_File::rowName (int row) const
{
    return processor.cntrState.plugBank.Get_Program_Name (row);
}
