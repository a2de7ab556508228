#pragma once

// The editor of a processor whose ports are open on the emulated instrument,
// with helpers to run the message loop until the editor has caught up.

#include "mainwindow/MainComp.h"
#include "plugin/ConnectedProcessor.h"
#include "plugin/PluginEditor.h"
#include "support/PostedMessages.h"
#include "widgets/KeyBrd.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"

namespace juce
{
    // Rectangles in failure messages as x, y, w, h.
    inline void PrintTo (const Rectangle<int>& r, std::ostream* out)    { *out << r.toString(); }
}

namespace mainwindow
{
    using connected::Bytes;
    using R = juce::Rectangle<int>;
    using P = juce::Point<int>;

    inline const Bytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    using messageloop::pumpUntil;
    using messageloop::pumpFor;
    using messageloop::deliverPosted;

    struct MainWindow : public connected::ConnectedProcessor
    {
        ~MainWindow() override
        {
            editor.reset();
        }

        /** A new editor of the processor (opened first when there is none),
            as the host opens it. The start-up splash covers the first editor
            of a processor; tests that do not look at it open without it. */
        MainComp& openEditor (bool withSplash = false)
        {
            if (processor == nullptr)
                open();

            if (! withSplash)
                cntr().splashShown = true;

            editor.reset (processor->createEditor());
            auto* frame = dynamic_cast<VareskAudioProcessorEditor*> (editor.get());
            EXPECT_NE (frame, nullptr);
            return *frame->mainComp;
        }

        /** A new editor in a real window on the X server, at a size. */
        MainComp& openRealWindow (int w, int h)
        {
            auto& m = openEditor();
            editor->addToDesktop (0);
            editor->setVisible (true);
            editor->setSize (w, h);
            return m;
        }

        /** A mouse event at a point of the main window, sent the way a real
            one travels: from the window's peer to whatever lies there. A held
            button makes a press or a drag, none a release. */
        void mouseFromPeer (juce::Point<int> inMain, bool buttonHeld)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto at = editor->getLocalPoint (&main(), inMain).toFloat();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                    buttonHeld ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        }

        MainComp& main()
        {
            return *dynamic_cast<VareskAudioProcessorEditor&> (*editor).mainComp;
        }

        /** Everything the instrument sent before has been handled by the
            input thread (a note on channel 16 flags note 127 as held, the
            note off clears it again), and the editor has shown it. */
        bool inputShown()
        {
            auto held = [this]
            {
                const juce::ScopedLock sl (cntr().stateLock);
                return cntr().noteStates[127] != 0;
            };

            instrument.sendToPlugin (juce::MidiMessage::noteOn (16, 127, (juce::uint8) 1));
            const bool on = messageloop::waitUntil (held);
            instrument.sendToPlugin (juce::MidiMessage::noteOff (16, 127));
            const bool off = messageloop::waitUntil ([&] { return ! held(); });
            return on && off && displayCaughtUp();
        }

        /** Both display queues drained and no update waiting. */
        bool displayCaughtUp()
        {
            return pumpUntil ([this]
            {
                return cntr().guiEventQueue.isEmpty() && cntr().guiParamQueue.isEmpty()
                    && ! cntr().displayPending.load() && ! main().isUpdatePending();
            });
        }

        /** How many identity requests the instrument has received, once
            everything sent so far has been delivered. */
        int identityRequests()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            return (int) instrument.getReceivedStartingWith ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }).size();
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}
