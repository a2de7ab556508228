#include "MainComp.h"
#include "plugin/PluginProcessor.h"

MainComp::MainComp (VareskAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      cntrState (p.cntrState)
{
    Constuct();
}

MainComp::~MainComp()
{
    cancelPendingUpdate();
    cntrState.removeStateListener (this);
}

void MainComp::Constuct()
{
    setOpaque (true);
}

//==============================================================================
void MainComp::update_GUI_asyn()
{
    // Called from any thread; triggerAsyncUpdate never blocks and coalesces
    // repeated triggers into one pending update.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    cntrState.guiEventQueue.drain ([this] (juce::uint32 word) { handleEventWord (word); });
    cntrState.guiParamQueue.drain ([this] (juce::uint64 word) { handleParamWord (word); });
}

void MainComp::handleEventWord (juce::uint32)
{
}

void MainComp::handleParamWord (juce::uint64 word)
{
    if ((word >> 48) != 1)
        return;
}

//==============================================================================
void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1a1a));
}

void MainComp::resized()
{
    auto& settings = cntrState.iniSettings;

    while (settings.size() < 8)
        settings.add ({});

    settings.set (6, juce::String (getWidth()));
    settings.set (7, juce::String (getHeight()));
}
