// Drives the SysEx fuzz target where libFuzzer is not available: every file
// named on the command line (or found in a named folder) is fed once, then
// -runs=N inputs made by flipping, cutting and splicing those files and by
// plain random bytes. Same target, same checks; built with the address
// sanitizer, it catches the same reads past a message.

#include "support/Bytes.h"

#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size);

namespace
{
    void feed (const Bytes& input)
    {
        LLVMFuzzerTestOneInput (input.data(), input.size());
    }

    Bytes mutate (juce::Random& random, const std::vector<Bytes>& seeds)
    {
        Bytes input;

        if (seeds.empty() || random.nextInt (4) == 0)
        {
            input.resize ((size_t) random.nextInt (64));
            for (auto& b : input)
                b = (juce::uint8) random.nextInt (256);
            return input;
        }

        input = seeds[(size_t) random.nextInt ((int) seeds.size())];

        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            switch (random.nextInt (4))
            {
                case 0: if (! input.empty()) input[(size_t) random.nextInt ((int) input.size())] = (juce::uint8) random.nextInt (256); break;
                case 1: input.resize ((size_t) random.nextInt ((int) input.size() + 1)); break;
                case 2: input.push_back (random.nextBool() ? 0xF7 : (juce::uint8) random.nextInt (128)); break;
                default:
                {
                    const auto& other = seeds[(size_t) random.nextInt ((int) seeds.size())];
                    input.insert (input.end(), other.begin(), other.end());
                    break;
                }
            }
        }

        return input;
    }

    void addSeed (const juce::File& file, std::vector<Bytes>& seeds)
    {
        juce::MemoryBlock block;

        if (file.loadFileAsData (block))
        {
            auto* data = static_cast<const juce::uint8*> (block.getData());
            seeds.emplace_back (data, data + block.getSize());
        }
    }
}

int main (int argc, char** argv)
{
    std::vector<Bytes> seeds;
    int runs = 100000;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg.startsWith ("-runs="))
            runs = arg.fromFirstOccurrenceOf ("=", false, false).getIntValue();
        else if (arg.startsWith ("-"))
            continue;
        else if (const juce::File path (juce::File::getCurrentWorkingDirectory().getChildFile (arg)); path.isDirectory())
            for (const auto& entry : juce::RangedDirectoryIterator (path, false, "*", juce::File::findFiles))
                addSeed (entry.getFile(), seeds);
        else
            addSeed (path, seeds);
    }

    for (auto& seed : seeds)
        feed (seed);

    juce::Random random (argc + runs);

    for (int run = 0; run < runs; ++run)
        feed (mutate (random, seeds));

    std::printf ("%d seeds and %d generated inputs, no fault\n", (int) seeds.size(), runs);
    return 0;
}
