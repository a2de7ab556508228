#include "HostChangeFilter.h"

#include <cstring>

HostChangeFilter::HostChangeFilter (const DATA_OPER& m)
    : map (m),
      lastArrival (new std::atomic<juce::uint64>[(size_t) DATA_OPER::numParameters]),
      toldSinceRestore (new std::atomic<int>[(size_t) DATA_OPER::numParameters])
{
    for (int i = 0; i < DATA_OPER::numParameters; ++i)
    {
        lastArrival[(size_t) i] = noArrival;
        toldSinceRestore[(size_t) i] = notTold;
    }
}

juce::uint64 HostChangeFilter::arrival (float normalised, int heldAfter) noexcept
{
    juce::uint32 bits;
    std::memcpy (&bits, &normalised, sizeof (bits));
    return ((juce::uint64) bits << 32) | (juce::uint32) heldAfter;
}

//==============================================================================
/*  The copy is the next arrival of the same value while the row still holds
    what the first left it at (or while the first still acts on it). One
    atomic swap decides, so two roads arriving at once take one copy between
    them: either this arrival consumes the last one, or it becomes the last. */
bool HostChangeFilter::isSecondCopy (int row, float normalised) noexcept
{
    auto& last = lastArrival[(size_t) row];
    const auto heldNow = map.values[row];
    auto seen = last.load();

    for (;;)
    {
        const auto heldAfter = (int) (juce::uint32) seen;
        const auto isCopy = seen != noArrival
                             && (seen >> 32) == (arrival (normalised, 0) >> 32)
                             && (heldAfter == beingTaken || heldAfter == heldNow);

        if (last.compare_exchange_weak (seen, isCopy ? noArrival : arrival (normalised, beingTaken)))
            return isCopy;
    }
}

/*  The other road hands this change over only if the row does not read it
    now; a copy that came meanwhile has already taken the place. */
void HostChangeFilter::arrived (int row, float normalised) noexcept
{
    const auto held = map.values[row];
    const auto copyMayCome = map.normalise (row, held) != normalised;
    auto expected = arrival (normalised, beingTaken);

    lastArrival[(size_t) row].compare_exchange_strong (expected, copyMayCome ? arrival (normalised, held) : noArrival);
}

bool HostChangeFilter::isHandedBackFromBeforeARestore (int row, float normalised) const noexcept
{
    if (restoresTold.load() == restoresQueued.load())
        return false;

    const auto told = toldSinceRestore[(size_t) row].load();
    return told != notTold && told != map.values[row] && map.denormalise (row, normalised) == told;
}

//==============================================================================
void HostChangeFilter::stateCallBegins() noexcept
{
    ++stateCallsBegun;
    ++stateCallsRunning;
}

void HostChangeFilter::stateCallEnds() noexcept
{
    --stateCallsRunning;
}

void HostChangeFilter::markHandedOver() noexcept
{
    ++restoresHandedOver;
    restoreToTell = true;
}

void HostChangeFilter::toldByHandOver (int row, int value) noexcept
{
    if (DATA_OPER::isValidIndex (row))
        toldSinceRestore[(size_t) row] = value;
}

/*  A state call that begins while the values are told may drop what was
    told: they are told again after that call, which brings the hand-over
    again. */
void HostChangeFilter::tellRestoredValues (const std::function<void (int)>& tell)
{
    const auto begun = stateCallsBegun.load();

    if (! restoreToTell || isStateCallRunning())
        return;

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
    {
        const auto told = toldSinceRestore[(size_t) i].load();

        if (told != notTold && told != map.values[i])
            tell (i);
    }

    if (stateCallsBegun.load() != begun || isStateCallRunning())
        return;

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        toldSinceRestore[(size_t) i] = notTold;

    restoresTold = restoresHandedOver;
    restoreToTell = false;
}
