#include "WholeFile.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

namespace
{
    WholeFile::AfterWrite& afterWriteHook()
    {
        static WholeFile::AfterWrite hook;
        return hook;
    }

    WholeFile::AfterRead& afterReadHook()
    {
        static WholeFile::AfterRead hook;
        return hook;
    }

    // The temporary files are named ".<target name>_temp<hex digits><target extension>".
    bool isTemporaryName (const juce::String& name)
    {
        if (! name.startsWithChar ('.'))
            return false;

        const auto marker = name.lastIndexOf ("_temp");

        if (marker < 1)
            return false;

        const auto rest = name.substring (marker + 5);
        const auto digits = rest.upToFirstOccurrenceOf (".", false, false);
        return digits.isNotEmpty() && digits.length() <= 8 && digits.containsOnly ("0123456789abcdef");
    }
}

bool WholeFile::isRegularFile (const juce::File& file)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat info;
    return file.getFullPathName().isNotEmpty()
            && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
            && S_ISREG (info.st_mode);
   #else
    return file.existsAsFile();
   #endif
}

namespace
{
    // Checked before opening: a FIFO would block the open itself.
    WholeFile::Found whatIsAt (const juce::File& file)
    {
        if (file.getFullPathName().isEmpty() || ! file.exists())
            return WholeFile::Found::nothing;

        return WholeFile::isRegularFile (file) ? WholeFile::Found::content : WholeFile::Found::unreadable;
    }
}

WholeFile::Found WholeFile::read (const juce::File& file, juce::MemoryBlock& content, juce::int64 maxBytes)
{
    content.reset();

    if (const auto found = whatIsAt (file); found != Found::content)
        return found;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return Found::unreadable;

    const auto wanted = juce::jlimit ((juce::int64) 0, juce::jmin (maxBytes, (juce::int64) std::numeric_limits<int>::max()),
                                      in.getTotalLength());
    content.setSize ((size_t) wanted);

    const auto bytesRead = wanted > 0 ? (juce::int64) in.read (content.getData(), (int) wanted) : 0;

    if (auto& hook = afterReadHook())
        hook (file, bytesRead);

    if (bytesRead != wanted)
    {
        content.reset();
        return Found::unreadable;
    }

    return Found::content;
}

WholeFile::Found WholeFile::map (const juce::File& file, std::unique_ptr<juce::MemoryMappedFile>& mapping, juce::int64 maxBytes)
{
    mapping.reset();

    if (const auto found = whatIsAt (file); found != Found::content)
        return found;

    const auto length = juce::jlimit ((juce::int64) 0, juce::jmin (maxBytes, (juce::int64) std::numeric_limits<int>::max()),
                                      file.getSize());

    if (length == 0)
        return Found::content;

    mapping = std::make_unique<juce::MemoryMappedFile> (file, juce::Range<juce::int64> (0, length),
                                                       juce::MemoryMappedFile::readOnly);

    if (mapping->getData() == nullptr || mapping->getSize() != (size_t) length)
    {
        mapping.reset();
        return Found::unreadable;
    }

    return Found::content;
}

bool WholeFile::holdsExactly (const juce::File& file, const void* data, size_t numBytes)
{
    if (numBytes == 0 || whatIsAt (file) != Found::content || file.getSize() != (juce::int64) numBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // Reading beats mapping here: a fresh mapping pays a fault for every page.
    constexpr size_t pieceSize = 256 * 1024;
    juce::HeapBlock<char> piece (pieceSize);
    auto* expected = static_cast<const char*> (data);

    for (size_t done = 0; done < numBytes;)
    {
        const auto wanted = juce::jmin (pieceSize, numBytes - done);

        if (in.read (piece, (int) wanted) != (int) wanted || std::memcmp (piece, expected + done, wanted) != 0)
            return false;

        done += wanted;
    }

    return in.isExhausted();
}

bool WholeFile::write (const juce::File& file, const void* data, size_t numBytes)
{
    if (file.getFullPathName().isEmpty() || (file.exists() && ! isRegularFile (file)))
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

    if (auto& hook = afterWriteHook())
        hook (temp.getFile());

    // A disk that is nearly full can take part of a buffer without reporting
    // an error: only a temporary file that holds every byte replaces the target.
    if (temp.getFile().getSize() != (juce::int64) numBytes)
        return false;

    return temp.overwriteTargetFileWithTemporary();
}

int WholeFile::removeStaleTemporaries (const juce::File& folder, juce::RelativeTime maxAge)
{
    const auto cutOff = juce::Time::getCurrentTime() - maxAge;
    int removed = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto& child = entry.getFile();

        if (isTemporaryName (child.getFileName()) && entry.getModificationTime() < cutOff && child.deleteFile())
            ++removed;
    }

    return removed;
}

WholeFile::AfterWrite WholeFile::setAfterWriteForTests (AfterWrite hook)
{
    return std::exchange (afterWriteHook(), std::move (hook));
}

WholeFile::AfterRead WholeFile::setAfterReadForTests (AfterRead hook)
{
    return std::exchange (afterReadHook(), std::move (hook));
}
