// Arbitrary byte strings through everything that reads a received SysEx
// message: the routing decision, the identity names, the trimming and
// unpacking every receiver does, and the controller's dispatcher. Built with
// the address sanitizer, a read one byte past a message is a crash.
//
// Each input is tried as it comes and wrapped as a device message (header in
// front, F7 behind), so the fuzzer reaches the deep routes quickly.

#include "controller/MidiCntrState.h"
#include "device/DeviceIdentity.h"
#include "device/DeviceRouting.h"
#include "device/vuxclass.h"
#include "support/TestDataFolder.h"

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

    void check (bool condition)
    {
        if (! condition)
            std::abort();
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
    return 0;
}
