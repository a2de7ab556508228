/*
 * Builds the bytes that the library tests feed in and compare with: program states, recognisable
 * filler, raw file images and count fields. Since fileImage and appendCount put files together by
 * hand, a test can claim counts and lengths that the records behind them do not bear out.
 * libraryFile gives one fixed path in the test data folder, so tests that use it share that file
 * unless the folder is cleared between them.
 */
#pragma once

#include <gtest/gtest.h>

#include "library/LibraryFileFormat.h"
#include "library/VuxFile.h"
#include "plugin/ProgramState.h"
#include "support/TestDataFolder.h"

namespace libtest
{
    /** A program-state block whose record holds the 16 channel programs. */
    inline juce::MemoryBlock stateWithPrograms (const std::array<int, 16>& programs, const char* name = "Test")
    {
        juce::MemoryBlock record ((size_t) ProgramState::recordSize, true);
        auto* bytes = static_cast<juce::uint8*> (record.getData());
        std::memcpy (bytes, name, std::strlen (name));

        for (int k = 0; k < 16; ++k)
        {
            /* High byte first, two bytes for each channel from byte 24 on: program 700 is stored
               as 2 and 188, as 2 * 256 + 188 = 700. */
            bytes[24 + 2 * k] = (juce::uint8) (programs[(size_t) k] >> 8);
            bytes[25 + 2 * k] = (juce::uint8) (programs[(size_t) k] & 0xff);
        }

        return ProgramState::make (record);
    }

    /** A 330-byte block of recognisable bytes (not a valid state). */
    inline juce::MemoryBlock patternBlock (int seed, int size = 330)
    {
        juce::MemoryBlock block ((size_t) size);

        for (int i = 0; i < size; ++i)
            block[(size_t) i] = (char) ((i * 7 + seed * 31) & 0xff);

        return block;
    }

    inline juce::MemoryBlock fileImage (std::initializer_list<int> bytes)
    {
        juce::MemoryBlock image;

        for (auto b : bytes)
        {
            const auto c = (juce::uint8) b;
            image.append (&c, 1);
        }

        return image;
    }

    inline void appendCount (juce::MemoryBlock& image, juce::int64 value)
    {
        juce::uint8 field[LibraryFileFormat::countSize];
        LibraryFileFormat::writeCount (field, value);
        image.append (field, sizeof (field));
    }

    inline juce::File libraryFile()     { return TestDataFolder::dataFolder().getChildFile ("Library.qv6_arrlib"); }

    inline juce::StringArray namesOf (const VuxFile& list)
    {
        juce::StringArray names;

        for (int row = 0; row < list.rowCount; ++row)
            names.add (list.rowName (row));

        return names;
    }
}
