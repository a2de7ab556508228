// Object dumps: the payload of a class-02 dump of one part's buffer, built
// for MidiCntrState::SEND_torm_SYSEX, which writes the device header over the
// four placeholder bytes.

#include "ZT3Class.h"
#include "device/DeviceMessage.h"
#include "device/vuxclass.h"

namespace
{
    constexpr juce::uint8 dumpClass = 0x02;

    /** Only 7-bit bytes may stand between F0 and F7. */
    juce::uint8 dataByte (int value)    { return (juce::uint8) (value & 0x7F); }
}

void ZT3Class::Dump_Print (int part, int buffer, juce::MemoryBlock& data, int operation, juce::MemoryBlock& out)
{
    vuxclass packer;
    packer.DATA_PACK (data);

    const juce::uint8 head[] = { 0xF0, 0x07, 0x00, 0x00,                  // placeholders for the header
                                 dumpClass, 0x00, 0x00,
                                 dataByte (part), dataByte (buffer), 0x00, dataByte (operation) };

    juce::MemoryBlock payload (sizeof (head) + packer.result.getSize() + 1);
    payload.copyFrom (head, 0, sizeof (head));
    payload.copyFrom (packer.result.getData(), sizeof (head), packer.result.getSize());
    payload[payload.getSize() - 1] = (char) DeviceMessage::endOfExclusive;
    out.swapWith (payload);
}
