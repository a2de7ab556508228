#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

//==============================================================================
/**
    The payload offset of every id of a bank (entry 0 unused, 0 for an id
    whose record was not found), as a store indexed it.

    A store that loads a bank held once per process reads that bank's offsets
    in place, as it reads its bytes (BankBytes), and takes a copy of its own
    only when it changes them: every instance's stores would otherwise copy a
    few hundred kilobytes of offsets that none of them changes.
*/
class SlotOffsets
{
public:
    SlotOffsets() = default;
    SlotOffsets (const SlotOffsets&) = delete;
    SlotOffsets& operator= (const SlotOffsets&) = delete;

    //==============================================================================
    /** The offset of id; 0 for an id outside the indexed range. */
    int operator[] (int id) const noexcept          { return juce::isPositiveAndBelow (id, count) ? values[id] : 0; }
    int getUnchecked (int id) const noexcept        { return values[id]; }
    int getLast() const noexcept                    { return count > 0 ? values[count - 1] : 0; }
    int size() const noexcept                       { return count; }
    const int* begin() const noexcept               { return values; }
    const int* end() const noexcept                 { return values + count; }

    bool operator== (const SlotOffsets& other) const noexcept;
    bool operator!= (const SlotOffsets& other) const noexcept     { return ! operator== (other); }

    /** True while the offsets are another's, read in place. */
    bool isShared() const noexcept                  { return keeper != nullptr; }

    /** Reads held's offsets in place; they must stay unchanged while keeper lives. */
    void viewShared (const SlotOffsets& held, std::shared_ptr<const void> keeperOfOffsets);

    /** Replaces shared offsets by a copy of its own (nothing when they are
        its own already). */
    void makePrivate();

    //==============================================================================
    // Changes: each takes a copy of its own first when the offsets are shared.

    void clear();
    void assign (const int* offsets, int numOffsets);
    void assignZeros (int numOffsets);
    void setUnchecked (int id, int offset);

private:
    std::vector<int> own;
    std::shared_ptr<const void> keeper;     // set while the offsets are shared
    const int* values = nullptr;
    int count = 0;

    void pointAtOwn() noexcept;
};
