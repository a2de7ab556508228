// Arbitrary byte strings through everything that reads a received SysEx
// message: the routing decision, the identity names, the trimming and
// unpacking every receiver does, and the controller's dispatcher. Built with
// the address sanitizer, a read one byte past a message is a crash.
//
// Each input is tried as it comes and wrapped as a device message (header in
// front, F7 behind), so the fuzzer reaches the deep routes quickly. It is also
// played as the byte stream of the instrument's input port: through the
// framework's assembler of MIDI bytes into messages, and cut into pieces
// handed on as they are, so the SysEx collection, the channel messages and
// the host and display queues see every kind of delivery.

#include "controller/MidiCntrState.h"
#include "device/DeviceIdentity.h"
#include "device/DeviceRouting.h"
#include "device/vuxclass.h"
#include "support/FuzzCheck.h"
#include "support/TestDataFolder.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

#include <cstdlib>
#include <vector>

namespace
{
    /** One controller for the whole run, with JUCE set up around it and its
        files in a temporary data folder. It is torn down at exit, in this
        order, before the static objects that JUCE's shutdown may still reach
        are destroyed. */
    struct Controller
    {
        Controller()
        {
            TestDataFolder::setUp();
            juceSystem = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            state = std::make_unique<MidiCntrState>();
        }

        void shutDown()
        {
            state.reset();
            juceSystem.reset();
            TestDataFolder::tearDown();
        }

        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceSystem;
        std::unique_ptr<MidiCntrState> state;
    };

    Controller* controller = nullptr;

    MidiCntrState& controllerState()
    {
        if (controller == nullptr)
        {
            controller = new Controller();
            std::atexit ([] { controller->shutDown(); delete controller; controller = nullptr; });
        }

        return *controller->state;
    }

    /** What the receivers do with a device message: cut the header off and
        unpack the rest. Packing it back must give the same bytes. */
    void unpackLikeAReceiver (const juce::uint8* d, size_t size)
    {
        const juce::MemoryBlock message (d, size);
        vuxclass receiver;

        for (int dataStart : { 11, 12, 31 })
        {
            receiver.memTrimLeft (dataStart, message);
            receiver.DATA_UN_PACK (receiver.result);
        }

        receiver.DATA_UN_PACK (message);
        const auto unpacked = receiver.result;
        check (unpacked.getSize() == vuxclass::unpackedSize (size - (size > 0 && d[size - 1] == 0xF7 ? 1 : 0)));
    }

    void packRoundTrip (const juce::uint8* data, size_t size)
    {
        vuxclass packer;
        packer.DATA_PACK (data, size);
        check (packer.result.getSize() == vuxclass::packedSize (size));

        vuxclass unpacker;
        unpacker.DATA_UN_PACK (packer.result);
        check (unpacker.result.matches (data, size));
    }

    /** message must be a buffer of exactly size bytes, so that the sanitizer
        sees any read beyond it. */
    void route (const juce::uint8* message, int size)
    {
        for (bool transferBusy : { false, true })
        {
            const auto decision = DeviceRouting::decide (message, size, transferBusy);

            if (decision.route == DeviceRouting::Route::identityReply)
                DeviceIdentity::nameFromReply (message, size, "PREVIOUS");
            else if (decision.route != DeviceRouting::Route::drop)
                unpackLikeAReceiver (message + 1, (size_t) size - 1);
        }

        auto& state = controllerState();

        for (bool transferBusy : { false, true })
        {
            state.transferBusy = transferBusy;
            juce::Array<juce::uint8> copy (message, size);
            copy.minimiseStorageOverheads();
            state.MIDIExclRec (copy);
        }
    }
}

namespace
{
    /** What the audio and message threads would take from the controller
        between deliveries: the host's MIDI and the three queues. */
    void drainLikeTheOtherThreads (MidiCntrState& state)
    {
        {
            const juce::ScopedLock sl (state.stateLock);
            state.hostMidiBuffer.clear();
        }

        state.guiEventQueue.drain ([] (juce::uint32) {});
        state.guiParamQueue.drain ([] (juce::uint64) {});
        state.hostParamQueue.drain ([] (const HostParamChange&) {});
    }

    /** The bytes as the instrument's port delivers them: assembled into
        messages by the framework (whole SysEx, reports of SysEx still
        arriving, real-time bytes on their own), then cut into pieces of a
        size the first byte chooses and delivered as they are, the way a
        driver that passes SysEx on in pieces would. */
    void playAsInputStream (const juce::uint8* data, size_t size)
    {
        auto& state = controllerState();
        state.transferBusy = false;

        juce::MidiDataConcatenator assembler (256);
        assembler.pushMidiData (data, (int) size, 0.0, (juce::MidiInput*) nullptr, state);

        const auto pieceSize = size > 0 ? (size_t) 1 + data[0] % 64 : (size_t) 1;

        for (size_t at = 0; at < size; at += pieceSize)
        {
            const auto length = (int) std::min (pieceSize, size - at);

            if (data[at] == 0xF0 && length > 1)
                state.handlePartialSysexMessage (nullptr, data + at, length - 1, 0.0);

            state.handleIncomingMidiMessage (nullptr, juce::MidiMessage (data + at, length));
        }

        // Whatever is left open must stay within the collection's bound.
        check (state.sysexAccumulator.size() <= MidiCntrState::maxSysexSize);
        drainLikeTheOtherThreads (state);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size > 65536)
        return 0;

    std::unique_ptr<juce::uint8[]> exact (new juce::uint8[size > 0 ? size : 1]);
    std::copy (data, data + size, exact.get());
    route (exact.get(), (int) size);

    // The same bytes as the body of a device message.
    const juce::uint8 header[] = { 0xF0, 0x07, 0x46, 0x08, 0x00 };
    const auto wrappedSize = sizeof (header) + size + 1;
    std::unique_ptr<juce::uint8[]> wrapped (new juce::uint8[wrappedSize]);
    std::copy (header, header + sizeof (header), wrapped.get());
    std::copy (data, data + size, wrapped.get() + sizeof (header));
    wrapped[wrappedSize - 1] = 0xF7;
    route (wrapped.get(), (int) wrappedSize);

    packRoundTrip (data, size);
    playAsInputStream (exact.get(), size);
    return 0;
}
