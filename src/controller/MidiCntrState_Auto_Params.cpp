#include "MidiCntrState.h"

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
    if (DATA_OPER::isValidIndex (index) && isStoredWhenQueued (dataOper.sendKind[index]))
        dataOper.values.set (index, value);

    // The pair is in the queue before the change message goes out, so a callback
    // that is already draining either takes it now or the new message brings it.
    hostParamQueue.push ({ index, value });
    notifyHostChange();
}

void MidiCntrState::notifyHostChange()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        hostChangePending = true;
    else if (handlerComp != nullptr)
        handlerComp->sendChangeMessage();
}

void MidiCntrState::Program_Param_Set (int index, int value)
{
    dataOper.values.set (index, value);
}

void MidiCntrState::Internal_Update_MIDI_controls (juce::uint8 status, juce::uint8 midiChannel, juce::uint8 data1, int data2)
{
    const auto word = ((juce::uint32) status << 24)
                    | ((juce::uint32) midiChannel << 16)
                    | ((juce::uint32) data1 << 8);
    Update_GUI_32_as (word + (juce::uint32) data2);
}

juce::String MidiCntrState::GetCapDescription (int index) const
{
    if (! DATA_OPER::isValidIndex (index))
        return {};

    const auto& map = dataOper;

    switch (map.parameterGroup[index])
    {
        case DATA_OPER::channelGroup:
            return DATA_OPER::mixerCaption (map.getCaption (index).getIntValue());

        case DATA_OPER::controllerGroup:
        {
            auto text = map.getCaption (index);
            return text.isNotEmpty() ? text : "MIDI " + juce::String (map.subIndex[index]);
        }

        case DATA_OPER::globalGroup:      return DATA_OPER::globalCaption (map.getCaption (index).getIntValue());
        case DATA_OPER::pitchBendGroup:   return "Pitch Wheel";
        case DATA_OPER::pressureGroup:    return "Channel Pressure";
        case DATA_OPER::afterTouchGroup:  return "AfterTch. Nt " + juce::String (map.subIndex[index] + 1);
        default:                          return {};
    }
}
