#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** An embedded picture decoded when it is first drawn, for the pictures a
    widget holds but a window may never show (the large knob strip, the wheel
    strip of a hidden keyboard): an editor's first opening decodes only what
    it paints. Message thread only.
*/
class LazyPicture
{
public:
    LazyPicture (const unsigned char* block, const int& blockSize) noexcept
        : data (block), size (&blockSize) {}

    /** Decodes on the first call. */
    const juce::Image& get() const;

    operator const juce::Image&() const     { return get(); }
    bool isDecoded() const noexcept         { return ! image.isNull(); }

private:
    const unsigned char* data;
    const int* size;
    mutable juce::Image image;
};

/** The lazy picture of a row of the table, by its name. */
#define VARESK_LAZY_PICTURE(name) LazyPicture (resource_##name##_pix, resource_##name##_pix_size)
