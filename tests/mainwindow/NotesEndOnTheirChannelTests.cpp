// A note played in the editor ends on the channel it started on: a click on
// another channel's mixer strip makes that channel current while the note is
// held, and the note-off must not follow it there. Each of the editor's three
// players, in the editor as a user has it, against the emulated instrument.

#include "MainWindowFixture.h"
#include "MixerTestSupport.h"

#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/AppSetBarBut.h"
#include "widgets/KeyOverlay.h"
#include "widgets/KeyPlayClass.h"

#include <set>

using namespace mainwindow;

namespace
{
    constexpr int otherStrip = 4;           // MIDI channel 5

    /** A computer-keyboard player with Shift+Z held and let go as a user does. */
    struct HeldKeys
    {
        explicit HeldKeys (KeyPlayClass& p) : player (p)
        {
            player.isKeyDown = [this] (int code) { return held.count (code) > 0; };
        }

        void holdShiftZ()
        {
            held.insert ('Z');
            player.keyStateChanged (true);
            player.keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::shiftModifier, 'Z'));
        }

        void letGoOfZ()
        {
            held.erase ('Z');
            player.keyStateChanged (false);
        }

        KeyPlayClass& player;
        std::set<int> held;
    };

    struct NotesEndOnTheirChannel : MainWindow
    {
        /** A click, as the window delivers it, on the Insert box of another
            channel's strip: its channel becomes current (and the effect-chain
            selector opens for it). */
        void clickAnotherChannelsStrip()
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
            mixertest::clickThroughPeer (*editor, mixertest::control (*main().mixer, otherStrip, 0), { 20, 10 });
            ASSERT_TRUE (pumpUntil ([this] { return cntr().globalMidiChannel == otherStrip + 1; }))
                << "the click makes its channel current";
            EXPECT_TRUE (deliverPosted());
        }

        std::set<std::pair<int, int>> soundingOnInstrument()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            return instrument.getSoundingNotes();
        }

        using Notes = std::set<std::pair<int, int>>;
    };
}

TEST_F (NotesEndOnTheirChannel, TheFootersPlayer)
{
    auto& m = openEditor();
    ASSERT_EQ (cntr().globalMidiChannel, 1);
    HeldKeys keys (*m.footer->keyPlayer);

    keys.holdShiftZ();
    EXPECT_EQ (soundingOnInstrument(), (Notes { { 1, 36 } }));

    clickAnotherChannelsStrip();
    keys.letGoOfZ();

    EXPECT_EQ (soundingOnInstrument(), Notes {});
}

TEST_F (NotesEndOnTheirChannel, TheOnScreenKeyboard)
{
    auto& m = openEditor();
    auto& overlay = *m.keyboard->pad->overlay;
    const juce::Point<float> onKeyZero { 5.0f, 130.0f };

    overlay.mouseDown (WidgetTest::mouseAt (overlay, onKeyZero));
    EXPECT_EQ (soundingOnInstrument(), (Notes { { 1, 12 * cntr().keyboardOctave } }));

    clickAnotherChannelsStrip();
    overlay.mouseUp (WidgetTest::mouseAt (overlay, onKeyZero));

    EXPECT_EQ (soundingOnInstrument(), Notes {});
}

TEST_F (NotesEndOnTheirChannel, TheLibraryWindowsPlayer)
{
    auto& m = openEditor();
    auto& threeBars = *m.appBar->menuButton;
    threeBars.mouseDown (WidgetTest::mouseAt (threeBars, { 10, 10 }));
    threeBars.mouseUp (WidgetTest::mouseAt (threeBars, { 10, 10 }, juce::ModifierKeys()));
    ASSERT_TRUE (pumpUntil ([&] { return m.libraryWindow != nullptr; }));
    HeldKeys keys (*m.libraryWindow->content->keyPlayer);

    keys.holdShiftZ();
    EXPECT_EQ (soundingOnInstrument(), (Notes { { 1, 36 } }));

    clickAnotherChannelsStrip();
    keys.letGoOfZ();

    EXPECT_EQ (soundingOnInstrument(), Notes {});
}
