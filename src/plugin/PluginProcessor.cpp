/*
 * Runs the plug-in's side of the host: audio passes through unchanged, the host's MIDI is only
 * displayed, and the instrument's MIDI takes its place in the block. Each block first settles the
 * sample rate, then sends MIDI clock, swaps the MIDI, and last copies the host's transport, which
 * the next block's clock uses. processLock guards the clock, while stateLock guards the note flags
 * and the buffer of instrument messages shared with the MIDI input thread. Display events go
 * through a queue and a request flag, so the audio thread posts no messages.
 */
#include "PluginProcessor.h"
#include "PluginEditor.h"
#include "controller/HandlerComp.h"
#include "controller/MIDI_PORTS_Control.h"
#include "library/FileMan.h"

// The buses are declared inactive: the host activates them.
juce::AudioProcessor::BusesProperties VareskAudioProcessor::makeBuses()
{
    return BusesProperties()
               .withInput  ("Input",  juce::AudioChannelSet::stereo(), false)
               .withOutput ("Output", juce::AudioChannelSet::stereo(), false);
}

//==============================================================================
VareskAudioProcessor::VareskAudioProcessor()
    : juce::AudioProcessor (makeBuses())
{
    // Reserved here so that clock messages fitting in it need no allocation on the audio thread.
    clockBuffer.ensureSize (2048);
    createHostParameters();

    cntrState.handlerComp->addChangeListener (this);

    setLatencySamples (0);
    gestureFlags.insertMultiple (0, 0, 4395);

    loadBankAtCreation();
}

VareskAudioProcessor::~VareskAudioProcessor()
{
    // Ends the gestures still listed, so the host is not left with a parameter held.
    // getParameters() gives null for an index out of range, hence the test.
    for (auto index : gestureList)
        if (auto* param = getParameters()[index])
            param->endChangeGesture();

    saveFilesAtClose();

    // Without this the handler, if it outlives the processor, would call back into a destroyed
    // listener.
    if (cntrState.handlerComp != nullptr)
        cntrState.handlerComp->removeChangeListener (this);
}

//==============================================================================
const juce::String VareskAudioProcessor::getName() const          { return "Tormanix Varesk"; }
double VareskAudioProcessor::getTailLengthSeconds() const          { return 0.0; }
bool VareskAudioProcessor::acceptsMidi() const                     { return true; }
bool VareskAudioProcessor::producesMidi() const                    { return true; }
bool VareskAudioProcessor::hasEditor() const                       { return true; }

const juce::String VareskAudioProcessor::getInputChannelName (int channelIndex) const   { return juce::String (channelIndex + 1); }
const juce::String VareskAudioProcessor::getOutputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
bool VareskAudioProcessor::isInputChannelStereoPair (int) const    { return true; }
bool VareskAudioProcessor::isOutputChannelStereoPair (int) const   { return true; }
bool VareskAudioProcessor::silenceInProducesSilenceOut() const     { return false; }

bool VareskAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    auto ok = [] (const juce::AudioChannelSet& set)
    {
        return set.isDisabled() || set == juce::AudioChannelSet::stereo();
    };

    // Each side is judged by itself: stereo in with a disabled output passes, mono on either side
    // is refused. Disabled must pass because the buses start inactive.
    return ok (layouts.getMainInputChannelSet()) && ok (layouts.getMainOutputChannelSet());
}

int VareskAudioProcessor::rateCodeFor (double sampleRate)
{
    static constexpr int rates[] = { 48000, 88200, 96000, 176400, 192000 };
    const auto whole = (int) sampleRate;

    // The code is the place in the list plus one: 96000 gives 3. Fractions are cut first, so
    // 48000.5 gives 1; a rate not listed, such as 44100, gives 0.
    for (int i = 0; i < (int) std::size (rates); ++i)
        if (whole == rates[i])
            return i + 1;

    return 0;
}

//==============================================================================
void VareskAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Cut to whole hertz exactly as updateSampleRateFromHost does; otherwise a fractional rate
    // would look changed in every block.
    cntrState.sampleRate = (double) (juce::int64) sampleRate;
    cntrState.rateCode = rateCodeFor (sampleRate);
    cntrState.blockSize = samplesPerBlock;
    setLatencySamples (0);
    refreshClockEnabled();
    resetNoteStatesAndHostBuffer();
}

void VareskAudioProcessor::releaseResources()
{
    refreshClockEnabled();
    resetNoteStatesAndHostBuffer();
}

void VareskAudioProcessor::refreshClockEnabled()
{
    // The lock sendMidiClock holds throughout, so the flag cannot change in the middle of a
    // block's clock.
    const juce::ScopedLock sl (processLock);
    midiClock.clockEnabled = cntrState.clockOption;
}

void VareskAudioProcessor::resetNoteStatesAndHostBuffer()
{
    const juce::ScopedLock sl (cntrState.stateLock);

    // Leaves at least 128 entries, all of the first 128 zero: with 100 present, 0-99 are
    // overwritten and 100-127 appended. setNoteFlag relies on this length.
    for (int i = 0; i < 128; ++i)
    {
        if (i < cntrState.noteStates.size())
            cntrState.noteStates.set (i, 0);
        else
            cntrState.noteStates.add (0);
    }

    cntrState.hostMidiBuffer.clear();
}

void VareskAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const auto numSamples = buffer.getNumSamples();
    // The rate comes first because the clock reads it from cntrState.
    updateSampleRateFromHost (numSamples);
    sendMidiClock (numSamples);

    {
        // Short: the MIDI input thread adds to hostMidiBuffer under the same lock.
        const juce::ScopedLock sl (cntrState.stateLock);
        showHostMidi (midiMessages);
        midiMessages.clear();     // the host's MIDI is shown, not passed on
        moveInstrumentMidi (midiMessages, numSamples);
    }

    passAudioThrough (buffer);
    copyHostTransport();
}

// The caller holds stateLock. With the 128 entries made by the reset, notes 0-127 are replaced in
// place and nothing is appended.
void VareskAudioProcessor::setNoteFlag (int note, juce::uint8 flag)
{
    auto& flags = cntrState.noteStates;

    if (note < flags.size())
        flags.set (note, flag);
    else
        flags.add (flag);
}

void VareskAudioProcessor::showHostMidi (const juce::MidiBuffer& hostMidi)
{
    using namespace DisplayWords;
    auto& queue = cntrState.guiEventQueue;
    bool queued = false;

    for (const auto event : hostMidi)
    {
        const auto m = event.getMessage();
        const auto ch = m.getChannel() - 1;     // 0 for system messages, which match nothing below

        // JUCE's isNoteOn() is false for velocity 0 and isNoteOff() true, so such a note-on clears
        // the flag in the next branch.
        if (m.isNoteOn())
        {
            setNoteFlag (m.getNoteNumber(), 1);
            // The |= calls push every time, where || would skip it once queued is true.
            queued |= queue.push (eventWord (noteOnEvent, ch, m.getNoteNumber(), m.getVelocity()));
        }
        else if (m.isNoteOff())
        {
            setNoteFlag (m.getNoteNumber(), 0);
            queued |= queue.push (eventWord (noteOffEvent, ch, m.getNoteNumber(), 0));
        }
        else if (m.isControllerOfType (1))
        {
            queued |= queue.push (eventWord (controllerEvent, ch, 1, m.getControllerValue()));
        }
        else if (m.isControllerOfType (123))
        {
            // Controller 123 (all notes off) becomes 128 single note-offs for the display. The
            // flags are kept by note, not by channel, so all of them are cleared.
            for (int note = 0; note < 128; ++note)
                setNoteFlag (note, 0);

            for (int note = 0; note < 128; ++note)
                queued |= queue.push (eventWord (noteOffEvent, ch, note, 0));
        }
        else if (m.isPitchWheel())
        {
            queued |= queue.push (eventWord (pitchBendEvent, ch, 0, m.getPitchWheelValue()));
        }
    }

    // Posting a message could wait for the message thread's queue lock and
    // allocate; the controller's pending poll tells the editors instead,
    // even when a host runs this block on its message thread.
    if (queued)
        cntrState.requestDisplayUpdate();
}

/*  The instrument's messages carry their arrival time in milliseconds as their
    position; they are spread over the block in proportion to it. Times are
    compared as differences of the 32-bit millisecond counter, so a counter
    that has passed 2^31, or wraps between two messages, keeps their order and
    spacing. A block without samples leaves them for the next one. */
void VareskAudioProcessor::moveInstrumentMidi (juce::MidiBuffer& hostMidi, int numSamples)
{
    auto& received = cntrState.hostMidiBuffer;

    if (received.isEmpty() || numSamples <= 0)
        return;

    const auto reference = (juce::uint32) received.getFirstEventTime();
    auto msSince = [reference] (int position) { return (juce::int32) ((juce::uint32) position - reference); };

    // The buffer sorts positions as signed numbers, so once the counter passes 2^31 the newest
    // message may come first and the others lie before it. With positions -2147483647 and
    // 2147483646, the reference is the later one and first becomes -3.
    juce::int32 first = 0, last = 0;

    for (const auto event : received)
    {
        first = juce::jmin (first, msSince (event.samplePosition));
        last = juce::jmax (last, msSince (event.samplePosition));
    }

    // The added 1 avoids a division by zero for a single message. Times 1000, 1004 and 1009 in a
    // block of 480 give 48 samples per ms and positions 0, 192 and 432.
    const auto samplesPerMs = numSamples / ((double) last - (double) first + 1.0);

    for (const auto event : received)
    {
        const auto exact = ((double) msSince (event.samplePosition) - (double) first) * samplesPerMs;
        // Rounding can reach the block's end: a message 999 ms after the first, in 480 samples,
        // gives 479.52, rounds to 480 and is held at 479.
        const auto position = juce::jlimit (0, numSamples - 1, (int) std::nearbyint (exact));
        hostMidi.addEvent (event.data, event.numBytes, position);
    }

    received.clear();
}

void VareskAudioProcessor::passAudioThrough (juce::AudioBuffer<float>& buffer)
{
    // Inputs pass through in place; outputs beyond them are silent.
    for (int channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

void VareskAudioProcessor::updateSampleRateFromHost (int numSamples)
{
    const auto rate = (double) (juce::int64) getSampleRate();

    if (rate != cntrState.sampleRate.load())
    {
        cntrState.sampleRate = rate;
        cntrState.rateCode = rateCodeFor (rate);
    }

    cntrState.blockSize = numSamples;
}

void VareskAudioProcessor::sendMidiClock (int numSamples)
{
    const juce::ScopedLock sl (processLock);
    auto* ports = cntrState.midiPorts;

    // While the output is closed the clock stands still.
    if (ports == nullptr || ! ports->outputOpen)
        return;

    const auto rate = cntrState.sampleRate.load();
    midiClock.addBlockMessages (transportInfo, rate, numSamples, clockBuffer);

    if (! clockBuffer.isEmpty())
    {
        // Read again for each batch of messages: if the option was turned off meanwhile, the batch
        // is not sent, and the clear below drops it.
        midiClock.clockEnabled = cntrState.clockOption;

        // The events sit at sample positions, so they are timed at the sample rate.
        if (midiClock.clockEnabled)
            ports->Send_BUFFER_AFTER (clockBuffer, cntrState.getSendDelay(), rate);
    }

    clockBuffer.clear();
}

void VareskAudioProcessor::copyHostTransport()
{
    // The clock of the next block works from this copy.
    transportInfo.resetToDefault();

    // JUCE's play head is valid only during processBlock, so the values are copied, not the
    // pointer. Without a position the defaults just set remain, not the last block's transport.
    auto* hostPlayHead = getPlayHead();
    const auto position = hostPlayHead != nullptr ? hostPlayHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

    if (! position.hasValue())
        return;

    transportInfo.bpm = position->getBpm().orFallback (120.0);

    if (auto signature = position->getTimeSignature())
    {
        transportInfo.timeSigNumerator = signature->numerator;
        transportInfo.timeSigDenominator = signature->denominator;
    }

    transportInfo.ppqPosition = position->getPpqPosition().orFallback (0.0);
    transportInfo.ppqPositionOfLastBarStart = position->getPpqPositionOfLastBarStart().orFallback (0.0);
    transportInfo.timeInSamples = position->getTimeInSamples().orFallback (0);
    transportInfo.timeInSeconds = position->getTimeInSeconds().orFallback (0.0);
    transportInfo.isPlaying = position->getIsPlaying();
    transportInfo.isRecording = position->getIsRecording();
    transportInfo.isLooping = position->getIsLooping();

    // Hosts may leave this out; the loop points then keep their reset values, as the time
    // signature does above.
    if (auto loop = position->getLoopPoints())
    {
        transportInfo.ppqLoopStart = loop->ppqStart;
        transportInfo.ppqLoopEnd = loop->ppqEnd;
    }
}

//==============================================================================
juce::AudioProcessorEditor* VareskAudioProcessor::createEditor()
{
    return new VareskAudioProcessorEditor (*this);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VareskAudioProcessor();
}
