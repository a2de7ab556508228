#pragma once

#include "controller/DATA_OPER.h"

#include <atomic>
#include <functional>
#include <limits>
#include <memory>

//==============================================================================
/**
    Which of the host's parameter changes the processor takes, and what the
    host is told again after a restored state.

    The framework's VST3 wrapper hands one host change to a parameter by two
    roads: with the processed block's parameter changes, and from its edit
    controller (passed over while the host's transport plays). Each road hands
    it over only when the parameter does not already read it, so a second copy
    comes only where the first left the parameter reading something else: a
    value between two steps, slot 15 with the program-change option off, a
    copy the filter passed over. That second copy is dropped, once, while the
    value stays where the first copy left it; an arrival after another road
    (a restore, the instrument, a program change, the host itself) moved the
    value is a change of its own and is taken.

    A host may also have been told a value just before it restored a state
    (the program it chose first) and hand that value back as its own change
    afterwards: until the hand-over has told it the restored values, such a
    value is passed over, and its second copy with it.

    The order of these checks is hostChange's, and only there.
*/
class HostChangeFilter
{
public:
    explicit HostChangeFilter (const DATA_OPER& map);

    /** Any thread (audio or message thread, one per road): a host's change of
        a row arrives. take() acts on it unless it is the second copy of the
        last change or a value handed back from before a restore. Never waits
        or allocates. */
    template <typename Take>
    void hostChange (int row, float normalised, Take&& take)
    {
        if (! DATA_OPER::isValidIndex (row) || isSecondCopy (row, normalised))
            return;

        if (! isHandedBackFromBeforeARestore (row, normalised))
            take();

        arrived (row, normalised);
    }

    //==============================================================================
    /** Any thread: a host state call begins or ends. Nothing is told while one
        runs: the framework's VST3 wrapper drops what a plug-in reports
        meanwhile, from any thread. */
    void stateCallBegins() noexcept;
    void stateCallEnds() noexcept;
    bool isStateCallRunning() const noexcept              { return stateCallsRunning.load() != 0; }

    /** The thread of a host state call: a restore is about to change the
        values. Its mark follows in the hand-over queue, unless the queue had
        no room for it (markRefused). */
    void restoreBegins() noexcept                         { ++restoresQueued; }
    void markRefused() noexcept                           { --restoresQueued; }

    /** The index of the mark a restore puts into the hand-over queue. */
    static constexpr int restoreMarkIndex = -1;

    //==============================================================================
    // The hand-over, on the message thread.

    /** A restore's mark was handed over. */
    void markHandedOver() noexcept;

    /** Whether the pair being handed over was queued before a restore that
        has replaced the values since. */
    bool isQueuedBeforeARestore() const noexcept          { return restoresHandedOver != restoresQueued.load(); }

    /** The hand-over told the host a value. */
    void toldByHandOver (int row, int value) noexcept;

    /** Tells the host again, as it now stands, each value the hand-over told
        it since the last restore that the restore replaced; once the host has
        heard them all, values from before the restore are its own changes
        again. Only when no state call runs. */
    void tellRestoredValues (const std::function<void (int row)>& tell);

private:
    bool isSecondCopy (int row, float normalised) noexcept;
    bool isHandedBackFromBeforeARestore (int row, float normalised) const noexcept;
    void arrived (int row, float normalised) noexcept;

    /** The last arrival of a row whose second copy may still come: its value
        and what the row held after it, in one word so that two roads agree
        on which arrival is the copy. */
    static juce::uint64 arrival (float normalised, int heldAfter) noexcept;

    const DATA_OPER& map;

    static constexpr juce::uint64 noArrival = ~(juce::uint64) 0;      // a NaN: never a normalised value
    static constexpr int beingTaken = std::numeric_limits<int>::min();    // a heldAfter while the first copy acts
    std::unique_ptr<std::atomic<juce::uint64>[]> lastArrival;              // any thread

    std::atomic<juce::uint32> restoresQueued { 0 };      // state call threads write; any thread reads
    juce::uint32 restoresHandedOver = 0;                  // message thread
    std::atomic<juce::uint32> restoresTold { 0 };        // message thread writes; any thread reads

    /** What the hand-over told the host of each row since the host was last
        told a restore's values (notTold: nothing). Message thread writes; any
        thread reads. */
    static constexpr int notTold = std::numeric_limits<int>::min();
    std::unique_ptr<std::atomic<int>[]> toldSinceRestore;

    /** A restore's mark was handed over and the host has not yet heard the
        values it replaced (message thread). */
    bool restoreToTell = false;

    std::atomic<int> stateCallsRunning { 0 };            // any thread
    std::atomic<juce::uint32> stateCallsBegun { 0 };     // any thread

    JUCE_DECLARE_NON_COPYABLE (HostChangeFilter)
};
