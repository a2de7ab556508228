/*
 * Checks a rendered picture against the suite's stored reference. check() calls saveAndCompare(),
 * which encodes the picture as PNG, writes it to the gallery, decodes the same bytes again and
 * hands them with the reference to compare(). A mismatch comes back as a text and leaves a
 * difference picture on disk; check() turns the text into a test failure. The folders follow from
 * the executable's name and location, so nothing has to be set up before the first call.
 */
#include "GalleryCheck.h"

#include "library/FileMan.h"

#include <gtest/gtest.h>

namespace GalleryCheck
{
    namespace
    {
        /** The suite's folder name: varesk_tests_<suite> runs tests/<suite>. */
        juce::String suiteName()
        {
            // An executable varesk_tests_gui gives "gui"; a name without the prefix is used whole.
            const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileNameWithoutExtension();
            return exe.startsWith ("varesk_tests_") ? exe.fromFirstOccurrenceOf ("varesk_tests_", false, false) : exe;
        }

        // compare() reads pixels through PixelARGB pointers, which fits only this format. An
        // invalid image is passed through unchanged.
        juce::Image asArgb (const juce::Image& image)
        {
            return image.isValid() ? image.convertedToFormat (juce::Image::ARGB) : image;
        }

        // A missing file and one that can't be decoded both give an invalid image, which the
        // caller tests for.
        juce::Image load (const juce::File& file)
        {
            return file.existsAsFile() ? asArgb (juce::ImageFileFormat::loadFrom (file)) : juce::Image();
        }

        // An empty block stands for a failed encoding.
        juce::MemoryBlock asPng (const juce::Image& picture)
        {
            juce::MemoryOutputStream png;
            return juce::PNGImageFormat().writeImageToStream (picture, png) ? png.getMemoryBlock() : juce::MemoryBlock();
        }

        // The largest of the four channel differences, not their sum: channels off by 1, 2, 0 and
        // 2 give 2, which is still within the tolerance.
        int channelStep (juce::PixelARGB a, juce::PixelARGB b)
        {
            return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()), std::abs ((int) a.getRed() - (int) b.getRed()),
                               std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()));
        }

        juce::PixelARGB dimmed (juce::PixelARGB p)
        {
            // Dividing the sum by 12 gives a quarter of the mean, so white becomes 765 / 12 = 63.
            // The grey stays dark enough for the red marks to stand out, and always fits a byte.
            const auto grey = (juce::uint8) ((p.getRed() + p.getGreen() + p.getBlue()) / 12);
            return juce::PixelARGB (255, grey, grey, grey);
        }
    }

    juce::String Difference::describe() const
    {
        return juce::String (differingPixels) + " pixels differ by more than " + juce::String (channelTolerance)
             + " (largest step " + juce::String (largestChannelStep) + ") in " + area.toString();
    }

    // Works over the pictures' intersection first, then over the rest of their union. With 10x10
    // against 12x10, the 20 pixels of the last two columns count as differing, though they leave
    // largestChannelStep alone.
    Difference compare (const juce::Image& shownImage, const juce::Image& referenceImage)
    {
        const auto shown = asArgb (shownImage), reference = asArgb (referenceImage);
        const auto both = shown.getBounds().getIntersection (reference.getBounds());
        const auto all = shown.getBounds().getUnion (reference.getBounds());

        Difference d;
        // At least 1x1, so that two empty pictures still give a valid image to write into.
        d.picture = juce::Image (juce::Image::ARGB, juce::jmax (1, all.getWidth()), juce::jmax (1, all.getHeight()), true);

        const juce::Image::BitmapData out (d.picture, juce::Image::BitmapData::writeOnly);
        const auto differs = [&] (int x, int y)
        {
            ++d.differingPixels;
            // The first differing pixel starts the area, and later ones stretch it to the smallest
            // rectangle around them all.
            d.area = d.area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : d.area.getUnion ({ x, y, 1, 1 });
            *reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y)) = juce::PixelARGB (255, 255, 0, 0);
        };

        if (! both.isEmpty())
        {
            const juce::Image::BitmapData a (shown, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData b (reference, juce::Image::BitmapData::readOnly);

            for (int y = 0; y < both.getHeight(); ++y)
                for (int x = 0; x < both.getWidth(); ++x)
                {
                    const auto p = *reinterpret_cast<const juce::PixelARGB*> (a.getPixelPointer (x, y));
                    const auto q = *reinterpret_cast<const juce::PixelARGB*> (b.getPixelPointer (x, y));
                    const auto step = channelStep (p, q);
                    // Recorded before the tolerance is applied, so a matching pair can still
                    // report a step of 1 or 2.
                    d.largestChannelStep = juce::jmax (d.largestChannelStep, step);

                    if (step > channelTolerance)
                        differs (x, y);
                    else
                        *reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y)) = dimmed (q);
                }
        }

        // Both pictures start at (0, 0), so these coordinates also index the output, which has the
        // union's size.
        for (int y = 0; y < all.getHeight(); ++y)
            for (int x = 0; x < all.getWidth(); ++x)
                if (! both.contains (x, y))
                    differs (x, y);

        return d;
    }

    bool writePicture (const juce::MemoryBlock& png, const juce::File& file)
    {
        return file.getParentDirectory().createDirectory() && FileMan::writeWholeFile (file, png);
    }

    bool writePicture (const juce::Image& picture, const juce::File& file)
    {
        // Encoding comes first, so a failure leaves an existing file untouched.
        const auto png = asPng (picture);
        return ! png.isEmpty() && writePicture (png, file);
    }

    juce::File galleryFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                   .getParentDirectory().getChildFile ("gallery").getChildFile (suiteName());
    }

    juce::File referenceFolder()
    {
        return juce::File (VARESK_TESTS_SOURCE_DIR).getChildFile (suiteName()).getChildFile ("reference");
    }

    juce::String saveAndCompare (const juce::Image& picture, const juce::String& fileName)
    {
        const auto written = galleryFolder().getChildFile (fileName);
        const auto differenceFile = galleryFolder().getChildFile ("differences").getChildFile (fileName);
        const auto referenceFile = referenceFolder().getChildFile (fileName);
        // Removed before anything can fail, so a difference picture from an earlier run doesn't
        // outlive a run that matches.
        differenceFile.deleteFile();

        // Several runs of a suite at once write the same file: each writes
        // whole (a reader sees one run's file or another's, never a torn
        // one) and compares the bytes it wrote, not what lies in the file.
        const auto png = asPng (picture);

        if (png.isEmpty() || ! writePicture (png, written))
            return "could not write " + written.getFullPathName();

        const auto reference = load (referenceFile);

        // Tested before comparing, because an invalid reference has empty bounds and every pixel
        // would count as differing.
        if (! reference.isValid())
            return "no reference " + referenceFile.getFullPathName() + " for " + written.getFullPathName()
                 + ": look at the picture, then tools/bless-gallery.sh";

        // Compared as written, so that the reference and the picture went
        // through the same PNG coding.
        const auto d = compare (asArgb (juce::ImageFileFormat::loadFrom (png.getData(), png.getSize())), reference);

        if (d.matches())
            return {};

        writePicture (d.picture, differenceFile);
        return fileName + ": " + d.describe() + " against " + referenceFile.getFullPathName()
             + "; the differences: " + differenceFile.getFullPathName();
    }

    juce::File check (const juce::Image& picture, const juce::String& fileName)
    {
        const auto failure = saveAndCompare (picture, fileName);

        // ADD_FAILURE doesn't end the test, so later pictures are still checked and the path is
        // returned even after a mismatch.
        if (failure.isNotEmpty())
            ADD_FAILURE() << "gallery picture " << failure;

        return galleryFolder().getChildFile (fileName);
    }
}
