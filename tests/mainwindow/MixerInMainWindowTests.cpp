// The mixer inside the main window: shown in the work area at start, parked
// when hidden, laid out again on every resize, and kept current by the display
// path from the instrument and the host.

#include "MainWindowFixture.h"
#include "MixerTestSupport.h"
#include "controller/DisplayWords.h"

using namespace mainwindow;
using namespace mixertest;

namespace
{
    constexpr int strip = 2;                // MIDI channel 3

    struct MixerInWindow : public MainWindow
    {
        MixerInWindow()
        {
            openEditor();
            EXPECT_TRUE (displayCaughtUp());
        }

        ChMixerComp& mixer()    { return *main().mixer; }
        int value (int row)     { return cntr().dataOper.values[row]; }
    };
}

TEST_F (MixerInWindow, ShownInTheWorkAreaParkedWhenHiddenAndLaidOutOnResize)
{
    auto& m = main();
    ASSERT_NE (m.mixer, nullptr);
    EXPECT_TRUE (m.mixerShown);
    EXPECT_TRUE (mixer().shown);
    EXPECT_TRUE (mixer().isVisible());
    EXPECT_EQ (mixer().getBounds(), R (16, 64, 996, 646)) << "above the footer, not h - 64";
    EXPECT_EQ (cntr().currentPanelCode, 113);

    // Every channel's program is shown from the start.
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ (mixer().header->slots[ch]->numberText, juce::String (value (DATA_OPER::channelRow (ch, DATA_OPER::programSlot))).paddedLeft ('0', 4)) << ch;

    struct Size { int w, h; R bounds; };
    const Size sizes[] = { { 1233, 1092, { 16, 64, 1201, 1008 } }, { 452, 150, { 16, 64, 420, 66 } }, { 1028, 730, { 16, 64, 996, 646 } } };

    for (auto& s : sizes)
    {
        editor->setSize (s.w, s.h);
        EXPECT_EQ (mixer().getBounds(), s.bounds) << s.w;
        EXPECT_EQ (mixer().horizontalOffset, s.w - 32 < 973 ? 0 : (s.w - 32 - 974) / 2);
    }

    m.show_MIXER (false);
    EXPECT_FALSE (m.mixerShown);
    EXPECT_FALSE (mixer().shown);
    EXPECT_FALSE (mixer().isVisible());
    EXPECT_EQ (mixer().getBounds(), R (-4000, 50, 50, 50));
    EXPECT_EQ (mixer().savedBounds, R (16, 64, 996, 646));

    // Hiding it again keeps the bounds it had while shown; a resize leaves it parked.
    m.show_MIXER (false);
    editor->setSize (1100, 800);
    EXPECT_EQ (mixer().savedBounds, R (16, 64, 996, 646));
    EXPECT_EQ (mixer().getBounds(), R (-4000, 50, 50, 50));

    m.show_MIXER (true);
    EXPECT_EQ (mixer().getBounds(), R (16, 64, 1068, 716));
    EXPECT_TRUE (mixer().isVisible());
    m.SHOW_PANEL (keyboardPanel, true, 0, 0, 0);
    EXPECT_GT (m.getIndexOfChildComponent (m.keyboard), m.getIndexOfChildComponent (m.mixer))
        << "the keyboard stays in front of the mixer";
}

TEST_F (MixerInWindow, AProgramChangeFromTheInstrumentShowsInTheHeaderAndStrip)
{
    // Program 5 * 128 + 3 = 643 on MIDI channel 3: bank select, then the program change.
    const int program = 643;
    auto& bank = *cntr().zt3.programBank;
    ASSERT_TRUE (bank.store.isPresent (program));
    ASSERT_NE (value (DATA_OPER::channelRow (strip, DATA_OPER::programSlot)), program);

    for (bool underAutomation : { false, true })
    {
        SCOPED_TRACE (underAutomation ? "program changes under automation" : "shown at once");
        cntr().programChangeOption = underAutomation;
        const int chosen = program + (underAutomation ? 1 : 0);

        instrument.sendToPlugin (juce::MidiMessage::controllerEvent (strip + 1, 32, chosen / 128));
        instrument.sendToPlugin (juce::MidiMessage::programChange (strip + 1, chosen % 128));
        ASSERT_TRUE (inputShown());
        ASSERT_TRUE (handOver());
        ASSERT_TRUE (displayCaughtUp());

        auto& slot = *mixer().header->slots[strip];
        EXPECT_EQ (slot.numberText, juce::String (chosen).paddedLeft ('0', 4));
        EXPECT_EQ (slot.nameLine1 + " " + slot.nameLine2, bank.GETNAME (chosen));
        EXPECT_EQ ((int) slot.category, bank.store.categoryOf (chosen));
        EXPECT_EQ ((int) slot.subCategory, bank.store.subTypeOf (chosen));
        EXPECT_EQ (mixer().strips[strip]->categoryLabel->categoryText, DataMBHolderClass::CategoryPrg_M (bank.store.categoryOf (chosen)));

        for (int s = 0; s <= 10; ++s)
            EXPECT_EQ (control (mixer(), strip, s).value, value (DATA_OPER::channelRow (strip, s))) << s;

        EXPECT_EQ (control (mixer(), strip, 10).value, (int) (juce::int8) bank.store.GetItem (chosen)[80]);
    }
}

TEST_F (MixerInWindow, HostAutomationMovesTheFaderFromAnyThread)
{
    const int row = DATA_OPER::channelRow (strip, 10);
    auto& fader = control (mixer(), strip, 10);

    // The host's own thread, then the audio thread's automation.
    processor->setParameter (row, cntr().dataOper.normalise (row, -30));
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (fader.value, -30);
    EXPECT_EQ (fader.valueText, "-30 dB");

    std::thread audio ([&] { processor->setParameter (row, cntr().dataOper.normalise (row, 7)); });
    audio.join();
    ASSERT_TRUE (pumpUntil ([&] { return fader.value == 7; }));
    EXPECT_EQ (fader.valueText, "7 dB");

    // Hidden, the mixer is left alone; shown again, it catches up.
    main().show_MIXER (false);
    processor->setParameter (row, cntr().dataOper.normalise (row, -50));
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (fader.value, 7);

    main().show_MIXER (true);
    EXPECT_EQ (fader.value, -50);
}

TEST_F (MixerInWindow, NotesLightTheMetersOnlyWhileTheMixerIsShown)
{
    auto& meter = *mixer().strips[strip]->meter;

    // Lit to the note's velocity, and possibly a few decay steps of 8 down
    // by the time the display has caught up on a busy machine.
    instrument.sendToPlugin (juce::MidiMessage::noteOn (strip + 1, 60, (juce::uint8) 90));
    ASSERT_TRUE (inputShown());
    const int lit = meter.level;
    EXPECT_TRUE (lit > 0 && lit <= 90 && (90 - lit) % 8 == 0) << lit;
    EXPECT_TRUE (meter.isTimerRunning());

    // The meter decays on its own, to dark.
    ASSERT_TRUE (pumpUntil ([&] { return meter.level == 0 && ! meter.isTimerRunning(); }));

    main().show_MIXER (false);
    instrument.sendToPlugin (juce::MidiMessage::noteOn (strip + 1, 62, (juce::uint8) 100));
    ASSERT_TRUE (inputShown());
    EXPECT_EQ (meter.level, 0);

    // The channel-16 notes that flag the input as handled light only strip 15.
    for (int ch = 0; ch < 15; ++ch)
        EXPECT_EQ (mixer().strips[ch]->meter->level, 0) << ch;
}

TEST_F (MixerInWindow, ARefreshShowsProgramsInAHiddenMixer)
{
    main().show_MIXER (false);

    // A program made current without a display word: only the refresh shows it.
    cntr().SetVSTPROG (777, strip);
    EXPECT_NE (mixer().header->slots[strip]->numberText, "0777");

    cntr().Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::refreshEvent));
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (mixer().header->slots[strip]->numberText, "0777");
    EXPECT_EQ (mixer().header->slots[strip]->nameLine1 + " " + mixer().header->slots[strip]->nameLine2,
               cntr().zt3.programBank->GETNAME (777));
}

// A program the bank lacks (a preset may name one) shows as its number alone:
// no name, no picture. The channel's edit object keeps the bytes it had.
TEST_F (MixerInWindow, AProgramTheBankLacksShowsItsNumberAlone)
{
    auto& bank = cntr().zt3.programBank->store;
    int missing = 1;

    while (bank.isPresent (missing))
        ++missing;

    auto& slot = *mixer().header->slots[strip];
    ASSERT_TRUE ((slot.nameLine1 + slot.nameLine2).isNotEmpty());
    const auto bytes = cntr().zt3.programEdits[strip]->getProgramBlock();

    processor->PARAM_CHANGE (DATA_OPER::channelRow (strip, DATA_OPER::programSlot), missing);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (displayCaughtUp());

    EXPECT_EQ (slot.numberText, juce::String (missing).paddedLeft ('0', 4));
    EXPECT_EQ (slot.nameLine1 + slot.nameLine2, "");
    EXPECT_EQ ((int) slot.category, 0);
    EXPECT_EQ ((int) slot.subCategory, 0);
    EXPECT_EQ (mixer().strips[strip]->categoryLabel->categoryText, DataMBHolderClass::CategoryPrg_M (0));
    EXPECT_EQ (cntr().zt3.programEdits[strip]->getProgramBlock(), bytes);
}

// Whatever a strip reports makes its channel the current one: the header's
// caption of that channel, and only that one, is painted highlighted, and the
// header asks for the captions of the old and the new channel to be painted
// again so the screen shows the change.
TEST_F (MixerInWindow, AWordFromAStripHighlightsItsChannelInTheHeader)
{
    auto& header = *mixer().header;
    const juce::Colour highlight (0xff50575f);

    auto caption = [] (int channel) { return juce::Rectangle<int> (61 * channel, 0, 59, 18); };

    for (int channel : { 6, 15, 0, 9 })
    {
        SCOPED_TRACE (channel);
        const int before = cntr().globalMidiChannel - 1;
        RepaintAreas watch (header);

        // A wheel step on the strip's Aux 1 box: the mixer stays.
        WidgetEvents::post (mixer().widgetEvents, mixer(), word (ChMixerComp::slotStepKind, 0, 3, channel, 64));
        ASSERT_TRUE (pumpUntil ([&] { return mixer().widgetEvents.isEmpty(); }));
        ASSERT_EQ (cntr().globalMidiChannel, channel + 1);
        EXPECT_TRUE (watch.repainted (caption (channel)));
        EXPECT_TRUE (watch.repainted (caption (before)));
        watch.stop();

        const auto image = WidgetTest::render (header);
        for (int other = 0; other < 16; ++other)
            EXPECT_EQ (image.getPixelAt (caption (other).getX() + 3, 9) == highlight, other == channel) << "caption " << other + 1;
    }
}
