#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "device/DataMBHolderClass.h"
#include "emulator/EmulatedInstrument.h"
#include "support/Bytes.h"

//==============================================================================
/**
    The instrument's edit buffers as it serves them: it holds the factory
    banks (the same generated data the plug-in embeds), answers each request
    for a part's program buffer, a master buffer, a multi buffer or an
    effect-chain buffer with the reply the instrument sends, exactly as long
    as the real one, and keeps every object dump the plug-in sends, so that a
    later request for that part's buffer answers with it.

    A request is a device message with operation 0 (byte 11 counted from F0);
    a dump one with operation 1 or 3 in class 02. Stored-object requests
    (part byte 0x20) are left to the other behaviours.
*/
class EmulatedObjectBuffers
{
public:
    using Bytes = ::Bytes;

    /** Replies go to the plug-in's input port, on the input's own thread. */
    explicit EmulatedObjectBuffers (EmulatedInstrument& instrument);

    /** Any thread. Above 0, replies longer than this arrive the way a driver
        splits long SysEx: a partial call per piece, then the whole message. */
    void setPieceSize (int bytes)    { pieceSize = bytes; }

    //==============================================================================
    // What the plug-in sends to ask, as payloads for SEND_torm_SYSEX.
    static juce::MemoryBlock requestPayload (int messageClass, int part, int buffer, int index = 0);

    // The instrument's replies (whole messages), from what it holds now.
    Bytes programBuffer (int part, int buffer, int layer) const;
    Bytes masterBuffer (int buffer) const;
    Bytes multiBuffer (int buffer, int zone) const;
    Bytes fxChainBuffer (int buffer) const;

    /** The object bytes the instrument means to send in those replies. */
    juce::MemoryBlock programBytes (int part) const;
    juce::MemoryBlock layerBytes (int part, int layer) const;
    juce::MemoryBlock multiBytes() const;
    juce::MemoryBlock masterBytes (int buffer) const;

    /** A part's program (class 02) or the multi (class 0B) as the write
        request stores it: the bank's bytes, name first; empty for another class. */
    juce::MemoryBlock editBuffer (int messageClass, int part) const;

    /** The object bytes of the last dump kept for a part's buffer; empty when none. */
    juce::MemoryBlock keptDump (int part, int buffer) const;

    /** Waits until this many replies have been sent to the plug-in's input in all. */
    bool waitForReplies (int count, int timeoutMs = messageloop::deadlineMs()) const;

    //==============================================================================
    enum { layerSize = 318, programHeadSize = 250, masterSize = 200 };

    DataMBHolderClass programs, multis, chains;   // the factory banks
    int programOnPart[16];
    int currentMulti = 1;
    int currentChain = 1;

    /** Builds a reply: the device header, class, id, part, buffer, index,
        operation 1, raw bytes, the packed object bytes and F7. */
    static Bytes reply (int messageClass, int part, int buffer, int index,
                        const Bytes& rawBytes, const juce::MemoryBlock& objectBytes);

private:
    void handle (const juce::uint8* data, int size);
    void answer (int messageClass, int part, int buffer, int index);
    void deliver (const Bytes& message);

    EmulatedInstrument& instrument;
    std::atomic<int> pieceSize { 0 };

    mutable std::mutex lock;
    mutable std::condition_variable repliesChanged;
    int repliesDelivered = 0;
    std::map<std::pair<int, int>, juce::MemoryBlock> keptDumps;   // by (part, buffer)

    JUCE_DECLARE_NON_COPYABLE (EmulatedObjectBuffers)
};
