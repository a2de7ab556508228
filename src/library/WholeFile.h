#pragma once

#include <juce_core/juce_core.h>

#include <functional>

//==============================================================================
/**
    Reading and writing a file as a whole, the one way the plug-in does both
    for its own files.

    Only regular files are read: a FIFO, a device or a folder at a path is
    never opened (opening a FIFO without a writer would block for ever).
    Writes go to a hidden temporary file beside the target that is renamed
    over it once it holds every byte, so an interrupted or short save leaves
    the previous file whole. Each writer creates its temporary file
    exclusively, under a name of its process's own. A kill during a save can still leave the
    temporary file behind; removeStaleTemporaries clears such leftovers.
*/
namespace WholeFile
{
    /** What a read found at a path. */
    enum class Found
    {
        nothing,        // no file at all: a first start
        unreadable,     // something that is not a regular file, or a file that could not be read whole
        content         // the bytes were read
    };

    /** Reads at most maxBytes from the start of a regular file into content
        (emptied first). */
    Found read (const juce::File& file, juce::MemoryBlock& content, juce::int64 maxBytes = std::numeric_limits<int>::max());

    /** What names one content of a file for as long as nobody writes it:
        the path's file identity (device and inode), its size and the times
        of its last change as the system keeps them (in its clock's ticks,
        some milliseconds). A file rewritten in place or replaced (the writer
        renames a new file over it) gets another stamp, unless it is
        rewritten in place again within the same tick. */
    struct Stamp
    {
        juce::uint64 device = 0, identity = 0;
        juce::int64 size = 0, modified = 0, changed = 0;

        bool operator== (const Stamp& other) const noexcept;
        bool operator!= (const Stamp& other) const noexcept     { return ! operator== (other); }
        bool operator< (const Stamp& other) const noexcept;
    };

    /** The stamp of a regular file; found says nothing or unreadable otherwise
        (and the stamp is then all zeros). */
    Found stampOf (const juce::File& file, Stamp& stamp);

    /** Reads a regular file whole, with the stamp it had all along: a file
        that another program changes while it is read is read again, and one
        that keeps changing is unreadable (a mixture of two versions is no
        content of the file). */
    Found readStamped (const juce::File& file, juce::MemoryBlock& content, Stamp& stamp);

    /** True when a regular file holds exactly these bytes (and they are not
        none) and kept them while it was read; stamp is then the file's.
        Read a piece at a time, and only as far as the first difference:
        nothing is kept, and a file of another size is not read at all. */
    bool holdsExactly (const juce::File& file, const void* data, size_t numBytes, Stamp& stamp);

    /** True for a regular file (a symbolic link counts as what it points to). */
    bool isRegularFile (const juce::File& file);

    /** Replaces the target's whole content; false, leaving the target as it
        was, when the bytes could not all be written or the new file could not
        take the target's name. A folder or any other non-regular file at the
        target's path is left alone. Where landed is given, it receives the
        stamp of the file this write made, as it stands once it has the
        target's name (never that of a file another writer put there in that
        moment); all zeros when the write did not land, or when the file was
        changed in that moment. */
    bool write (const juce::File& file, const void* data, size_t numBytes, Stamp* landed = nullptr);

    /** What writeIfMissing did. */
    enum class Landed
    {
        written,        // the file is new and holds the bytes
        keptExisting,   // a file was there when the new one would have landed: kept as it is
        failed          // nothing was written (the target is as it was)
    };

    /** As write, but the new file lands only where no file is at the path at
        that moment: one that another writer puts there meanwhile, however
        late, is kept. The file takes the name in one step, as a hard link or,
        where the file system has none (exFAT, FAT), by a rename that refuses
        to replace a file; where it offers neither, nothing is written. */
    Landed writeIfMissing (const juce::File& file, const void* data, size_t numBytes, Stamp* landed = nullptr);

    /** Makes a folder and every missing folder above it. A level that another
        thread or process makes at the same moment counts as made. */
    bool makeFolder (const juce::File& folder);

    /** Deletes temporary files of the writer's naming in folder whose last
        change is older than maxAge; returns how many went. Files younger than
        that may belong to a save another instance is making right now. */
    int removeStaleTemporaries (const juce::File& folder, juce::RelativeTime maxAge);

    /** The age from which a temporary file counts as left behind. */
    inline const juce::RelativeTime staleAge = juce::RelativeTime::minutes (5);

    /** Test seam: called with the temporary file after the bytes were written
        and the stream closed, before the writer checks its size. Tests use it
        to simulate a disk that took fewer bytes than it was given. */
    using AfterWrite = std::function<void (const juce::File& temporary)>;
    AfterWrite setAfterWriteForTests (AfterWrite hook);

    /** Test seam: called after every read with the file and the number of
        bytes taken from it, so tests can see that a reader takes no more of
        a huge file than can matter. */
    using AfterRead = std::function<void (const juce::File& file, juce::int64 bytesRead)>;
    AfterRead setAfterReadForTests (AfterRead hook);

    /** Test seam: writeIfMissing behaves as on a file system without hard
        links. Returns the setting it replaces. */
    bool refuseHardLinksForTests (bool refuse);
}
