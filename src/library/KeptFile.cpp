/*
 * Loads and saves one file while remembering the bytes it is believed to hold, so that a save of
 * equal bytes can skip the write. Each load sets the flags that decide whether the remembered
 * bytes may be replaced and whether save may write, so load comes before the takeAsLoaded calls.
 */
#include "KeptFile.h"

#include "library/FileMan.h"

KeptFile::KeptFile (juce::File f)
    : file (std::move (f))
{
}

WholeFile::Found KeptFile::load (juce::MemoryBlock& content)
{
    const auto found = WholeFile::read (file, content);

    leftAlone = found == WholeFile::Found::unreadable;
    readAndUnsaved = found == WholeFile::Found::content;
    foundNothing = found == WholeFile::Found::nothing;

    if (readAndUnsaved)
        known = content;
    else
        known.reset();

    return found;
}

void KeptFile::takeAsLoaded (const juce::MemoryBlock& current)
{
    if (readAndUnsaved)
        known = current;
}

void KeptFile::takeAsLoadedOrMissing (const juce::MemoryBlock& current)
{
    if (readAndUnsaved || foundNothing)
        known = current;
}

bool KeptFile::save (const juce::MemoryBlock& bytes)
{
    if (leftAlone)
        return false;

    // A file deleted meanwhile is written again, whatever this instance knew.
    if (known.has_value() && *known == bytes && file.existsAsFile())
        return true;

    if (! FileMan::writeWholeFile (file, bytes))
        return false;

    // Reached only after a successful write, so a failed save leaves the old knowledge in place
    // and the next save tries again.
    known = bytes;
    readAndUnsaved = foundNothing = false;
    return true;
}
