#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "controller/MidiCntrState.h"
#include "controller/QZ_MidiClock.h"
#include "library/FileMan.h"
#include "library/KeptFile.h"
#include "plugin/HostChangeFilter.h"
#include "plugin/ProgramState.h"
#include "plugin/StateRestorer.h"

//==============================================================================
/**
    The object the VST3 host sees. A thin shell around the controller state:
    buses, processing, host parameters, programs, state and the editor.
*/
class VareskAudioProcessor  : public juce::AudioProcessor,
                              public juce::ChangeListener,
                              public juce::ChangeBroadcaster
{
public:
    VareskAudioProcessor();
    ~VareskAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    //==============================================================================
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Programs, the bank of patches and the state chunks (PluginProcessor_file.cpp).
    // The host calls them on threads of its choosing; stateChunkLock keeps
    // them apart. The host state is the bank state, then the program state
    // and the current-state block (CurrentStateBlock); the bank file and bank
    // exports hold the bank state alone (appendBankState).

    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    /** Brings the instrument to the playing mode, the multi and the 16 channel
        programs of the current values, and tells the host and the editor.
        setsMode is false after a record whose mode was none to apply
        (DATA_OPER::namesPlayingMode): the mode and the multi stay as they are. */
    void APPLY_PATCH (bool setsMode);

    static constexpr int bankStateSize = ProgramState::bankStateSize;
    static constexpr int programStateSize = ProgramState::blockSize;

    /** Whether data holds a whole program state: its marker and its record. */
    static bool isProgramState (const void* data, int sizeInBytes);

    /** Appends the bank state: the marker, the version and the 64 records. */
    void appendBankState (juce::MemoryBlock& destData);

    //==============================================================================
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Host parameters (PluginProcessor_param.cpp). The host reaches them through
    // one juce::AudioProcessorParameter per row that forwards to these.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float normalised) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

    /** The text of a value of row index (for display code 2102, the program that the
        value completes with the row before it). */
    juce::String getValueText (int index, int value) const;

    /** Any thread: a host's change of a parameter, by either of the framework
        wrapper's roads (HostChangeFilter decides whether it is taken). */
    void takeHostChange (int index, float normalised);

    /** Message thread: a change made in a panel. The four flags have no effect. */
    void PARAM_CHANGE (int index, int value, bool = false, bool = false, bool = false, bool = false);

    /** Message thread: opens the host change gesture of a parameter, once; it stays
        open until the processor is destroyed. */
    void Start_Gesture (int index);

    /** Message thread: hands every queued hostParamQueue pair to the host,
        once no state call of the host runs. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The rate code the send timing uses for a host sample rate. */
    static int rateCodeFor (double sampleRate);

    //==============================================================================
    juce::AudioPlayHead::CurrentPositionInfo transportInfo;
    int editorWidth = 1028, editorHeight = 730;

    MidiCntrState cntrState;

    juce::Array<juce::uint8> gestureFlags;
    juce::Array<int> gestureList;

    QZ_MidiClock midiClock;
    juce::MidiBuffer clockBuffer;
    juce::CriticalSection processLock;

    /** Held by the program and state calls while they read or change the bank,
        the working patch and the current program index. Not held while a
        patch is applied. */
    juce::CriticalSection stateChunkLock;

    /** The bank file and the current-patch file, read at creation and
        written at close where this instance changed them (message thread). */
    KeptFile bankFile { FileMan().Arrangement_FXP_BANK() };
    KeptFile currentPatchFile { FileMan().CurrentPatchFile() };

    /** Brings the instrument to a restored host state (declared after
        cntrState, so it stops before the controller goes). */
    StateRestorer stateRestorer { cntrState };

private:
    /** Which host changes are taken, and what the host is told again after a
        restore (declared after cntrState, whose values it reads). */
    HostChangeFilter hostChanges { cntrState.dataOper };

    static BusesProperties makeBuses();
    void createHostParameters();
    void notifyHost (int index, float normalised);
    void handOverQueuedChanges();
    struct StateCall;
    void resetNoteStatesAndHostBuffer();

    // Steps of processBlock: the host's rate, the MIDI clock, the transport copy.
    void updateSampleRateFromHost (int numSamples);
    void sendMidiClock (int numSamples);
    void refreshClockEnabled();
    void copyHostTransport();

    // Steps of processBlock on MIDI and audio; the first two under stateLock.
    void showHostMidi (const juce::MidiBuffer& hostMidi);
    void moveInstrumentMidi (juce::MidiBuffer& hostMidi, int numSamples);
    void passAudioThrough (juce::AudioBuffer<float>& buffer);
    void setNoteFlag (int note, juce::uint8 flag);

    // Programs and state (PluginProcessor_file.cpp).
    void loadBankAtCreation();
    void takeBankState (const void* data, size_t numBytes);
    bool restoreCurrentState (const char* state, size_t numBytes);
    void saveFilesAtClose();
    void applyPlayingMode (int mode);
    void selectPatchMulti();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VareskAudioProcessor)
};
