#pragma once

#include <juce_core/juce_core.h>

class FileMan;
class VareskAudioProcessor;

//==============================================================================
/**
    Arrangement files ("*.qv6_arr"): the current program's state block, as the
    host's program state holds it. Message thread only.
*/
struct ArrangementFile
{
    /** Writes the processor's program state as the file's whole content. */
    static bool save (VareskAudioProcessor& processor, const juce::File& file);

    /** Applies a file's program state. Only the block's own bytes are read, so
        a huge file costs no more than a small one; a missing file, a folder, a
        short file or one without the marker changes nothing. */
    static bool load (VareskAudioProcessor& processor, const juce::File& file);

    /** The file's program-state block, or an empty block when it holds none. */
    static juce::MemoryBlock readProgramState (const juce::File& file);

    /** The save dialog (proposing "Untitled"), then save; false when cancelled. */
    static bool saveThroughDialog (VareskAudioProcessor& processor, FileMan& files);

    /** The open dialog, then load; false when cancelled or refused. */
    static bool loadThroughDialog (VareskAudioProcessor& processor, FileMan& files);
};
