// The library file: the septet counts, the writer, the reader and what the
// list makes of files that lie about their counts and lengths.

#include "LibraryTestSupport.h"
#include "support/Bytes.h"

#include <malloc.h>

using namespace libtest;

namespace
{
    // Empties the test data folder before and after each test, so that no library file left by one
    // test is found by the next.
    struct FileFixture : ::testing::Test
    {
        FileFixture()   { TestDataFolder::clear(); }
        ~FileFixture() override { TestDataFolder::clear(); }

        // Writes the image as a file in the data folder and returns its path. Callers that give no
        // name share one file, so each call replaces the content of the call before; a table loop
        // relies on that.
        juce::File fileWith (const juce::MemoryBlock& image, const char* name = "test.qv6_arrlib")
        {
            auto file = TestDataFolder::dataFolder().getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.replaceWithData (image.getData(), image.getSize());
            return file;
        }
    };
}

TEST (LibraryFileFormat, SeptetCountsAsTable)
{
    // A count is stored seven bits to a byte, lowest first: 630 = 118 + 4 * 128, and 17000 = 104 +
    // 4 * 128 + 1 * 16384. The last row fills all five bytes that carry a value.
    struct Case { juce::int64 value; std::array<int, 10> bytes; };
    const Case cases[] = {
        { 0,           { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 127,         { 127, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 128,         { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 630,         { 118, 4, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 17000,       { 104, 4, 1, 0, 0, 0, 0, 0, 0, 0 } },
        { 268435456,   { 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 } },
        { 34359738367, { 127, 127, 127, 127, 127, 0, 0, 0, 0, 0 } },    // 2^35 - 1
    };

    for (const auto& c : cases)
    {
        juce::uint8 field[10];
        // Filled with 0xEE first, so a byte the writer skipped would show; the zeros expected in
        // bytes 5 to 9 must really be written.
        std::fill (std::begin (field), std::end (field), (juce::uint8) 0xEE);
        LibraryFileFormat::writeCount (field, c.value);

        for (int i = 0; i < 10; ++i)
            EXPECT_EQ (field[i], c.bytes[(size_t) i]) << c.value << " byte " << i;

        EXPECT_EQ (LibraryFileFormat::readCount (field), c.value);
    }

    // bytes 5-9 are ignored by the reader
    juce::uint8 field[10] { 104, 4, 1, 0, 0, 9, 9, 9, 9, 9 };
    EXPECT_EQ (LibraryFileFormat::readCount (field), 17000);
}

TEST_F (FileFixture, ThreeEntriesRoundTripByteForByte)
{
    // The list is built on the usual library path but saved to and read from other files, which
    // the calls below name.
    VuxFile list (libraryFile());
    const char* names[] = { "Alpha", "Second one", "x" };

    for (int i = 0; i < 3; ++i)
        list.addItem (names[i], patternBlock (i));

    auto file = TestDataFolder::dataFolder().getChildFile ("three.qv6_arrlib");
    ASSERT_TRUE (list.Save_sFile (file));
    EXPECT_FALSE (list.modified);
    // 10 bytes of count, then three records of 10 bytes of length and 630 of entry: 10 + 3 * 640 =
    // 1930.
    EXPECT_EQ (file.getSize(), 1930);
    const auto first = contentOf (file);

    VuxFile reread (libraryFile());
    ASSERT_TRUE (reread.Load_Lib_File (file));
    EXPECT_FALSE (reread.modified);
    ASSERT_EQ (reread.entries.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (reread.entries[i]->NAME(), names[i]);
        EXPECT_EQ (reread.entries[i]->get_DATA(), patternBlock (i));
    }

    auto again = TestDataFolder::dataFolder().getChildFile ("again.qv6_arrlib");
    // The load left the flag false, so it is set by hand to make the list count as changed before
    // it is saved again.
    reread.modified = true;
    ASSERT_TRUE (reread.Save_sFile (again));
    EXPECT_EQ (contentOf (again), first);
}

// A count of 5 with 3 records: 3 whole entries and 2 empty ones, the empty
// ones without a name or data.
TEST_F (FileFixture, CountAboveTheRecordsGivesEmptyEntries)
{
    // The count claims two records more than the image holds: its bytes end right after the third.
    juce::MemoryBlock image;
    appendCount (image, 5);

    for (int i = 0; i < 3; ++i)
    {
        auto entry = LibObj::make ("E" + juce::String (i), patternBlock (i));
        // The length field covers the whole entry, the name header and the data behind it, not the
        // data alone.
        appendCount (image, (juce::int64) entry->data.getSize());
        image.append (entry->data.getData(), entry->data.getSize());
    }

    VuxFile list (libraryFile());
    ASSERT_TRUE (list.Load_Lib_File (fileWith (image)));
    // rowCount follows the count in the file, so the two missing records still take up rows, and
    // rowName gives an empty text for them.
    ASSERT_EQ (list.rowCount, 5);
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "E0", "E1", "E2", "", "" }));
    EXPECT_EQ (list.entries[3], nullptr);     // empty entries hold nothing at all
    EXPECT_EQ (list.entries[4], nullptr);

    // written back, the empty entries are counted but hold no record
    auto out = TestDataFolder::dataFolder().getChildFile ("out.qv6_arrlib");
    list.modified = true;
    ASSERT_TRUE (list.Save_sFile (out));
    // The count stays 5 although only three records are written, so the output equals the image
    // that was read.
    EXPECT_EQ (contentOf (out), image);
}

TEST_F (FileFixture, FilesThatChangeNothing)
{
    // 20 bytes, long enough for a count and a length field, so it is the zero count that keeps the
    // list from being replaced and not the file's size.
    juce::MemoryBlock countZero;
    appendCount (countZero, 0);
    appendCount (countZero, 630);

    struct Case { const char* what; juce::MemoryBlock image; };
    // The 11-byte file has one byte behind its count, and the last case has nine, one short of the
    // ten that a length field takes. Neither can hold even the start of a record.
    const Case cases[] = {
        { "11 bytes",  fileImage ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5 }) },
        { "count 0",   countZero },
        { "1 byte",    fileImage ({ 5 }) },
        { "a count no record can follow", fileImage ({ 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 118, 4, 0, 0, 0, 0, 0, 0, 0 }) },
    };

    for (const auto& c : cases)
    {
        VuxFile list (libraryFile());
        list.addItem ("Kept", patternBlock (1));
        list.modified = true;

        // True says that the file could be read, not that the list took anything from it; the
        // checks below show that the old entry is still there.
        EXPECT_TRUE (list.Load_Lib_File (fileWith (c.image))) << c.what;
        EXPECT_EQ (namesOf (list), juce::StringArray ({ "Kept" })) << c.what;
        EXPECT_EQ (list.entries[0]->get_DATA(), patternBlock (1)) << c.what;
        EXPECT_TRUE (list.modified) << c.what << ": nothing was replaced, so the changes are still unsaved";
    }
}

TEST_F (FileFixture, MissingFileOrFolderIsNoLibrary)
{
    // A missing file, a folder and an empty path all give false, unlike the short files above,
    // which are read and give true. A caller can so tell "no library" from "nothing in it".
    VuxFile list (libraryFile());
    auto folder = TestDataFolder::dataFolder().getChildFile ("folder.qv6_arrlib");
    folder.createDirectory();

    EXPECT_FALSE (list.Load_Lib_File (TestDataFolder::dataFolder().getChildFile ("none.qv6_arrlib")));
    EXPECT_FALSE (list.Load_Lib_File (folder));
    EXPECT_FALSE (list.Load_Lib_File (juce::File()));
    EXPECT_EQ (list.rowCount, 0);
}

// Files that lie: every length and count is bounded by the bytes that are
// there, whatever the file claims.
TEST_F (FileFixture, LyingFilesAsTable)
{
    auto entryBytes = LibObj::make ("Whole", patternBlock (3))->data;

    // Builds a file whose count and entry length are mere claims, while bytesKept says how much of
    // the 630-byte entry really follows. For example (1, 630, 200) gives 220 bytes whose only
    // record claims 630.
    auto withEntryLength = [&] (juce::int64 count, juce::int64 length, size_t bytesKept)
    {
        juce::MemoryBlock image;
        appendCount (image, count);
        appendCount (image, length);
        image.append (entryBytes.getData(), juce::jmin (bytesKept, entryBytes.getSize()));
        return image;
    };

    // Both fields hold bytes above 127, which do not fit in seven bits. The table asks for no
    // certain value from them, only that the result stays within the 120 bytes of the image.
    juce::MemoryBlock highSeptets;
    highSeptets.append (fileImage ({ 255, 200, 128, 255, 255, 0, 0, 0, 0, 0 }).getData(), 10);
    highSeptets.append (fileImage ({ 250, 128, 129, 130, 255, 0, 0, 0, 0, 0 }).getData(), 10);
    highSeptets.append (entryBytes.getData(), 100);

    struct Case { const char* what; juce::MemoryBlock image; };
    const Case cases[] = {
        { "entry length 2^35 - 1",  withEntryLength (1, 34359738367LL, 630) },
        { "count of a million",     withEntryLength (1000000, 630, 630) },
        { "last record cut",        withEntryLength (1, 630, 200) },
        { "septets of 128 and up",  highSeptets },
    };

    for (const auto& c : cases)
    {
        juce::OwnedArray<LibObj> entries;
        // A false claim does not make the read fail; the reader returns true and keeps what the
        // bytes allow.
        ASSERT_TRUE (LibraryFileFormat::read (c.image.getData(), c.image.getSize(), entries)) << c.what;

        const auto size = (juce::int64) c.image.getSize();
        // Behind the 10-byte count each entry needs at least a 10-byte length field. The claimed
        // million comes with 650 bytes, so at most (650 - 10) / 10 = 64 entries may result.
        EXPECT_LE ((juce::int64) entries.size(), (size - 10) / 10) << c.what;

        juce::int64 kept = 0;
        for (auto* e : entries)
        {
            // An empty record is a null pointer in the array and counts as no bytes.
            const auto length = e != nullptr ? (juce::int64) e->data.getSize() : 0;
            // The file's count and the record's own length field, 10 bytes each, can never be part
            // of an entry.
            EXPECT_LE (length, size - 20) << c.what;
            kept += length;
        }

        EXPECT_LE (kept, size) << c.what << ": never more bytes than the file";

        // the list shows it without trouble
        VuxFile list (libraryFile());
        // The same image goes through a file and the list, which must come to as many rows as the
        // direct read. Asking for each row's name also visits the rows whose entry is null.
        ASSERT_TRUE (list.Load_Lib_File (fileWith (c.image)));
        EXPECT_EQ (list.rowCount, entries.size());
        for (int row = 0; row < list.rowCount; ++row)
            list.rowName (row);
    }

    // the cut record keeps the bytes that are there and nothing more
    juce::OwnedArray<LibObj> cut;
    // The record claims 630 bytes and 200 follow. The entry keeps just those 200, too few for the
    // 300-byte name header, so its name reads as empty.
    const auto image = withEntryLength (1, 630, 200);
    ASSERT_TRUE (LibraryFileFormat::read (image.getData(), image.getSize(), cut));
    ASSERT_EQ (cut.size(), 1);
    EXPECT_EQ (cut[0]->data, juce::MemoryBlock (entryBytes.getData(), 200));
    EXPECT_EQ (cut[0]->NAME(), "");   // shorter than its name header
}

// A cleared library stays cleared: an empty, modified list writes a file of
// no entries, which the next opening reads as an empty library.
TEST_F (FileFixture, EmptyListWritesOnlyWhenModified)
{
    // A count of 1, a length of 5 and five bytes: content that an untouched list must leave alone.
    auto file = fileWith (fileImage ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5 }));
    const auto before = contentOf (file);

    // This list was never loaded or changed. Being empty and unmodified, it refuses to save, so it
    // cannot wipe the file.
    VuxFile untouched (file);
    EXPECT_FALSE (untouched.Save_sFile (file));
    EXPECT_EQ (contentOf (file), before);

    VuxFile cleared (file);
    // Adding and then removing an entry leaves the list empty but modified, which is what sets it
    // apart from the untouched one. The save then writes the ten bytes of a zero count and resets
    // the flag.
    cleared.addItem ("Gone", patternBlock (0));
    cleared.removeAll();
    ASSERT_TRUE (cleared.Save_sFile (file));
    EXPECT_FALSE (cleared.modified);
    EXPECT_EQ (contentOf (file), fileImage ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    VuxFile reopened (file);
    EXPECT_TRUE (reopened.Load_Lib_File (file));
    EXPECT_EQ (reopened.rowCount, 0);
}

TEST_F (FileFixture, FailedWriteKeepsModifiedAndTheOldFile)
{
    // A folder already holds the target's name, so the write cannot succeed. The flag must stay
    // set, or the unsaved entry would count as saved.
    auto folder = TestDataFolder::dataFolder().getChildFile ("taken.qv6_arrlib");
    folder.createDirectory();

    VuxFile list (folder);
    list.addItem ("A", patternBlock (0));
    EXPECT_FALSE (list.Save_sFile (folder));
    EXPECT_TRUE (list.modified);
    EXPECT_TRUE (folder.isDirectory());
}

TEST (LibraryEntry, NamesAsTable)
{
    // The given name is what make receives and read is what NAME gives back. Names are cut at 256
    // characters and lose the spaces at their end.
    struct Case { juce::String given; juce::String read; };
    const Case cases[] = {
        { "Pads",                                  "Pads" },
        { "Trailing   ",                           "Trailing" },
        { juce::String::repeatedString ("n", 300), juce::String::repeatedString ("n", 256) },
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 Bar")), "Caf Bar" },   // e-acute keeps its low byte, dropped again
        { juce::String ("Tab\there"),              "Tabhere" },                    // control bytes are left out
    };

    for (const auto& c : cases)
    {
        auto entry = LibObj::make (c.given, patternBlock (0));
        // The size does not depend on the name's length: a fixed header of 300 bytes, then the 330
        // bytes of data.
        EXPECT_EQ (entry->data.getSize(), 630u);
        EXPECT_EQ (entry->NAME(), c.read) << c.given;
        EXPECT_EQ (entry->get_DATA(), patternBlock (0));
    }

    // The two sides of the header's limit: 300 bytes are a header with no data behind it, and 299
    // are too few to hold a name.
    EXPECT_EQ (LibObj (juce::MemoryBlock (300, true)).get_DATA().getSize(), 0u);
    EXPECT_EQ (LibObj (juce::MemoryBlock (299, true)).NAME(), "");
}

// A reader never holds much more than the file: a file of nothing but empty
// records (a million of them in 10 MB) took four times its size in entries.
TEST_F (FileFixture, EmptyRecordsTakeLessMemoryThanTheFile)
{
    // All zeros, so every length field reads as 0. Behind the count there is room for (10,000,000
    // - 10) / 10 = 999,999 records, the number written into it.
    juce::MemoryBlock image (10'000'000, true);
    LibraryFileFormat::writeCount (static_cast<juce::uint8*> (image.getData()), 999'999);

    // Taken after the image was allocated, so the difference covers what the read adds and not the
    // image itself.
    const auto heldBefore = mallinfo2().uordblks;
    juce::OwnedArray<LibObj> entries;
    ASSERT_TRUE (LibraryFileFormat::read (image.getData(), image.getSize(), entries));
    const auto held = mallinfo2().uordblks - heldBefore;

    EXPECT_EQ (entries.size(), 999'999);
    // Null pointers of 8 bytes come to about 8 MB for this many records, below the limit of 9 MB;
    // an object for each empty record would go far beyond it.
    EXPECT_LT ((double) held, 0.9 * (double) image.getSize());

    // Written back, they are counted and write nothing.
    EXPECT_EQ (LibraryFileFormat::write (entries).getSize(), (size_t) LibraryFileFormat::countSize);
}
