#pragma once

// The program panel as the main window builds and shows it, on a processor
// whose ports are open on the emulated instrument.

#include "plugin/ConnectedProcessor.h"
#include "panels/PrgSelClass.h"
#include "support/MessageLoop.h"
#include "widgets/SelectionMessage.h"
#include "widgets/WidgetTestHelpers.h"

namespace programpanel
{
    // Factory programs: every tenth from 4 is an organ (category 4), 15 is
    // a string pad (category 5).
    constexpr int organProgram = 14, synthProgram = 15;

    // The panel's area in a 1028 x 730 editor, under the mixer's strip.
    const juce::Rectangle<int> panelArea { 16, 152, 996, 558 };

    /** Every word the panel reports, in order. */
    struct WordRecorder  : public PrgSelListener
    {
        void PrgSelMessage (unsigned long long word) override    { words.push_back (word); }
        std::vector<juce::uint64> words;
    };

    struct ProgramPanel  : public connected::ConnectedProcessor
    {
        ProgramPanel()
        {
            open();
            panel = PrgSelClass::buildAsMainWindowShowsIt (*processor);
            panel->addPrgSelListener (&recorder);
        }

        ~ProgramPanel() override
        {
            panel.reset();
        }

        /** Shows the panel for a channel and a program and waits for its redisplay. */
        void show (int channel, int program, juce::Rectangle<int> area = panelArea)
        {
            panel->showForChannel (channel, program, area);
            waitForRedisplay();
        }

        /** Runs the message loop until no redisplay is pending. */
        bool waitForRedisplay()
        {
            return messageloop::pumpUntil ([this] { return ! panel->pending; });
        }

        /** Delivers the list's broadcast, as the message loop would. */
        void deliverListWords()
        {
            panel->programList->list->dispatchPendingMessages();
        }

        VuxCont& control (int index)            { return *panel->controls[index]; }

        /** The controls the front panel shows, by index. */
        std::vector<int> visibleIds()
        {
            std::vector<int> ids;
            for (auto* c : panel->controls)
                if (c->isVisible())
                    ids.push_back (c->id);
            return ids;
        }

        /** Gives a channel controller lists of its own, as a program's virtual parameters would. */
        void setLists (int channel, std::initializer_list<std::vector<int>> lists)
        {
            VP_HolderClass::ChannelLists channelLists;
            int list = 0;

            for (auto& controllers : lists)
            {
                for (auto n : controllers)
                    channelLists.append ((VP_HolderClass::ListIndex) list, n);
                ++list;
            }

            cntr().vpHolder.setChannelLists (channel, channelLists);
        }

        /** Presses a button as the user does. */
        void press (VuxBut& button)
        {
            button.mouseDown (WidgetTest::mouseAt (button, { 2.0f, 2.0f }));
            button.mouseUp (WidgetTest::mouseAt (button, { 2.0f, 2.0f }));
        }

        VuxBut& keypadKey (int id)
        {
            for (auto* key : panel->programList->keypad)
                if (key->id == id)
                    return *key;

            throw std::runtime_error ("no such key");
        }

        void type (std::initializer_list<int> keys)
        {
            for (auto key : keys)
                press (keypadKey (key));
        }

        void pressLcd()
        {
            auto& lcd = *panel->lcd;
            lcd.mouseDown (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
            lcd.mouseUp (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
        }

        WordRecorder recorder;
        std::unique_ptr<PrgSelClass> panel;
    };

    inline int kindOf (juce::uint64 word)       { return SelectionMessage::kind (word); }
}
