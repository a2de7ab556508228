#include "PluginProcessor.h"
#include "PluginEditor.h"
#include "library/FileMan.h"
#include "mainwindow/MainComp.h"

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
    clockBuffer.ensureSize (2048);
    createHostParameters();

    cntrState.handlerComp->addChangeListener (this);

    setLatencySamples (0);
    gestureFlags.insertMultiple (0, 0, 4395);
}

VareskAudioProcessor::~VareskAudioProcessor()
{
    for (auto index : gestureList)
        if (auto* param = getParameters()[index])
            param->endChangeGesture();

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

    return ok (layouts.getMainInputChannelSet()) && ok (layouts.getMainOutputChannelSet());
}

int VareskAudioProcessor::rateCodeFor (double sampleRate)
{
    static constexpr int rates[] = { 48000, 88200, 96000, 176400, 192000 };
    const auto whole = (int) sampleRate;

    for (int i = 0; i < (int) std::size (rates); ++i)
        if (whole == rates[i])
            return i + 1;

    return 0;
}

//==============================================================================
void VareskAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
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
    const juce::ScopedLock sl (processLock);
    midiClock.clockEnabled = cntrState.clockOption;
}

void VareskAudioProcessor::resetNoteStatesAndHostBuffer()
{
    const juce::ScopedLock sl (cntrState.stateLock);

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
    updateSampleRateFromHost (buffer.getNumSamples());
    sendMidiClock (buffer.getNumSamples());

    // Audio passes through unchanged; host MIDI is not passed on.
    midiMessages.clear();

    copyHostTransport();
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
int VareskAudioProcessor::getNumPrograms()                                 { return 1; }
int VareskAudioProcessor::getCurrentProgram()                              { return 0; }
void VareskAudioProcessor::setCurrentProgram (int)                         {}
const juce::String VareskAudioProcessor::getProgramName (int)              { return {}; }
void VareskAudioProcessor::changeProgramName (int, const juce::String&)    {}

void VareskAudioProcessor::getStateInformation (juce::MemoryBlock&)        {}
void VareskAudioProcessor::setStateInformation (const void*, int)          {}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VareskAudioProcessor();
}
