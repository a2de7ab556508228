#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/FIFOclassRequest.h"
#include "device/FreshPages.h"

//==============================================================================
/**
    The transfer mailbox: the device messages the MIDI input thread hands over
    while a transfer runs, and the running transfer's numbers.

    Hand-over: RECEIVE_DATA copies the message into one of a fixed number of
    slots reserved at construction and triggers an asynchronous update; the
    input thread never waits for the message thread and never allocates. On
    the message thread every waiting message is then put in replyMailbox, in
    order of arrival, mailboxState becomes 2012 and the listeners are told at
    once (a synchronous change message per message). No message replaces
    another that is still waiting, so a stray message from the instrument
    cannot take a reply's place. Only when every slot is full is a message
    dropped; the engine's reply timeout covers that.

    Threads: RECEIVE_DATA on the MIDI input thread (producers serialise on a
    spin lock that only producers take); every other member on the message
    thread only.
*/
class FIFO_Class  : public juce::Component,
                    public juce::ChangeBroadcaster,
                    private juce::AsyncUpdater
{
public:
    FIFO_Class();
    ~FIFO_Class() override;

    /** mailboxState values. */
    enum { idleState = 0, handedOverState = 2012, endedState = 13 };

    /** transferMode values: receive a range; read back one written object. */
    enum { receiveRange = 786, readBackOne = 787 };

    //==============================================================================
    /** MIDI input thread: hands over a device message held without its F0. */
    void RECEIVE_DATA (juce::MemoryBlock& message);

    /** Message thread: delivers every message waiting now, without waiting for
        the asynchronous update (a reply that is already here is not lost). */
    void deliverWaiting();

    /** Message thread: throws away what is waiting (left over from before a
        new transfer). */
    void discardWaiting();

    /** Payload of the multi info request for SEND_torm_SYSEX. */
    static juce::MemoryBlock ASK_SETUP_INFO (int id);

    /** A copy of bytes from ... to - 1 of block (only those the block holds);
        empty when to <= from. */
    static juce::MemoryBlock GetArray (juce::MemoryBlock& block, int from, int to);

    //==============================================================================
    // The transfer's numbers (FIFO_ClassTrn.cpp). Message thread.

    /** Arms a transfer of ids first ... last of a type in receiveRange mode. */
    void armRange (int type, int first, int last);

    /** Arms the read-back of one object; its open request is the one awaited. */
    void armReadBack (int type, int id);

    /** The transfer is over: inactive, no object open, mailboxState 13, and
        the listeners are told at once (when this happens while a message is
        being handed to them, right after every listener has had it). */
    void reportEnded();

    /** Back to idle without telling anyone: nothing armed, nothing awaited. */
    void resetTransfer();

    /** Whether a reply answers the request being waited for. */
    bool awaits (FIFOclassRequest::Kind kind) const noexcept   { return outstanding.kind == kind; }

    //==============================================================================
    juce::MemoryBlock replyMailbox;
    int mailboxState = idleState;
    bool transferActive = false;
    int transferMode = 0;
    int firstId = 0;
    int lastId = 0;
    int currentId = 0;
    int transferType = 0;
    int replyLength = 0;
    int expectedLength = 0;
    juce::MemoryBlock chunkAssembly;

    /** The one request the engine waits for (never more than one). */
    FIFOclassRequest outstanding;

    /** Counts the requests sent, retries included, so that a reply timeout can
        tell whether its request has been answered meanwhile. */
    int requestSerial = 0;

    //==============================================================================
    static constexpr int slotCount = 64;

    /** Largest message a slot takes: a data reply of a full chunk is 2360
        bytes; anything longer is not an object access reply. */
    static constexpr int slotCapacity = 4096;

    /** Messages dropped because they were too long or every slot was full. */
    int getNumDropped() const noexcept     { return droppedMessages.load(); }

private:
    void handleAsyncUpdate() override;
    bool takeNext (juce::MemoryBlock& destination);
    void announceEnd();

    juce::AbstractFifo waiting { slotCount };
    const FreshPages slotPages { (size_t) slotCount * slotCapacity };   // untouched until a message comes
    juce::uint8* const slotBytes = static_cast<juce::uint8*> (slotPages.get());
    int slotSizes[slotCount] {};
    juce::SpinLock producerLock;
    std::atomic<int> droppedMessages { 0 };
    bool delivering = false;
    bool endedWhileDelivering = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FIFO_Class)
};
