#pragma once

// The patch the recall tests store: a multi-mode patch in one slot of the
// bank, with a multi and a program of its own on every channel.

#include "plugin/PlugBank.h"

constexpr int recallSlot = 10;
constexpr int patchMulti = 300;                     // 0x02, 0x2C on the wire; both halves differ from the start-up multi

/** Channel c plays a program of bank 1 and above, so both halves count. */
inline int programOf (int channel)    { return 130 + channel * 9; }

/** The patch's record in a playing mode, under a name. */
inline juce::MemoryBlock recallPatchRecord (PlugBank& bank, int mode, const juce::String& name)
{
    juce::Array<int> values;
    values.insertMultiple (0, 0, 4394);

    for (int channel = 0; channel < 16; ++channel)
        values.set (DATA_OPER::channelRow (channel, DATA_OPER::programSlot), programOf (channel));

    values.set (DATA_OPER::multiNumberIndex, patchMulti);
    values.set (DATA_OPER::modeIndex, mode);

    juce::MemoryBlock record;
    bank.Pack_Patch (record, values, name, recallSlot);
    return record;
}
