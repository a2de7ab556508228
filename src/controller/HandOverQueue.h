#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <type_traits>

#include "device/FreshPages.h"

//==============================================================================
/**
    A bounded multi-producer, single-consumer queue for handing small values
    from the MIDI input, audio and host threads to the message thread.

    Producers never lock, never wait and never allocate: each claims a cell with
    one compare-and-swap and publishes it with a release store. When the queue
    is full the value is dropped and push() returns false, so a stalled message
    thread can never make a real-time thread wait. Values from one producer
    come out in the order that producer pushed them.

    The storage is allocated once, in the constructor, as zero pages straight
    from the system that nothing writes before a cell is first used: a queue
    sized for bursts makes an instance touch (and the system hand it) only
    the pages it uses.
*/
template <typename ValueType>
class HandOverQueue
{
public:
    explicit HandOverQueue (int capacityToUse = 8192)
        : capacity ((size_t) juce::nextPowerOfTwo (juce::jmax (2, capacityToUse))),
          mask (capacity - 1),
          pages (capacity * sizeof (Cell)),
          cells (cellsIn (pages))
    {
    }

    /** Any thread. Returns false (and drops the value) when the queue is full. */
    bool push (const ValueType& value) noexcept
    {
        auto pos = writePos.load (std::memory_order_relaxed);

        for (;;)
        {
            auto& cell = cells[pos & mask];
            auto seq = sequenceOf (cell, pos);
            auto diff = (intptr_t) seq - (intptr_t) pos;

            if (diff == 0)
            {
                if (writePos.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
                {
                    cell.value = value;
                    setSequence (cell, pos, pos + 1);
                    return true;
                }
            }
            else if (diff < 0)
            {
                dropped.fetch_add (1, std::memory_order_relaxed);
                return false;
            }
            else
            {
                pos = writePos.load (std::memory_order_relaxed);
            }
        }
    }

    /** The single consumer thread only. */
    bool pop (ValueType& result) noexcept
    {
        auto& cell = cells[readPos & mask];
        auto seq = sequenceOf (cell, readPos);

        if ((intptr_t) seq - (intptr_t) (readPos + 1) < 0)
            return false;

        result = cell.value;
        setSequence (cell, readPos, readPos + capacity);
        ++readPos;
        return true;
    }

    /** The consumer thread only: calls fn for every value waiting, oldest first. */
    template <typename Fn>
    int drain (Fn&& fn)
    {
        int count = 0;
        ValueType value;

        while (pop (value))
        {
            fn (value);
            ++count;
        }

        return count;
    }

    /** The consumer thread only: how many values producers have claimed cells
        for so far, published or about to be. */
    size_t getNumClaimed() const noexcept
    {
        return writePos.load (std::memory_order_acquire) - readPos;
    }

    /** The consumer thread only: like drain, but takes at most maxValues, so
        that values pushed meanwhile, also by fn itself, wait for the next call
        and a busy producer cannot keep the consumer here. A value claimed but
        not yet published ends the take; its producer's notification brings the
        next call. Never allocates. */
    template <typename Fn>
    int drainAtMost (size_t maxValues, Fn&& fn)
    {
        int count = 0;
        ValueType value;

        for (size_t i = 0; i < maxValues && pop (value); ++i)
        {
            fn (value);
            ++count;
        }

        return count;
    }

    bool isEmpty() const noexcept
    {
        auto& cell = cells[readPos & mask];
        return (intptr_t) sequenceOf (cell, readPos) - (intptr_t) (readPos + 1) < 0;
    }

    int getCapacity() const noexcept                  { return (int) capacity; }
    uint64_t getNumDropped() const noexcept           { return dropped.load (std::memory_order_relaxed); }

private:
    /** A cell's sequence is kept less its own index, so that zero bytes are
        its starting state (the sequence of cell i starts at i). */
    struct Cell
    {
        std::atomic<size_t> sequenceLessIndex;
        ValueType value;
    };

    /*  The cells are fresh pages (FreshPages.h), zero until a cell is first
        used: a queue sized for bursts costs only the pages it uses. */
    static Cell* cellsIn (const FreshPages& pages)
    {
        static_assert (std::is_trivially_copyable_v<ValueType>, "a cell starts as zero bytes");
        return static_cast<Cell*> (pages.get());
    }

    size_t sequenceOf (const Cell& cell, size_t pos) const noexcept
    {
        return cell.sequenceLessIndex.load (std::memory_order_acquire) + (pos & mask);
    }

    void setSequence (Cell& cell, size_t pos, size_t sequence) noexcept
    {
        cell.sequenceLessIndex.store (sequence - (pos & mask), std::memory_order_release);
    }

    const size_t capacity, mask;
    const FreshPages pages;
    Cell* const cells;
    alignas (64) std::atomic<size_t> writePos { 0 };
    alignas (64) size_t readPos = 0;
    std::atomic<uint64_t> dropped { 0 };

    JUCE_DECLARE_NON_COPYABLE (HandOverQueue)
};
