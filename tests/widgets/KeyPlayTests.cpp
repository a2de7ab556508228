// The computer-keyboard note player, driven with synthetic key presses and a
// stand-in for the keyboard's held-key state, heard at the emulated instrument.

#include "KeyboardTestFixture.h"

#include "support/DisplayFocus.h"
#include "support/MessageLoop.h"

#include "widgets/KeyPlayClass.h"

namespace
{
    struct KeyPlayTest  : public KeyboardInstrumentTest
    {
        KeyPlayTest()
        {
            player = std::make_unique<KeyPlayClass> (*state);
            player->isKeyDown = [this] (int code) { return held.count (code) > 0; };
        }

        /** Shift+letter as the framework delivers it: the upper-case code. */
        bool typeShifted (char letter)
        {
            const int code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) letter);
            return player->keyPressed (juce::KeyPress (code, juce::ModifierKeys::shiftModifier, (juce::juce_wchar) code));
        }

        void hold (char letter)
        {
            held.insert (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) letter));
            player->keyStateChanged (true);
            typeShifted (letter);
        }

        bool letGo (char letter)
        {
            held.erase (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) letter));
            return player->keyStateChanged (false);
        }

        void typeRepeatedly (char letter, int times)
        {
            for (int i = 0; i < times; ++i)
                typeShifted (letter);
        }

        std::set<int> held;
        std::unique_ptr<KeyPlayClass> player;
    };
}

//==============================================================================
TEST_F (KeyPlayTest, ShiftZPlaysNote36AndTheStatusFadesAfter750ms)
{
    EXPECT_TRUE (typeShifted ('z'));
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 36, 100) }));
    EXPECT_EQ (player->statusText, "Play Chn: 1 Key: C3 Vel: 100");

    // The status stays for the player's timer of 750 ms, and then goes. The
    // timer's period is what keeps it up; a wall clock here would measure how
    // busy the machine is, so the test checks the period and waits for the end.
    EXPECT_TRUE (player->isTimerRunning());
    EXPECT_EQ (player->getTimerInterval(), 750);
    ASSERT_TRUE (messageloop::pumpUntil ([this] { return player->statusText.isEmpty(); }));
    EXPECT_FALSE (player->isTimerRunning());

    // the channel is read at the moment of sending
    state->globalMidiChannel = 7;
    typeShifted ('s');
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (7, 37, 100) }));
    EXPECT_EQ (player->statusText, "Play Chn: 7 Key: C#3 Vel: 100");
}

TEST_F (KeyPlayTest, KeyRepeatPlaysOnceAndEachKeyReleasesItsOwnNote)
{
    hold ('z');
    typeRepeatedly ('z', 5);                // the system's key repeat
    player->keyStateChanged (true);
    hold ('v');

    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOn (1, 41, 100) }));

    // Z goes up: only its note ends; V's ends when V itself goes up
    EXPECT_TRUE (letGo ('z'));
    EXPECT_FALSE (player->keyStateChanged (false));
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOff (1, 36) }));

    EXPECT_TRUE (letGo ('v'));
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOff (1, 41) }));

    // a held key in either case counts as down
    held.insert ('z');
    typeShifted ('z');
    EXPECT_FALSE (player->keyStateChanged (false));
    held.clear();
    EXPECT_TRUE (player->keyStateChanged (false));
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36) }));
}

TEST_F (KeyPlayTest, VelocityStaysWithinFiveTo125)
{
    typeRepeatedly ('i', 4);
    EXPECT_EQ (player->statusText, "Note Velocity: 120");
    typeRepeatedly ('i', 3);
    EXPECT_EQ (player->velocity, 125);
    EXPECT_EQ (player->statusText, "Note Velocity: 125");     // shown also when the limit holds it

    // twenty-five steps down would pass 0; a note-on with velocity 0 would be a
    // note-off at the instrument, so the player stops at 5
    typeRepeatedly ('u', 30);
    EXPECT_EQ (player->velocity, 5);
    EXPECT_EQ (player->statusText, "Note Velocity: 5");

    typeShifted ('x');
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 38, 5) }));
}

TEST_F (KeyPlayTest, OctaveRunsFromMinus2To8AndNotesAbove127AreNotSent)
{
    struct Case { char key; int presses; int baseNote; const char* status; };
    const Case cases[] =
    {
        { 'o', 1, 24, "Octave 0" },
        { 'o', 2, 0, "Octave -2" },
        { 'o', 1, 0, "Octave -2" },     // at the bottom: unchanged, shown again
        { 'p', 3, 36, "Octave 1" },
        { 'p', 7, 120, "Octave 8" },
        { 'p', 1, 120, "Octave 8" },
    };

    for (auto& c : cases)
    {
        typeRepeatedly (c.key, c.presses);
        EXPECT_EQ (player->baseNote, c.baseNote) << c.key << c.presses;
        EXPECT_EQ (player->statusText, juce::String (c.status)) << c.key << c.presses;
    }

    // from 120 the first eight keys play 120-127; H, N, J and M would be 128-131
    for (char letter : std::string ("zsxdcvgbhnjm"))
        EXPECT_TRUE (typeShifted (letter)) << letter;

    std::vector<Bytes> expected;
    for (int note = 120; note <= 127; ++note)
        expected.push_back (noteOn (1, note, 100));
    EXPECT_EQ (receivedExactly (8), expected);
    EXPECT_EQ (player->statusText, "Play Chn: 1 Key: B10 Vel: 100");
}

TEST_F (KeyPlayTest, ShiftSpaceSendsNoteOffForAll128Notes)
{
    hold ('z');
    receivedExactly (1);

    EXPECT_TRUE (player->keyPressed (juce::KeyPress (' ', juce::ModifierKeys::shiftModifier, ' ')));
    EXPECT_EQ (player->statusText, "All Notes OFF");

    std::vector<Bytes> expected;
    for (int note = 0; note < 128; ++note)
        expected.push_back (noteOff (1, note));
    EXPECT_EQ (receivedExactly (128), expected);

    for (auto flag : player->noteFlags)
        EXPECT_EQ (flag, 0);

    // Z is still held: it plays again on its next repeat, and its release ends it
    typeShifted ('z');
    EXPECT_TRUE (letGo ('z'));
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36) }));
}

TEST_F (KeyPlayTest, NotesEndOnTheChannelTheyStartedOn)
{
    // Z starts on channel 1, X on channel 5; the current channel moves on to 9.
    hold ('z');
    state->globalMidiChannel = 5;
    hold ('x');
    state->globalMidiChannel = 9;
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOn (5, 38, 100) }));

    EXPECT_TRUE (letGo ('x'));
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOff (5, 38) }));

    // Shift+Space: all 128 on the current channel, then Z's note where it started.
    EXPECT_TRUE (player->keyPressed (juce::KeyPress (' ', juce::ModifierKeys::shiftModifier, ' ')));
    std::vector<Bytes> expected;
    for (int note = 0; note < 128; ++note)
        expected.push_back (noteOff (9, note));
    expected.push_back (noteOff (1, 36));
    EXPECT_EQ (receivedExactly (129), expected);

    // Ended once: letting go of Z afterwards sends nothing more.
    EXPECT_FALSE (letGo ('z'));
    receivedExactly (0);
}

TEST_F (KeyPlayTest, OctaveChangedUnderAHeldKeyReleasesTheNoteThatSounds)
{
    hold ('c');
    typeShifted ('p');
    typeShifted ('c');                      // repeat of the held key: no new note
    EXPECT_TRUE (letGo ('c'));
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 40, 100), noteOff (1, 40) }));

    hold ('c');
    EXPECT_TRUE (letGo ('c'));
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 52, 100), noteOff (1, 52) }));

    for (auto flag : player->noteFlags)
        EXPECT_EQ (flag, 0);
}

TEST_F (KeyPlayTest, KeysWithoutShiftAndSpecialKeys)
{
    struct Case { const char* what; juce::KeyPress key; bool consumed; };
    const Case cases[] =
    {
        { "Z without Shift",  juce::KeyPress ('z', juce::ModifierKeys::noModifiers, 'z'), false },
        { "Space alone",      juce::KeyPress (' ', juce::ModifierKeys::noModifiers, ' '), false },
        { "Shift+1",          juce::KeyPress ('!', juce::ModifierKeys::shiftModifier, '!'), false },
        { "up",               juce::KeyPress (juce::KeyPress::upKey), true },
        { "down",             juce::KeyPress (juce::KeyPress::downKey), true },
        { "left",             juce::KeyPress (juce::KeyPress::leftKey), true },
        { "Shift+right",      juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0), true },
        { "F5",               juce::KeyPress (juce::KeyPress::F5Key), true },
        { "F6",               juce::KeyPress (juce::KeyPress::F6Key), true },
        { "F1",               juce::KeyPress (juce::KeyPress::F1Key), false },
        { "F4",               juce::KeyPress (juce::KeyPress::F4Key), false },
        { "page up",          juce::KeyPress (juce::KeyPress::pageUpKey), false },
        { "Mac up 0xF700",    juce::KeyPress (0xF700), true },
        { "Mac right 0xF703", juce::KeyPress (0xF703), true },
        { "Mac F1 0xF704",    juce::KeyPress (0xF704), false },
        { "Mac F4 0xF707",    juce::KeyPress (0xF707), false },
        { "Mac F5 0xF708",    juce::KeyPress (0xF708), true },
        { "Mac F6 0xF709",    juce::KeyPress (0xF709), true },
        { "Mac 0xF70A",       juce::KeyPress (0xF70A), false },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (player->keyPressed (c.key), c.consumed) << c.what;
        EXPECT_TRUE (player->statusText.isEmpty()) << c.what;
    }

    EXPECT_FALSE (instrument.waitForReceived (1, 100));
}

TEST_F (KeyPlayTest, OnlyTheTwelveNoteKeysPlay)
{
    for (int k : { -1, 12, 40 })
        player->Set_Note_On (k);

    EXPECT_FALSE (instrument.waitForReceived (1, 100));

    player->Set_Note_On (11);
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 47, 100) }));
}

TEST_F (KeyPlayTest, FocusedPlayerTakesItsKeysAndPassesTheRestToItsWindow)
{
    struct Window  : public juce::Component
    {
        bool keyPressed (const juce::KeyPress& key) override { passedOn.add (key); return true; }
        juce::Array<juce::KeyPress> passedOn;
    } window;

    window.setBounds (0, 0, 600, 40);
    window.addAndMakeVisible (*player);
    player->setBounds (400, 0, 200, 20);
    window.addToDesktop (0);
    window.setVisible (true);

    ASSERT_TRUE (displayfocus::giveUntilHeld (*player, [&] { player->grabKeyboardFocus(); }))
        << "the player never took the keyboard focus";

    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    const juce::KeyPress shiftZ ('Z', juce::ModifierKeys::shiftModifier, 'Z'), plainZ ('z', {}, 'z'),
                         f1 (juce::KeyPress::F1Key), up (juce::KeyPress::upKey);

    for (auto& key : { shiftZ, plainZ, f1, up })
        EXPECT_TRUE (peer->handleKeyPress (key));

    EXPECT_EQ (window.passedOn, (juce::Array<juce::KeyPress> { plainZ, f1 }));
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 36, 100) }));

    window.removeFromDesktop();
    window.removeChildComponent (player.get());
}
