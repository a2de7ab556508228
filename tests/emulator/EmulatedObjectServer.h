#pragma once

#include "emulator/EmulatedInstrument.h"

#include <functional>
#include <map>
#include <thread>

class DataMBHolderClass;

//==============================================================================
/**
    The instrument's object memory, served over the object access messages.

    Attached to an EmulatedInstrument beside its other behaviours, it answers
    the plug-in's open requests with object info (size and 20-character name)
    or a refusal, its read requests with the asked-for chunk in the seven-in-
    eight packing, and its multi info requests with the multi's name.

    Faults of a real instrument and cable can be injected: a refusal of a
    chosen id (with a reason, for a number of times or for ever), an object of
    size 0, a short chunk, a chunk declared longer than it is, replies that
    never come, a stray device message just before a reply, and the delay of
    a 31250-baud cable (about 3 bytes per millisecond each way).

    Replies go to the plug-in's input port of the instrument, on the input's
    own thread. Thread-safe: requests arrive on the plug-in's output thread,
    delayed replies leave from the server's own thread.
*/
class EmulatedObjectServer
{
public:
    enum class RequestKind { open, read, multiInfo };

    struct Request
    {
        RequestKind kind;
        int type = 0, id = 0, offset = 0, length = 0;
        double atMs = 0.0;
    };

    /** Refusal reasons the instrument gives. */
    enum Reason { badChecksum = 2, notFound = 4, notPrepared = 6, sizeOrOffsetBad = 7,
                  noMemory = 8, beingEdited = 9, mismatchedTypeId = 10 };

    /** A 31250-baud cable carries 3125 bytes a second. */
    static constexpr double midiCableBytesPerMs = 3.125;

    explicit EmulatedObjectServer (EmulatedInstrument& instrument);
    ~EmulatedObjectServer();

    //==============================================================================
    /** Stores an object: its 20 name bytes and its data (without the name). */
    void putObject (int type, int id, const juce::MemoryBlock& nameBytes, const juce::MemoryBlock& objectBytes);
    void putObject (int type, int id, const juce::String& name, const juce::MemoryBlock& objectBytes);
    void removeObject (int type, int id);

    /** Stores every present object of a bank store between two ids, as the
        bank holds it: 20 name bytes, then the object. Returns how many. */
    int putObjectsFrom (int type, const DataMBHolderClass& store, int firstId, int lastId);

    /** A part's edit buffer (class 02, part 0-15) or the multi's (class 0B) as
        the bank holds an object: 20 name bytes, then the object. */
    using EditBufferSource = std::function<juce::MemoryBlock (int objectClass, int part)>;

    /** From now on an object write request (class 02 or 0B, operation 11)
        stores the edit buffer it names as a program (138) or a multi (155)
        under its id, with its 16 name characters padded to 20 with blanks,
        and the open and read requests serve it. */
    void storeWrites (EditBufferSource editBuffers);

    /** The name a multi info reply gives for a multi. */
    void putMultiName (int multiId, const juce::String& name);

    //==============================================================================
    // Faults.

    /** Refuses an id's open and read requests, times times (-1: always). */
    void refuse (int type, int id, int reason = notFound, int times = -1);

    /** The info reply of this object declares size 0. */
    void reportSizeZero (int type, int id);

    /** The next data reply of this object carries missingBytes fewer than
        asked for, while its length field says what was asked. */
    void shortenNextChunk (int type, int id, int missingBytes);

    /** The next data reply of this object declares declaredExtra bytes more
        than asked for and carries carriedExtra more (zeros). */
    void overstateNextChunk (int type, int id, int declaredExtra, int carriedExtra);

    /** The next `times` requests of this kind for this id get no reply (-1: none ever). */
    void dropReplies (RequestKind kind, int id, int times);

    /** This whole message (F0 ... F7) goes out just before the next reply. */
    void sendBeforeNextReply (const juce::MemoryBlock& wireMessage);

    /** 0 for no delay; else replies take the time the cable needs for the
        request and the reply, one message after the other. */
    void setWireBytesPerMs (double bytesPerMs);

    //==============================================================================
    std::vector<Request> getRequests() const;
    void clearRequests();

    /** Waits until at least count requests have come. */
    bool waitForRequests (size_t count, int timeoutMs = messageloop::deadlineMs()) const;

    /** Time the cable was busy for the requests and replies so far. */
    double getWireMs() const;

    //==============================================================================
    // Replies as the instrument sends them (whole, F0 ... F7).
    static juce::MemoryBlock infoReply (int type, int id, int size, const juce::MemoryBlock& nameBytes);
    static juce::MemoryBlock dataReply (int type, int id, int offset, int declaredLength, const juce::MemoryBlock& chunk);
    static juce::MemoryBlock refusal (int type, int id, int reason);
    static juce::MemoryBlock multiInfoReply (int multiId, const juce::String& name);

    /** A name as the 20 bytes an object carries, padded with blanks. */
    static juce::MemoryBlock nameBytesOf (const juce::String& name);

private:
    struct State;
    std::shared_ptr<State> state;
};
