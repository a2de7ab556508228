#pragma once

// Programs made by hand with a name table and a controller-assignment table
// at the place the program's layer count gives them.

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace programtables
{
    struct Named { int id; int controller; std::string name; };
    struct Assignment { int subSystem, id, value, controller; };

    /** A program of `layers` layers with a name table and an assignment table
        at their place; `declared` overrides the assignment count in the header. */
    inline juce::MemoryBlock makeProgram (const std::vector<Named>& names, const std::vector<Assignment>& assignments,
                                          int layers = 1, int declared = -1)
    {
        const int start = layers == 32 ? 10425 : 250 + 318 * layers;
        juce::MemoryBlock program ((size_t) start, true);
        program.copyFrom ("Test Program        ZT3", 0, 23);
        program[60] = (char) layers;

        const juce::uint8 header[] = { 1, 2, 0, (juce::uint8) names.size() };
        program.append (header, 4);

        for (auto& n : names)
        {
            const juce::uint8 entry[] = { 0, 0, (juce::uint8) (n.id >> 8), (juce::uint8) n.id,
                                          (juce::uint8) (n.controller >> 8), (juce::uint8) n.controller,
                                          0, (juce::uint8) n.name.size() };
            program.append (entry, 8);
            program.append (n.name.data(), n.name.size());
        }

        const int count = declared >= 0 ? declared : (int) assignments.size();
        const juce::uint8 assignmentHeader[] = { 1, 2, (juce::uint8) (count >> 8), (juce::uint8) count };
        program.append (assignmentHeader, 4);

        for (auto& a : assignments)
        {
            const juce::uint8 entry[] = { (juce::uint8) a.subSystem, (juce::uint8) a.id,
                                          (juce::uint8) a.value, (juce::uint8) a.controller };
            program.append (entry, 4);
        }

        return program;
    }
}
