#pragma once

// A controller whose ports are open on the emulated instrument: requests go
// out through its output, the instrument's replies come back through its
// input and SysEx collection on the input's own thread. With a progress panel
// ready to receive, as the receive window shows it.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "device/ProgBar.h"
#include "emulator/EmulatedObjectServer.h"
#include "support/DeviceMessages.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

namespace TransferTesting
{
    using Kind = EmulatedObjectServer::RequestKind;

    /** Requests as (kind, id, offset, length) for comparing. */
    using Requests = std::vector<std::tuple<Kind, int, int, int>>;

    /** Watches what a user sees: every status text, the end of the
        transfer and the presses of CANCEL. */
    struct TransferWatch  : public juce::ChangeListener,
                            public juce::Label::Listener,
                            public vuxbutListener
    {
        explicit TransferWatch (FIFO_Class& m) : mailbox (m)     { mailbox.addChangeListener (this); }
        ~TransferWatch() override                                { mailbox.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            if (mailbox.mailboxState == FIFO_Class::endedState)
                ++endings;
        }

        void labelTextChanged (juce::Label* label) override    { statusTexts.add (label->getText()); }

        void Action_Button (VuxBut*, int) override    { ++cancelPresses; }

        FIFO_Class& mailbox;
        juce::StringArray statusTexts;
        int endings = 0;
        int cancelPresses = 0;
    };

    struct Fixture  : public ::testing::Test
    {
        Fixture()
        {
            TestDataFolder::clear();
            EmulatorSession::saveEmulatorPortNames();
            state = std::make_unique<MidiCntrState>();
            watch = std::make_unique<TransferWatch> (mailbox());
        }

        ~Fixture() override
        {
            panel.reset();
            watch.reset();
            state.reset();
            TestDataFolder::clear();
        }

        FIFO_Class& mailbox()                      { return *state->zt3.transferMailbox; }
        DataMBHolderClass& store (int type)        { return *state->zt3.storeFor (type); }

        /** The panel of the receive window for a type: transferBusy set, the
            watcher listening to CANCEL. */
        ProgBar& openPanel (int type)
        {
            state->transferBusy = true;
            panel = std::make_unique<ProgBar> (*state, 800, 600);
            panel->cancelButton.listeners.addIfNotAlreadyThere (watch.get());
            panel->ShowMe (type, 2012, 0);
            panel->statusLabel.addListener (watch.get());
            return *panel;
        }

        /** Enters the range and presses START. */
        void start (const juce::String& from, const juce::String& to)
        {
            panel->fromField.setText (from, false);
            panel->toField.setText (to, false);
            panel->Action_Button (&panel->startButton, 999);
        }

        /** Runs the message loop until the transfer has ended (or the time is up). */
        bool runUntilEnded()
        {
            return runUntil ([this] { return watch->endings > 0 && ! mailbox().transferActive; });
        }

        static bool runUntil (std::function<bool()> done)    { return messageloop::pumpUntil (std::move (done)); }

        /** Only for checking that something does not happen meanwhile. */
        static void runFor (int ms)                           { messageloop::pumpFor (ms); }

        /** What the store holds for an id as the transfer stores it: name, then data. */
        juce::MemoryBlock stored (int type, int id)
        {
            return store (type).recordPayload (id);
        }

        Requests requests() const
        {
            Requests list;

            for (auto& r : server.getRequests())
                list.emplace_back (r.kind, r.id, r.offset, r.length);

            return list;
        }

        EmulatorSession session;
        EmulatedObjectServer server { *session.instrument };
        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<TransferWatch> watch;
        std::unique_ptr<ProgBar> panel;
    };

    /** Object bytes of a given size with a pattern that shows misplaced chunks. */
    inline juce::MemoryBlock patternBytes (int size, int seed)
    {
        juce::MemoryBlock bytes ((size_t) size);

        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (char) ((i * 7 + seed * 31 + (i >> 8)) & 0xFF);

        return bytes;
    }

    inline juce::MemoryBlock named (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        auto payload = EmulatedObjectServer::nameBytesOf (name);
        payload.append (bytes.getData(), bytes.getSize());
        return payload;
    }
}
