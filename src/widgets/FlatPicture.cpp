/*
 * Turns an image into a compact block and back. encode writes a 20-byte header and the pixel rows
 * as one zlib stream; decode checks the header with readHeader, allocates the image, then lets
 * inflateRows fill it. Both sides treat a row as exactly width * 4 bytes, without the padding an
 * image may have in memory.
 */
#include "FlatPicture.h"

#include <zlib.h>

namespace
{
    constexpr char flatPictureMarker[4] = { 'F', 'P', 'I', 'C' };
    constexpr juce::uint8 argbPremultiplied = 1;
    constexpr int bytesPerPixel = 4;

    // deflate never shrinks data by more than about 1032:1; a header that
    // claims more pixels than its stream can hold is refused before allocating
    constexpr juce::int64 largestDeflateRatio = 1032;

    struct Header
    {
        int width = 0, height = 0;
        size_t streamLength = 0;
    };

    bool readHeader (const juce::uint8* bytes, size_t size, Header& header)
    {
        // The null and length tests must stand first: they make the reads of the header's 20 bytes
        // valid.
        if (bytes == nullptr || size < (size_t) FlatPicture::headerSize
            || std::memcmp (bytes, flatPictureMarker, sizeof (flatPictureMarker)) != 0
            || bytes[4] != argbPremultiplied || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0)
            return false;

        const auto width  = juce::ByteOrder::littleEndianInt (bytes + 8);
        const auto height = juce::ByteOrder::littleEndianInt (bytes + 12);
        const auto length = juce::ByteOrder::littleEndianInt (bytes + 16);

        // The length must match the rest of the block exactly, so extra bytes are refused as well
        // as missing ones. By the ratio test, 1000 x 1000 pixels (4,000,000 bytes) need a stream
        // of at least 3876 bytes.
        if (width == 0 || height == 0 || width > (juce::uint32) FlatPicture::maxSide || height > (juce::uint32) FlatPicture::maxSide
            || (juce::int64) width * height > FlatPicture::maxPixels
            || length != size - (size_t) FlatPicture::headerSize
            || (juce::int64) width * height * bytesPerPixel > (juce::int64) length * largestDeflateRatio)
            return false;

        header = { (int) width, (int) height, (size_t) length };
        return true;
    }

    /** Inflates the stream into the image's rows; false unless the stream
        holds exactly the rows, its checksum included. */
    bool inflateRows (const juce::uint8* stream, size_t length, juce::Image& image)
    {
        // Zeroed fields select zlib's own allocator and must be set before inflateInit.
        z_stream z {};
        if (inflateInit (&z) != Z_OK)
            return false;

        z.next_in = const_cast<Bytef*> (stream);
        z.avail_in = (uInt) length;

        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const auto rowBytes = (uInt) (image.getWidth() * bytesPerPixel);
        bool whole = true;

        for (int y = 0; y < image.getHeight() && whole; ++y)
        {
            // Output is pointed at each row anew, because the image's line stride may exceed
            // rowBytes.
            z.next_out = pixels.getLinePointer (y);
            z.avail_out = rowBytes;
            // All input is already available, so one call fills the row unless the stream is
            // damaged or too short. Z_STREAM_END passes as well, since the last row may complete
            // the stream.
            whole = inflate (&z, Z_NO_FLUSH) >= Z_OK && z.avail_out == 0;
        }

        // nothing may follow the last row but the checksum
        whole = whole && inflate (&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0;
        // Reached on failure too, because a failed row ends the loop instead of returning.
        inflateEnd (&z);
        return whole;
    }
}

juce::MemoryBlock FlatPicture::encode (const juce::Image& source)
{
    const auto image = source.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    juce::MemoryOutputStream stream;
    {
        // The scope matters: the compressor writes its remaining data when destroyed, and the
        // length taken below must include it. Its default format is the zlib one inflateInit
        // expects.
        juce::GZIPCompressorOutputStream deflated (stream, 9);
        for (int y = 0; y < image.getHeight(); ++y)
            deflated.write (pixels.getLinePointer (y), (size_t) (image.getWidth() * bytesPerPixel));
    }

    juce::MemoryOutputStream block;
    // The order and sizes must match the offsets in readHeader: 4 + 1 + 3 + 4 + 4 + 4 = 20 bytes,
    // with writeInt storing little-endian.
    block.write (flatPictureMarker, sizeof (flatPictureMarker));
    block.writeByte ((char) argbPremultiplied);
    block.writeRepeatedByte (0, 3);
    block.writeInt (image.getWidth());
    block.writeInt (image.getHeight());
    block.writeInt ((int) stream.getDataSize());
    block << stream.getMemoryBlock();
    return block.getMemoryBlock();
}

juce::Image FlatPicture::decode (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    Header header;

    if (! readHeader (bytes, size, header))
        return {};

    // not cleared: every row is written below, or the image is dropped
    juce::Image image (juce::Image::ARGB, header.width, header.height, false);

    // A partly filled image is dropped here, so callers get a whole picture or a null one.
    if (! inflateRows (bytes + headerSize, header.streamLength, image))
        return {};

    return image;
}
