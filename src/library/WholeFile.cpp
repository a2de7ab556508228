#include "WholeFile.h"

#include "library/CacheWriter.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <cerrno>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#include <tuple>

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

bool WholeFile::Stamp::operator== (const Stamp& other) const noexcept
{
    return std::tie (device, identity, size, modified, changed)
            == std::tie (other.device, other.identity, other.size, other.modified, other.changed);
}

bool WholeFile::Stamp::operator< (const Stamp& other) const noexcept
{
    return std::tie (device, identity, size, modified, changed)
            < std::tie (other.device, other.identity, other.size, other.modified, other.changed);
}

WholeFile::Found WholeFile::stampOf (const juce::File& file, Stamp& stamp)
{
    stamp = {};

    if (const auto found = whatIsAt (file); found != Found::content)
        return found;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat info;

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return Found::unreadable;

    #if JUCE_MAC
     const auto& modified = info.st_mtimespec;
     const auto& changed = info.st_ctimespec;
    #else
     const auto& modified = info.st_mtim;
     const auto& changed = info.st_ctim;
    #endif

    const auto nanoseconds = [] (const timespec& t) { return (juce::int64) t.tv_sec * 1000000000 + t.tv_nsec; };
    stamp = { (juce::uint64) info.st_dev, (juce::uint64) info.st_ino, (juce::int64) info.st_size,
              nanoseconds (modified), nanoseconds (changed) };
   #else
    stamp = { 0, file.getFileIdentifier(), file.getSize(), file.getLastModificationTime().toMilliseconds(), 0 };
   #endif

    return Found::content;
}

WholeFile::Found WholeFile::readStamped (const juce::File& file, juce::MemoryBlock& content, Stamp& stamp)
{
    constexpr int attempts = 3;

    for (int i = 0; i < attempts; ++i)
    {
        Stamp before, after;

        if (const auto found = stampOf (file, before); found != Found::content)
        {
            content.reset();
            stamp = {};
            return found;
        }

        const auto found = read (file, content);

        if (stampOf (file, after) == Found::content && after == before && found == Found::content
             && (juce::int64) content.getSize() == after.size)
        {
            stamp = after;
            return Found::content;
        }
    }

    content.reset();
    stamp = {};
    return Found::unreadable;
}

bool WholeFile::holdsExactly (const juce::File& file, const void* data, size_t numBytes, Stamp& stamp)
{
    Stamp before;

    if (numBytes == 0 || stampOf (file, before) != Found::content || before.size != (juce::int64) numBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // A piece at a time into one small buffer: no block of the file's size
    // is allocated (and faulted in) only to be compared and dropped.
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

    return in.isExhausted() && stampOf (file, stamp) == Found::content && stamp == before;
}

bool WholeFile::makeFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();

    if (parent == folder || ! makeFolder (parent))
        return false;

    // The framework's create checks, then makes, and fails where another
    // writer made the folder in between: what counts is that it is there.
    return folder.createDirectory().wasOk() || folder.isDirectory();
}

namespace
{
    /** A hidden file beside the target holding every byte, ready to land;
        nothing when the bytes could not all be written. */
    std::unique_ptr<juce::TemporaryFile> writtenBeside (const juce::File& file, const void* data, size_t numBytes,
                                                        const WholeFile::AfterWrite& hook)
    {
        if (file.getFullPathName().isEmpty() || (file.exists() && ! WholeFile::isRegularFile (file))
             || ! WholeFile::makeFolder (file.getParentDirectory()))
            return {};

        auto temp = std::make_unique<juce::TemporaryFile> (file, juce::TemporaryFile::useHiddenFile);

        {
            juce::FileOutputStream out (temp->getFile(), 8192);

            if (! out.openedOk() || (numBytes > 0 && ! out.write (data, numBytes)))
                return {};

            out.flush();

            if (out.getStatus().failed())
                return {};
        }

        if (hook)
            hook (temp->getFile());

        // A disk that is nearly full can take part of a buffer without reporting
        // an error: only a temporary file that holds every byte replaces the target.
        if (temp->getFile().getSize() != (juce::int64) numBytes)
            return {};

        return temp;
    }

    /** Gives the temporary file the target's name only where no file has it:
        a hard link is made or refused in one step. Where the file system has
        no hard links, a file found there is kept and the rename follows. */
    WholeFile::Landed landIfMissing (juce::TemporaryFile& temp)
    {
        const auto& target = temp.getTargetFile();

       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        if (::link (temp.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return WholeFile::Landed::written;

        if (errno == EEXIST)
            return WholeFile::Landed::keptExisting;
       #endif

        if (target.exists())
            return WholeFile::Landed::keptExisting;

        return temp.overwriteTargetFileWithTemporary() ? WholeFile::Landed::written : WholeFile::Landed::failed;
    }
}

bool WholeFile::write (const juce::File& file, const void* data, size_t numBytes)
{
    auto temp = writtenBeside (file, data, numBytes, afterWriteHook());
    return temp != nullptr && temp->overwriteTargetFileWithTemporary();
}

WholeFile::Landed WholeFile::writeIfMissing (const juce::File& file, const void* data, size_t numBytes)
{
    if (file.exists())
        return Landed::keptExisting;

    auto temp = writtenBeside (file, data, numBytes, afterWriteHook());
    return temp != nullptr ? landIfMissing (*temp) : Landed::failed;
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
    // Not while the cache writer's thread may be calling the hook.
    CacheWriter::finish();
    return std::exchange (afterWriteHook(), std::move (hook));
}

WholeFile::AfterRead WholeFile::setAfterReadForTests (AfterRead hook)
{
    return std::exchange (afterReadHook(), std::move (hook));
}
