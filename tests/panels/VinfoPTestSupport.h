#pragma once

// Hand-made programs with controller assignments, and the gestures the
// virtual-parameter table tests make on its grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/ProgramTablesSupport.h"
#include "device/ProgramLayout.h"
#include "panels/VinfoPclass.h"
#include "support/PostedMessages.h"
#include "support/TestDataFolder.h"
#include "widgets/WidgetTestHelpers.h"

namespace vinfop
{
    using programtables::Named;
    using programtables::Assignment;
    using programtables::makeProgram;

    /** Makes a program current on a channel as the controller does: its bytes
        in the channel's edit object, its record rebuilt from them. */
    inline void putProgram (MidiCntrState& state, int channel, const juce::MemoryBlock& program)
    {
        state.zt3.programEdits[channel]->setProgramBlock (juce::MemoryBlock (program));
        state.Prepare_VP_mods (channel, 0, 0, 0);
    }

    /** Byte b of assignment r of a channel's program as it stands now, signed. */
    inline int assignmentByte (MidiCntrState& state, int channel, int r, int b)
    {
        const auto program = state.zt3.programEdits[channel]->getProgramBlock();
        const BoundedBytes bytes (program);
        return bytes.s8 (ProgramLayout::assignmentByte (bytes, r, b));
    }

    /** Delivers every pending broadcast and posted call, menus included. */
    inline void settle()
    {
        EXPECT_TRUE (messageloop::deliverPosted());
    }

    inline void press (vptGrid& grid, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        grid.mouseDown (WidgetTest::mouseAt (grid, { (float) x, (float) y }, mods));
    }

    inline void click (vptGrid& grid, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        press (grid, x, y, mods);
        grid.mouseUp (WidgetTest::mouseAt (grid, { (float) x, (float) y }, mods));
    }

    /** A click in the middle of a row's cell; the row must be in view. */
    inline void clickCell (vptGrid& grid, int row, int column)
    {
        const auto cell = grid.cellArea (row, column);
        ASSERT_FALSE (cell.isEmpty()) << "row " << row << " is not in view";
        click (grid, cell.getCentreX(), cell.getCentreY());
    }

    inline void wheel (vptGrid& grid, float deltaY, int times = 1)
    {
        const juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };

        for (int i = 0; i < times; ++i)
            grid.mouseWheelMove (WidgetTest::mouseAt (grid, { 100.0f, 100.0f }), details);
    }

    inline std::vector<int> takeKinds (WidgetEventQueue& queue)
    {
        std::vector<int> kinds;
        WidgetEvents::drain (queue, [&] (juce::uint64 w) { kinds.push_back (SelectionMessage::kind (w)); });
        return kinds;
    }

    /** The words the table queued for the main window, drained. */
    inline std::vector<juce::uint64> takeWords (VinfoPclass& table)
    {
        std::vector<juce::uint64> words;
        WidgetEvents::drain (table.events, [&] (juce::uint64 w) { words.push_back (w); });
        return words;
    }

    /** Scripted value menu: records what was offered, answers `choice`. */
    struct ScriptedMenu
    {
        int choice = 0;
        int calls = 0;
        int shownValue = 0, minimum = 0, maximum = 0;
        juce::Rectangle<int> area;

        void installOn (VinfoPclass& table)
        {
            table.chooseValue = [this] (TmxCont& control, juce::Rectangle<int> screenArea)
            {
                ++calls;
                shownValue = control.value;
                minimum = control.minValue;
                maximum = control.maxValue;
                area = screenArea;
                return choice;
            };
        }
    };
}
