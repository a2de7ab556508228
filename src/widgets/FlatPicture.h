#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** The form the embedded pictures are stored in: the pixels exactly as the
    framework keeps them in memory, deflated, so loading one is a single
    inflate straight into the image instead of a PNG decode (PNG's filters,
    then a straight-to-premultiplied pass over every pixel, cost several times
    more than the inflate alone).

    Layout, all numbers little-endian:
        0   4  the marker "FPIC"
        4   1  pixel format: 1 = ARGB, premultiplied, the framework's byte order
        5   3  zero
        8   4  width in pixels
        12  4  height in pixels
        16  4  length of the deflated pixels that follow (zlib stream)
        20     the rows, top to bottom, width * 4 bytes each

    The artwork generator writes it (encode), PictureList reads it (decode).
*/
namespace FlatPicture
{
    constexpr int headerSize = 20;
    constexpr int maxSide = 16384;
    constexpr juce::int64 maxPixels = 1 << 24;

    /** The image as a block: ARGB pixels (other formats are converted). */
    juce::MemoryBlock encode (const juce::Image& image);

    /** The picture in a block; a null image for a block that is short,
        damaged, or claims a size it cannot hold.
    */
    juce::Image decode (const void* data, size_t size);
}
