// The codec's receive handlers: device messages from the instrument become
// changes of the object models. They run on the MIDI input thread. Every
// handler checks the message's length before it reads, unpacks only bytes the
// message holds, and hands the object a complete block, which the object swaps
// in under its own lock before it announces the change.

#include "ZT3Class.h"
#include "device/BoundedBytes.h"
#include "device/vuxclass.h"

namespace
{
    /** Where the packed data of a device message begins (after class, id, part,
        buffer, layer or zone and operation). A 318-byte layer packs into 364
        bytes, which with these 11 header bytes and the F7 is exactly the
        376-byte layer message, so layers are read from here like every other buffer. */
    constexpr int dataStart = 11;

    constexpr int anyLength = 0;
    constexpr int notKept = -1;
    constexpr int layerNumber = -2;

    /** The program buffers the instrument sends: the message length each must
        have, and the change code it leaves (a layer reports its own number). */
    struct ProgramBuffer
    {
        int buffer;
        int messageLength;
        int changeCode;
    };

    const ProgramBuffer programBuffers[] =
    {
        { 0, 184,       notKept },                               // the part's summary
        { 1, 376,       layerNumber },
        { 2, 118,       ObjProgramEditClass::buffer2Received },   // reported, not kept
        { 4, anyLength, ObjProgramEditClass::commonReplaced },
        { 6, anyLength, ObjProgramEditClass::mainReplaced },
    };

    const ProgramBuffer* findProgramBuffer (int buffer)
    {
        for (auto& entry : programBuffers)
            if (entry.buffer == buffer)
                return &entry;

        return nullptr;
    }

    // The edited multi's buffers and where they land in its common part.
    enum MultiBuffer { nameAndHead = 0, commonPart = 1, zone = 2, multiSummary = 5, wholeMulti = 0x33 };

    enum
    {
        nameAndHeadLength = 84, nameBytes = 20, headDataStart = 31, headOffset = 23, headSize = 45,
        commonPartLength = 463, commonPartOffset = 68, commonPartSize = 394,
        zoneCountByte = 67,
        nameAndHeadCode = 16, commonPartCode = 17, wholeMultiCode = 200
    };

    bool hasLength (const juce::MemoryBlock& message, int length)
    {
        return (int) message.getSize() == length;
    }
}

//==============================================================================
juce::MemoryBlock ZT3Class::unpackFrom (const juce::MemoryBlock& message, int start)
{
    if (start < 0 || (size_t) start >= message.getSize())
        return {};

    vuxclass unpacker;
    unpacker.DATA_UN_PACK (static_cast<const char*> (message.getData()) + start, message.getSize() - (size_t) start);
    return std::move (unpacker.result);
}

//==============================================================================
void ZT3Class::Receive_ROM_ProgramInfo (const juce::MemoryBlock& message, int id)
{
    // The reply names a stored program; one the bank does not hold has nowhere to go.
    if (programBank->store.isPresent (id))
        programBank->storeProgramInfo (id, unpackFrom (message, dataStart));
}

void ZT3Class::Receive_ROM_SetupInfo (const juce::MemoryBlock& message, int id)
{
    multiBank->storeMultiInfo (id, unpackFrom (message, dataStart));
}

void ZT3Class::ReceiveBUFR_Program (const juce::MemoryBlock& message, int part, int buffer, int layer)
{
    auto* edit = programEdits[part];   // null for a part outside 0-15
    const auto* entry = findProgramBuffer (buffer);

    if (edit == nullptr || entry == nullptr || entry->changeCode == notKept)
        return;

    if (entry->messageLength != anyLength && ! hasLength (message, entry->messageLength))
        return;

    if (entry->changeCode == layerNumber && ! juce::isPositiveAndBelow (layer, edit->layers.size()))
        return;

    const auto code = entry->changeCode == layerNumber ? layer : entry->changeCode;
    edit->storeReceivedPart (code, unpackFrom (message, dataStart));
}

void ZT3Class::ReceiveBUFR_Master (const juce::MemoryBlock& message, int buffer)
{
    if (juce::isPositiveAndBelow (buffer, (int) ObjMasterClass::numBuffers))
        master->replaceBuffer (buffer, unpackFrom (message, dataStart));
}

void ZT3Class::ReceiveBUFR_Setup (const juce::MemoryBlock& message, int buffer, int zoneNumber)
{
    auto& multi = *editedMulti;
    auto& common = *multi.common;

    switch (buffer)
    {
        case nameAndHead:
        {
            if (! hasLength (message, nameAndHeadLength))
                return;

            // The name travels as plain 7-bit text ahead of the packed head.
            common.patchCommonBytes (0, static_cast<const char*> (message.getData()) + dataStart, nameBytes);
            const auto head = unpackFrom (message, headDataStart);

            if ((int) head.getSize() == headSize)
                common.patchCommonBytes (headOffset, head.getData(), headSize);

            multi.appendChangeCode (nameAndHeadCode);
            return;
        }

        case commonPart:
        {
            if (! hasLength (message, commonPartLength))
                return;

            const auto rest = unpackFrom (message, dataStart);

            if ((int) rest.getSize() == commonPartSize)
                common.patchCommonBytes (commonPartOffset, rest.getData(), commonPartSize);

            multi.appendChangeCode (commonPartCode);
            return;
        }

        case zone:
        {
            // One zone past the multi's zone count may arrive: the instrument
            // sends a zone it is adding before the count that includes it.
            const auto zoneCount = BoundedBytes (common.getCommonBytes()).u8 (zoneCountByte);

            if (zoneNumber < 0 || zoneNumber > zoneCount + 1 || zoneNumber >= multi.zones.size())
                return;

            multi.zones[zoneNumber]->SetZone (unpackFrom (message, dataStart));
            multi.appendChangeCode ((short) zoneNumber);
            return;
        }

        case wholeMulti:
            multi.setReceivedBlock (unpackFrom (message, dataStart));
            multi.appendChangeCode (wholeMultiCode);
            return;

        case multiSummary:   // reported by the instrument, nothing here keeps it
        default:
            return;
    }
}

void ZT3Class::ReceiveBUFR_FX_Chain (const juce::MemoryBlock&, int)
{
    // The instrument answers effect-chain requests with the chain's head
    // (buffer 0) and its effects (buffers 16 to 32). Chains are kept whole in
    // the effect-chain bank, which the object transfers fill; these replies
    // change no object.
}
