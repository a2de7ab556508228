#include "WholeFile.h"

#include "library/CacheWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <tuple>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#elif JUCE_WINDOWS
 #include <windows.h>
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

    // The temporary files are named ".<target name>_temp<hex digits><target extension>"
    // (eight digits, or sixteen: the writer's process and its count).
    bool isTemporaryName (const juce::String& name)
    {
        if (! name.startsWithChar ('.'))
            return false;

        const auto marker = name.lastIndexOf ("_temp");

        if (marker < 1)
            return false;

        const auto rest = name.substring (marker + 5);
        const auto digits = rest.upToFirstOccurrenceOf (".", false, false);
        return digits.isNotEmpty() && digits.length() <= 16 && digits.containsOnly ("0123456789abcdef");
    }

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    WholeFile::Stamp stampFromInfo (const struct stat& info)
    {
       #if JUCE_MAC
        const auto& modified = info.st_mtimespec;
        const auto& changed = info.st_ctimespec;
       #else
        const auto& modified = info.st_mtim;
        const auto& changed = info.st_ctim;
       #endif

        const auto nanoseconds = [] (const timespec& t) { return (juce::int64) t.tv_sec * 1000000000 + t.tv_nsec; };
        return { (juce::uint64) info.st_dev, (juce::uint64) info.st_ino, (juce::int64) info.st_size,
                 nanoseconds (modified), nanoseconds (changed) };
    }
   #endif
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

    stamp = stampFromInfo (info);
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
    /** A hidden file beside the target that this writer alone made (created
        exclusively, under a name of this process's own) and that holds every
        byte: ready to take the target's name. It goes when it did not. */
    class OwnTemporary
    {
    public:
        OwnTemporary (const juce::File& targetFile, const void* data, size_t numBytes, const WholeFile::AfterWrite& hook)
            : target (targetFile)
        {
            if (target.getFullPathName().isEmpty() || (target.exists() && ! WholeFile::isRegularFile (target))
                 || ! WholeFile::makeFolder (target.getParentDirectory()) || ! create())
                return;

            const auto written = (numBytes == 0 || std::fwrite (data, 1, numBytes, stream) == numBytes)
                                  && std::fflush (stream) == 0 && ! std::ferror (stream);

           #if ! (JUCE_LINUX || JUCE_MAC || JUCE_BSD)
            closeStream();   // an open file cannot be renamed here
           #endif

            if (hook)
                hook (file);

            // A disk that is nearly full can take part of a buffer without reporting
            // an error: only a temporary file that holds every byte replaces the target.
            ready = written && file.getSize() == (juce::int64) numBytes;
            WholeFile::stampOf (file, beforeLanding);
        }

        // The name is this writer's own: after a rename nobody else has it,
        // after a hard link it is the file's second name.
        ~OwnTemporary()
        {
            closeStream();
            file.deleteFile();
        }

        bool isReady() const noexcept      { return ready; }

        /** Renames the file over the target. */
        bool replaceTarget()
        {
           #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
            landed = ::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
           #else
            landed = file.moveFileTo (target);
           #endif
            return landed;
        }

        /** Gives the file the target's name only where no file has it: in one
            step (a hard link, else a rename that refuses to replace), never a
            check followed by a rename. */
        WholeFile::Landed landIfMissing()
        {
            const auto result = landWithoutReplacing (file, target);
            landed = result == WholeFile::Landed::written;
            return result;
        }

        /** The stamp of the file this writer made, as it stands under the
            target's name; zeros where it did not land, or where it was changed
            (its size or time of change) between its writing and now. */
        WholeFile::Stamp stampOfLanded()
        {
            if (! landed)
                return {};

            file.deleteFile();   // the second name of a hard link
            WholeFile::Stamp now;

           #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
            // Through the open file: the stamp of this writer's file, whatever
            // another writer has put at the target's path meanwhile.
            if (stream == nullptr || ! stampOfOpen (now))
                return {};
           #else
            if (WholeFile::stampOf (target, now) != WholeFile::Found::content || now.identity != beforeLanding.identity)
                return {};
           #endif

            return now.size == beforeLanding.size && now.modified == beforeLanding.modified ? now : WholeFile::Stamp();
        }

    private:
        /** Creates the file exclusively, under a name no other writer picks:
            this process's id and a count of its own (a forked child gets
            another id, not a copy of its parent's choice), and on a clash
            with a leftover, the next count. */
        bool create()
        {
            static std::atomic<juce::uint32> count { 0 };
            const auto stem = "." + target.getFileNameWithoutExtension() + "_temp";

            for (int attempt = 0; attempt < 100; ++attempt)
            {
                const auto name = stem + juce::String::toHexString ((int) thisProcess()).paddedLeft ('0', 8)
                                       + juce::String::toHexString ((int) count++).paddedLeft ('0', 8) + target.getFileExtension();
                file = target.getSiblingFile (name);

               #if JUCE_WINDOWS
                stream = ::_wfopen (file.getFullPathName().toWideCharPointer(), L"wbx");
               #else
                stream = std::fopen (file.getFullPathName().toRawUTF8(), "wbx");
               #endif

                if (stream != nullptr)
                    return true;

                if (errno != EEXIST)
                    return false;
            }

            return false;
        }

        void closeStream()
        {
            if (stream != nullptr)
                std::fclose (std::exchange (stream, nullptr));
        }

       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        bool stampOfOpen (WholeFile::Stamp& stamp) const;
       #endif

        static juce::uint64 thisProcess();
        static WholeFile::Landed landWithoutReplacing (const juce::File& from, const juce::File& to);

        const juce::File target;
        juce::File file;
        std::FILE* stream = nullptr;
        WholeFile::Stamp beforeLanding;
        bool ready = false, landed = false;

        JUCE_DECLARE_NON_COPYABLE (OwnTemporary)
    };

    std::atomic<bool> hardLinksRefused { false };

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    juce::uint64 OwnTemporary::thisProcess()      { return (juce::uint64) ::getpid(); }

    bool OwnTemporary::stampOfOpen (WholeFile::Stamp& stamp) const
    {
        struct stat info;

        if (::fstat (::fileno (stream), &info) != 0)
            return false;

        stamp = stampFromInfo (info);
        return true;
    }

    WholeFile::Landed OwnTemporary::landWithoutReplacing (const juce::File& from, const juce::File& to)
    {
        const auto source = from.getFullPathName().toRawUTF8();
        const auto destination = to.getFullPathName().toRawUTF8();

        if (! hardLinksRefused && ::link (source, destination) == 0)
            return WholeFile::Landed::written;

        if (! hardLinksRefused && errno == EEXIST)
            return WholeFile::Landed::keptExisting;

        // No hard links here (exFAT, FAT): a rename that refuses to replace.
       #if JUCE_LINUX
        const auto renamed = ::renameat2 (AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0;
       #elif JUCE_MAC
        const auto renamed = ::renamex_np (source, destination, RENAME_EXCL) == 0;
       #else
        const auto renamed = false;
        errno = ENOTSUP;
       #endif

        if (renamed)
            return WholeFile::Landed::written;

        // Where the file system offers neither, nothing lands: a check and a
        // rename could replace a file another writer put there in between.
        return errno == EEXIST ? WholeFile::Landed::keptExisting : WholeFile::Landed::failed;
    }
   #elif JUCE_WINDOWS
    juce::uint64 OwnTemporary::thisProcess()      { return (juce::uint64) ::GetCurrentProcessId(); }

    WholeFile::Landed OwnTemporary::landWithoutReplacing (const juce::File& from, const juce::File& to)
    {
        if (::MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(), MOVEFILE_WRITE_THROUGH))
            return WholeFile::Landed::written;

        const auto error = ::GetLastError();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? WholeFile::Landed::keptExisting
                                                                          : WholeFile::Landed::failed;
    }
   #endif
}

bool WholeFile::write (const juce::File& file, const void* data, size_t numBytes, Stamp* landed)
{
    OwnTemporary temp (file, data, numBytes, afterWriteHook());
    const auto written = temp.isReady() && temp.replaceTarget();

    if (landed != nullptr)
        *landed = temp.stampOfLanded();

    return written;
}

WholeFile::Landed WholeFile::writeIfMissing (const juce::File& file, const void* data, size_t numBytes, Stamp* landed)
{
    if (file.exists())
        return Landed::keptExisting;

    OwnTemporary temp (file, data, numBytes, afterWriteHook());
    const auto result = temp.isReady() ? temp.landIfMissing() : Landed::failed;

    if (landed != nullptr)
        *landed = temp.stampOfLanded();

    return result;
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

bool WholeFile::refuseHardLinksForTests (bool refuse)
{
    return hardLinksRefused.exchange (refuse);
}
