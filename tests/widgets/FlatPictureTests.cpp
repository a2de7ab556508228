// The embedded pictures' stored form: what is written reads back pixel for
// pixel, and a damaged block reads as no picture rather than as garbage or a
// crash.

#include <gtest/gtest.h>

#include "widgets/FlatPicture.h"
#include "widgets/LazyPicture.h"
#include "widgets/PictureList.h"
#include "widgets/PicturePrefetch.h"

#include "support/Pixels.h"

namespace
{
    /** Premultiplied pixels of every kind: opaque, translucent, clear, and
        an odd width, so no row is a multiple of a word by chance. */
    juce::Image sample()
    {
        juce::Image img (juce::Image::ARGB, 7, 5, true);
        // Column 0 is fully clear; in the other columns alpha falls by 40 a row, from 255 in row 0
        // to 95 in row 4. The largest products, 6 * 37 = 222, 4 * 51 = 204 and 6 * 4 * 9 = 216,
        // fit in a byte, so no cast wraps.
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
                img.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 37), (juce::uint8) (y * 51), (juce::uint8) (x * y * 9),
                                                    (juce::uint8) (x == 0 ? 0 : 255 - 40 * y)));
        return img;
    }

    // Throws on an unknown name, since a reference has no empty value to return; the exception
    // carries the name, which shows which entry was asked for.
    const PictureList::Entry& entryNamed (const juce::String& name)
    {
        for (auto& e : PictureList::all())
            if (name == e.name)
                return e;

        throw std::invalid_argument (name.toStdString());
    }

    // Overwrites four bytes in place, lowest first: 16384 (0x4000) becomes 00 40 00 00. The block
    // is not grown, so it must already reach offset + 4.
    void putLittleEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            block[offset + (size_t) i] = (char) ((value >> (8 * i)) & 0xff);
    }
}

TEST (FlatPicture, ReadsBackExactlyWhatWasWritten)
{
    const auto original = sample();
    const auto block = FlatPicture::encode (original);
    const auto read = FlatPicture::decode (block.getData(), block.getSize());

    ASSERT_TRUE (read.isValid());
    EXPECT_TRUE (samePixels (read, original));

    // an opaque picture is stored as ARGB too: the pictures always carry alpha
    const auto opaque = original.convertedToFormat (juce::Image::RGB);
    // Dropping to RGB loses the alpha, so the expected picture is the RGB one turned back to ARGB,
    // not the original with its clear column.
    const auto opaqueBlock = FlatPicture::encode (opaque);
    EXPECT_TRUE (samePixels (FlatPicture::decode (opaqueBlock.getData(), opaqueBlock.getSize()),
                             opaque.convertedToFormat (juce::Image::ARGB)));
}

TEST (FlatPicture, ADamagedBlockReadsAsNoPicture)
{
    // Each case damages its own copy of this block. The assertion below proves the undamaged block
    // decodes, so a null picture later can only come from the damage.
    const auto good = FlatPicture::encode (sample());
    const auto streamStart = (size_t) FlatPicture::headerSize;
    const auto streamLength = good.getSize() - streamStart;
    ASSERT_TRUE (FlatPicture::decode (good.getData(), good.getSize()).isValid());

    struct Damage { const char* what; std::function<void (juce::MemoryBlock&)> apply; };
    // The offsets used: marker at 0, pixel format at 4, a reserved byte at 6, width at 8, height
    // at 12, stream length at 16. The sample is 7 by 5, so a width of 8 or a height of 6 asks for
    // more than was stored, and a height of 4 leaves a row unread. 0xfffffff9 is -7 as a signed
    // number. The case with a byte after the stream raises the length field as well, so that field
    // still agrees with the block's size.
    const Damage cases[] = {
        { "empty",                      [] (auto& b) { b.setSize (0); } },
        { "header only",                [&] (auto& b) { b.setSize (streamStart); } },
        { "short by one byte",          [] (auto& b) { b.setSize (b.getSize() - 1); } },
        { "half of it",                 [] (auto& b) { b.setSize (b.getSize() / 2); } },
        { "another marker",             [] (auto& b) { b[0] = 'P'; } },
        { "unknown pixel format",       [] (auto& b) { b[4] = 2; } },
        { "reserved byte set",          [] (auto& b) { b[6] = 1; } },
        { "zero width",                 [] (auto& b) { putLittleEndian (b, 8, 0); } },
        { "zero height",                [] (auto& b) { putLittleEndian (b, 12, 0); } },
        { "wider than the stream",      [] (auto& b) { putLittleEndian (b, 8, 8); } },
        { "taller than the stream",     [] (auto& b) { putLittleEndian (b, 12, 6); } },
        { "rows left over",             [] (auto& b) { putLittleEndian (b, 12, 4); } },
        { "width beyond any picture",   [] (auto& b) { putLittleEndian (b, 8, FlatPicture::maxSide + 1); } },
        { "negative width",             [] (auto& b) { putLittleEndian (b, 8, 0xfffffff9u); } },
        { "too many pixels",            [] (auto& b) { putLittleEndian (b, 8, 16384); putLittleEndian (b, 12, 16384); } },
        { "more than its stream holds", [] (auto& b) { putLittleEndian (b, 8, 4096); putLittleEndian (b, 12, 4096); } },
        { "length too long",            [&] (auto& b) { putLittleEndian (b, 16, (juce::uint32) streamLength + 1); } },
        { "length too short",           [&] (auto& b) { putLittleEndian (b, 16, (juce::uint32) streamLength - 1); } },
        { "a byte after the stream",    [&] (auto& b) { b.append ("x", 1); putLittleEndian (b, 16, (juce::uint32) streamLength + 1); } },
        { "a pixel byte changed",       [&] (auto& b) { b[streamStart + streamLength / 2] ^= 0x10; } },
        { "checksum changed",           [] (auto& b) { b[b.getSize() - 1] ^= 0x01; } },
        { "not deflated at all",        [&] (auto& b) { b[streamStart] = 0x00; b[streamStart + 1] = 0x00; } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto damaged = good;
        c.apply (damaged);
        EXPECT_TRUE (FlatPicture::decode (damaged.getData(), damaged.getSize()).isNull());
    }

    // No data at all must be turned down before the header is looked at.
    EXPECT_TRUE (FlatPicture::decode (nullptr, 0).isNull());
}

TEST (LazyPicture, DecodesOnItsFirstUseIntoTheSharedCopy)
{
    const auto& entry = PictureList::all().getReference (0);
    // A decoded copy left in the cache by an earlier test would make the check for an empty cache
    // below fail.
    juce::ImageCache::releaseUnusedImages();

    const LazyPicture lazy (entry.data, *entry.size);
    EXPECT_FALSE (lazy.isDecoded());
    // The address of the embedded data serves as the cache key, so this lookup shows that building
    // the LazyPicture has put nothing in the cache.
    EXPECT_FALSE (juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) entry.data).isValid());

    // Binding to an Image reference runs the conversion, and that is the first use which decodes.
    const juce::Image& shown = lazy;
    EXPECT_TRUE (lazy.isDecoded());
    EXPECT_EQ (shown.getWidth(), entry.width);
    // Comparing two images with == asks whether they share the same pixel data, not whether they
    // look alike, so a second decode would fail here.
    EXPECT_TRUE (shown == PictureList::load (entry.name)) << "one decoded copy for every user";
}

TEST (PicturePrefetch, LoadsTakeTheWorkersCopiesWhateverTheOrder)
{
    const juce::StringArray names { "AboutPanel_m77_1024x768", "VuxResor_m77_knob_108", "LCD_Cat_sm_lcd_catSm", "FeelAndLook_mvpanel_gloss" };
    auto reversed = names;
    std::reverse (reversed.begin(), reversed.end());

    // the worker ahead of the loads, behind them, and dropped unused
    const std::vector<const juce::StringArray*> orders { &names, &reversed, nullptr };

    for (auto* order : orders)
    {
        // Nothing holds the pictures of the previous round any more, so this empties them from the
        // cache and the new prefetch has work to do.
        juce::ImageCache::releaseUnusedImages();
        PicturePrefetch prefetch (names);

        // The prefetch goes out of scope here straight after its start, so its destructor has to
        // cope with a worker that may still be busy.
        if (order == nullptr)
            continue;

        // The pause only makes it likely that the worker is ahead. No expectation rests on it, as
        // the loads must give the same pictures whoever comes first.
        if (order == &names)
            juce::Thread::sleep (50);

        for (auto& name : *order)
        {
            SCOPED_TRACE (name);
            const auto& entry = entryNamed (name);
            const auto picture = PictureList::load (name);
            // A fresh decode gives the expected pixels independently of the worker; the line after
            // it checks identity instead, that a second load returns the very same image.
            EXPECT_TRUE (samePixels (picture, FlatPicture::decode (entry.data, (size_t) *entry.size)));
            EXPECT_TRUE (picture == PictureList::load (name)) << "one copy in the image cache";
        }
    }

    // a prefetch of what the cache holds starts nothing and gives the cached copy
    const auto held = PictureList::load (names[0]);
    PicturePrefetch again (names);
    EXPECT_TRUE (PictureList::load (names[0]) == held);
}
