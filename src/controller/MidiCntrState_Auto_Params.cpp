#include "MidiCntrState.h"
#include "controller/HandlerComp.h"

bool MidiCntrState::isStoredWhenQueued (int kind) noexcept
{
    return kind == DATA_OPER::controllerValue
        || kind == DATA_OPER::pitchBend
        || kind == DATA_OPER::channelPressure
        || kind == DATA_OPER::polyAfterTouch;
}

//==============================================================================
void MidiCntrState::setAutoParChange (int index, int value)
{
    const bool valid = DATA_OPER::isValidIndex (index);

    if (valid && isStoredWhenQueued (dataOper.sendKind[index]))
        dataOper.values.set (index, value);

    // The pair is in the queue before the change message goes out, so a callback
    // that is already draining either takes it now or the new message brings it.
    hostParamQueue.push ({ index, value, valid && dataOper.values[index] == value });
    notifyHostChange();
}

void MidiCntrState::notifyHostChange()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        hostChangePending = true;
        pendingPoll.raised();
    }
    else if (handlerComp != nullptr)
        handlerComp->sendChangeMessage();
}

void MidiCntrState::Program_Param_Set (int index, int value)
{
    dataOper.values.set (index, value);
}

void MidiCntrState::Internal_Update_MIDI_controls (juce::uint8 status, juce::uint8 midiChannel, juce::uint8 data1, int data2)
{
    Update_GUI_32_as (DisplayWords::eventWord (status, midiChannel, data1, data2));
}

juce::String MidiCntrState::GetCapDescription (int index) const
{
    return dataOper.captionText (index);
}
