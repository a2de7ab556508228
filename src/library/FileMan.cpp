#include "FileMan.h"

#include "FileDialogs.h"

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
        const auto extension = pattern.trimCharactersAtStart ("*");

        if (extension.isEmpty() || file.getFileName().endsWithIgnoreCase (extension))
            return file;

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

    if (juce::File::isAbsolutePath (configHome))
        appData = juce::File (configHome);
   #endif

    return appData;
}

juce::File FileMan::dataFolder()
{
    return appDataFolder().getParentDirectory().getChildFile ("Varesk QV 6");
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
    request.startFile = request.save ? appDataFolder().getChildFile (juce::File::createLegalFileName (defaultName)) : appDataFolder();

    const auto result = FileDialogs::run (request);

    if (! result.has_value())
        return 0;

    chosenFile = request.save ? withKindExtension (*result, patterns[0]) : *result;
    return 1;
}

int FileMan::findString (const juce::String& marker, const juce::MemoryBlock& data, int limit)
{
    const auto markerLength = (size_t) marker.length();

    if (markerLength == 0)
        return -1;

    juce::HeapBlock<juce::uint8> bytes (markerLength);
    auto chars = marker.getCharPointer();

    for (size_t i = 0; i < markerLength; ++i)
        bytes[i] = (juce::uint8) chars.getAndAdvance();

    const auto* source = static_cast<const juce::uint8*> (data.getData());
    const auto size = data.getSize();

    for (int offset = 0; offset == 0 || offset < limit; ++offset)
    {
        if ((size_t) offset + markerLength > size)
            return -1;

        if (std::memcmp (source + offset, bytes.get(), markerLength) == 0)
            return offset;
    }

    return -1;
}

juce::MemoryBlock FileMan::readFileStart (const juce::File& file, int maxBytes)
{
    if (maxBytes <= 0 || ! file.existsAsFile())
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    const auto wanted = (size_t) juce::jmin ((juce::int64) maxBytes, juce::jmax ((juce::int64) 0, in.getTotalLength()));
    juce::MemoryBlock start (wanted);
    const auto got = in.read (start.getData(), (int) wanted);
    start.setSize ((size_t) juce::jmax (0, got));
    return start;
}

juce::File FileMan::dataFile (const juce::String& fileName)
{
    return dataFolder().getChildFile (fileName);
}

bool FileMan::writeWholeFile (const juce::File& file, const void* data, size_t numBytes)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;

    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile(), 8192);

        if (! out.openedOk())
            return false;

        if (numBytes > 0 && ! out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temp.overwriteTargetFileWithTemporary();
}

bool FileMan::writeWholeFile (const juce::File& file, const juce::MemoryBlock& data)
{
    return writeWholeFile (file, data.getData(), data.getSize());
}

bool FileMan::writeWholeFile (const juce::File& file, const juce::String& utf8Text)
{
    auto utf8 = utf8Text.toRawUTF8();
    return writeWholeFile (file, utf8, std::strlen (utf8));
}
