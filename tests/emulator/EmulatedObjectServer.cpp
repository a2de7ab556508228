/*
 * Plays the instrument's object store: it answers open, read and multi info requests from a map
 * that tests fill, and can be told to refuse, drop, distort or delay replies. Each SysEx goes to
 * State::handle(), which first tries it as an object write, then as a request to log and answer.
 * Without a wire speed the reply leaves on the calling thread; with one it waits in pending until
 * the sender thread finds it due. One lock guards the state both threads and the test share, and
 * it is released before anything is sent. The destructor stops the sender and turns later messages
 * away.
 */
#include "EmulatedObjectServer.h"

#include "device/DataMBHolderClass.h"
#include "device/vuxclass.h"
#include "support/DeviceMessages.h"
#include "support/TestTime.h"

#include <optional>
#include <set>

namespace
{
    using Key = std::pair<int, int>;   // type, id

    // Replies start with all five bytes; incoming messages are compared on the first four, so any
    // device id is accepted.
    constexpr juce::uint8 header[] { 0xF0, 0x07, 0x46, 0x08, 0x00 };
    constexpr juce::uint8 objectAccess = 0x5A;
    constexpr juce::uint8 openRequest = 0x20, readRequest = 0x00;
    constexpr juce::uint8 infoCode = 0x05, dataCode = 0x01, refusalCode = 0x03;
    constexpr int storedNameLength = 20;

    // Writes the lowest seven bits first: 300 becomes 0x2C 0x02. Two bytes hold up to 16383 and
    // three up to 2097151; higher bits are lost.
    void putSevenBit (juce::MemoryOutputStream& out, int value, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
            out.writeByte ((char) ((value >> (7 * i)) & 0x7F));
    }

    int sevenBit (const juce::uint8* d, int numBytes)
    {
        int value = 0;

        // Starts at the last byte, the highest: 0x2C 0x02 gives 2, then 2 * 128 + 44 = 300.
        for (int i = numBytes; --i >= 0;)
            value = (value << 7) | (d[i] & 0x7F);

        return value;
    }

    juce::MemoryOutputStream& startReply (juce::MemoryOutputStream& out, juce::uint8 messageClass)
    {
        out.write (header, sizeof (header));
        out.writeByte ((char) messageClass);
        return out;
    }

    // Type and id land on bytes 8 to 11, the same places they have in the requests.
    void startObjectReply (juce::MemoryOutputStream& out, juce::uint8 code, int type, int id)
    {
        startReply (out, objectAccess);
        out.writeByte ((char) code);
        out.writeByte (0);
        putSevenBit (out, type, 2);
        putSevenBit (out, id, 2);
    }

    /** A request of the plug-in, or nothing when the message is none. */
    std::optional<EmulatedObjectServer::Request> readRequestFrom (const juce::uint8* d, int size)
    {
        using Kind = EmulatedObjectServer::RequestKind;

        // 13 bytes is the shortest request, so the checks below stay inside the message.
        if (size < 13 || std::memcmp (d, header, 4) != 0)
            return {};

        if (d[5] == objectAccess && d[6] == openRequest && size == 13)
            return EmulatedObjectServer::Request { Kind::open, sevenBit (d + 8, 2), sevenBit (d + 10, 2), 0, 0, nowMs() };

        // The offset takes bytes 12 to 14, the length 15 to 17, and F7 is byte 18.
        if (d[5] == objectAccess && d[6] == readRequest && size == 19)
            return EmulatedObjectServer::Request { Kind::read, sevenBit (d + 8, 2), sevenBit (d + 10, 2),
                                                   sevenBit (d + 12, 3), sevenBit (d + 15, 3), nowMs() };

        // Here the id comes high byte first, unlike in the object requests: 1 and 5 mean 1 * 128 +
        // 5 = 133.
        if (d[5] == multiObjectClass && d[8] == 0x20 && d[9] == 0x33 && size == 13)
            return EmulatedObjectServer::Request { Kind::multiInfo, multiObjectType, d[6] * 128 + d[7], 0, 0, nowMs() };

        return {};
    }
}

//==============================================================================
struct EmulatedObjectServer::State
{
    // The name is kept apart because the info reply carries it, while sizes and read offsets count
    // the object bytes alone.
    struct Stored { juce::MemoryBlock name, bytes; };
    // One-time changes to a data reply: missing and carriedExtra alter the bytes sent,
    // declaredExtra just the length stated.
    struct ChunkFault { int missing = 0, declaredExtra = 0, carriedExtra = 0; };
    // A negative times refuses without end, a positive one counts down, and 0 lets requests
    // through again.
    struct Refusal { int reason = notFound, times = -1; };

    EmulatedInstrument* instrument = nullptr;

    mutable std::mutex lock;
    // Both the sender thread and waitForRequests() wait on this, hence notify_all() wherever it is
    // signalled.
    mutable std::condition_variable changed;
    bool alive = true;

    std::map<Key, Stored> objects;
    std::map<int, juce::String> multiNames;
    std::map<Key, Refusal> refusals;
    std::set<Key> sizeZero;
    std::map<Key, ChunkFault> chunkFaults;
    // Keyed by request kind and id without the type, so a drop for id 5 hits objects of every type
    // with that id.
    std::map<std::pair<RequestKind, int>, int> drops;
    std::vector<juce::MemoryBlock> strays;
    EmulatedObjectServer::EditBufferSource editBuffers;

    std::vector<Request> requests;
    double bytesPerMs = 0.0;
    // When the last scheduled reply has fully arrived; the next cannot start earlier.
    double lineFreeAtMs = 0.0;
    double wireMs = 0.0;

    // Replies by arrival time. A multimap, as two may be due at the same moment; equal times keep
    // their order of insertion.
    std::multimap<double, juce::MemoryBlock> pending;
    std::thread sender;

    //==============================================================================
    void handle (const juce::uint8* data, int size)
    {
        // A write is used up here: it gets no reply and does not appear in the request log.
        if (storeWrite (data, size))
            return;

        const auto request = readRequestFrom (data, size);

        if (! request)
            return;

        std::vector<juce::MemoryBlock> replies;

        {
            const std::lock_guard<std::mutex> sl (lock);

            // The handler can still be called after the server is destroyed; it then finds alive
            // false and does nothing.
            if (! alive)
                return;

            // Logged before the drop test, so waitForRequests() also counts requests that get no
            // reply.
            requests.push_back (*request);
            changed.notify_all();

            if (dropThisOne (*request))
            {
                // A dropped request still spent its own time on the wire.
                addWireTime (size, 0);
                return;
            }

            // Stray messages go ahead of the first reply that is not dropped, once. The clear()
            // puts the moved-from vector back into a known state.
            replies = std::move (strays);
            strays.clear();
            replies.push_back (replyTo (*request));

            if (bytesPerMs > 0.0)
            {
                schedule (size, replies);
                return;
            }
        }

        // Sent after the lock is released, so a new request caused by a reply can enter handle()
        // without blocking on it.
        for (auto& reply : replies)
            send (reply);
    }

    /** An object write request: F0 07 46 08 id, class, id high, id low, part,
        00 00 11, 16 name characters, 00 00 F7. */
    bool storeWrite (const juce::uint8* d, int size)
    {
        // The size is tested first so the other positions can be read. False passes the message on
        // to be tried as a request.
        if (size != objectWriteSize || std::memcmp (d, header, 4) != 0 || d[11] != writeOperation
             || (d[5] != programObjectClass && d[5] != multiObjectClass) || d[8] > 15)
            return false;

        const std::lock_guard<std::mutex> sl (lock);

        // With no edit buffer source the write is still taken as handled, but nothing is stored.
        if (! editBuffers)
            return true;

        // Called with the lock held, so the source must not call back into this server.
        const auto buffer = editBuffers (d[5], d[8]);
        const auto type = d[5] == programObjectClass ? programObjectType : multiObjectType;
        const auto id = d[6] * 128 + d[7];

        // Stored names are 20 bytes and a write brings 16 characters, so the last four stay
        // spaces.
        juce::MemoryBlock name ((size_t) storedNameLength);
        name.fillWith (' ');

        for (int i = 0; i < writtenNameLength; ++i)
            name[(size_t) i] = (char) (d[writtenNameStart + i] & 0x7F);

        // The edit buffer's own name gives way to the one written.
        juce::MemoryBlock object;

        // The buffer starts with its 20 name bytes, so the object is what follows; a buffer no
        // longer than that stores an empty object.
        if ((int) buffer.getSize() > storedNameLength)
            object.append (static_cast<const char*> (buffer.getData()) + storedNameLength, buffer.getSize() - (size_t) storedNameLength);

        objects[{ type, id }] = { name, object };
        return true;
    }

    // Needs the lock, as it uses up the count: 2 drops two requests, a negative count drops all of
    // them, 0 none.
    bool dropThisOne (const Request& request)
    {
        auto found = drops.find ({ request.kind, request.id });

        if (found == drops.end() || found->second == 0)
            return false;

        if (found->second > 0)
            --found->second;

        return true;
    }

    // Needs the lock, since answering can use up a refusal or a chunk fault.
    juce::MemoryBlock replyTo (const Request& request)
    {
        // An id without a name gets an empty one here, which the reply marks as a multi without a
        // name.
        if (request.kind == RequestKind::multiInfo)
            return multiInfoReply (request.id, multiNames[request.id]);

        const Key key { request.type, request.id };

        // Tested before the object is looked up, so an object that exists can be refused too.
        // Opens and reads draw on the same count.
        if (auto refused = refusals.find (key); refused != refusals.end() && refused->second.times != 0)
        {
            if (refused->second.times > 0)
                --refused->second.times;

            return refusal (request.type, request.id, refused->second.reason);
        }

        auto stored = objects.find (key);

        if (stored == objects.end())
            return refusal (request.type, request.id, notFound);

        const auto size = (int) stored->second.bytes.getSize();

        // A size of zero is reported in the open reply alone; reads still use the real size.
        if (request.kind == RequestKind::open)
            return infoReply (request.type, request.id, sizeZero.count (key) > 0 ? 0 : size, stored->second.name);

        // A read may end exactly at the object's end: of 1000 bytes, offset 900 with length 100 is
        // served and offset 901 is refused.
        if (request.offset + request.length > size)
            return refusal (request.type, request.id, sizeOrOffsetBad);

        juce::MemoryBlock chunk (static_cast<const char*> (stored->second.bytes.getData()) + request.offset,
                                 (size_t) request.length);
        auto declared = request.length;

        if (auto fault = chunkFaults.find (key); fault != chunkFaults.end())
        {
            // For a read of 100 bytes, 10 missing leaves 90, while 5 carried extra gives 105 with
            // zeros at the end.
            chunk.setSize ((size_t) juce::jmax (0, request.length - fault->second.missing + fault->second.carriedExtra), true);
            declared += fault->second.declaredExtra;
            // Erased after one use, so a repeated read of the same chunk gets it whole.
            chunkFaults.erase (fault);
        }

        return dataReply (request.type, request.id, request.offset, declared, chunk);
    }

    void addWireTime (int requestBytes, int replyBytes)
    {
        if (bytesPerMs > 0.0)
            wireMs += (requestBytes + replyBytes) / bytesPerMs;
    }

    // The request reaches the instrument after its own wire time; each reply
    // then goes out when the line back is free, and arrives after its bytes.
    void schedule (int requestBytes, const std::vector<juce::MemoryBlock>& replies)
    {
        // At 10 bytes per ms, a 20-byte request made at 1000 arrives at 1002. A 200-byte reply
        // then arrives at 1022, and a 100-byte one after it at 1032.
        const auto requestArrives = nowMs() + requestBytes / bytesPerMs;

        for (auto& reply : replies)
        {
            const auto start = juce::jmax (requestArrives, lineFreeAtMs);
            lineFreeAtMs = start + (double) reply.getSize() / bytesPerMs;
            pending.emplace (lineFreeAtMs, reply);
            addWireTime (0, (int) reply.getSize());
        }

        // Added once per request, however many replies go with it.
        addWireTime (requestBytes, 0);
        // Wakes the sender, which may be waiting without a time limit or for a later reply.
        changed.notify_all();
    }

    void send (const juce::MemoryBlock& message)
    {
        instrument->sendToPlugin (juce::MidiMessage (message.getData(), (int) message.getSize()));
    }

    void runSender()
    {
        std::unique_lock<std::mutex> sl (lock);

        while (alive)
        {
            if (pending.empty())
            {
                // Any wake-up leads back to the top of the loop, so alive and pending are looked
                // at afresh each time.
                changed.wait (sl);
                continue;
            }

            const auto first = pending.begin();
            const auto wait = first->first - nowMs();

            if (wait > 0.0)
            {
                // Gives up the lock while waiting and may end early; the loop then takes the first
                // entry again, as it may be a different one.
                changed.wait_for (sl, std::chrono::microseconds ((juce::int64) (wait * 1000.0)));
                continue;
            }

            // Copied, because erasing the entry destroys the message it holds.
            const auto message = first->second;
            pending.erase (first);
            // Released for the send so that handle() can take new requests meanwhile; the next
            // round fetches its iterator anew.
            sl.unlock();
            send (message);
            sl.lock();
        }
    }
};

//==============================================================================
EmulatedObjectServer::EmulatedObjectServer (EmulatedInstrument& instrument)
    : state (std::make_shared<State>())
{
    state->instrument = &instrument;
    // Started after instrument is set, as send() uses it. A plain pointer is enough because the
    // destructor joins the thread.
    state->sender = std::thread ([s = state.get()] { s->runSender(); });

    // The handler shares ownership of the state because it stays registered after this object is
    // gone.
    instrument.addSysexHandler ([s = state] (EmulatedInstrument&, const juce::uint8* data, int size)
    {
        s->handle (data, size);
    });
}

EmulatedObjectServer::~EmulatedObjectServer()
{
    {
        const std::lock_guard<std::mutex> sl (state->lock);
        // Set under the lock, so the sender cannot miss it between testing alive and starting to
        // wait.
        state->alive = false;
    }

    state->changed.notify_all();
    // Replies still pending at this point are not sent.
    state->sender.join();
}

//==============================================================================
void EmulatedObjectServer::putObject (int type, int id, const juce::MemoryBlock& nameBytes, const juce::MemoryBlock& objectBytes)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->objects[{ type, id }] = { nameBytes, objectBytes };
}

void EmulatedObjectServer::putObject (int type, int id, const juce::String& name, const juce::MemoryBlock& objectBytes)
{
    putObject (type, id, nameBytesOf (name), objectBytes);
}

void EmulatedObjectServer::removeObject (int type, int id)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->objects.erase ({ type, id });
}

int EmulatedObjectServer::putObjectsFrom (int type, const DataMBHolderClass& store, int firstId, int lastId)
{
    int count = 0;

    for (int id = firstId; id <= lastId; ++id)
    {
        const auto payload = store.recordPayload (id);

        // A record of 20 bytes or less has no object bytes after its name, so it is skipped and
        // not counted.
        if (payload.getSize() <= (size_t) storedNameLength)
            continue;

        putObject (type, id, juce::MemoryBlock (payload.getData(), (size_t) storedNameLength),
                   juce::MemoryBlock (static_cast<const char*> (payload.getData()) + storedNameLength, payload.getSize() - storedNameLength));
        ++count;
    }

    return count;
}

void EmulatedObjectServer::storeWrites (EditBufferSource source)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    // An empty source makes later writes count as handled without being stored.
    state->editBuffers = std::move (source);
}

void EmulatedObjectServer::putMultiName (int multiId, const juce::String& name)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->multiNames[multiId] = name;
}

void EmulatedObjectServer::refuse (int type, int id, int reason, int times)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->refusals[{ type, id }] = { reason, times };
}

void EmulatedObjectServer::reportSizeZero (int type, int id)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->sizeZero.insert ({ type, id });
}

void EmulatedObjectServer::shortenNextChunk (int type, int id, int missingBytes)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    // Shares one slot per object with overstateNextChunk(), so the later call replaces the earlier
    // one.
    state->chunkFaults[{ type, id }] = { missingBytes, 0, 0 };
}

void EmulatedObjectServer::overstateNextChunk (int type, int id, int declaredExtra, int carriedExtra)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->chunkFaults[{ type, id }] = { 0, declaredExtra, carriedExtra };
}

void EmulatedObjectServer::dropReplies (RequestKind kind, int id, int times)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->drops[{ kind, id }] = times;
}

void EmulatedObjectServer::sendBeforeNextReply (const juce::MemoryBlock& wireMessage)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->strays.push_back (wireMessage);
}

void EmulatedObjectServer::setWireBytesPerMs (double bytesPerMs)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    // Zero or less makes replies leave at once; those already scheduled keep their time.
    state->bytesPerMs = bytesPerMs;
}

std::vector<EmulatedObjectServer::Request> EmulatedObjectServer::getRequests() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->requests;
}

void EmulatedObjectServer::clearRequests()
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->requests.clear();
}

bool EmulatedObjectServer::waitForRequests (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (state->lock);
    // Counts what has been logged since the last clearRequests(), including requests already there
    // when the wait begins.
    return state->changed.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                                    [&] { return state->requests.size() >= count; });
}

double EmulatedObjectServer::getWireMs() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    // The transfer time of all bytes added up, not time elapsed; it grows when a reply is
    // scheduled, before it arrives.
    return state->wireMs;
}

//==============================================================================
juce::MemoryBlock EmulatedObjectServer::infoReply (int type, int id, int size, const juce::MemoryBlock& nameBytes)
{
    juce::MemoryOutputStream out;
    startObjectReply (out, infoCode, type, id);
    putSevenBit (out, size, 3);
    out.writeByte (0);

    for (int i = 0; i < storedNameLength; ++i)
    {
        // A short name is filled up with spaces and a long one cut at 20, so the reply is 12 + 3 +
        // 1 + 20 + 1 = 37 bytes in every case.
        const auto c = i < (int) nameBytes.getSize() ? (juce::uint8) nameBytes[(size_t) i] : (juce::uint8) ' ';
        out.writeByte ((char) (c & 0x7F));
    }

    out.writeByte ((char) 0xF7);
    return out.getMemoryBlock();
}

// The declared length is separate from the chunk, so a reply can state more or less than it
// carries.
juce::MemoryBlock EmulatedObjectServer::dataReply (int type, int id, int offset, int declaredLength, const juce::MemoryBlock& chunk)
{
    vuxclass packer;
    packer.DATA_PACK (chunk);

    juce::MemoryOutputStream out;
    startObjectReply (out, dataCode, type, id);
    putSevenBit (out, offset, 3);
    putSevenBit (out, declaredLength, 3);
    out << packer.result;

    // Two bytes the plug-in does not read, then the end.
    out.writeByte (0);
    out.writeByte (0);
    out.writeByte ((char) 0xF7);
    return out.getMemoryBlock();
}

juce::MemoryBlock EmulatedObjectServer::refusal (int type, int id, int reason)
{
    juce::MemoryOutputStream out;
    startObjectReply (out, refusalCode, type, id);
    out.writeByte ((char) (reason & 0x7F));
    out.writeByte ((char) 0xF7);
    return out.getMemoryBlock();
}

juce::MemoryBlock EmulatedObjectServer::multiInfoReply (int multiId, const juce::String& name)
{
    // The multi info: eight bytes the plug-in skips, a marker in bytes 8 and 9
    // (both 0 for a multi without a name), the name, a 0.
    juce::MemoryOutputStream info;
    info.writeRepeatedByte (0, 8);
    info.writeByte (0);
    info.writeByte (name.isEmpty() ? 0 : 1);
    for (auto c : name)
        info.writeByte ((char) (c & 0x7F));

    // Closes the name, which has no fixed length here and is not padded.
    info.writeByte (0);

    vuxclass packer;
    packer.DATA_PACK (info.getMemoryBlock());

    juce::MemoryOutputStream out;
    startReply (out, multiObjectClass);
    // The id goes high byte first, as in the request; the packed info then starts at byte 12.
    out.writeByte ((char) ((multiId >> 7) & 0x7F));
    out.writeByte ((char) (multiId & 0x7F));
    out.writeByte (0x20);
    out.writeByte (0x33);
    out.writeByte (0);
    out.writeByte (1);
    out << packer.result;
    out.writeByte ((char) 0xF7);
    return out.getMemoryBlock();
}

juce::MemoryBlock EmulatedObjectServer::nameBytesOf (const juce::String& name)
{
    juce::MemoryBlock bytes ((size_t) storedNameLength);
    bytes.fillWith (' ');

    // Characters past the twentieth are cut off; each one kept is reduced to seven bits.
    for (int i = 0; i < juce::jmin (storedNameLength, name.length()); ++i)
        bytes[(size_t) i] = (char) (name[i] & 0x7F);

    return bytes;
}
