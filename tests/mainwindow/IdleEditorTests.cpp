// An editor left open with nothing happening costs nothing: no part of the
// window asks to be painted again and the controller's look for raised flags
// sleeps, so the message thread is not woken at all. What the instrument sends
// then still shows at once.

#include "MainWindowFixture.h"
#include "mainwindow/ChMixerComp.h"
#include "support/RepaintWatch.h"

using namespace mainwindow;

namespace
{
    using IdleEditor = MainWindow;

    constexpr int manyPeriods = 10 * MidiCntrState::pendingPollMs;

    bool metersAtRest (ChMixerComp& mixer)
    {
        for (auto* strip : mixer.strips)
            if (strip->meter->isTimerRunning())
                return false;

        return true;
    }
}

TEST_F (IdleEditor, RepaintsNothingAndWakesNothingYetShowsWhatTheInstrumentSends)
{
    open();
    auto& m = openEditor();
    editor->setVisible (true);      // as the host shows it: a hidden window asks for no painting
    ASSERT_EQ (identityRequests(), 1);
    ASSERT_TRUE (displayCaughtUp());

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        // The last note's meter has fallen and the look has found nothing more.
        ASSERT_TRUE (pumpUntil ([&] { return metersAtRest (*m.mixer) && cntr().pendingPollSleeps(); }));

        RepaintWatch watch (*editor);
        pumpFor (manyPeriods);
        EXPECT_EQ (watch.repaints(), 0);
        EXPECT_TRUE (cntr().pendingPollSleeps());

        // The instrument's wheel wakes the sleeping look and reaches the screen.
        const int bend = round == 0 ? 16383 : 0;
        instrument.sendToPlugin (juce::MidiMessage::pitchWheel (1, bend));
        ASSERT_TRUE (inputShown());
        EXPECT_EQ ((int) m.pitchWheel()->value, bend == 0 ? 0 : 127);
        EXPECT_GT (watch.repaints(), 0);
    }
}
