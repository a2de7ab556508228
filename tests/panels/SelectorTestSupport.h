#pragma once

// The selector panels built as the main window builds them, over a
// controller state or a processor, and the gestures a user makes on them.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "panels/FxcSelClass.h"
#include "panels/ObjSelPanel.h"
#include "panels/StpSelClass.h"
#include "support/ButtonLists.h"
#include "support/TestDataFolder.h"
#include "widgets/WidgetTestHelpers.h"

namespace seltest
{
    /** The editor's work area at 1028 x 730, whole and under the mixer's strip. */
    inline const juce::Rectangle<int> fullArea { 16, 64, 996, 646 }, stripArea { 16, 152, 996, 558 };

    inline void press (VuxBut& button)
    {
        button.mouseDown (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
        button.mouseUp (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
    }

    inline void typeDigits (juce::OwnedArray<VuxBut>& keypad, const juce::String& digits)
    {
        for (auto c : digits)
            press (buttonWithText (keypad, juce::String::charToString (c)));
    }

    /** Delivers pending change messages of the broadcaster now. */
    inline void flush (juce::ChangeBroadcaster& broadcaster)    { broadcaster.dispatchPendingMessages(); }

    inline void pump (int ms = 5)    { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    /** The words' kinds and values, for comparing in one line. */
    inline std::vector<std::pair<int, int>> kindsAndValues (const juce::Array<juce::uint64>& words)
    {
        std::vector<std::pair<int, int>> out;

        for (auto w : words)
            out.emplace_back (SelectionMessage::kind (w), SelectionMessage::value (w));

        return out;
    }

    /** Records every word a multi selector hands its listeners. */
    struct StpWords  : public StpSelListener
    {
        explicit StpWords (StpSelClass& p) : panel (p)    { panel.addStpSelListener (this); }
        ~StpWords() override                              { panel.removeStpSelListener (this); }
        void StpSelMessage (unsigned long long word) override    { words.add (word); }

        StpSelClass& panel;
        juce::Array<juce::uint64> words;
    };
}
