// Renders the buttons in their main states and a contact sheet of every
// embedded picture into PNG files under the build tree (gallery/widgets/
// beside the test executables), so the look can be inspected without a host,
// and compares each with its reference in reference/.

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "controller/MidiCntrState.h"
#include "emulator/EmulatedInstrument.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"
#include "widgets/FeelandLook_QV6.h"
#include "widgets/KeyBrd.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/PictureList.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxResor.h"
#include "WidgetTestHelpers.h"

// Every state a user tells apart, for each look: the image looks, the plain
// look the panels' keypads and dialogs give the image styles, the vector
// looks and the framework button inside style 140.
TEST (Gallery, ButtonsInTheirMainStates)
{
    FeelAndLook look;
    VuxResor resor;

    // A plain row has imageLook switched off, so styles 6, 7 and 23 appear twice, once in each
    // look.
    struct Row { const char* caption; int style; int w, h; bool plain = false; };
    const Row rows[] = { { "FILTER", 6, 100, 24 }, { "STEP", 6, 100, 40 }, { "PROGRAM", 11, 90, 24 },
                         { "OK", 7, 80, 30 }, { "PIANO", 23, 100, 30 }, { "Dark", 24, 100, 26 },
                         { "Light", 25, 100, 26 }, { "START", 140, 80, 20 }, { "Box", 3, 80, 24 },
                         { "7", 6, 40, 24, true }, { "WRITE", 7, 80, 30, true }, { "ALL", 23, 100, 30, true } };
    // Variant counts for style 23 only; in the other rows the two coloured lit columns are set up
    // exactly like the lit one.
    struct State { const char* name; bool lit, pressed, hovered, disabled; int variant; };
    const State states[] = { { "idle", false, false, false, false, 0 }, { "hovered", false, false, true, false, 0 },
                             { "pressed", false, true, false, false, 0 }, { "lit", true, false, false, false, 0 },
                             { "lit+pressed", true, true, false, false, 0 }, { "disabled", false, false, false, true, 0 },
                             { "lit blue", true, false, false, false, 1 }, { "lit cyan", true, false, false, false, 2 } };

    // With 8 states and 12 rows the sheet is 70 + 8 * 130 = 1110 wide and 20 + 12 * 54 = 668 high.
    // A row or state added to the tables enlarges it by itself, which also changes the size its
    // reference must have.
    const int cellW = 130, cellH = 54, labelW = 70;
    juce::Image sheet (juce::Image::ARGB, labelW + cellW * (int) std::size (states), 20 + cellH * (int) std::size (rows), true);
    juce::Graphics g (sheet);
    look.Make_QV6_ColorPanel (g, 0, 0, sheet.getWidth(), sheet.getHeight(), look.infoPanelColour, false);
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));

    for (int s = 0; s < (int) std::size (states); ++s)
    {
        g.setColour (juce::Colours::white);
        g.drawText (states[s].name, labelW + s * cellW, 2, cellW, 16, juce::Justification::centred);
    }

    for (int r = 0; r < (int) std::size (rows); ++r)
    {
        const int top = 20 + r * cellH;
        g.setColour (juce::Colours::white);
        g.drawText ((rows[r].plain ? "plain " : "style ") + juce::String (rows[r].style), 4, top, labelW, cellH,
                    juce::Justification::centredLeft);

        for (int s = 0; s < (int) std::size (states); ++s)
        {
            // A new button for each cell, so that no hover or press is carried over from the cell
            // before.
            VuxBut button (rows[r].caption, 1, rows[r].style, false, 12.0f, 20);
            button.imageLook = ! rows[r].plain;
            // The same field holds a small variant number for style 23 and a colour for the other
            // styles.
            button.litVariant = rows[r].style == 23 ? states[s].variant : (int) 0xff3a3d45;
            button.downFaceColour = 0xff1d5f8a;
            button.lightEdgeColour = 0xff8a8f99;
            button.darkEdgeColour = 0xff0a0a0c;
            button.downTextColour = 0xffffffff;
            button.lit = states[s].lit;
            button.pressed = states[s].pressed;
            button.setEnabled (! states[s].disabled);
            // The place has to be set before the image is drawn, because that call reads it back
            // through getX and getY. The shadow goes straight into the sheet first, so that the
            // button comes to lie on top of it.
            button.SetPosition (labelW + s * cellW + 10, top + 8, rows[r].w, rows[r].h);
            button.DropShadow (g, 0);

            // Hovering is brought about through the mouse handler, as a real pointer would do it,
            // whereas lit and pressed are set directly.
            if (states[s].hovered)
                button.mouseEnter (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));

            // The framework button inside style 140 keeps its own state.
            if (auto* inner = button.innerButton)
            {
                // The framework's Button declares mouseEnter protected, while Component has it
                // public. The cast makes the call legal, and as the method is virtual it still
                // runs the button's own handler.
                if (states[s].hovered)
                    static_cast<juce::Component&> (*inner).mouseEnter (WidgetTest::mouseAt (*inner, { 5.0f, 5.0f }));
                if (states[s].pressed)
                    inner->setState (juce::Button::buttonDown);
            }

            auto img = WidgetTest::render (button);
            g.drawImageAt (img, button.getX(), button.getY());
        }
    }

    resor.Draw_Sliders (g, 10, 2, false, 1.0f, 0);
    auto file = WidgetTest::saveToGallery (sheet, "buttons.png");
    EXPECT_TRUE (file.existsAsFile());
}

TEST (Gallery, SheetOfEveryPicture)
{
    // wide strips are shown scaled down to the sheet's width
    const int sheetW = 1200, pad = 8, labelH = 14;
    // The layout is worked out in a first pass and drawn in a second, because the sheet's height
    // is known only once the last row has been placed.
    juce::Array<juce::Rectangle<int>> places;
    int x = pad, y = pad, rowH = 0;

    for (auto& e : PictureList::all())
    {
        // Pictures are shrunk to fit 1184 by 300 but never enlarged: one of 600 by 600 gets the
        // factor 0.5 and is shown at 300 by 300. The lower limit of 1 below keeps a very thin
        // picture from vanishing.
        auto scale = juce::jmin (1.0f, (float) (sheetW - 2 * pad) / (float) e.width, 300.0f / (float) e.height);
        auto w = juce::jmax (1, (int) ((float) e.width * scale)), h = juce::jmax (1, (int) ((float) e.height * scale));
        // Narrow pictures still take up 110 pixels, so that their captions have room.
        auto cellW = juce::jmax (w, 110);
        // A new row starts below the tallest picture of the old one and its caption. The widest
        // cell, 1184, still fits from x = 8, since it ends exactly on the limit of 1192, so a wrap
        // cannot repeat for the same picture.
        if (x + cellW > sheetW - pad)
        {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        places.add ({ x, y, w, h });
        x += cellW + pad;
        rowH = juce::jmax (rowH, h);
    }

    // The last row never went through the wrap above, so its height and caption are added here.
    juce::Image sheet (juce::Image::ARGB, sheetW, y + rowH + labelH + pad, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff5a5f66));
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    int i = 0;
    for (auto& e : PictureList::all())
    {
        // Places are matched by position alone, so both passes must walk the list in the same
        // order.
        auto r = places[i++];
        g.setColour (juce::Colours::black);
        g.drawImage (PictureList::load (e.data, *e.size), r.toFloat(), juce::RectanglePlacement::stretchToFit);
        g.setColour (juce::Colours::white);
        // The caption leaves out the part up to the first underscore: AboutPanel_m77_1024x768 is
        // shown as m77_1024x768.
        g.drawText (juce::String (e.name).fromFirstOccurrenceOf ("_", false, false),
                    r.getX(), r.getBottom() + 1, juce::jmax (r.getWidth(), 110), labelH - 2,
                    juce::Justification::centredLeft, true);
    }

    auto file = WidgetTest::saveToGallery (sheet, "pictures.png");
    EXPECT_TRUE (file.existsAsFile());
}

TEST (Gallery, FilmStripFramesAtFullSize)
{
    // A frame's left edge in the strip is firstX + frame * step. For the wheel the step of 68 is
    // larger than the width of 65, which skips the 3 pixels between frames: frame 34 starts at 1 +
    // 34 * 68 = 2313.
    struct Strip { const char* name; int firstX, step, w, h, frames; };
    const Strip strips[] = { { "VuxResor_m77_knob_108", 0, 108, 108, 108, 64 },
                             { "VuxResor_m77_knob_25pix_", 0, 25, 25, 25, 64 },
                             { "WheelCnt_modWheelfilmstrip", 1, 68, 65, 260, 35 } };
    const int shown = 8;

    // The height adds up the three strips with 8 pixels below each, 108 + 8, 25 + 8 and 260 + 8,
    // so a new or taller strip needs this sum changed too.
    juce::Image sheet (juce::Image::ARGB, 8 + shown * 116, 8 + 116 + 33 + 268, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202328));

    int top = 8;
    for (auto& s : strips)
    {
        auto strip = PictureList::load (s.name);
        for (int k = 0; k < shown; ++k)
        {
            // Spreads the eight shown frames over the strip with the first and last always among
            // them. Of 64 frames it takes 0, 9, 18 and so on up to 63; of 35, rounding down, 0, 4,
            // 9, 14, 19, 24, 29 and 34.
            const int frame = k * (s.frames - 1) / (shown - 1);
            g.drawImage (strip, 8 + k * 116, top, s.w, s.h, s.firstX + frame * s.step, 0, s.w, s.h);
        }
        top += s.h + 8;
    }

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet, "filmstrips.png").existsAsFile());
}

TEST (Gallery, PanelPainters)
{
    FeelAndLook look;
    juce::Image sheet (juce::Image::ARGB, 900, 330, true);
    juce::Graphics g (sheet);

    // the five panel colours side by side, one of them textured
    const juce::uint32 colours[] = { look.mainPanelColour, look.selectorPanelColour, look.infoPanelColour,
                                     look.controlsPanelColour, look.barPanelColour };
    // Five panels of 180 fill the sheet's 900 pixels edge to edge. They must be painted first, as
    // the frames below are drawn over them.
    for (int i = 0; i < 5; ++i)
        look.Make_QV6_ColorPanel (g, i * 180, 0, 180, 330, colours[i], true);

    look.MakeRamka (g, 20, 30, 140, 120);
    look.MakeLCDFrame (g, 215, 40, 150, 70, 110, 40);
    look.Frame_It (g, 380, 20, 130, 0, "DRAWBARS");
    look.Make_QV6_ColorPanel (g, 560, 20, 150, 150, 0xff424450, true);
    look.Make_QV6_ColorPanel (g, 730, 20, 150, 150, 0xff191a1e, true);

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet, "panels.png").existsAsFile());
}

TEST (Gallery, KeyboardAsTheMainWindowLaysItOut)
{
    // Data left by another test must not find its way into the picture, so the folder is emptied
    // before the state is built.
    TestDataFolder::clear();
    EmulatorSession session;
    MidiCntrState state;

    // The keyboard and the player below are built on the state, so they are declared after it and
    // destroyed before it.
    KeyBrd keyboard (state, 1.0f);
    keyboard.velocityIndicator->setBounds (keyboard.velocityIndicator->layoutBounds);
    keyboard.pad->ScaleMe (1.0f);
    keyboard.setPosition (558, 996, 172, 0);

    // a chord held down, and the slider low enough to show the click mode's text
    for (int k : { 12, 16, 19, 22 })
        keyboard.pad->keys[k]->NoteON (120);
    keyboard.velocityIndicator->shownVelocity = 72;

    KeyPlayClass player (state);
    player.setBounds (400, 0, 200, 20);
    // The note is started through the player before its strip is rendered, so the picture shows
    // the strip after a key has been played.
    player.PlayNoteON ('z');

    const int footerH = 20;
    // The 16 extra pixels are a margin of 8 above the keyboard, where it is drawn, and 8 between
    // it and the footer strip.
    juce::Image sheet (juce::Image::ARGB, 1028, keyboard.getHeight() + footerH + 16, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (state.feelAndLook.mainPanelColour));
    g.drawImageAt (WidgetTest::render (keyboard), keyboard.getX(), 8);

    g.setColour (juce::Colour (state.feelAndLook.barPanelColour));
    g.fillRect (0, sheet.getHeight() - footerH, sheet.getWidth(), footerH);
    g.drawImageAt (WidgetTest::render (player), player.getX(), sheet.getHeight() - footerH);

    // The chord is let go only after the keyboard has been rendered; released earlier, it would be
    // missing from the picture.
    for (int k : { 12, 16, 19, 22 })
        keyboard.pad->keys[k]->NoteOFF();

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet, "keyboard.png").existsAsFile());
}

//==============================================================================
#include "plugin/PluginProcessor.h"
#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/RateSlider.h"
#include "widgets/RenameCnt.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxLabel.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"
#include "widgets/ZoneKeyClass.h"

namespace
{
    // A sheet on the dark panel texture with a caption per cell.
    struct Sheet
    {
        // The graphics context draws into the image, so the image must be made first. Members are
        // built in the order they are declared, not in the order of this list, so look, image and
        // g must keep their order below.
        Sheet (int w, int h) : image (juce::Image::ARGB, w, h, true), g (image)
        {
            look.Make_QV6_ColorPanel (g, 0, 0, w, h, look.mainPanelColour, true);
        }

        // Renders the component on its own and copies the result to x, y with the caption under
        // it. The caption gets at least 80 pixels, so callers that place cells in a row must step
        // on by at least that much.
        void put (juce::Component& c, int x, int y, const juce::String& label = {}, int zoom = 1)
        {
            // the tiny switches are also shown enlarged, pixel for pixel
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            // Scaling comes before the move, so x and y are sheet pixels whatever the zoom. The
            // low resampling quality set above keeps the enlarged pixels as hard-edged blocks
            // instead of blurring them.
            g.drawImageTransformed (WidgetTest::render (c), juce::AffineTransform::scale ((float) zoom).translated ((float) x, (float) y));
            if (label.isNotEmpty())
            {
                g.setColour (juce::Colours::yellow);
                g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
                g.drawText (label, x, y + c.getHeight() * zoom + 2, juce::jmax (c.getWidth() * zoom, 80), 12, juce::Justification::centredLeft);
            }
        }

        FeelAndLook look;
        juce::Image image;
        juce::Graphics g;
    };
}

TEST (Gallery, ValueControlsInTheirMainStates)
{
    VareskAudioProcessor processor;     // the knob, cap and wide-button pictures come from its image holder
    Sheet sheet (900, 760);

    // Three values make three cells. A repeated last value, as in 0, 1, 1, is no slip: in the
    // switches that cell differs from the one before it by being pressed.
    struct Cell { int style; const char* caption; int w, h, min, max; int values[3]; };
    const Cell rows[] = {
        { 3,   "CUTOFF", 60, 76, 0, 127, { 0, 64, 127 } },
        { 3,   "",       60, 60, 0, 14,  { 0, 7, 14 } },
        { 4,   "VOLUME", 50, 176, 0, 127, { 0, 64, 127 } },
        { 77,  "",       40, 164, 0, 8,  { 0, 4, 8 } },
        { 13,  "ROTARY", 70, 48, 0, 127, { 0, 127, 127 } },
        { 0,   "MODE",   100, 34, 0, 3,  { 0, 1, 2 } },
        { 1,   "SYNC",   50, 20, 0, 1,   { 0, 1, 1 } },
        { 101, "SOLO",   40, 28, 0, 1,   { 0, 1, 1 } },
        { 202, "FX 1",   60, 28, 0, 3,   { 0, 1, 2 } },
        { 203, "",       34, 11, 0, 2,   { 0, 1, 2 } },
        { 200, "",       17, 11, 0, 1,   { 0, 1, 1 } },
        { 201, "",       17, 11, 0, 2,   { 0, 1, 2 } },
    };

    int x = 10, y = 10, rowH = 0;
    for (auto& row : rows)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Each value gets a control of its own, so neither the pressed nor the dragging flag
            // outlives its cell.
            VuxCont control (&processor);
            control.faceLabel = "ON";
            control.valueNames = { "Mono", "Stereo", "Wide" };
            // The three cells of a row also step through three cap colours, so one row covers
            // values and colours together.
            control.capColour = i;
            if (row.style == 77)
                control.images[0] = PictureList::load ("VuxResor_drawbar_brown");

            control.InitializeMe (1, row.caption, 0, 0, row.w, row.h, row.min, row.max, row.style);
            control.ValueHasChanged (row.values[i], juce::String (row.values[i]) + (row.style == 202 ? " Reverb" : ""));
            control.pressed = (i == 2 && row.style >= 200);    // the last cell of the switches shows the pressed face
            control.dragging = (i == 2 && row.style == 4);

            const int zoom = row.style >= 200 ? 3 : 1;
            // The cell's zoomed width plus 90 must still fit in the sheet's 900. A switch 34 wide
            // at zoom 3 takes 102, so it moves to a new line once x is above 708.
            if (x + row.w * zoom + 90 > 900)
            {
                x = 10;
                // The 22 pixels hold the caption, which starts 2 below the control and is 12 high,
                // and leave a gap of 8 before the next line.
                y += rowH + 22;
                rowH = 0;
            }
            sheet.put (control, x, y, "s" + juce::String (row.style) + " v" + juce::String (row.values[i])
                                          + (control.pressed ? " down" : ""), zoom);
            // A step of at least 80 matches the least caption width in Sheet::put, so neighbouring
            // captions do not run into each other.
            x += juce::jmax (row.w * zoom, 80) + 12;
            rowH = juce::jmax (rowH, row.h * zoom);
        }
    }

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet.image, "valuecontrols.png").existsAsFile());
}

TEST (Gallery, SmallWidgetsWheelsSliderAndZoneStrip)
{
    Sheet sheet (900, 560);

    BigKnob knob;
    sheet.put (knob, 10, 10, "big knob");

    for (int i = 0; i < 3; ++i)
    {
        Check_But box;
        box.captionInside = true;
        box.captionColour = 0xffffffff;
        box.caption = "Check";
        box.setSize (120, 16);
        // The third box is both checked and pressed, so the pressed look is shown on a checked box
        // only.
        box.checked = i > 0;
        box.pressed = i == 2;
        sheet.put (box, 150, 10 + i * 34, i == 2 ? "pressed" : (i == 1 ? "checked" : "off"));
    }

    const int labelStyles[] = { 0, 1, 2 };
    for (int i = 0; i < 3; ++i)
    {
        VuxLabel label;
        label.setSize (110, 22);
        label.labelStyle = labelStyles[i];
        label.text = "Label " + juce::String (labelStyles[i]);
        label.fontName = "Arial";
        label.fontHeight = 13.0f;
        label.textColour = 0xffffffff;
        label.fillColour = 0xff30343c;
        label.outlineColour = 0xffc0c0c0;
        sheet.put (label, 300, 10 + i * 36, "label style " + juce::String (labelStyles[i]));
    }

    WoodSide wood (true);
    wood.setSize (16, 300);
    sheet.put (wood, 440, 10, "wood");

    RenameCnt rename ("Grand Piano");
    sheet.put (rename, 480, 10, "rename field");

    for (int i = 0; i < 4; ++i)
    {
        Vu_Meter meter;
        meter.setSize (5, 109);
        // Whole-number division gives the levels 0, 42, 84 and 127, so both ends of the range are
        // shown.
        meter.level = i * 127 / 3;
        sheet.put (meter, 720 + i * 30, 10, juce::String (meter.level));
    }

    for (int i = 0; i < 3; ++i)
    {
        // The wheel stands at 0, 63 and 127: bottom, about the middle, and top of the range.
        WheelCnt wheel (i * 127 / 2, 0, 0, false);
        wheel.setSize (31, 112);
        sheet.put (wheel, 10 + i * 60, 160, juce::String ((int) wheel.value));
    }

    const float latencies[] = { 0.0f, 500.0f, 1000.0f };
    for (int i = 0; i < 3; ++i)
    {
        RateSlider slider;
        slider.value = latencies[i];
        // The left arrow is held at the lowest value and the right one at the highest; the middle
        // slider shows neither, and so it has no caption.
        slider.leftHeld = i == 0;
        slider.rightHeld = i == 2;
        sheet.put (slider, 220, 160 + i * 36, i == 1 ? "" : "arrow held");
    }

    // The full range, a single octave (48 to 59 is 12 keys), a wide middle part and a short
    // stretch near the top.
    const int ranges[][2] = { { 0, 127 }, { 48, 59 }, { 36, 96 }, { 100, 120 } };
    for (int i = 0; i < 4; ++i)
    {
        ZoneKeyClass strip;
        strip.lowKey = ranges[i][0];
        strip.highKey = ranges[i][1];
        sheet.put (strip, 10, 330 + i * 36, juce::String (strip.lowKey) + "-" + juce::String (strip.highKey));
    }

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet.image, "smallwidgets.png").existsAsFile());
}

//==============================================================================
#include "widgets/GridConfig.h"

TEST (Gallery, ObjectListsOverTheFactoryBanks)
{
    TestDataFolder::clear();
    MidiCntrState state;
    // A reference, not a copy: both program lists are made from the state's own bank, which is why
    // the state is declared before them.
    auto& programs = state.zt3.programBank->store;

    auto lcdList = GridConfig::makeProgramList (programs);
    lcdList->setSize (320, 58 * 9);
    // The rows have to be filled in before one of them can be selected.
    lcdList->Populate (4, 0);
    lcdList->SetIndex (2, false);

    auto plainList = GridConfig::makeSelectorList (programs);
    plainList->Populate (4, 0);
    plainList->SetIndex (3, false);
    plainList->Increment (+30);   // scrolled: the thumb and the top row move

    // names as the instrument's multi-info replies give them, for the third line
    for (int multi : { 1, 2, 3, 5 })
    {
        const juce::String name = "Stage@Set@" + juce::String (multi);
        // The length counts characters while the block needs bytes. The two agree only because the
        // name is plain ASCII; with an accented letter the stored name would be cut short.
        state.zt3.multiInfo.store.SetItemWithName (multi, {}, juce::MemoryBlock (name.toRawUTF8(), (size_t) name.length()));
    }

    // Made after the names are stored, so that they are there when the list is filled. Number 4
    // was given no name above, so rows with and without one can be seen together.
    auto multiList = GridConfig::makeMultiList (state);
    multiList->setSize (290, 58 * 9);
    multiList->Populate (4, 0);
    multiList->SelectItem (3, false);

    // Lists that came up nearly empty would still give a valid picture file, so the row counts are
    // checked before anything is drawn.
    ASSERT_GT (lcdList->rowCount(), 100);
    ASSERT_GT (multiList->rowCount(), 10);

    Sheet sheet (10 + 330 + 290 + 300 + 10, 58 * 9 + 40);
    sheet.put (*lcdList, 10, 10, "program list (LCD look)");
    sheet.put (*plainList, 350, 10, "selector list (plain look)");
    sheet.put (*multiList, 640, 10, "multi list");

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet.image, "grids.png").existsAsFile());
}

TEST (Gallery, LcdDisplaysOfEveryType)
{
    Sheet sheet (920, 470);

    struct Program { int number, category, subType; const char* name; const char* engine; };
    const Program programs[] = { { 1, 1, 1, "Concert Grand", "VORQ" }, { 212, 4, 1, "Full Drawbars", "HX9" },
                                 { 640, 8, 0, "Saw Lead", "VORQ" } };

    for (int i = 0; i < (int) std::size (programs); ++i)
    {
        auto& p = programs[i];
        LCD_Comp lcd (0, 280, 150);
        // The category's text is looked up from its number, so the two cannot disagree in the
        // picture.
        lcd.Set_LCD (p.number, p.category, p.subType, p.name, DataMBHolderClass::CategoryPrg_M (p.category), "Ch. 1", p.engine);
        sheet.put (lcd, 10 + i * 300, 10, "program LCD");
    }

    LCD_Comp typing (0, 280, 150);
    typing.Set_LCD (12, 13, 2, "Tine Keys", "", "Ch. 2", "VORQ");
    // The typed number follows a complete display of program 12, so the picture shows typing over
    // a program already on show.
    typing.Set_Insert_Num (104);
    sheet.put (typing, 10, 190, "program LCD, typing");

    LCD_Comp multi (1, 280, 150);
    multi.Set_LCD (3, 0, 0, "Split Bass Piano", "", "", "");
    sheet.put (multi, 310, 190, "multi LCD");

    LCD_Comp chain (2, 212, 104);
    chain.Set_LCD (57, 0, 0, "Hall Chorus", "", "", "");
    sheet.put (chain, 610, 190, "effect-chain LCD");

    LCD_Comp small (-1, 212, 104);
    small.Set_LCD (33, 0, 0, "Slow Arp", "Pattern", "", "Keymap");
    sheet.put (small, 610, 320, "small LCD");

    LCD_Comp smallTyping (-1, 212, 104);
    smallTyping.Set_LCD (33, 0, 0, "Slow Arp", "", "", "");
    // Zero is the edge case here: a typed number of 0 must still count as typing.
    smallTyping.Set_Insert_Num (0);
    sheet.put (smallTyping, 610, 400, "small LCD, typing");

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet.image, "lcd_displays.png").existsAsFile());
}

#include "widgets/TmxCont.h"

TEST (Gallery, DeviceParameterControlsInTheirMainStates)
{
    TestDataFolder::clear();
    EmulatorSession session;
    MidiCntrState state;          // value texts and the shared knob and cap pictures
    Sheet sheet (900, 720);

    // Styles 9, 13, 53 and 203 draw nothing; their owners draw around them.
    struct Row { int style; const char* caption; int w, h, min, max, code; int values[3]; };
    const Row rows[] = {
        { 0,   "Transpose", 100, 40,  -24, 24, 0,   { -12, 0, 24 } },
        { 0,   "",          86,  22,  0, 127,  777, { 21, 60, 108 } },
        { 8,   "Mode",      100, 40,  0, 2,    0,   { 0, 1, 2 } },
        { 50,  "",          60,  18,  0, 127,  777, { 0, 60, 127 } },
        { 50,  "Enable",    60,  34,  0, 1,    778, { 0, 1, 1 } },
        { 54,  "",          180, 24,  1, 6,    327, { 1, 2, 6 } },
        { 55,  "Pad",       120, 40,  0, 32,   0,   { 0, 16, 32 } },
        { 3,   "Cutoff",    70,  80,  0, 127,  0,   { 0, 64, 127 } },
        { 4,   "Level",     60,  186, 0, 127,  0,   { 0, 64, 127 } },
        { 40,  "Rate",      280, 36,  0, 127,  0,   { 0, 64, 127 } },
        { 1,   "Arp",       90,  20,  0, 1,    778, { 0, 1, 1 } },
        { 101, "Hold",      40,  34,  0, 1,    778, { 0, 1, 1 } },
        { 101, "",          40,  20,  0, 1,    778, { 0, 1, 1 } },
        { 51,  "",          34,  11,  0, 1,    0,   { 0, 1, 1 } },
        { 52,  "",          34,  11,  0, 1,    0,   { 0, 1, 1 } },
    };

    int x = 10, y = 10, rowH = 0;
    for (auto& row : rows)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A new control for each value, since pressed, dragging and the caption flag are set
            // per cell.
            TmxCont control (state);
            control.InitBounds (0, 0, row.w, row.h, row.style);
            control.minValue = row.min;      // the range after the placing, as the owners do
            control.maxValue = row.max;
            control.displayCode = row.code;
            control.caption = row.caption;
            control.noCaption = juce::String (row.caption).isEmpty();
            // The value comes only after the range, the display code and the caption, so the
            // control has the row's settings when it takes the value in.
            control.ValueChanged (row.values[i]);
            control.pressed = (i == 2 && (row.style == 51 || row.style == 52));
            control.dragging = (i == 2 && (row.style == 4 || row.style == 40));

            const int zoom = row.style == 51 || row.style == 52 ? 3 : 1;
            // Only 12 pixels are kept free at the right here, so that three of the 280 wide
            // sliders can stand on one line: from x = 10 they start at 10, 302 and 594, and the
            // last needs 594 + 280 + 12 = 886 of the 900.
            if (x + row.w * zoom + 12 > 900)
            {
                x = 10;
                y += rowH + 22;
                rowH = 0;
            }
            sheet.put (control, x, y, "s" + juce::String (row.style) + " v" + juce::String (row.values[i])
                                          + (control.pressed || control.dragging ? " down" : ""), zoom);
            x += juce::jmax (row.w * zoom, 80) + 12;
            rowH = juce::jmax (rowH, row.h * zoom);
        }
    }

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet.image, "deviceparametercontrols.png").existsAsFile());
}

#include "device/RecTrn_VST.h"
#include "emulator/EmulatedObjectServer.h"

TEST (Gallery, ReceiveWindowIdleAndReceiving)
{
    constexpr int programs = 138, width = 1024, height = 768;

    TestDataFolder::clear();
    EmulatorSession session;
    // The server works on the session's instrument, so it is declared after the session and goes
    // away before it.
    EmulatedObjectServer server { *session.instrument };
    EmulatorSession::saveEmulatorPortNames();
    // Held by pointer, so that the state can be destroyed at a chosen moment below, after the
    // window and before the folder is emptied.
    auto state = std::make_unique<MidiCntrState>();

    // The transfer holds on the ninth object of sixteen: its data never comes.
    for (int id = 4096; id <= 4111; ++id)
        server.putObject (programs, id, "Stage Piano " + juce::String (id - 4095), juce::MemoryBlock (300, true));
    // 4104 is the ninth number counted from 4096, so eight objects arrive and the window stays in
    // the middle of its transfer.
    server.dropReplies (EmulatedObjectServer::RequestKind::read, 4104, -1);

    auto window = RecTrn::buildAsMainWindowShowsIt (*state, 2012, width, height);
    // Twice the window's height: the idle window goes in the upper half and the receiving one in
    // the lower.
    juce::Image sheet (juce::Image::ARGB, width, 2 * height, true);
    juce::Graphics g (sheet);
    g.drawImageAt (WidgetTest::render (*window), 0, 0);

    // The handler is called directly with the inner button as its source, which stands in for a
    // click without a real mouse.
    auto* programsButton = window->typeButtons[RecTrn::programsEntry];
    programsButton->buttonClicked (programsButton->innerButton);
    auto& panel = *window->progressPanel;
    // The range must be in the fields before the start button is clicked. From 4096 to 4111 is 16
    // objects, exactly those the server was given.
    panel.fromField.setText ("4096", false);
    panel.toField.setText ("4111", false);
    // The open request for 4104 stays open however slowly a loaded machine
    // gets there (its own timeout is about half a second).
    panel.replyTimeout = [] (const FIFOclassRequest&) { return messageloop::deadlineMs(); };
    panel.startButton.buttonClicked (panel.startButton.innerButton);

    // The transfer moves on only while the message loop runs. The wait ends when the status names
    // 4104, and since that reply never comes, the window holds still for the render.
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return panel.statusLabel.getText().startsWith ("Receiving ID#: 4104"); }));
    g.drawImageAt (WidgetTest::render (*window), 0, height);

    // The window was built on the state, so it goes first. The panel reference above dangles from
    // here on and must not be used again.
    window.reset();
    state.reset();
    TestDataFolder::clear();

    EXPECT_TRUE (WidgetTest::saveToGallery (sheet, "receive_window.png").existsAsFile());
}

TEST (Gallery, ReceiveWindowWhenTheInstrumentDoesNotAnswer)
{
    constexpr int width = 1024, height = 768;

    // An instrument that serves no objects: nothing answers the requests.
    TestDataFolder::clear();
    EmulatorSession session;
    EmulatorSession::saveEmulatorPortNames();
    auto state = std::make_unique<MidiCntrState>();

    auto window = RecTrn::buildAsMainWindowShowsIt (*state, 2012, width, height);
    auto* programsButton = window->typeButtons[RecTrn::programsEntry];
    programsButton->buttonClicked (programsButton->innerButton);
    auto& panel = *window->progressPanel;
    // With 25 ms for each reply the unanswered requests run out quickly, and the test need not sit
    // through the normal timeout.
    panel.replyTimeout = [] (const FIFOclassRequest&) { return 25; };
    panel.startButton.buttonClicked (panel.startButton.innerButton);

    // Waits for the transfer to give up by itself; the status text is read only then, when it has
    // its final wording.
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return ! state->zt3.transferMailbox->transferActive; }));
    EXPECT_EQ (panel.statusLabel.getText(), "The instrument does not answer.");
    // Rendered while the window still exists. The image stands on its own, so it can be saved
    // after the clean-up.
    const auto image = WidgetTest::render (*window);

    window.reset();
    state.reset();
    TestDataFolder::clear();

    EXPECT_TRUE (WidgetTest::saveToGallery (image, "receive_window_no_answer.png").existsAsFile());
}

//==============================================================================
// The comparison lets rounding through and nothing a user could see: a caption
// a pixel lower, a line moved, a picture of another size.
TEST (GalleryCheck, ToleratesRoundingOnlyAndShowsWhereThePicturesDiffer)
{
    // A flat grey picture with a white line one pixel wide and 10 high, from y = 4 to 13, so the
    // number of differing pixels can be worked out by hand.
    const auto draw = [] (int w, int h, int lineX, int shade)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour ((juce::uint8) shade, (juce::uint8) shade, (juce::uint8) shade));
        g.setColour (juce::Colours::white);
        g.fillRect (lineX, 4, 1, 10);
        return image;
    };

    const auto reference = draw (40, 20, 10, 60);

    struct Case { const char* what; juce::Image shown; int differing; juce::Rectangle<int> area; };
    // The expected counts: a shade off by one more than the tolerance changes all but the line, 40
    // * 20 - 10 = 790 pixels. The moved line differs where it was and where it now is, 10 + 10 =
    // 20, in an area two columns wide. Two added columns have no counterpart in the reference,
    // which makes 2 * 20 = 40. A difference equal to the tolerance still counts as none.
    const Case cases[] = {
        { "the same",                   draw (40, 20, 10, 60),                            0,  {} },
        { "a shade within tolerance",   draw (40, 20, 10, 60 + GalleryCheck::channelTolerance), 0, {} },
        { "a shade beyond it",          draw (40, 20, 10, 61 + GalleryCheck::channelTolerance), 790, { 0, 0, 40, 20 } },
        { "the line a pixel right",     draw (40, 20, 11, 60),                            20, { 10, 4, 2, 10 } },
        { "two columns wider",          draw (42, 20, 10, 60),                            40, { 40, 0, 2, 20 } },
    };

    for (auto& c : cases)
    {
        const auto d = GalleryCheck::compare (c.shown, reference);
        EXPECT_EQ (d.differingPixels, c.differing) << c.what;
        EXPECT_EQ (d.area, c.area) << c.what;
        EXPECT_EQ (d.matches(), c.differing == 0) << c.what;
        // The difference picture covers both inputs, so with the wider picture it is 42 by 20 and
        // the added columns can be marked.
        EXPECT_EQ (d.picture.getBounds(), c.shown.getBounds().getUnion (reference.getBounds())) << c.what;

        if (! d.area.isEmpty())
        {
            // The top left corner of the area is itself a differing pixel in these cases, so it
            // must be marked red. For an area of irregular shape that would not have to hold.
            EXPECT_EQ (d.picture.getPixelAt (d.area.getX(), d.area.getY()), juce::Colours::red) << c.what;
        }
    }
}

// Several runs of a suite at once (ctest -j, a test repeated beside itself)
// write the same gallery file. Each run compares the picture it made, never
// a file another run is halfway through writing (a torn PNG is a mismatch,
// and the framework's PNG reader does not survive every torn file).
TEST (GalleryCheck, RunsWritingTheSamePictureAtOnceEachCompareTheirOwn)
{
    juce::Image picture (juce::Image::ARGB, 480, 320, true);
    {
        // The inner block ends the graphics context before the threads start, so the drawing is
        // finished and the threads only share a picture nobody changes.
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0, 0, juce::Colours::orange, 480, 320, false));
        g.fillAll();

        for (int i = 0; i < 24; ++i)
        {
            g.setColour (juce::Colour::fromHSV ((float) i / 24.0f, 0.8f, 0.9f, 1.0f));
            // The bars stay inside the picture: the last one ends at 460 + 14 = 474 of 480, and
            // the remainder keeps the top below 280, so the bottom is at most 319 of 320.
            g.fillRect (i * 20, (i * 37) % 280, 14, 40);
        }
    }

    constexpr int writers = 4, rounds = 15;
    // One slot for each thread, so the threads write without a lock. An empty string means that no
    // failure was reported.
    std::array<juce::String, writers> firstFailure;
    std::vector<std::thread> threads;

    for (int w = 0; w < writers; ++w)
        threads.emplace_back ([&, w]
        {
            // A thread stops at its first failure, which keeps that message from being overwritten
            // by a later round. The index w is captured by value because the loop goes on changing
            // it; the rest is captured by reference and outlives the threads, as they are joined
            // below.
            for (int r = 0; r < rounds && firstFailure[(size_t) w].isEmpty(); ++r)
                firstFailure[(size_t) w] = GalleryCheck::saveAndCompare (picture, "written_by_runs_at_once.png");
        });

    // The slots may be read only after the join, when no thread can still be writing to them.
    for (auto& t : threads)
        t.join();

    for (auto& failure : firstFailure)
        EXPECT_TRUE (failure.isEmpty()) << failure;
}
