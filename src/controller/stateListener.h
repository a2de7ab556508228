#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** Implemented by the main window: asked, from any thread, to refresh itself
    from the controller's display queues. Must never block. */
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void update_GUI_asyn() = 0;
};

//==============================================================================
/** Through this interface the port manager reaches the controller state. */
class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;
    virtual void open_Device (bool isInput, int index) = 0;
    virtual void MidiOutMessageSend (juce::String text) = 0;
};
