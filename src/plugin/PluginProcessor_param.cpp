#include "PluginProcessor.h"
#include "controller/HandlerComp.h"

namespace
{
    //==============================================================================
    /**
        One host parameter: a row of the parameter map as the framework's wrapper
        sees it. It keeps no value of its own; everything goes to the processor,
        so the map stays the one place that holds values.
    */
    class HostParameter  : public juce::AudioProcessorParameter
    {
    public:
        HostParameter (VareskAudioProcessor& p, int rowIndex)  : processor (p), row (rowIndex) {}

        float getValue() const override                   { return processor.getParameter (row); }

        /** A host's change, by either of the framework wrapper's roads. */
        void setValue (float newValue) override     { processor.takeHostChange (row, newValue); }

        /** A value the plug-in itself sets and tells the host. */
        void setAndTellHost (float newValue)
        {
            processor.setParameter (row, newValue);
            sendValueChangedMessageToListeners (newValue);
        }

        float getDefaultValue() const override            { return map().normalise (row, DATA_OPER::initialValue (row)); }
        juce::String getName (int maximumLength) const override
        {
            return processor.getParameterName (row).substring (0, maximumLength);
        }
        juce::String getLabel() const override            { return {}; }

        // One step per whole value, so a host's stepped automation lands on the same values.
        int getNumSteps() const override                  { return map().maximum[row] - map().minimum[row] + 1; }
        bool isDiscrete() const override                  { return true; }

        juce::String getText (float normalised, int) const override
        {
            return processor.getValueText (row, map().denormalise (row, normalised));
        }

        juce::String getCurrentValueAsText() const override   { return processor.getParameterText (row); }

        float getValueForText (const juce::String& text) const override
        {
            return map().normalise (row, text.trim().getIntValue());
        }

    private:
        const DATA_OPER& map() const noexcept             { return processor.cntrState.dataOper; }

        VareskAudioProcessor& processor;
        const int row;
    };
}

//==============================================================================
void VareskAudioProcessor::createHostParameters()
{
    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        addParameter (new HostParameter (*this, i));
}

int VareskAudioProcessor::getNumParameters()
{
    return DATA_OPER::numParameters;
}

const juce::String VareskAudioProcessor::getParameterName (int index)
{
    return cntrState.dataOper.getHostName (index);
}

float VareskAudioProcessor::getParameter (int index)
{
    const auto& map = cntrState.dataOper;
    return map.normalise (index, map.values[index]);
}

const juce::String VareskAudioProcessor::getParameterText (int index)
{
    if (! DATA_OPER::isValidIndex (index))
        return {};

    return getValueText (index, cntrState.dataOper.values[index]);
}

juce::String VareskAudioProcessor::getValueText (int index, int value) const
{
    if (! DATA_OPER::isValidIndex (index))
        return {};

    const auto& map = cntrState.dataOper;
    const auto code = map.displayCode[index];

    // Slot 15 holds the low seven bits of a program: it names the whole program.
    if (code == 2102)
        value += map.values[index - 1] * 128;

    return cntrState.zt3.GetParDes (code, value);
}

//==============================================================================
/*  Runs on whichever thread the host sets parameters from (audio or message
    thread), and on the message thread for panel changes and the hand-over. */
void VareskAudioProcessor::setParameter (int index, float normalised)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    auto& map = cntrState.dataOper;
    auto& values = map.values;
    const auto v = map.denormalise (index, normalised);
    const auto kind = map.sendKind[index];

    if (kind == DATA_OPER::programLow)
    {
        // No test for an unchanged value: the host may resend the same program.
        if (! cntrState.programChangeOption)
            return;

        values.set (index, v);
        const auto program = values[index - 1] * 128 + v;
        cntrState.HOST_SEND_PARAM (index - 4, program);
        cntrState.Update_GUI_64_as (index - 4, program);
        return;
    }

    if (v == values[index])
        return;

    switch (kind)
    {
        // The host selects programs and multis through their two seven-bit halves;
        // the whole numbers are only kept.
        case DATA_OPER::channelProgram:
        case DATA_OPER::multiNumber:
            cntrState.Program_Param_Set (index, v);
            break;

        case DATA_OPER::insertChain:
        case DATA_OPER::aux1Chain:
        case DATA_OPER::aux2Chain:
        case DATA_OPER::programHigh:
            values.set (index, v);
            break;

        case DATA_OPER::multiHigh:
        case DATA_OPER::multiLow:
        {
            values.set (index, v);
            const auto multi = values[DATA_OPER::multiHighIndex] * 128 + values[DATA_OPER::multiLowIndex];
            cntrState.HOST_SEND_PARAM (DATA_OPER::multiNumberIndex, multi);
            cntrState.Update_GUI_64_as (DATA_OPER::multiNumberIndex, multi);
            break;
        }

        // Channel messages go out at once and are not queued back for the host;
        // only the wheel is shown.
        case DATA_OPER::pitchBend:
            values.set (index, v);
            cntrState.Internal_Update_MIDI_controls (DisplayWords::pitchBendEvent, map.channel[index], 0, v);
            cntrState.HOST_SEND_PARAM (index, v);
            break;

        case DATA_OPER::channelPressure:
        case DATA_OPER::polyAfterTouch:
            cntrState.HOST_SEND_PARAM (index, v);
            values.set (index, v);
            break;

        default:
            values.set (index, v);
            cntrState.HOST_SEND_PARAM (index, v);
            cntrState.Update_GUI_64_as (index, v);
            break;
    }
}

void VareskAudioProcessor::takeHostChange (int index, float normalised)
{
    hostChanges.hostChange (index, normalised, [this, index, normalised] { setParameter (index, normalised); });
}

//==============================================================================
void VareskAudioProcessor::PARAM_CHANGE (int index, int value, bool, bool, bool, bool)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    auto& map = cntrState.dataOper;
    const auto kind = map.sendKind[index];
    const auto channel = (int) map.channel[index];

    switch (kind)
    {
        case DATA_OPER::channelProgram:
            // Only the instrument's programs: a number outside them has halves
            // that the host rows cannot hold, and program 0 does not exist.
            if (value < map.minimum[index] || value > map.maximum[index])
                return;

            // The program reaches the instrument only when the hand-over applies
            // the low half (slot 15) with the program-change option on.
            cntrState.SetVSTPROG (value, channel);
            cntrState.setAutoParChange (index + 3, value / 128);
            cntrState.setAutoParChange (index + 4, value % 128);
            return;

        case DATA_OPER::multiNumber:
            // Stored first, so the host is told and setParameter finds nothing to do.
            map.values.set (index, value);
            Start_Gesture (index);
            notifyHost (index, map.normalise (index, value));
            return;

        case DATA_OPER::insertChain:
        case DATA_OPER::aux1Chain:
        case DATA_OPER::aux2Chain:
            cntrState.SetVSTFXC (value, kind, channel);
            break;

        default:
            break;
    }

    Start_Gesture (index);
    notifyHost (index, map.normalise (index, value));
    map.values.set (index, value);
}

void VareskAudioProcessor::Start_Gesture (int index)
{
    if (! juce::isPositiveAndBelow (index, gestureFlags.size()) || gestureFlags[index] != 0)
        return;

    auto* param = getParameters()[index];

    if (param == nullptr)
        return;

    gestureList.add (index);
    gestureFlags.set (index, 1);
    param->beginChangeGesture();
}

void VareskAudioProcessor::notifyHost (int index, float normalised)
{
    // Sets the value through setParameter, then tells the host's wrapper.
    if (auto* param = dynamic_cast<HostParameter*> (getParameters()[index]))
        param->setAndTellHost (normalised);
}

void VareskAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != cntrState.handlerComp)
        return;

    handOverQueuedChanges();

    // A host may have been told a value just before it restored a state (the
    // program it chose first): its last word is the restored value.
    const auto& map = cntrState.dataOper;
    hostChanges.tellRestoredValues ([this, &map] (int i) { notifyHost (i, map.normalise (i, map.values[i])); });
}

/*  Nothing is told while a state call of the host runs: the wrapper would drop
    it, and a value the host never heard cannot be corrected. The rest of the
    queue waits for the call's end. */
void VareskAudioProcessor::handOverQueuedChanges()
{
    const auto& map = cntrState.dataOper;
    HostParamChange change;

    while (! hostChanges.isStateCallRunning() && cntrState.hostParamQueue.pop (change))
    {
        if (change.index == HostChangeFilter::restoreMarkIndex)
        {
            hostChanges.markHandedOver();
            continue;
        }

        // A value stored as it was queued (the instrument's, a recall's, a
        // panel's) and replaced since is stale: the queue is taken a timer
        // tick late, and the host, a later change or the instrument may have
        // had the last word meanwhile. Handed over, it would go back to the
        // instrument through setParameter and undo that word; a later change
        // follows in the queue, and the host knows its own. So is any value
        // that a restored state has replaced since it was queued (a host may
        // choose a program just before it restores a state): the host reads
        // the restored values, and the restore sends them.
        if (DATA_OPER::isValidIndex (change.index)
             && (hostChanges.isQueuedBeforeARestore() || change.storedWhenQueued)
             && map.values[change.index] != change.value)
            continue;

        Start_Gesture (change.index);
        notifyHost (change.index, map.normalise (change.index, change.value));
        hostChanges.toldByHandOver (change.index, change.value);
    }
}
