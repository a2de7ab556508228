#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The locations of every file the plug-in keeps, the open and save dialogs
    for the user's own files, and the whole-file writer.

    Callers build a FileMan on the stack to ask for a path or a file; the path
    operations use none of its state, ShowMeOpen keeps what its last dialog
    showed and chose.

    Every file lives in the data folder "Varesk QV 6", which sits beside the
    user's application-data folder (on Linux: the parent of $XDG_CONFIG_HOME,
    or of ~/.config).
*/
class FileMan
{
public:
    FileMan() = default;
    ~FileMan() = default;

    /** The folder the user's application data lives in; dialogs start here. */
    static juce::File appDataFolder();
    static juce::File dataFolder();
    static juce::File dataFile (const juce::String& fileName);

    juce::File SettingsFile() const             { return dataFile ("tormipqv6.dat"); }
    juce::File MidiPortsFile() const            { return dataFile ("qv6ports.dat"); }
    juce::File DataFileProgram() const          { return dataFile ("QV6_Program Data.dat"); }
    juce::File DataFileSetup() const            { return dataFile ("QV6_Multi Data.dat"); }
    juce::File DataFileFXChain() const          { return dataFile ("QV6_FX Chain Data.dat"); }
    juce::File DataFileMultiInfo() const        { return dataFile ("QV6_Multi Info Data.dat"); }
    juce::File Arrangement_FXP_BANK() const     { return dataFile ("preset bank.qv6_arrbank"); }
    juce::File CurrentPatchFile() const         { return dataFile ("preset.qv6_arr"); }
    juce::File ObjectLib() const                { return dataFile ("Library.qv6_arrlib"); }

    /** The dialog modes of ShowMeOpen. */
    static constexpr int openMode = 98, saveMode = 99;

    /** Shows an open dialog (mode 98) or a save dialog (any other mode) for
        one of the user's file kinds (8-11 open, 108-111 save: arrangement,
        library, bank, preset). The save dialog proposes defaultName. Returns
        non-zero when the user chose a file, which is then in chosenFile; a
        cancelled dialog returns 0 and leaves chosenFile as it was. */
    int ShowMeOpen (int mode, int kind, const juce::String& defaultName);

    /** The offset of marker in data, starting below limit (offset 0 is always
        tried); -1 when there is none. The marker may run past the limit but
        not past the data. */
    static int findString (const juce::String& marker, const juce::MemoryBlock& data, int limit);

    /** At most maxBytes from the start of a file: a reader takes only what can
        matter, so a huge file costs no more than a small one. Empty for a
        missing file, a folder, a FIFO or a file that cannot be read. */
    static juce::MemoryBlock readFileStart (const juce::File& file, int maxBytes);

    juce::String title;
    juce::File chosenFile;
    juce::StringArray patterns;

    /** Replaces a file's whole content (WholeFile::write). The bytes go to a
        temporary file beside the target, which is renamed over it only when it
        holds every byte, so a failed, short or interrupted save leaves the
        previous file intact. Missing folders are created. A folder or other
        non-regular file at the target's path is left alone. Returns false
        when the file was not replaced. */
    static bool writeWholeFile (const juce::File& file, const void* data, size_t numBytes);
    static bool writeWholeFile (const juce::File& file, const juce::MemoryBlock& data);
    static bool writeWholeFile (const juce::File& file, const juce::String& utf8Text);

private:
    static void clearLeftoversOnFirstUse (const juce::File& folder);

    JUCE_LEAK_DETECTOR (FileMan)
};
