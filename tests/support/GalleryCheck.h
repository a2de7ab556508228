#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The gallery is a check, not only pictures to look at. Each picture a test
// writes goes into the build tree's gallery folder (gallery/<suite>/ beside
// the test executables) and is compared with the reference committed beside
// the suite's tests (tests/<suite>/reference/<name>). Where the two differ by
// more than the tolerance, the test fails and a picture of the differences
// is written to gallery/<suite>/differences/<name>. After an intended change
// of the look, tools/bless-gallery.sh copies a build's pictures over the
// references.
//
// The fonts are embedded and the renderer is the framework's software one,
// so a picture comes out the same in every run and every build (optimised,
// sanitized); the tolerance only absorbs rounding.
namespace GalleryCheck
{
    /** A pixel differs when one of its premultiplied channels is further
        than this from the reference's. */
    constexpr int channelTolerance = 2;

    struct Difference
    {
        int differingPixels = 0;
        int largestChannelStep = 0;            // over the pixels both pictures have
        juce::Rectangle<int> area;             // where the differing pixels lie
        juce::Image picture;                   // the reference dimmed, differing pixels in red

        bool matches() const                   { return differingPixels == 0; }
        juce::String describe() const;
    };

    /** Compares two pictures pixel by pixel; pixels outside one of them differ. */
    Difference compare (const juce::Image& shown, const juce::Image& reference);

    /** Writes a picture as PNG, whole (a temporary file renamed over the
        old one), so that a run reading the file meanwhile never sees it torn.
        False when it could not be encoded or written. */
    bool writePicture (const juce::Image& picture, const juce::File& file);
    bool writePicture (const juce::MemoryBlock& png, const juce::File& file);

    /** The folder of the running suite's pictures (gallery/<suite>/ in the build tree). */
    juce::File galleryFolder();

    /** The running suite's committed references (tests/<suite>/reference/). */
    juce::File referenceFolder();

    /** Writes the picture as PNG into the gallery and compares it, as written,
        with its reference. Returns an empty text when they match, else what
        differs (a missing reference included), having written the difference
        picture into the gallery's differences/ folder.
    */
    juce::String saveAndCompare (const juce::Image& picture, const juce::String& fileName);

    /** saveAndCompare, reporting a mismatch as a failure of the running test.
        Returns the written file.
    */
    juce::File check (const juce::Image& picture, const juce::String& fileName);
}
