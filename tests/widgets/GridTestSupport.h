#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "device/BankTestSupport.h"
#include "widgets/FeelandLook_QV6.h"
#include "widgets/VuxGrid.h"
#include "WidgetTestHelpers.h"

//==============================================================================
// Program payloads and a list over a bank built from them, for the grid tests.
namespace GridTest
{
    struct NameEntry
    {
        int marker;            // header byte 3; 0x80 names the program's sound
        std::string text;
    };

    /** A program payload: name, model marker, category and sub-type, the layer
        count and a name table behind the layers. */
    inline juce::MemoryBlock programPayload (const std::string& name, int category, int subType,
                                             const std::vector<NameEntry>& entries = {}, int layers = 1,
                                             int claimedCount = -1)
    {
        const int section = layers == 32 ? 10425 : 250 + 318 * layers;
        std::vector<juce::uint8> bytes ((size_t) section + 4, 0);

        for (size_t i = 0; i < 20; ++i)
            bytes[i] = (juce::uint8) (i < name.size() ? name[i] : ' ');

        bytes[20] = 'Z'; bytes[21] = 'T'; bytes[22] = '3';
        bytes[30] = (juce::uint8) category;
        bytes[31] = (juce::uint8) subType;
        bytes[60] = (juce::uint8) layers;

        const int count = claimedCount >= 0 ? claimedCount : (int) entries.size();
        bytes[(size_t) section + 2] = (juce::uint8) (count >> 8);
        bytes[(size_t) section + 3] = (juce::uint8) count;

        for (auto& e : entries)
        {
            const juce::uint8 header[8] = { 0, 0, 0, (juce::uint8) e.marker, 0, 0, 0, (juce::uint8) e.text.size() };
            bytes.insert (bytes.end(), header, header + 8);
            bytes.insert (bytes.end(), e.text.begin(), e.text.end());
        }

        bytes.resize (bytes.size() + 16, 0);   // further sections
        return { bytes.data(), bytes.size() };
    }

    inline std::vector<int> kinds (const WidgetEventQueue& queue)
    {
        std::vector<int> result;
        for (auto word : queue)
            result.push_back (SelectionMessage::kind (word));
        return result;
    }
}

/** A plain-look list of 274 x 476 (14 rows of 34) over a small program bank,
    with a third column so that column 2 can be clicked. */
struct GridFixture  : public ::testing::Test
{
    GridFixture()
    {
        std::map<int, juce::MemoryBlock> payloads;
        for (int id : { 1, 2, 3, 7, 12, 100, 4096 })
            payloads[id] = GridTest::programPayload ("Program " + std::to_string (id), id % 11, 0);

        loadStore (store, programObjectType, payloads);
        grid.Initialize ({ 50, 100, 60, 0 });
        grid.rowHeight = 34;
        grid.selectionType = 11;
        grid.channel = 3;
        grid.setSize (274, 476);
        grid.Populate (4, 0);
    }

    void click (int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        grid.mouseDown (WidgetTest::mouseAt (grid, { (float) x, (float) y }, mods));
        grid.mouseUp (WidgetTest::mouseAt (grid, { (float) x, (float) y }, mods));
    }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };
        grid.mouseWheelMove (WidgetTest::mouseAt (grid, { 100.0f, 100.0f }), details);
    }

    /** The kinds queued since the last call; the queue is drained as an owner would. */
    std::vector<int> takeKinds()
    {
        auto result = GridTest::kinds (grid.eventQueue);
        lastValues.clear();
        WidgetEvents::drain (grid.eventQueue, [this] (juce::uint64 w)
        {
            lastValues.push_back (SelectionMessage::value (w));
            EXPECT_EQ (SelectionMessage::extra (w), 11);
            EXPECT_EQ (SelectionMessage::selectionType (w), 11);
            EXPECT_EQ (SelectionMessage::channel (w), 3);
        });
        return result;
    }

    FeelAndLook look;   // maps "Arial" for the texts
    DataMBHolderClass store;
    VuxGrid grid { store, false };
    std::vector<int> lastValues;
};
