#pragma once

// A block's MIDI events at their sample positions, as the tests compare them.

#include "support/Bytes.h"

#include <algorithm>
#include <ostream>

struct PlacedEvent
{
    int position;
    Bytes bytes;
    bool operator== (const PlacedEvent& o) const    { return position == o.position && bytes == o.bytes; }
};

inline void PrintTo (const PlacedEvent& e, std::ostream* os)
{
    *os << "@" << e.position << ":";

    for (auto b : e.bytes)
        *os << " " << juce::String::toHexString ((int) b);
}

inline std::vector<PlacedEvent> eventsOf (const juce::MidiBuffer& buffer)
{
    std::vector<PlacedEvent> events;

    for (const auto m : buffer)
        events.push_back ({ m.samplePosition, { m.data, m.data + m.numBytes } });

    return events;
}

/** The events without the MIDI clock's pulses. */
inline std::vector<PlacedEvent> withoutClocks (std::vector<PlacedEvent> events)
{
    events.erase (std::remove_if (events.begin(), events.end(), [] (auto& e) { return e.bytes == Bytes { 0xF8 }; }), events.end());
    return events;
}

/** The messages without the MIDI clock's pulses. */
inline std::vector<Bytes> withoutClocks (std::vector<Bytes> messages)
{
    messages.erase (std::remove (messages.begin(), messages.end(), Bytes { 0xF8 }), messages.end());
    return messages;
}
