/*
 * Moves the current program's state between the processor and a file, directly or by way of a file
 * dialog. Loading has two stages: readProgramState() checks the file and returns a full block or
 * an empty one, and load() touches the processor only once it holds a full block.
 */
#include "ArrangementFile.h"

#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"

namespace
{
    constexpr int saveMode = FileMan::saveMode, openMode = FileMan::openMode;
    constexpr int saveKind = 108, openKind = 8;
}

bool ArrangementFile::save (VareskAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock block;
    processor.getCurrentProgramStateInformation (block);
    return FileMan::writeWholeFile (file, block);
}

juce::MemoryBlock ArrangementFile::readProgramState (const juce::File& file)
{
    constexpr int size = VareskAudioProcessor::programStateSize;

    // A longer file passes, since the read below takes just its first programStateSize bytes.
    if (! file.existsAsFile() || file.getSize() < size)
        return {};

    juce::FileInputStream in (file);
    juce::MemoryBlock block ((size_t) size);

    if (! in.openedOk() || in.read (block.getData(), size) != size
        || ! VareskAudioProcessor::isProgramState (block.getData(), size))
        return {};

    return block;
}

bool ArrangementFile::load (VareskAudioProcessor& processor, const juce::File& file)
{
    const auto block = readProgramState (file);

    if (block.isEmpty())
        return false;

    processor.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
    return true;
}

bool ArrangementFile::saveThroughDialog (VareskAudioProcessor& processor, FileMan& files)
{
    // The && stops here after a cancelled dialog, so chosenFile is used only when the dialog
    // returned a choice.
    return files.ShowMeOpen (saveMode, saveKind, "Untitled") != 0 && save (processor, files.chosenFile);
}

bool ArrangementFile::loadThroughDialog (VareskAudioProcessor& processor, FileMan& files)
{
    return files.ShowMeOpen (openMode, openKind, {}) != 0 && load (processor, files.chosenFile);
}
