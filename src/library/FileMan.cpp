/*
 * Works out where the plug-in's files live, runs the open and save dialogs, and hands whole-file
 * reads and writes to WholeFile. Asking for the data folder also clears stale temporaries, once
 * per folder and process, under a mutex. A dialog call looks its kind up in a table, builds a
 * request from the entry and keeps the chosen file in the object.
 */
#include "FileMan.h"

#include "FileDialogs.h"
#include "WholeFile.h"

#include <mutex>

namespace
{
    struct FileKind
    {
        int kind;
        const char* extension;
        const char* title;
    };

    // Open kinds are 8-11; the same file types saved are 108-111.
    constexpr FileKind fileKinds[] =
    {
        {   8, ".qv6_arr",    "Load Arrangement" },
        {   9, ".qv6_arrlib", "Load Arrangements" },
        {  10, ".fxb",        "Load Arrangement Bank" },
        {  11, ".fxp",        "Load VST Program" },
        { 108, ".qv6_arr",    "Save Arrangement" },
        { 109, ".qv6_arrlib", "Save Arrangements" },
        { 110, ".fxb",        "Save Arrangement Bank" },
        { 111, ".fxp",        "Save VST Program" },
    };

    constexpr int openFlags = 5;    // open mode, files selectable
    constexpr int saveFlags = 134;  // save mode, files selectable, warn about overwriting

    const FileKind* findKind (int kind)
    {
        for (auto& k : fileKinds)
            if (k.kind == kind)
                return &k;

        return nullptr;
    }

    // A name typed without the kind's extension ("Pads v1.25", "Mr. Smith")
    // would be hidden by the open dialog's filter later: give it the extension.
    juce::File withKindExtension (const juce::File& file, const juce::String& pattern)
    {
        // "*.fxp" gives ".fxp". The test is on the name's ending, because "Pads v1.25" already
        // seems to have an extension, ".25".
        const auto extension = pattern.trimCharactersAtStart ("*");

        if (extension.isEmpty() || file.getFileName().endsWithIgnoreCase (extension))
            return file;

        // Appended, not substituted: "Pads v1.25" becomes "Pads v1.25.fxp", where replacing the
        // extension would give "Pads v1.fxp".
        return juce::File (file.getFullPathName() + extension);
    }
}

juce::File FileMan::appDataFolder()
{
    auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

   #if JUCE_LINUX
    // The framework only consults ~/.config/user-dirs.dirs; an absolute
    // $XDG_CONFIG_HOME names the application-data folder too.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    // An unset, empty or relative value keeps the framework's folder.
    if (juce::File::isAbsolutePath (configHome))
        appData = juce::File (configHome);
   #endif

    return appData;
}

juce::File FileMan::dataFolder()
{
    const auto folder = appDataFolder().getParentDirectory().getChildFile ("Varesk QV 6");
    clearLeftoversOnFirstUse (folder);
    return folder;
}

// A save killed half-way leaves its temporary file; the first use of the data
// folder in a process removes those no save can still be writing.
void FileMan::clearLeftoversOnFirstUse (const juce::File& folder)
{
    static std::mutex mutex;
    static juce::StringArray clearedFolders;

    const std::lock_guard<std::mutex> lock (mutex);

    // Keyed by path, so a data folder that moves while the process runs is cleared too. The lock
    // is held through the removal, so a second caller waits until it is done.
    if (clearedFolders.contains (folder.getFullPathName()))
        return;

    clearedFolders.add (folder.getFullPathName());
    WholeFile::removeStaleTemporaries (folder, WholeFile::staleAge);
}

int FileMan::ShowMeOpen (int mode, int kind, const juce::String& defaultName)
{
    patterns.clear();

    if (auto* k = findKind (kind))
    {
        patterns.add (juce::String ("*") + k->extension);
        title = k->title;
    }

    FileDialogs::Request request;
    request.save = (mode != openMode);
    request.title = title;
    request.filter = patterns.joinIntoString (";");
    request.flags = request.save ? saveFlags : openFlags;
    // createLegalFileName drops path separators, so a default name "A/B" proposes "AB" in this
    // folder and not a file in a subfolder.
    request.startFile = request.save ? appDataFolder().getChildFile (juce::File::createLegalFileName (defaultName)) : appDataFolder();

    const auto result = FileDialogs::run (request);

    if (! result.has_value())
        return 0;

    // An unknown kind leaves patterns empty; index 0 then reads as an empty string and the name
    // stays as chosen.
    chosenFile = request.save ? withKindExtension (*result, patterns[0]) : *result;
    return 1;
}

int FileMan::findString (const juce::String& marker, const juce::MemoryBlock& data, int limit)
{
    const auto markerLength = (size_t) marker.length();

    // An empty marker would otherwise match at offset 0.
    if (markerLength == 0)
        return -1;

    juce::HeapBlock<juce::uint8> bytes (markerLength);
    auto chars = marker.getCharPointer();

    // Each character is cut to its low eight bits, so the marker is compared as one byte per
    // character, not as UTF-8.
    for (size_t i = 0; i < markerLength; ++i)
        bytes[i] = (juce::uint8) chars.getAndAdvance();

    const auto* source = static_cast<const juce::uint8*> (data.getData());
    const auto size = data.getSize();

    for (int offset = 0; offset == 0 || offset < limit; ++offset)
    {
        // Added on the left because size - markerLength would wrap when the data is shorter than
        // the marker. With 10 bytes and a marker of 4, offset 6 is the last one compared.
        if ((size_t) offset + markerLength > size)
            return -1;

        if (std::memcmp (source + offset, bytes.get(), markerLength) == 0)
            return offset;
    }

    return -1;
}

juce::MemoryBlock FileMan::readFileStart (const juce::File& file, int maxBytes)
{
    juce::MemoryBlock start;

    if (maxBytes > 0)
        WholeFile::read (file, start, maxBytes);

    return start;
}

juce::File FileMan::dataFile (const juce::String& fileName)
{
    return dataFolder().getChildFile (fileName);
}

bool FileMan::writeWholeFile (const juce::File& file, const void* data, size_t numBytes)
{
    return WholeFile::write (file, data, numBytes);
}

bool FileMan::writeWholeFile (const juce::File& file, const juce::MemoryBlock& data)
{
    return writeWholeFile (file, data.getData(), data.getSize());
}

bool FileMan::writeWholeFile (const juce::File& file, const juce::String& utf8Text)
{
    auto utf8 = utf8Text.toRawUTF8();
    // The length is counted in bytes, without the terminator; String::length() counts characters
    // and would cut off text with accents.
    return writeWholeFile (file, utf8, std::strlen (utf8));
}
