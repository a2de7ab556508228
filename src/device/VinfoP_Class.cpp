#include "VinfoP_Class.h"

namespace
{
    struct ControllerName
    {
        int number;
        const char* name;
    };

    // The instrument's front-panel controls and pedals by the controller number they send.
    const ControllerName physicalControllers[] =
    {
        { 1, "MOD WHEEL" }, { 2, "BREATH" }, { 11, "CC PEDAL" }, { 12, "KNOB 6" }, { 13, "KNOB 7" },
        { 16, "KNOB 15" }, { 19, "SWITCH 2" }, { 20, "SWITCH 3" }, { 22, "KNOB 8" }, { 23, "KNOB 9" },
        { 24, "KNOB 10" }, { 25, "KNOB 11" }, { 26, "KNOB 12" }, { 27, "KNOB 13" }, { 28, "KNOB 14" },
        { 29, "VARIATION" }, { 30, "SWITCH 1" }, { 31, "SWITCH 4" }, { 64, "SW.PEDAL 1a" },
        { 66, "SW.PEDAL 1b/2a" }, { 67, "SW.PEDAL 2b" }, { 71, "KNOB 1" }, { 72, "KNOB 3" }, { 73, "KNOB 2" },
        { 78, "KNOB 5" }, { 79, "KNOB 4" }, { 80, "SWITCH 6" }, { 81, "SWITCH 7" }, { 82, "SWITCH 8" },
        { 83, "SWITCH 9" }, { 85, "SWITCH 10" }, { 86, "SWITCH 11" }, { 87, "SWITCH 12" }, { 89, "SWITCH 13" },
        { 90, "SWITCH 14" }, { 92, "SWITCH 5" }, { 94, "SWITCH 15" }, { 128, "Description" }
    };

    /** Position of the first of the list's `count` entries that holds id, or -1.
        Positions beyond the stored ids hold id 0; the search never walks past them. */
    int findPosition (const VinfoP_Class::NameList& list, int id)
    {
        const int stored = juce::jmin (list.count, list.parameterIds.size());

        for (int i = 0; i < stored; ++i)
            if (list.parameterIds.getUnchecked (i) == id)
                return i;

        if (id == 0 && list.count > stored)
            return stored;

        return -1;
    }
}

//==============================================================================
VinfoP_Class::VinfoP_Class()
{
    for (auto& list : nameLists)
    {
        list.parameterIds.insertMultiple (0, 0, initialRows);
        list.controllers.insertMultiple (0, 0, initialRows);

        for (int i = 0; i < initialRows; ++i)
            list.names.add ({});
    }

    for (auto* assignments : { &assignmentTypes, &assignmentIds, &assignmentValues, &assignmentControllers })
        assignments->insertMultiple (0, 0, initialRows);

    workBlock.setSize (100, true);
}

//==============================================================================
juce::String VinfoP_Class::getString (const juce::MemoryBlock& block, int position, int length)
{
    const auto size = (juce::int64) block.getSize();

    if (length < 1 || position < 0 || position >= size)
        return {};

    auto* bytes = static_cast<const juce::uint8*> (block.getData());
    juce::int64 start = position;

    if ((juce::int8) bytes[start] < 15)
        ++start;

    const auto end = juce::jmin (start + length, size);
    juce::String text;

    for (auto i = start; i < end; ++i)
        if (bytes[i] >= 1 && bytes[i] <= 127)
            text += (char) bytes[i];

    return text;
}

juce::String VinfoP_Class::Description_Info (int assignmentIndex) const
{
    if (assignmentCount <= 0)
        return {};

    // Array's operator[] gives 0 for an index outside the list, negative ones too.
    const int id = assignmentIds[assignmentIndex];

    for (auto& list : nameLists)
    {
        const int position = findPosition (list, id);

        if (position >= 0)
            return list.names[position];
    }

    return {};
}

juce::String VinfoP_Class::Description_Control_ZT4 (int controllerNumber)
{
    if (controllerNumber < 0)
        return "NONE";

    for (auto& controller : physicalControllers)
        if (controller.number == controllerNumber)
            return controller.name;

    if (controllerNumber < 128)
        return "CONTROLLER #" + juce::String (controllerNumber);

    return "CC# " + juce::String (controllerNumber);
}
