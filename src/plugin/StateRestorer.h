#pragma once

#include <juce_events/juce_events.h>

#include "controller/MidiCntrState.h"

#include <array>
#include <vector>

//==============================================================================
/**
    Brings the plug-in and the instrument to the values of a restored host state.

    restore() makes the restored channel programs and effect chains current
    locally, stores every value (the host reads them back as soon as its state
    call returns) and queues the display updates. It notes what the instrument
    must be sent: first the patch (playing mode, multi, channel programs) where
    it differs from what the plug-in held, then every other value that differs
    from what the instrument holds once the patch is applied (a program change
    sets the part's mixer values and controllers to the program's own). Each is
    sent once, by the same send path a host change of it takes.

    The sending runs on the message thread, paced at about what a MIDI cable
    carries: a restore can concern thousands of values, and the output queue
    drops what does not fit, which would leave the instrument out of step
    without anyone noticing. The other values wait until the program changes
    are out of the port manager's debounce, so that a program change cannot
    overwrite them on the instrument.

    Threads: restore() on the thread the host restores state from, one call at
    a time (the processor serialises its state calls); the sending on the
    message thread. `lock` guards the pending marks and the starting and
    stopping of the timer.
*/
class StateRestorer  : private juce::Timer
{
public:
    explicit StateRestorer (MidiCntrState& state);
    ~StateRestorer() override;

    /** Any thread: target holds a value for every host parameter. */
    void restore (const std::vector<int>& target);

    /** Whether something is still waiting to be sent. */
    bool isSending() const;

    static constexpr int tickMs = 10;
    static constexpr int bytesPerTick = 30;

private:
    /** What one restore asks to be sent. */
    struct Marks
    {
        bool mode = false;
        bool multi = false;
        std::array<bool, 16> programs {};
        std::vector<int> others;
    };

    std::vector<int> currentValues() const;
    void makeProgramsAndChainsCurrent (const std::vector<int>& target, const std::vector<int>& before);
    void showChanges (const std::vector<int>& before, const std::vector<int>& target);
    Marks markPatch (const std::vector<int>& before, const std::vector<int>& target) const;
    void markOthers (const std::vector<int>& held, const std::vector<int>& target, Marks& marks) const;

    void timerCallback() override;
    bool sendPatchLocked();
    void sendOthersLocked();
    bool hasPendingLocked() const;

    MidiCntrState& state;

    juce::CriticalSection lock;
    bool modePending = false;                       // guarded by lock
    bool multiPending = false;                      // guarded by lock
    std::array<bool, 16> programPending {};         // guarded by lock
    std::vector<juce::uint8> otherPending;          // guarded by lock; one mark per host parameter
    int numOthersPending = 0;                       // guarded by lock
    double othersDueMs = 0.0;                       // guarded by lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateRestorer)
};
