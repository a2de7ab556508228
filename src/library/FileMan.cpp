#include "FileMan.h"

#include <cstdlib>

juce::File FileMan::dataFolder()
{
    auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

   #if JUCE_LINUX || JUCE_BSD
    // The framework reads only user-dirs.dirs here, not the environment.
    if (auto* configHome = std::getenv ("XDG_CONFIG_HOME"); configHome != nullptr && *configHome != 0
                                                             && juce::File::isAbsolutePath (configHome))
        appData = juce::File (configHome);
   #endif

    return appData.getParentDirectory().getChildFile ("Varesk QV 6");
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
