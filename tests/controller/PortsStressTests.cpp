#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "controller/MidiCntrState.h"
#include "emulator/EmulatedInstrument.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

#include <thread>

// Senders on several threads while the message thread keeps replacing, closing
// and unplugging the output. Run under ThreadSanitizer too (VARESK_TSAN): a send
// must never reach a device that is being closed or has been deleted.
TEST (PortsStress, ReplacingTheOutputWhileOthersSendIsSafe)
{
    TestDataFolder::clear();
    EmulatorSession session;
    auto spare = session.backend->addOutput ("Spare Out");
    EmulatorSession::saveEmulatorPortNames();

    auto state = std::make_unique<MidiCntrState>();
    auto& ports = *state->midiPorts;
    ASSERT_TRUE (ports.outputOpen);

    std::atomic<bool> stop { false };
    std::atomic<int> sendCalls { 0 };
    std::vector<std::thread> senders;

    const std::function<void (int)> jobs[] =
    {
        [&] (int i) { state->Send_NoteOn_Message (1 + i % 16, i % 128, 100); },
        [&] (int i) { juce::MidiBuffer b; b.addEvent (juce::MidiMessage::midiClock(), i % 64);
                      ports.Send_BUFFER_AFTER (b, 1, 48000.0); },
        [&] (int i) { const juce::uint8 p[] { 0x40, (juce::uint8) (i % 16) };
                      ports.SEND_TMX_SYSEX (juce::MemoryBlock (p, sizeof (p))); },
        [&] (int i) { ports.send_Program_Change ((juce::uint8) (i % 16), 0, (juce::uint8) (i % 128)); },
    };

    for (auto& job : jobs)
        senders.emplace_back ([&stop, &sendCalls, job]
        {
            for (int i = 0; ! stop; ++i)
            {
                job (i);
                ++sendCalls;

                if (i % 16 == 0)
                    std::this_thread::yield();
            }
        });

    // At least a second and a half of changes, and on until the senders have
    // made plenty of calls, however slowly a busy machine lets them run.
    const auto busyUntil = juce::Time::getMillisecondCounter() + 1500;
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) messageloop::deadlineMs();

    for (int round = 0; (juce::Time::getMillisecondCounter() < busyUntil || sendCalls.load() <= 1000)
                        && juce::Time::getMillisecondCounter() < giveUpAt; ++round)
    {
        switch (round % 5)
        {
            case 0:  state->choosePort (false, 2); break;                      // replace
            case 1:  state->choosePort (false, 1); break;
            case 2:  state->choosePort (false, 0); break;                      // close
            case 3:  session.backend->removeOutput ("Spare Out");               // unplug
                     ports.updateDeviceList (false);
                     state->open_Device (false, 0);
                     break;
            default: session.backend->addOutput ("Spare Out");
                     ports.updateDeviceList (false);
                     break;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    stop = true;

    for (auto& t : senders)
        t.join();

    state.reset();

    EXPECT_GT (sendCalls.load(), 1000);
    EXPECT_EQ (session.instrument->fromPlugin->getSendsAfterClose(), 0);
    EXPECT_EQ (spare->getSendsAfterClose(), 0);
    EXPECT_EQ (session.instrument->fromPlugin->getNumOpen(), 0);
    EXPECT_FALSE (session.instrument->getReceived().empty());

    // Every message arrived whole.
    for (auto& bytes : session.instrument->getReceivedBytes())
    {
        ASSERT_FALSE (bytes.empty());
        const auto status = bytes[0];
        EXPECT_TRUE (status == 0xF8 || (status & 0xF0) == 0x90 || (status == 0xF0 && bytes.back() == 0xF7));
    }

    TestDataFolder::clear();
}
