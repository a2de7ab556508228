#include "StateRestorer.h"
#include "controller/MIDI_PORTS_Control.h"

namespace
{

    /** The mode, the multi and the channel programs with their halves: the patch sends them. */
    bool isPatchIndex (int index) noexcept
    {
        if (index < DATA_OPER::firstController)
        {
            const auto slot = index % DATA_OPER::slotsPerChannel;
            return slot == DATA_OPER::programSlot || slot == DATA_OPER::programHighSlot || slot == DATA_OPER::programLowSlot;
        }

        return index == DATA_OPER::multiNumberIndex || index == DATA_OPER::modeIndex
            || index == DATA_OPER::multiHighIndex || index == DATA_OPER::multiLowIndex;
    }

    /** The whole number of two seven-bit halves. */
    int wholeOf (const std::vector<int>& values, int highIndex) noexcept
    {
        return values[(size_t) highIndex] * 128 + values[(size_t) highIndex + 1];
    }

    /** Bytes a send of a kind puts on the cable, for pacing; 0 for kinds that send nothing. */
    int bytesOnTheWire (int kind) noexcept
    {
        switch (kind)
        {
            case DATA_OPER::instrumentEdit:   return 24;    // an edit sequence, the pan controller before it
            case DATA_OPER::controllerValue:
            case DATA_OPER::pitchBend:
            case DATA_OPER::polyAfterTouch:   return 3;
            case DATA_OPER::channelPressure:  return 2;
            default:                          return 0;
        }
    }
}

//==============================================================================
StateRestorer::StateRestorer (MidiCntrState& s)
    : state (s),
      otherPending ((size_t) DATA_OPER::numParameters, 0)
{
}

StateRestorer::~StateRestorer()
{
    stopTimer();
}

std::vector<int> StateRestorer::currentValues() const
{
    std::vector<int> values ((size_t) DATA_OPER::numParameters);

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        values[(size_t) i] = state.dataOper.values[i];

    return values;
}

void StateRestorer::restore (const std::vector<int>& target)
{
    jassert (target.size() == (size_t) DATA_OPER::numParameters);

    if (target.size() != (size_t) DATA_OPER::numParameters)
        return;

    const auto before = currentValues();
    makeProgramsAndChainsCurrent (target, before);

    const auto held = currentValues();

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        state.dataOper.values.set (i, target[(size_t) i]);

    const auto mode = target[(size_t) DATA_OPER::modeIndex];

    if (mode == DATA_OPER::programMode || mode == DATA_OPER::multiMode)
        state.playingModeCopy = mode;

    showChanges (before, target);

    auto marks = markPatch (before, target);
    markOthers (held, target, marks);

    const juce::ScopedLock sl (lock);
    modePending = modePending || marks.mode;
    multiPending = multiPending || marks.multi;

    for (size_t channel = 0; channel < marks.programs.size(); ++channel)
        programPending[channel] = programPending[channel] || marks.programs[channel];

    for (auto index : marks.others)
    {
        if (otherPending[(size_t) index] == 0)
            ++numOthersPending;

        otherPending[(size_t) index] = 1;
    }

    if (hasPendingLocked())
        startTimer (tickMs);
}

/*  Making a program current rewrites the channel's mixer values, effect chains
    and assigned controllers from the program, and a chain rebuilds the
    channel's controller lists: both come before the restored values are
    stored over them. */
void StateRestorer::makeProgramsAndChainsCurrent (const std::vector<int>& target, const std::vector<int>& before)
{
    auto& values = state.dataOper.values;

    for (int channel = 0; channel < 16; ++channel)
    {
        const auto program = (size_t) DATA_OPER::channelRow (channel, DATA_OPER::programSlot);

        if (target[program] != before[program])
            state.SetVSTPROG (target[program], channel);

        const int chains[] = { target[(size_t) DATA_OPER::channelRow (channel, DATA_OPER::insertChainSlot)],
                               target[(size_t) DATA_OPER::channelRow (channel, DATA_OPER::aux1ChainSlot)],
                               target[(size_t) DATA_OPER::channelRow (channel, DATA_OPER::aux2ChainSlot)] };

        if (chains[0] != values[DATA_OPER::channelRow (channel, DATA_OPER::insertChainSlot)]
             || chains[1] != values[DATA_OPER::channelRow (channel, DATA_OPER::aux1ChainSlot)]
             || chains[2] != values[DATA_OPER::channelRow (channel, DATA_OPER::aux2ChainSlot)])
            state.Prepare_VP_mods (channel, chains[0], chains[1], chains[2]);
    }
}

// As a host change of each value shows it; the refresh brings every panel up to date.
void StateRestorer::showChanges (const std::vector<int>& before, const std::vector<int>& target)
{
    bool changed = false;

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
    {
        const auto value = target[(size_t) i];

        if (value == before[(size_t) i])
            continue;

        changed = true;

        switch (state.dataOper.sendKind[i])
        {
            case DATA_OPER::pitchBend:
                state.Internal_Update_MIDI_controls (DisplayWords::pitchBendEvent, state.dataOper.channel[i], 0, value);
                break;

            case DATA_OPER::channelPressure:
            case DATA_OPER::polyAfterTouch:
                break;

            default:
                state.Update_GUI_64_as (i, value);
                break;
        }
    }

    if (changed)
        state.Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::refreshEvent));
}

/*  The patch as choosing a program applies it: the mode, the multi, every
    channel's program. The instrument gets a program or a multi as the host's
    two halves of it, which every path that changes the whole number keeps in
    step; the whole number alone is what the plug-in made current, while the
    halves are what the instrument was sent last. The multi goes out when its
    halves changed, as a host change of them sends it, and when the mode turns
    to multi mode, as choosing a program does. */
StateRestorer::Marks StateRestorer::markPatch (const std::vector<int>& before, const std::vector<int>& target) const
{
    Marks marks;

    const auto mode = target[(size_t) DATA_OPER::modeIndex];
    const auto modeChanged = mode != before[(size_t) DATA_OPER::modeIndex];
    marks.mode = modeChanged && (mode == DATA_OPER::programMode || mode == DATA_OPER::multiMode);

    marks.multi = wholeOf (target, DATA_OPER::multiHighIndex) != wholeOf (before, DATA_OPER::multiHighIndex)
               || (modeChanged && mode == DATA_OPER::multiMode);

    for (int channel = 0; channel < 16; ++channel)
    {
        const auto high = DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot);
        marks.programs[(size_t) channel] = wholeOf (target, high) != wholeOf (before, high);
    }

    return marks;
}

void StateRestorer::markOthers (const std::vector<int>& held, const std::vector<int>& target, Marks& marks) const
{
    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        if (! isPatchIndex (i) && target[(size_t) i] != held[(size_t) i]
             && bytesOnTheWire (state.dataOper.sendKind[i]) > 0)
            marks.others.push_back (i);
}

//==============================================================================
bool StateRestorer::isSending() const
{
    const juce::ScopedLock sl (lock);
    return hasPendingLocked();
}

bool StateRestorer::hasPendingLocked() const
{
    if (modePending || multiPending || numOthersPending > 0)
        return true;

    for (auto pending : programPending)
        if (pending)
            return true;

    return false;
}

void StateRestorer::timerCallback()
{
    const juce::ScopedLock sl (lock);

    // A later restore may bring a new patch while values of an earlier one
    // still wait: the patch goes first again.
    if (sendPatchLocked())
        othersDueMs = juce::Time::getMillisecondCounterHiRes() + MIDI_PORTS_Control::debounceMs + 2 * tickMs;

    if (juce::Time::getMillisecondCounterHiRes() >= othersDueMs)
        sendOthersLocked();

    if (! hasPendingLocked())
        stopTimer();
}

// Values are read when they are sent: one the host changed meanwhile goes out as it stands now.
bool StateRestorer::sendPatchLocked()
{
    auto& values = state.dataOper.values;

    if (modePending)
        state.HOST_SEND_PARAM (DATA_OPER::modeIndex, values[DATA_OPER::modeIndex]);

    if (multiPending)
        state.HOST_SEND_PARAM (DATA_OPER::multiNumberIndex,
                               values[DATA_OPER::multiHighIndex] * 128 + values[DATA_OPER::multiLowIndex]);

    modePending = multiPending = false;
    bool sentProgram = false;

    for (int channel = 0; channel < 16; ++channel)
    {
        if (! programPending[(size_t) channel])
            continue;

        programPending[(size_t) channel] = false;

        // As a host change of the channel's program: sent only under the
        // program-change option.
        if (state.programChangeOption)
        {
            const auto high = DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot);
            state.HOST_SEND_PARAM (DATA_OPER::channelRow (channel, DATA_OPER::programSlot), values[high] * 128 + values[high + 1]);
            sentProgram = true;
        }
    }

    return sentProgram;
}

void StateRestorer::sendOthersLocked()
{
    auto budget = bytesPerTick;

    for (int i = 0; i < DATA_OPER::numParameters && numOthersPending > 0 && budget > 0; ++i)
    {
        if (otherPending[(size_t) i] == 0)
            continue;

        otherPending[(size_t) i] = 0;
        --numOthersPending;
        state.HOST_SEND_PARAM (i, state.dataOper.values[i]);
        budget -= bytesOnTheWire (state.dataOper.sendKind[i]);
    }
}
