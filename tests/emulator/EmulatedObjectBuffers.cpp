/*
 * Answers requests for the edit buffers from three factory banks and keeps the program dumps it is
 * sent. The constructor hooks handle() into the instrument's SysEx stream. From there a request
 * runs through answer(), one of the four buffer builders, reply() and deliver(), while a program
 * dump is unpacked into keptDumps. Program buffers 4 and 6 answer with a kept dump when there is
 * one and with the bank's bytes otherwise. The lock covers keptDumps and repliesDelivered and is
 * not held while a reply is sent.
 */
#include "EmulatedObjectBuffers.h"

#include "VareskResources.h"
#include "device/BoundedBytes.h"
#include "device/ProgramLayout.h"
#include "device/subObjZone.h"
#include "device/vuxclass.h"
#include "support/DeviceMessages.h"

namespace
{
    enum { storedObject = 0x20, requestOperation = 0, dataOperation = 1, tableOperation = 3 };

    // Wire positions, counted from F0.
    enum { classByte = 5, partByte = 8, bufferByte = 9, indexByte = 10, operationByte = 11, dataByte = 12 };

    // Bytes of the replies that must have one length.
    enum
    {
        // The lengths quoted here leave out F0: 11 header bytes, the raw bytes, the object bytes
        // with one more for each started group of seven, and F7. For buffer 0 that is 11 + 21 +
        // 132 + 19 + 1 = 184.
        programSummaryRaw = 21, programSummaryData = 132,   // buffer 0: 184 bytes without F0
        // No raw bytes here: 11 + 92 + 14 + 1 = 118.
        programBuffer2Data = 92,                              // buffer 2: 118
        // The head ends at 23 + 45 = 68, where the common part begins; bytes 20 to 22 go into
        // neither the raw nor the packed part.
        multiNameBytes = 20, multiHeadOffset = 23, multiHeadSize = 45,        // buffer 0: 84
        // 68 + 394 = 462, the offset at which the zones start.
        multiCommonOffset = 68, multiCommonSize = 394,                        // buffer 1: 463
        multiSummarySize = 16, chainNameBytes = 20, chainEffectSize = 34
    };

    // Cuts size bytes out of a bank item from offset on; a size of zero or less gives an empty
    // block.
    juce::MemoryBlock paddedSlice (const juce::MemoryBlock& block, int offset, int size)
    {
        // Missing bytes are zeros, so every reply keeps its length.
        juce::MemoryBlock part ((size_t) juce::jmax (0, size), true);
        const BoundedBytes bytes (block);

        // Copies through the bounded reader byte by byte, because offset + i may lie past the end
        // of a short or empty item.
        for (int i = 0; i < size; ++i)
            part[i] = (char) bytes.u8 (offset + i);

        return part;
    }

    // Raw bytes travel unpacked, so each must fit in seven bits.
    EmulatedObjectBuffers::Bytes rawOf (const juce::MemoryBlock& block)
    {
        auto* data = static_cast<const juce::uint8*> (block.getData());
        EmulatedObjectBuffers::Bytes raw (data, data + block.getSize());

        // A set top bit would make the byte a MIDI status byte inside the SysEx; 0xC1 goes out as
        // 0x41.
        for (auto& b : raw)
            b &= 0x7F;

        return raw;
    }
}

//==============================================================================
EmulatedObjectBuffers::EmulatedObjectBuffers (EmulatedInstrument& instrumentToServe)
    : instrument (instrumentToServe)
{
    programs.loadBank (programObjectType, resource_Factory_QV6_Prog_Banks_qv6_programData_dat,
                       (size_t) resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size);
    multis.loadBank (multiObjectType, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat,
                     (size_t) resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size);
    chains.loadBank (effectChainObjectType, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat,
                     (size_t) resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size);

    // The array has no initial values of its own, so every part is put on program 1 here.
    std::fill (std::begin (programOnPart), std::end (programOnPart), 1);

    // Registered last, so the banks and part programs are in place before the first request can
    // arrive. The handler holds a plain this, so the object has to outlive the instrument's
    // deliveries.
    instrument.addSysexHandler ([this] (EmulatedInstrument&, const juce::uint8* data, int size) { handle (data, size); });
}

// Starts at wire position 1, as F0 is not part of it. The sender has to fill in the first four
// zeros, since handle() expects 07 46 08 there. With F0 the message is 13 bytes, the shortest that
// handle() accepts.
juce::MemoryBlock EmulatedObjectBuffers::requestPayload (int messageClass, int part, int buffer, int index)
{
    const juce::uint8 bytes[] = { 0, 0, 0, 0, (juce::uint8) messageClass, 0, 0, (juce::uint8) part,
                                  (juce::uint8) buffer, (juce::uint8) index, requestOperation, 0xF7 };
    return { bytes, sizeof (bytes) };
}

EmulatedObjectBuffers::Bytes EmulatedObjectBuffers::reply (int messageClass, int part, int buffer, int index,
                                                           const Bytes& rawBytes, const juce::MemoryBlock& objectBytes)
{
    // These twelve bytes fill positions 0 to 11, so what follows starts at dataByte, where
    // handle() also looks for a dump's data.
    Bytes message { 0xF0, 0x07, 0x46, 0x08, 0x00, (juce::uint8) messageClass, 0, 0,
                    (juce::uint8) part, (juce::uint8) buffer, (juce::uint8) index, dataOperation };
    message.insert (message.end(), rawBytes.begin(), rawBytes.end());

    // Object bytes may use all eight bits, so they are packed into seven-bit bytes before they go
    // between F0 and F7.
    vuxclass packer;
    packer.DATA_PACK (objectBytes);
    auto* packed = static_cast<const juce::uint8*> (packer.result.getData());
    message.insert (message.end(), packed, packed + packer.result.getSize());
    message.push_back (0xF7);
    return message;
}

//==============================================================================
juce::MemoryBlock EmulatedObjectBuffers::programBytes (int part) const
{
    // The part may come straight from a wire byte, so it is clamped to the 16 entries: part 0x7F
    // reads entry 15.
    return programs.GetItem (programOnPart[juce::jlimit (0, 15, part)]);
}

juce::MemoryBlock EmulatedObjectBuffers::layerBytes (int part, int layer) const
{
    // Layers follow the head back to back: layer 2 starts at 250 + 2 * 318 = 886. A layer the
    // program lacks comes out as zeros.
    return paddedSlice (programBytes (part), programHeadSize + layerSize * layer, layerSize);
}

juce::MemoryBlock EmulatedObjectBuffers::multiBytes() const
{
    return multis.GetItem (currentMulti);
}

juce::MemoryBlock EmulatedObjectBuffers::editBuffer (int messageClass, int part) const
{
    // The part matters for programs alone; the multi is the same for all parts.
    if (messageClass == programObjectClass)
        return programBytes (part);

    return messageClass == multiObjectClass ? multiBytes() : juce::MemoryBlock();
}

juce::MemoryBlock EmulatedObjectBuffers::masterBytes (int buffer) const
{
    // Starts as zeros, which is what buffer 3 keeps outside its 16 program numbers. Other buffers
    // get a running pattern that depends on the buffer number, so a mix-up shows: byte 5 of buffer
    // 2 is 37.
    juce::MemoryBlock bytes (masterSize, true);

    // Master buffer 3 carries each part's program number, big-endian at 8k + 2.
    if (buffer == 3)
        for (int k = 0; k < 16; ++k)
        {
            // Program 300 (0x12C) gives 0x01 here and 0x2C in the next byte.
            bytes[8 * k + 2] = (char) (programOnPart[k] >> 8);
            bytes[8 * k + 3] = (char) (programOnPart[k] & 0xFF);
        }
    else
        for (int i = 0; i < masterSize; ++i)
            bytes[i] = (char) (buffer * 16 + i);

    return bytes;
}

// The layer counts for buffer 1 alone. An unknown buffer gives an empty message, which deliver()
// does not send.
EmulatedObjectBuffers::Bytes EmulatedObjectBuffers::programBuffer (int part, int buffer, int layer) const
{
    const auto program = programBytes (part);

    switch (buffer)
    {
        case 0:  return reply (programObjectClass, part, 0, 0, rawOf (paddedSlice (program, 0, programSummaryRaw)),
                               paddedSlice (program, programSummaryRaw, programSummaryData));
        case 1:  return reply (programObjectClass, part, 1, layer, {}, layerBytes (part, layer));
        // The last 92 bytes of the 250-byte head, from offset 158.
        case 2:  return reply (programObjectClass, part, 2, 0, {}, paddedSlice (program, programHeadSize - programBuffer2Data, programBuffer2Data));
        case 4:
        {
            // keptDump() takes the lock itself, so this must not be called with it held. A kept
            // dump without bytes counts as none.
            auto kept = keptDump (part, 4);
            const BoundedBytes view (program);
            // The table's bounds come from the program's own data, so the length of this reply
            // varies with the program.
            const auto start = (int) ProgramLayout::nameTableStart (view);
            return reply (programObjectClass, part, 4, 0, {},
                          kept.isEmpty() ? paddedSlice (program, start, (int) ProgramLayout::nameTableEnd (view) - start) : kept);
        }
        case 6:
        {
            auto kept = keptDump (part, 6);
            return reply (programObjectClass, part, 6, 0, {}, kept.isEmpty() ? paddedSlice (program, 0, programHeadSize) : kept);
        }
        default: return {};
    }
}

EmulatedObjectBuffers::Bytes EmulatedObjectBuffers::masterBuffer (int buffer) const
{
    // Any buffer number gets a reply here, unlike in the other classes.
    return reply (masterObjectClass, 0, buffer, 0, {}, masterBytes (buffer));
}

EmulatedObjectBuffers::Bytes EmulatedObjectBuffers::multiBuffer (int buffer, int zone) const
{
    const auto multi = multiBytes();

    switch (buffer)
    {
        case 0:    return reply (multiObjectClass, 0, 0, 0, rawOf (paddedSlice (multi, 0, multiNameBytes)),
                                 paddedSlice (multi, multiHeadOffset, multiHeadSize));
        case 1:    return reply (multiObjectClass, 0, 1, 0, {}, paddedSlice (multi, multiCommonOffset, multiCommonSize));
        case 2:
        {
            // The zones lie back to back from 462; a zone ends where the walk says.
            juce::MemoryBlock copy (multi);
            // Works on a copy because walk() is handed a writable pointer and the multi is const.
            auto* bytes = static_cast<juce::uint8*> (copy.getData());
            juce::int64 start = 462;

            // Zones differ in length, so a zone is found by walking those before it: for zone 2,
            // the end of zone 0 and then the end of zone 1 become the new start.
            for (int z = 0; z < zone && start < (juce::int64) copy.getSize(); ++z)
                start = subObjZone::walk (bytes, (juce::int64) copy.getSize(), start).end;

            const auto end = subObjZone::walk (bytes, (juce::int64) copy.getSize(), start).end;
            return reply (multiObjectClass, 0, 2, zone, {}, paddedSlice (multi, (int) start, (int) (end - start)));
        }
        case 5:    return reply (multiObjectClass, 0, 5, 0, {}, paddedSlice (multi, 0, multiSummarySize));
        case 0x33: return reply (multiObjectClass, 0, 0x33, 0, {}, multi);
        default:   return {};
    }
}

EmulatedObjectBuffers::Bytes EmulatedObjectBuffers::fxChainBuffer (int buffer) const
{
    const auto chain = chains.GetItem (currentChain);

    // The name goes raw, then bytes 20 to 59 of the chain go packed.
    if (buffer == 0)
        return reply (fxChainObjectClass, 0, 0, 0, rawOf (paddedSlice (chain, 0, chainNameBytes)), paddedSlice (chain, chainNameBytes, 40));

    // All buffers from 16 to 32 answer with the same 34 bytes, those from offset 380.
    if (buffer >= 16 && buffer <= 32)
        return reply (fxChainObjectClass, 0, buffer, 0, {}, paddedSlice (chain, 380, chainEffectSize));

    return {};
}

//==============================================================================
juce::MemoryBlock EmulatedObjectBuffers::keptDump (int part, int buffer) const
{
    const std::lock_guard<std::mutex> sl (lock);
    const auto found = keptDumps.find ({ part, buffer });
    // Returns a copy made under the lock, so a dump arriving later cannot change what the caller
    // holds.
    return found != keptDumps.end() ? found->second : juce::MemoryBlock();
}

bool EmulatedObjectBuffers::waitForReplies (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (lock);
    // The count runs from construction and is not reset, so count is a total. Gives false when the
    // time runs out first.
    return repliesChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return repliesDelivered >= count; });
}

void EmulatedObjectBuffers::handle (const juce::uint8* data, int size)
{
    // The length is tested first: 13 bytes cover every position read below.
    if (size < 13 || data[1] != 0x07 || data[2] != 0x46 || data[3] != 0x08 || data[partByte] == storedObject)
        return;

    const int messageClass = data[classByte];
    const int operation = data[operationByte];

    if (operation == requestOperation)
    {
        answer (messageClass, data[partByte], data[bufferByte], data[indexByte]);
        return;
    }

    if (messageClass == programObjectClass && (operation == dataOperation || operation == tableOperation))
    {
        vuxclass unpacker;
        // Unpacked before the lock is taken; the length runs to the end of the message, F7
        // included.
        unpacker.DATA_UN_PACK (data + dataByte, (size_t) (size - dataByte));

        const std::lock_guard<std::mutex> sl (lock);
        // A newer dump for the same part and buffer replaces the older one; the index byte is not
        // part of the key.
        keptDumps[{ data[partByte], data[bufferByte] }] = std::move (unpacker.result);
    }
}

// The index byte means the layer for a program and the zone for a multi; master and effect-chain
// requests ignore it.
void EmulatedObjectBuffers::answer (int messageClass, int part, int buffer, int index)
{
    switch (messageClass)
    {
        case programObjectClass:  deliver (programBuffer (part, buffer, index)); break;
        case masterObjectClass:   deliver (masterBuffer (buffer)); break;
        case multiObjectClass:    deliver (multiBuffer (buffer, index)); break;
        case fxChainObjectClass:  deliver (fxChainBuffer (buffer)); break;
        default:            break;
    }
}

void EmulatedObjectBuffers::deliver (const Bytes& message)
{
    // Nothing is sent or counted for a buffer that does not exist, so waitForReplies() must not
    // expect it.
    if (message.empty())
        return;

    // Loaded once, so the size tested is the size used even if setPieceSize() runs meanwhile.
    if (const auto piece = pieceSize.load(); piece > 0)
        instrument.sendSysexToPluginInPieces (message.data(), (int) message.size(), piece);
    else
        instrument.sendToPlugin (juce::MidiMessage (message.data(), (int) message.size()));

    {
        // Counted after the send, so a waiter wakes when the reply has already been handed over.
        const std::lock_guard<std::mutex> sl (lock);
        ++repliesDelivered;
    }

    repliesChanged.notify_all();
}
