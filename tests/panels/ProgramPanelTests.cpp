// The program panel's front panels: which controls a program gets, where they
// sit, how edits reach the host and the instrument, and the delayed redisplay.

#include "ProgramPanelFixture.h"
#include "support/Bounds.h"
#include "support/MessageLoop.h"
#include "support/PaintedText.h"
#include "widgets/PictureList.h"

using namespace programpanel;
using connected::Bytes;
using connected::hexLines;

namespace
{
    /** Writes one byte of a stored program in place. */
    void setProgramByte (MidiCntrState& state, int program, int position, juce::uint8 value)
    {
        auto& store = state.zt3.programBank->store;
        const juce::ScopedLock sl (store.storeLock);
        static_cast<juce::uint8*> (store.bankData.getData())[store.slotOffsets[program] + position] = value;
    }

    juce::MouseWheelDetails wheelUp()
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 1.0f;
        return wheel;
    }

    /** One notch of the mouse wheel over a control, as the user turns it. */
    void turnUp (VuxCont& control)
    {
        control.mouseWheelMove (WidgetTest::mouseAt (control, { 5.0f, 5.0f }), wheelUp());
    }
}

TEST_F (ProgramPanel, OrganProgramGetsTheOrganFrontPanelBoundToItsChannel)
{
    cntr().recordCurrentPanel (113);
    show (3, organProgram);
    EXPECT_EQ (cntr().currentPanelCode, 122);
    EXPECT_EQ (cntr().previousPanelCode, 113);

    auto& lcd = *panel->lcd;
    EXPECT_EQ (lcd.number, organProgram);
    EXPECT_EQ (lcd.text3, "Ch. 4");
    EXPECT_EQ (lcd.text4, "HX9");
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (10, 10));

    const std::vector<int> mix { 58, 57, 48, 51, 54, 52, 55 };
    const std::vector<int> bars { 659, 660, 661, 662, 663, 644, 645, 646, 647 };
    const std::vector<int> switches { 720, 721, 722, 723, 725, 726, 727, 729, 730 };

    for (int i = 0; i < 25; ++i)
    {
        SCOPED_TRACE (i);
        const int expected = i < 7 ? mix[(size_t) i] : i < 16 ? bars[(size_t) i - 7] : switches[(size_t) i - 16];
        EXPECT_EQ (control (i).id, expected);
        EXPECT_TRUE (control (i).isVisible());
        EXPECT_EQ (control (i).channel, 3);
        EXPECT_EQ (control (i).objType, i < 7 ? 15 : 17);
        EXPECT_EQ (control (i).style, i == 0 ? 4 : i == 1 || i == 5 || i == 6 ? 3 : i < 7 ? 0 : i < 16 ? 77 : 13);
    }

    EXPECT_EQ (boundsOf (control (14)), juce::Rectangle<int> (822, 212, 35, 178));   // the 1 1/3' bar
    EXPECT_EQ (boundsOf (control (16)), juce::Rectangle<int> (350, 130, 52, 34));    // Brake
    EXPECT_EQ (control (0).minValue, -96);
    EXPECT_EQ (control (0).maxValue, 24);

    // The same channel with a synthesizer program.
    show (3, synthProgram);
    EXPECT_EQ (lcd.text4, "VORQ");
    EXPECT_EQ (lcd.text2, "STR/PADS");
    EXPECT_EQ (panel->backdropKind, 5);
    EXPECT_EQ (boundsOf (control (0)), juce::Rectangle<int> (320, 10, 50, 186));
    EXPECT_EQ (control (5).id, 48 + 6);                                            // Aux 2 FX moves to index 5
    EXPECT_EQ (panel->aux2FxIndex, 5);

    for (auto* c : panel->controls)
        EXPECT_FALSE (c->isVisible() && c->style == 77);
}

TEST_F (ProgramPanel, EngineAndCategoryComeFromTheProgramsOwnBytes)
{
    // A synthesizer program marked for the organ engine, and the reverse.
    setProgramByte (cntr(), synthProgram, 157, 120);
    setProgramByte (cntr(), organProgram, 157, 121);

    struct Case { int program; const char* engine; int category; bool named; };
    const Case cases[] =
    {
        { synthProgram, "HX9",  5, true },
        { organProgram, "VORQ", 4, true },
        { 0,            "VORQ", 0, false },      // no program
        { 8191,         "VORQ", 0, false },      // an empty slot
        { 9000,         "VORQ", 0, false },      // beyond the bank
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.program);
        show (2, c.program);
        EXPECT_EQ (panel->lcd->text4, c.engine);
        EXPECT_EQ (panel->lcd->category, c.category);
        EXPECT_EQ (panel->lcd->name.isNotEmpty(), c.named);
        EXPECT_EQ (control (7).style == 77, juce::String (c.engine) == "HX9");
    }
}

TEST_F (ProgramPanel, ControllerListsFillAtMostFiftyControls)
{
    // 40 plain controllers (64 among them, a button) after some the organ
    // leaves out and a number that is no controller.
    std::vector<int> plain;
    for (int n = 30; n < 70; ++n)
        plain.push_back (n);

    setLists (3, { { 22, 80, 200 }, plain, { 71, 72 } });
    show (3, organProgram);

    EXPECT_EQ (panel->activeCount, 50);
    EXPECT_EQ (visibleIds().size(), 50u);
    EXPECT_EQ (control (25).id, 256 + 3 * 128 + 30);
    EXPECT_EQ (control (49).id, 256 + 3 * 128 + 54);                              // the list ends with the 50th
    EXPECT_EQ (boundsOf (control (25)), juce::Rectangle<int> (372, 36, 74, 80));
    EXPECT_EQ (boundsOf (control (31)), juce::Rectangle<int> (312, 416, 74, 80));
    EXPECT_EQ (boundsOf (control (38)), juce::Rectangle<int> (872, 416, 74, 80));     // eight to a row
    EXPECT_EQ (boundsOf (control (39)), juce::Rectangle<int> (312, 502, 74, 80));
    EXPECT_EQ (control (25).channel, 3);
    EXPECT_EQ (control (25).objType, 17);

    // The synthesizer panel shows every listed controller, 64 as a button.
    setLists (3, { { 22, 80 }, { 64, 1 } });
    show (3, synthProgram);

    EXPECT_EQ (panel->activeCount, 11);
    EXPECT_EQ (control (7).id, 256 + 3 * 128 + 22);
    EXPECT_EQ (control (9).style, 13);
    EXPECT_EQ (boundsOf (control (9)), juce::Rectangle<int> (186, 230, 88, 50));
    EXPECT_EQ (boundsOf (control (10)), juce::Rectangle<int> (274, 230, 88, 80));
    EXPECT_EQ (control (10).style, 3);
}

TEST_F (ProgramPanel, SynthesizerRowsHoldWhatTheWidthAllows)
{
    std::vector<int> many;
    for (int n = 30; n < 60; ++n)
        many.push_back (n);
    setLists (1, { many });

    // A panel narrower than the mix controls scrolls: its rows are those of
    // a content that holds the mix controls whole (800 pixels). A panel too
    // low for the rows scrolls too, and its vertical bar narrows the content
    // the rows follow: 920 - 8 pixels hold nine.
    struct Case { int width, height; int perRow; };
    const Case cases[] = { { 900, 558, 9 }, { 996, 558, 10 }, { 1201, 558, 13 }, { 109, 558, 8 }, { 60, 558, 8 },
                           { 920, 558, 10 }, { 920, 450, 9 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        show (1, synthProgram, { 16, 152, c.width, c.height });

        for (int k = 0; k < 20; ++k)
            EXPECT_EQ (boundsOf (control (7 + k)).getPosition(),
                       juce::Point<int> (10 + 88 * (k % c.perRow), 230 + 90 * (k / c.perRow)));
    }
}

TEST_F (ProgramPanel, EditsReachTheHostAndTheInstrument)
{
    show (3, organProgram);
    auto& values = cntr().dataOper.values;

    // The 1 1/3' drawbar is controller 6 of MIDI channel 4.
    auto& drawbar = control (14);
    const int barValue = values[646] + 1;
    turnUp (drawbar);
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines ({ Bytes { 0xB3, 6, (juce::uint8) barValue } }));
    EXPECT_EQ (drawbar.value, barValue);
    EXPECT_EQ (values[646], barValue);
    instrument.clearReceived();

    // Level goes as the instrument's edit sequence on part 3.
    auto& level = control (0);
    const int levelValue = values[58] + 1;
    turnUp (level);
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (connected::editSequence (0xB3, { 1, 0, 1, 0, 20 }, levelValue)));
    EXPECT_EQ (level.value, levelValue);
    EXPECT_EQ (values[58], levelValue);
    instrument.clearReceived();

    // An effect box only shows the chain: a turn changes nothing.
    auto& insert = control (2);
    const int chain = values[48];
    turnUp (insert);
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_TRUE (receivedWithoutSentinel().empty());
    EXPECT_EQ (values[48], chain);
    EXPECT_EQ (insert.value, chain);
}

TEST_F (ProgramPanel, HoverShowsTheCaptionOfAllButTheMixControls)
{
    show (5, organProgram);
    auto& caption = panel->captionLabel->text;

    auto& drawbar = control (7);
    drawbar.mouseEnter (WidgetTest::mouseAt (drawbar, { 5.0f, 5.0f }));
    EXPECT_EQ (caption, cntr().GetCapDescription (256 + 5 * 128 + 19));
    EXPECT_TRUE (caption.isNotEmpty());
    drawbar.mouseExit (WidgetTest::mouseAt (drawbar, { 5.0f, 5.0f }));
    EXPECT_TRUE (caption.isEmpty());

    auto& level = control (0);
    level.mouseEnter (WidgetTest::mouseAt (level, { 5.0f, 5.0f }));
    EXPECT_TRUE (caption.isEmpty());
}

TEST_F (ProgramPanel, ParameterUpdatesMoveTheControlsOfTheShownChannelOnly)
{
    show (2, organProgram);
    auto& brake = control (16);                 // controller 80 of channel 2
    const int brakeParameter = 256 + 2 * 128 + 80;

    panel->Prg_Parameter_Changed (brakeParameter, 127);
    EXPECT_EQ (brake.value, 127);

    panel->Prg_Parameter_Changed (256 + 3 * 128 + 80, 0);      // the same controller on channel 3
    panel->Prg_Parameter_Changed (-1, 0);
    panel->Prg_Parameter_Changed (4394, 0);
    panel->Prg_Parameter_Changed (100000, 0);
    EXPECT_EQ (brake.value, 127);
    EXPECT_FALSE (panel->pending);

    // A program change of another channel leaves the panel; one of this channel rearranges it.
    panel->Prg_Parameter_Changed (DATA_OPER::channelRow (3, DATA_OPER::programSlot), synthProgram);
    EXPECT_FALSE (panel->pending);
    panel->Prg_Parameter_Changed (DATA_OPER::channelRow (2, DATA_OPER::programSlot), synthProgram);
    EXPECT_TRUE (panel->pending);
    EXPECT_EQ (control (7).style, 77);          // still the organ until the redisplay
    ASSERT_TRUE (waitForRedisplay());
    EXPECT_EQ (panel->lcd->number, synthProgram);
    EXPECT_EQ (panel->lcd->text4, "VORQ");
}

TEST_F (ProgramPanel, RequestsInQuickSuccessionGiveOneRedisplayAfterTheLast)
{
    show (0, organProgram);

    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    const auto first = now();
    panel->requestRedisplay (0, synthProgram);

    while (now() - first < 30.0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    // Read before the request: the wait it starts lasts from inside the call.
    const auto second = now();
    panel->requestRedisplay (0, organProgram + 10);

    if (second - first >= 45.0)
        GTEST_SKIP() << "the machine was too busy to space the requests 30 ms apart";

    std::vector<int> shown;
    double shownAt = 0;

    // Watched for 200 ms at least, for any extra redisplay, and for longer
    // while a busy machine holds the one expected back.
    while (now() - second < 200.0 || (shown.size() < 2 && now() - second < messageloop::deadlineMs()))
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        if (shown.empty() || shown.back() != panel->lcd->number)
        {
            shown.push_back (panel->lcd->number);
            shownAt = now();
        }
    }

    EXPECT_EQ (shown, (std::vector<int> { organProgram, organProgram + 10 }));
    EXPECT_GE (shownAt - second, 50.0);
}

TEST_F (ProgramPanel, HidingStopsTheRedisplayAndKeepsTheShownBounds)
{
    show (4, organProgram);
    const auto shownBounds = panel->getBounds();

    panel->requestRedisplay (4, synthProgram);
    panel->hideAndPark();
    panel->hideAndPark();

    messageloop::pumpFor (120);
    EXPECT_EQ (panel->lcd->number, organProgram);
    EXPECT_EQ (control (7).getBounds(), juce::Rectangle<int> (360, 212, 35, 178));
    EXPECT_EQ (panel->savedBounds, shownBounds);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (-3600, -3000, 50, 50));
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (panel->shown);
}

TEST_F (ProgramPanel, OrganBackdropFollowsTheWidthOfThePanel)
{
    show (0, organProgram, { 16, 152, 1200, 700 });

    const auto face = PictureList::load ("PrgSelClass_hx9_panel_w_shadow");
    auto& backdrop = panel->backdrop;
    ASSERT_EQ (backdrop.getBounds(), juce::Rectangle<int> (0, 0, 1200, 700));

    // right of the face, the face's uniform columns carry on; below it, the plain fill
    for (int y : { 20, 100, 200 })
        EXPECT_EQ (backdrop.getPixelAt (1150, y).toDisplayString (true),
                   face.getPixelAt (960, y - 12).toDisplayString (true)) << y;

    EXPECT_EQ (backdrop.getPixelAt (1150, 300), juce::Colour (0xff131313));

    panel->setSize (1000, 700);
    EXPECT_EQ (backdrop.getWidth(), 1000);
}

// The organ's face names what its controls do: each drawbar's footage under
// it, each switch's caption on it, and the two switch groups above them.
TEST_F (ProgramPanel, OrganFaceNamesItsDrawbarsSwitchesAndSwitchGroups)
{
    show (0, organProgram);
    const auto face = PaintedText::ofCall (panel->getWidth(), panel->getHeight(),
                                           [this] (juce::Graphics& g) { panel->paintBackdrop (g); });
    const auto shown = PaintedText::of (*panel);

    const char* const footages[] = { "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };
    const char* const switches[] = { "Brake", "On/Off", "Chor/Vib", "Depth", "On/Off", "Loud/Soft",
                                     "Decay F/S", "Pitch H/L", "Key Click" };

    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE (i);
        const auto bar = control (7 + i).getBounds().toFloat();
        EXPECT_EQ (face.textsIn ({ bar.getX() - 4.0f, bar.getBottom(), bar.getWidth() + 4.0f, 20.0f }), footages[i])
            << "under the drawbar";

        const auto onSwitch = control (16 + i).getBounds().toFloat();
        EXPECT_EQ (shown.textsIn (onSwitch), switches[i]);
    }

    // A group's title stands above its switches, between the first and the last.
    struct Group { const char* title; int first, last; };

    for (auto group : { Group { "Chorus / Vibrato", 1, 3 }, Group { "Percussion", 4, 7 } })
    {
        SCOPED_TRACE (group.title);
        const auto* title = face.find (group.title);
        ASSERT_NE (title, nullptr);
        const auto first = control (16 + group.first).getBounds(), last = control (16 + group.last).getBounds();
        EXPECT_GT (title->origin.x, (float) first.getX());
        EXPECT_LT (title->origin.x, (float) last.getCentreX());
        EXPECT_GT (title->origin.y, (float) first.getBottom());
        EXPECT_LT (title->origin.y, (float) control (7).getY());
    }
}

TEST_F (ProgramPanel, AListedDrawbarControllerGetsASecondControlThatStaysInStep)
{
    setLists (7, { { 21 } });                   // the 8' drawbar's controller, assigned by the program
    show (7, organProgram);

    const int parameter = 256 + 7 * 128 + 21;
    ASSERT_EQ (control (9).id, parameter);
    ASSERT_EQ (control (25).id, parameter);
    EXPECT_EQ (control (25).style, 3);

    turnUp (control (25));
    EXPECT_EQ (control (9).value, control (25).value);
    EXPECT_EQ (cntr().dataOper.values[parameter], control (9).value);
}

// A program the bank lacks shows as its number alone on the panel's LCD, as
// in the mixer: not the name or picture of the program shown before.
TEST_F (ProgramPanel, AProgramTheBankLacksShowsItsNumberAlone)
{
    cntr().SetVSTPROG (organProgram, 3);
    show (3, organProgram);
    ASSERT_TRUE (panel->lcd->name.isNotEmpty());

    auto& bank = cntr().zt3.programBank->store;
    int missing = 1;

    while (bank.isPresent (missing))
        ++missing;

    cntr().SetVSTPROG (missing, 3);
    show (3, missing);
    EXPECT_EQ (panel->lcd->number, missing);
    EXPECT_EQ (panel->lcd->name, "");
    EXPECT_EQ (panel->lcd->category, 0);
    EXPECT_EQ (panel->lcd->subType, 0);
}
