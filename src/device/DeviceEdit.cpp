/*
 * Turns a parameter edit into the control changes that carry it, and compares the master's program
 * numbers with the current ones. An edit's value can first go through adjustValue, which for a few
 * addresses replaces it and may rewrite a byte of the caller's program copy. tpnSequence then lays
 * address and value out as triples, and addControlChanges turns such triples into MIDI events.
 * Nothing is kept between calls: the only lasting effects are on the program copy and the MIDI
 * buffer passed in.
 */
#include "DeviceEdit.h"
#include "DeviceMessage.h"

namespace
{
    using Address = DeviceEdit::Address;

    // Moves -8192 to 8191 onto 0 to 16383, the range two 7-bit halves can hold.
    constexpr int valueOffset = 8192;
    constexpr int addressControllers[] = { 110, 111, 112, 113, 114 };
    constexpr int valueHighController = 118;
    constexpr int valueLowController = 119;

    // Addresses whose values the instrument takes in another form.
    const Address tempoAddress { 5, 0, 5, 0, 24 };
    const Address signedValueAddress { 1, 0, 1, 0, 19 };
    const Address insertOutAddress { 1, 0, 5, 0, 0 };
    const Address fieldPairAddress { 1, 0, 1, 0, 2 };

    // Bytes of the program copy (counted from the first byte of the name).
    enum : int { insertOutByte = 108, fieldPairByte = 61, aux1Byte = 111, aux2Byte = 112 };

    /** Tempo word in the master's buffer 0. */
    constexpr int masterTempoOffset = 23;

    /** The byte at index, or -1 when the copy does not hold it. */
    int programByte (const juce::MemoryBlock* copy, int index)
    {
        // The cast makes a negative index huge, so this one test rejects it too.
        if (copy == nullptr || (size_t) index >= copy->getSize())
            return -1;

        return static_cast<const juce::uint8*> (copy->getData())[index];
    }

    /** Writes the byte when the copy holds it; returns what the byte now is (0 when absent). */
    int storeProgramByte (juce::MemoryBlock* copy, int index, int value)
    {
        if (programByte (copy, index) < 0)
            return 0;

        static_cast<juce::uint8*> (copy->getData())[index] = (juce::uint8) value;
        return static_cast<const juce::uint8*> (copy->getData())[index];
    }

    int tempoValue (int value, const juce::MemoryBlock* masterBuffer0)
    {
        // Only value 0 asks for the tempo; any other value is sent as 0.
        if (value != 0)
            return 0;

        const auto tempo = masterBuffer0 != nullptr ? DeviceMessage::bigEndianWord (*masterBuffer0, masterTempoOffset) : -1;
        // The word counts hundredths, and the fraction is dropped: 12050 gives 120. A missing word
        // (-1) or one below 100 gives 120 as well.
        return tempo >= 100 ? tempo / 100 : 120;
    }

    /** An aux byte whose bit 7 is a flag and bits 0-6 a level. */
    int auxByteValue (int specialCode, int value, juce::MemoryBlock* copy, int index)
    {
        const auto current = programByte (copy, index);

        if (current < 0)
            return 0;

        // Replaces the flag and keeps the level: 0x45 with value 1 becomes 0xC5, so 197 is sent.
        if (specialCode == 2)
            return storeProgramByte (copy, index, (current & 0x7F) | ((value & 1) << 7));

        // Replaces the level and keeps the flag. The value is added unmasked, so it must lie in 0
        // to 127 to leave bit 7 alone.
        if (specialCode == 1)
            return storeProgramByte (copy, index, value + (current & 0x80));

        return current;
    }

    /** A packed field byte for the special codes up to lastCode, then the byte is the value. */
    int fieldByteValue (int specialCode, int lastCode, juce::MemoryBlock* copy, int index)
    {
        const auto current = programByte (copy, index);

        if (current < 0)
            return 0;

        // The packed byte also replaces the one in the copy, so a later edit starts from the
        // packed form. Codes outside the range send the byte as it stands.
        if (specialCode >= 1 && specialCode <= lastCode)
            return storeProgramByte (copy, index, DeviceEdit::packedField (specialCode, current));

        return current;
    }
}

//==============================================================================
void DeviceEdit::Triples::add (int channel, int controller, int data) noexcept
{
    jassert (numBytes < maxTriples * 3);

    // One test covers the whole triple, because numBytes grows only in threes; a full list stays
    // as it is.
    if (numBytes >= maxTriples * 3)
        return;

    bytes[numBytes++] = (juce::uint8) channel;
    bytes[numBytes++] = (juce::uint8) controller;
    bytes[numBytes++] = (juce::uint8) (data & 0x7F);
}

void DeviceEdit::Triples::addAll (const Triples& other) noexcept
{
    for (int i = 0; i + 2 < other.numBytes; i += 3)
        add (other.bytes[i], other.bytes[i + 1], other.bytes[i + 2]);
}

DeviceEdit::Triples DeviceEdit::tpnSequence (int channel, const Address& address, int value)
{
    const int addressBytes[] = { address.a1, address.a2, address.a3, address.a4, address.a5 };
    const auto carried = value + valueOffset;
    // Value 0 gives 64 and 0, value -1 gives 63 and 127. Outside -8192 to 8191 the halves no
    // longer fit seven bits and the mask in add cuts them.
    const auto high = carried / 128;
    const auto low = carried - high * 128;

    Triples triples;

    for (int i = 0; i < 5; ++i)
        triples.add (channel, addressControllers[i], addressBytes[i]);

    triples.add (channel, valueHighController, high);
    triples.add (channel, valueLowController, low);
    return triples;
}

void DeviceEdit::addControlChanges (const juce::uint8* triples, int numBytes, juce::MidiBuffer& destination)
{
    // An incomplete triple at the end is ignored. The events share position 0, where MidiBuffer
    // keeps them in the order added, so the address goes out before the value.
    for (int i = 0; i + 2 < numBytes; i += 3)
    {
        const auto channel = (int) triples[i];
        const juce::uint8 status = channel < 15 ? (juce::uint8) (0xB0 | channel) : (juce::uint8) 0xBF;
        const juce::uint8 bytes[] = { status, (juce::uint8) (triples[i + 1] & 0x7F), (juce::uint8) (triples[i + 2] & 0x7F) };
        destination.addEvent (bytes, 3, 0);
    }
}

int DeviceEdit::packedField (int specialCode, int byteValue) noexcept
{
    // specialCode must be at least 1, or the shift count is negative. With code 3 and byte 173,
    // half is 4 and the result is 1 + 21 + 4 = 26.
    const auto half = 1 << (specialCode - 1);
    return (byteValue & (half - 1)) + (byteValue >> specialCode) + half;
}

int DeviceEdit::adjustValue (int specialCode, const Address& address, int value,
                             juce::MemoryBlock* programCopy, const juce::MemoryBlock* masterBuffer0)
{
    if (specialCode == 0)
        return value;

    // Tried in this order; the first that matches applies.
    if (address == tempoAddress)
        return tempoValue (value, masterBuffer0);

    // The tempo address begins with 5, so it has to be tested before this return.
    if (address.a1 != 1)
        return value;

    if (specialCode == 6 && address == signedValueAddress)
        return -value;

    if (value == 1 && address == insertOutAddress)
        return fieldByteValue (specialCode, 3, programCopy, insertOutByte);

    if (value == 1 && address == fieldPairAddress)
        return fieldByteValue (specialCode, 5, programCopy, fieldPairByte);

    // a2 is not compared here, unlike in the whole-address tests above.
    if (address.a3 == 5 && address.a4 == 0 && (address.a5 == 2 || address.a5 == 3))
        return auxByteValue (specialCode, value, programCopy, address.a5 == 2 ? aux1Byte : aux2Byte);

    return value;
}

//==============================================================================
juce::Array<DeviceEdit::ProgramChange> DeviceEdit::masterProgramChanges (const juce::MemoryBlock& masterBuffer3,
                                                                         const int (&currentPrograms)[16])
{
    juce::Array<ProgramChange> changes;

    for (int channel = 0; channel < 16; ++channel)
    {
        const auto masterProgram = DeviceMessage::bigEndianWord (masterBuffer3, 8 * channel + 2);

        if (masterProgram < 0)
            continue;

        // 0 and 1 count as the same program, so a master word of 1 causes no change for a channel
        // at 0.
        const auto current = currentPrograms[channel] < 2 ? 1 : currentPrograms[channel];

        if (masterProgram != current)
            changes.add ({ channel * 16 + 11, masterProgram });
    }

    return changes;
}
