#pragma once

#include "library/WholeFile.h"

#include <optional>

//==============================================================================
/**
    One of the plug-in's own files as this instance knows it: read at start,
    written when a setting changes or at close.

    Hosts keep several instances alive at once and close them in any order.
    A save writes only bytes that differ from what this instance last read
    from or wrote to the file (or when the file was missing), so an instance
    that changed nothing never undoes the save of one that did; where both
    changed the file, the later save wins. A file that was there but could
    not be read, or is not a regular file, is never written over by this
    instance: it runs on defaults and leaves the user's file alone.

    Message thread.
*/
class KeptFile
{
public:
    explicit KeptFile (juce::File file);

    const juce::File& getFile() const noexcept     { return file; }

    /** Reads the whole file into content (empty unless the file was read). */
    WholeFile::Found load (juce::MemoryBlock& content);

    /** After a load that read the file: the bytes this instance would save
        right now stand for the file as read. A reader that completes or tidies
        what it read would otherwise rewrite the file at every close. No effect
        when the file was not read or has been saved since. */
    void takeAsLoaded (const juce::MemoryBlock& current);
    void takeAsLoaded (const juce::String& utf8Text)   { takeAsLoaded (utf8Bytes (utf8Text)); }

    /** As takeAsLoaded, and also after a load that found no file: then a file
        that another instance writes meanwhile is left alone at the save unless
        the bytes to save differ from these (this instance changed them); a
        file still missing at the save is written. */
    void takeAsLoadedOrMissing (const juce::MemoryBlock& current);

    /** After a load whose content could not be used: the next save writes,
        as after a load that found no file. */
    void forgetLoaded() noexcept                        { readAndUnsaved = false; known.reset(); }

    /** Writes the bytes unless this instance leaves the file alone or the file
        already holds them as far as this instance knows. True when the file
        holds them. */
    bool save (const juce::MemoryBlock& bytes);
    bool save (const juce::String& utf8Text)           { return save (utf8Bytes (utf8Text)); }

    /** True when the last load found something that could not be read. */
    bool isLeftAlone() const noexcept               { return leftAlone; }

private:
    static juce::MemoryBlock utf8Bytes (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    juce::File file;
    bool leftAlone = false;
    bool readAndUnsaved = false;
    bool foundNothing = false;                  // the last load found no file
    std::optional<juce::MemoryBlock> known;     // what the file holds as far as this instance knows

    JUCE_DECLARE_NON_COPYABLE (KeptFile)
};
