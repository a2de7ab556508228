#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "controller/stateListener.h"

class VareskAudioProcessor;
class MidiCntrState;

//==============================================================================
/**
    The main window of the editor. It registers with the controller state as a
    stateListener; producers on any thread call update_GUI_asyn, which only
    triggers one asynchronous update, and handleAsyncUpdate drains the two
    display queues on the message thread.
*/
class MainComp  : public juce::AudioProcessorEditor,
                  public juce::ChangeBroadcaster,
                  public juce::AsyncUpdater,
                  public stateListener
{
public:
    explicit MainComp (VareskAudioProcessor&);
    ~MainComp() override;

    void Constuct();

    void update_GUI_asyn() override;
    void handleAsyncUpdate() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    VareskAudioProcessor& processor;
    MidiCntrState& cntrState;

private:
    void handleEventWord (juce::uint32 word);
    void handleParamWord (juce::uint64 word);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
