/*
 * Keeps patches as 300-byte records back to back in one memory block and turns record bytes into
 * host parameter values and back. One table of fields drives both directions: the header's
 * writeValues and readValues walk it and call writeField or readField for each entry. Slots are
 * reached through slotData, which answers null for a slot the bank does not hold. The working
 * patch lends a packed record the bytes no field covers.
 */
#include "PlugBank.h"
#include "Factory_Presets_QV6.h"

namespace
{
    constexpr int channelProgramSlot = 11, channelStride = 16;

    std::array<PlugBank::PatchField, 24> makePatchFields()
    {
        std::array<PlugBank::PatchField, 24> fields {};

        // Channel 0 gets bytes 24-25 and parameter 11, channel 15 bytes 54-55 and parameter 251
        // (15 * 16 + 11), so the globals follow at byte 56 without a gap.
        for (int channel = 0; channel < 16; ++channel)
            fields[(size_t) channel] = { 24 + 2 * channel, channel * channelStride + channelProgramSlot, 2, false };

        const PlugBank::PatchField globals[] =
        {
            { 56, 2304, 2, false },    // multi number
            { 58, 2305, 1, true },     // playing mode
            { 59, 2306, 2, false },    // aux 1 override
            { 61, 2307, 1, true },
            { 62, 2308, 1, false },    // 0-255
            { 63, 2309, 2, false },    // aux 2 override
            { 65, 2310, 1, true },
            { 66, 2311, 1, false }     // 0-255
        };

        std::copy (std::begin (globals), std::end (globals), fields.begin() + 16);
        return fields;
    }
}

const std::array<PlugBank::PatchField, 24>& PlugBank::getPatchFields()
{
    static const auto fields = makePatchFields();
    return fields;
}

void PlugBank::writeField (juce::uint8* record, const PatchField& field, int value) noexcept
{
    if (field.width == 2)
    {
        record[field.offset]     = (juce::uint8) ((value / 256) & 0xFF);
        record[field.offset + 1] = (juce::uint8) (value & 0xFF);
    }
    else
    {
        record[field.offset] = (juce::uint8) (value & 0xFF);
    }
}

int PlugBank::readField (const juce::uint8* record, const PatchField& field) noexcept
{
    if (field.width == 2)
        return (record[field.offset] << 8) | record[field.offset + 1];

    // Byte 255 comes back as -1 from a signed field and as 255 from an unsigned one.
    return field.isSigned ? (int) (juce::int8) record[field.offset] : (int) record[field.offset];
}

//==============================================================================
PlugBank::PlugBank() = default;
PlugBank::~PlugBank() = default;

int PlugBank::fromASC (juce::String oneCharacter)
{
    const auto code = (int) oneCharacter[0];
    return code >= 20 && code <= 159 ? code : 32;
}

void PlugBank::writeName (juce::uint8* record, const juce::String& name)
{
    auto text = name.substring (0, nameLength);

    for (int i = 0; i < nameLength; ++i)
        record[i] = (juce::uint8) (i < text.length() ? fromASC (juce::String::charToString (text[i])) : 32);
}

juce::String PlugBank::readName (const juce::uint8* record)
{
    juce::String name;

    // Zero bytes are skipped, not taken as the end, and the blanks writeName pads with stay: a
    // 3-letter name comes back with 21 blanks after it.
    for (int i = 0; i < nameLength; ++i)
        if (record[i] != 0)
            name += juce::String::charToString ((juce::juce_wchar) record[i]);

    return name;
}

//==============================================================================
const juce::uint8* PlugBank::slotData (int slot) const
{
    // A slot is held only when its whole record fits: slot 63 needs 19200 bytes. The range test
    // comes first, so a negative slot never reaches the cast to size_t.
    if (! juce::isPositiveAndBelow (slot, numSlots) || (size_t) (slot + 1) * patchSize > bankData.getSize())
        return nullptr;

    return static_cast<const juce::uint8*> (bankData.getData()) + slot * patchSize;
}

void PlugBank::Set_Program_Name (int slot, juce::String name)
{
    if (auto* record = slotData (slot))
        writeName (const_cast<juce::uint8*> (record), name);
}

juce::String PlugBank::Get_Program_Name (int slot) const
{
    if (auto* record = slotData (slot))
        return readName (record);

    return {};
}

void PlugBank::get_Program_MB (int slot, juce::MemoryBlock& out) const
{
    out.setSize (patchSize);
    out.fillWith (0);

    if (auto* record = slotData (slot))
        out.copyFrom (record, 0, patchSize);
}

bool PlugBank::Set_Program_MB (int slot, const void* record, size_t numBytes)
{
    auto* target = slotData (slot);

    if (target == nullptr || record == nullptr || numBytes < (size_t) patchSize)
        return false;

    // memmove, unlike memcpy, allows a source that overlaps the target, such as a record inside
    // this bank.
    std::memmove (const_cast<juce::uint8*> (target), record, (size_t) patchSize);
    return true;
}

juce::uint8* PlugBank::prepareWorkingPatch (int slot)
{
    // The slot counts only until the working patch first holds a record; after that, bytes 67-299
    // carry over from the last pack or unpack, whatever slot is asked for.
    if (workingPatch.getSize() != patchSize)
        get_Program_MB (slot, workingPatch);

    return static_cast<juce::uint8*> (workingPatch.getData());
}

//==============================================================================
void PlugBank::buildDefaultBank()
{
    // Every instance starts from the same bank: made once per process.
    static const auto defaultBank = []
    {
        juce::MemoryBlock bank;

        for (int slot = 0; slot < numSlots; ++slot)
        {
            const auto record = slot < Factory_Presets_QV6::numPresets ? Factory_Presets_QV6::getPresetRecord (slot)
                                                                        : Factory_Presets_QV6::getEmptyPatch();
            bank.append (record.getData(), record.getSize());
        }

        return bank;
    }();

    // A copy, so edits to this bank leave the shared default as it was; a bank that had grown
    // returns to 19200 bytes.
    bankData = defaultBank;
}

void PlugBank::overwriteBank (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return;

    // Grown first, since copyFrom cuts off what lies past the block's end. 600 bytes replace slots
    // 0 and 1 and leave the others alone.
    if (bankData.getSize() < numBytes)
        bankData.setSize (numBytes, true);

    bankData.copyFrom (data, 0, numBytes);
}

void PlugBank::appendBank (juce::MemoryBlock& out) const
{
    // Grown once: each slot's record is patchSize bytes.
    const auto start = out.getSize();
    out.setSize (start + (size_t) bankSize, true);
    juce::MemoryBlock record;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // A slot the bank does not hold adds zeros, so out always grows by 19200 bytes.
        get_Program_MB (slot, record);
        out.copyFrom (record.getData(), (int) (start + (size_t) slot * patchSize), record.getSize());
    }
}
