#pragma once

#include <juce_events/juce_events.h>

//==============================================================================
/** The 64-bit word in which widgets and panels report what the user did:

        bits 63-48  kind
        bits 47-32  extra (a parameter offset, or the producer's id)
        bits 31-20  selection type (object type or panel code)
        bits 19-16  MIDI channel
        bits 15-0   value, a signed 16-bit number

    Every field is masked to its width when the word is built, so a negative
    value or an out-of-range channel can never borrow from or carry into the
    field above it. Readers get the value back sign-extended.
*/
struct SelectionMessage
{
    static constexpr juce::uint64 build (int kind, int extra, int selectionType, int channel, int value) noexcept
    {
        return ((juce::uint64) (kind & 0xffff) << 48)
             | ((juce::uint64) (extra & 0xffff) << 32)
             | ((juce::uint64) (selectionType & 0xfff) << 20)
             | ((juce::uint64) (channel & 0xf) << 16)
             |  (juce::uint64) (value & 0xffff);
    }

    static constexpr int kind (juce::uint64 word) noexcept           { return (int) ((word >> 48) & 0xffff); }
    static constexpr int extra (juce::uint64 word) noexcept          { return (int) ((word >> 32) & 0xffff); }
    static constexpr int selectionType (juce::uint64 word) noexcept  { return (int) ((word >> 20) & 0xfff); }
    static constexpr int channel (juce::uint64 word) noexcept        { return (int) ((word >> 16) & 0xf); }
    static constexpr int value (juce::uint64 word) noexcept          { return (int) (juce::int16) (juce::uint16) (word & 0xffff); }
};

//==============================================================================
/** The kinds of word that more than one producer or reader knows. */
namespace WordKind
{
    enum : int
    {
        chosen      = 7,    // a row or object chosen: a double click, ENTER, a keypad step
        close       = 13,   // a closing control: EXIT, CANCEL, OK
        highlighted = 14,   // a row highlighted by a single click
        park        = 15,   // a selector hides itself without closing
        openVinfo   = 16    // VP TABLE: open the virtual-parameter table
    };
}

//==============================================================================
/** The widget event queue: the words a producer has reported and its owner has
    not handled yet, in the order of the actions. Message thread only: producers
    append and broadcast from their gesture handlers, owners drain from their
    change callback, so no lock is needed.
*/
using WidgetEventQueue = juce::Array<juce::uint64>;

namespace WidgetEvents
{
    /** Producer side: one word per action, then the (coalescing, asynchronous)
        change broadcast that wakes the owner.
    */
    inline void post (WidgetEventQueue& queue, juce::ChangeBroadcaster& producer, juce::uint64 word)
    {
        queue.add (word);
        producer.sendChangeMessage();
    }

    /** Owner side, the one way a queue is emptied: the waiting words come out
        before anything acts on them, so a handler may delete the producer (a
        panel closed by its own word) without the queue being touched again.
        Words posted meanwhile wait for the producer's next broadcast. The
        queue keeps its storage for the next burst.
    */
    inline WidgetEventQueue take (WidgetEventQueue& queue)
    {
        WidgetEventQueue words (queue);
        queue.clearQuick();
        return words;
    }

    /** Hands every waiting word to the handler in queue order (see take). */
    template <typename Handler>
    void drain (WidgetEventQueue& queue, Handler&& handler)
    {
        for (auto word : take (queue))
            handler (word);
    }
}
