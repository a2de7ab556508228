// Receiving programs from the emulated instrument through the transfer
// engine, end to end (requests out through the port, replies through the
// dispatcher, the mailbox and the panel's engine into the program bank).
// Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Transfer
//
// Without wire delay the figure is the engine's own cost per object. With the
// delay of a 31250-baud cable, "overhead_pct" is the time beyond what the
// cable itself needs for every request and reply, in percent of that time.

#include <benchmark/benchmark.h>

#include "VareskResources.h"
#include "controller/MidiCntrState.h"
#include "device/ProgBar.h"
#include "emulator/EmulatedObjectServer.h"
#include "support/DeviceMessages.h"
#include "support/TestDataFolder.h"

// JUCE's own step of the message loop: waits for the next message, as the
// host's message loop does. (runDispatchLoopUntil sleeps a millisecond
// whenever the queue is empty, which would add a millisecond to every reply.)
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

namespace
{
    /** Everything a transfer needs, in a temporary data folder. */
    struct TransferBench
    {
        explicit TransferBench (double wireBytesPerMs)
        {
            factory.loadBank (programObjectType, resource_Factory_QV6_Prog_Banks_qv6_programData_dat,
                              (size_t) resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size);
            objectCount = server.putObjectsFrom (programObjectType, factory, 1, 8192);
            server.setWireBytesPerMs (wireBytesPerMs);

            EmulatorSession::saveEmulatorPortNames();
            state = std::make_unique<MidiCntrState>();
            state->transferBusy = true;
        }

        ~TransferBench()
        {
            state.reset();
        }

        /** Receives the range; returns the milliseconds it took. */
        double receive (int from, int to)
        {
            ProgBar panel (*state, 800, 600);
            panel.ShowMe (programObjectType, 2012, 0);
            panel.fromField.setText (juce::String (from), false);
            panel.toField.setText (juce::String (to), false);

            auto& mailbox = *state->zt3.transferMailbox;
            const auto start = juce::Time::getMillisecondCounterHiRes();
            panel.Start_Receive();

            while (mailbox.transferActive)
                juce::dispatchNextMessageOnSystemQueue (false);

            failed = panel.failedIds.size();
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        int storedBetween (int from, int to)
        {
            int count = 0;

            for (int id = from; id <= to; ++id)
                count += state->zt3.programBank->store.isPresent (id) ? 1 : 0;

            return count;
        }

        EmulatorSession session;
        EmulatedObjectServer server { *session.instrument };
        DataMBHolderClass factory;
        std::unique_ptr<MidiCntrState> state;
        int objectCount = 0;
        int failed = 0;
    };

    /** JUCE and the temporary data folder around one benchmark. */
    template <typename Body>
    void withEnvironment (Body&& body)
    {
        TestDataFolder::setUp();

        {
            juce::ScopedJuceInitialiser_GUI juceSystem;
            body();
        }

        TestDataFolder::tearDown();
    }
}

//==============================================================================
// Every factory program: ids 1 to 4097, empty ids refused by the instrument.
static void TransferAllFactoryProgramsNoWireDelay (benchmark::State& st)
{
    withEnvironment ([&]
    {
        TransferBench bench (0.0);
        double totalMs = 0.0;

        for (auto _ : st)
            totalMs += bench.receive (1, 4097);

        const auto runs = (double) st.iterations();
        st.counters["objects"] = bench.objectCount;
        st.counters["stored"] = bench.storedBetween (1, 4097);
        st.counters["failed"] = bench.failed;
        st.counters["ms_per_100_objects"] = totalMs / runs / bench.objectCount * 100.0;
        st.counters["requests_per_run"] = (double) bench.server.getRequests().size() / runs;
    });
}

// The first programs at 31250 baud (the whole bank would keep the cable busy
// for about 25 minutes).
static void TransferProgramsAtMidiCableSpeed (benchmark::State& st)
{
    withEnvironment ([&]
    {
        TransferBench bench (EmulatedObjectServer::midiCableBytesPerMs);
        const auto lastId = (int) st.range (0);
        double totalMs = 0.0;

        for (auto _ : st)
            totalMs += bench.receive (1, lastId);

        const auto wireMs = bench.server.getWireMs();
        st.counters["objects"] = lastId;
        st.counters["failed"] = bench.failed;
        st.counters["elapsed_ms"] = totalMs;
        st.counters["wire_ms"] = wireMs;
        st.counters["overhead_pct"] = (totalMs - wireMs) / wireMs * 100.0;
    });
}

BENCHMARK (TransferAllFactoryProgramsNoWireDelay)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (TransferProgramsAtMidiCableSpeed)->Arg (6)->Unit (benchmark::kMillisecond)->Iterations (1);
