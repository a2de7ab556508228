/*
 * Checks how five fields are packed into one 64-bit word and read back, and how such words pass
 * through a queue. Building cuts each field to its slot, and reading the value restores its sign.
 * In the queue test a producer posts words and the drain hands them over in posting order.
 */
#include <gtest/gtest.h>

#include "widgets/SelectionMessage.h"

TEST (SelectionMessage, FieldsSurviveARoundTripWithoutTouchingTheirNeighbours)
{
    struct Case { int kind, extra, type, channel, value; };
    const Case cases[] = { { 1, 12, 155, 15, -1 },          // a negative value must not borrow from the channel
                           { 7, 0xffff, 0xfff, 0, -32768 },
                           { 0x5b, 138, 138, 9, 32767 },
                           { 4, 0, 0, 0, 0 } };

    for (auto& c : cases)
    {
        const auto word = SelectionMessage::build (c.kind, c.extra, c.type, c.channel, c.value);
        EXPECT_EQ (SelectionMessage::kind (word), c.kind);
        EXPECT_EQ (SelectionMessage::extra (word), c.extra);
        EXPECT_EQ (SelectionMessage::selectionType (word), c.type);
        EXPECT_EQ (SelectionMessage::channel (word), c.channel);
        EXPECT_EQ (SelectionMessage::value (word), c.value);
    }
}

TEST (SelectionMessage, LayoutMatchesTheAddedFields)
{
    EXPECT_EQ (SelectionMessage::build (6, 3, 11, 2, 1), 6ull * (1ull << 48) + 3ull * (1ull << 32) + 11ull * (1ull << 20) + 2ull * (1ull << 16) + 1ull);
    // A value of -1 occupies the low 16 bits as 0xffff; sign bits carried further up would
    // overwrite the channel and the fields above it.
    EXPECT_EQ (SelectionMessage::build (1, 0, 0, 0, -1), (1ull << 48) | 0xffffull);

    // fields wider than their slot are cut, never carried into the next field
    const auto word = SelectionMessage::build (1, 0, 0x1fff, 17, 0x12345);
    EXPECT_EQ (SelectionMessage::kind (word), 1);
    EXPECT_EQ (SelectionMessage::extra (word), 0);
    EXPECT_EQ (SelectionMessage::selectionType (word), 0xfff);
    EXPECT_EQ (SelectionMessage::channel (word), 1);
    EXPECT_EQ (SelectionMessage::value (word), 0x2345);
}

TEST (SelectionMessage, OwnerDrainsEveryWaitingWordInOrderAndKeepsStorage)
{
    // Posting needs both the queue and its broadcaster, so one object supplies the two.
    struct Producer : juce::ChangeBroadcaster { WidgetEventQueue queue; } producer;

    for (int v : { 5, 6, 7 })
        WidgetEvents::post (producer.queue, producer, SelectionMessage::build (7, 11, 11, 0, v));

    juce::Array<int> seen;
    WidgetEvents::drain (producer.queue, [&] (juce::uint64 w) { seen.add (SelectionMessage::value (w)); });

    EXPECT_EQ (seen, juce::Array<int> ({ 5, 6, 7 }));
    EXPECT_TRUE (producer.queue.isEmpty());
    EXPECT_NE (producer.queue.getRawDataPointer(), nullptr);   // storage kept for the next burst
}
