#include "MidiCntrState.h"
#include "controller/HandlerComp.h"
#include "controller/MIDI_PORTS_Control.h"
#include "controller/Plugin_Host_Type.h"
#include "library/FileMan.h"
#include "library/KeptFile.h"
#include "device/ObjectTypeCode.h"

MidiCntrState::MidiCntrState()
    : portFile (std::make_unique<KeptFile> (FileMan().MidiPortsFile())),
      settingsFile (std::make_unique<KeptFile> (FileMan().SettingsFile()))
{
    // Reserve once, so that the MIDI input and audio threads never grow these.
    sysexAccumulator.ensureStorageAllocated (65536);
    hostMidiBuffer.ensureSize (16384);
    hostMidiSpare.ensureSize (16384);
    noteStates.ensureStorageAllocated (128);

    handlerComp = new HandlerComp();
    InitializeMe();
}

MidiCntrState::~MidiCntrState()
{
    pendingPoll.stop();
    ReadWriteIni (1);

    // The banks go back to their cache files, whole or not at all.
    zt3.writeBankCacheFiles();

    delete midiPorts;
    midiPorts = nullptr;

    delete handlerComp;
    handlerComp = nullptr;
}

void MidiCntrState::InitializeMe()
{
    noteStates.clearQuick();
    noteStates.insertMultiple (0, 0, 128);

    currentPrograms.clearQuick();
    currentPrograms.insertMultiple (0, -1, 16);

    std::fill (std::begin (receivedBank), std::end (receivedBank), (juce::uint8) 0);
    std::fill (std::begin (receivedProgram), std::end (receivedProgram), (juce::uint8) 0);
    std::fill (std::begin (lastReceivedProgram), std::end (lastReceivedProgram), (juce::uint16) 0);

    loadSettingsAtStartUp();

    // The banks: the user's cache files, else the embedded factory banks; then
    // multi 1 becomes the edited multi.
    for (int objectType : { programObjectType, multiObjectType, effectChainObjectType })
        zt3.Preload_Factory_Objects (objectType);

    zt3.multiBank->LoadFromRomToEdit (1, zt3.editedMulti.get());

    // Every channel starts on program 1, so its parameters and lists are filled.
    for (int channel = 0; channel < 16; ++channel)
        SetVSTPROG (1, channel);

    midiPorts = new MIDI_PORTS_Control();
    reopenSavedPorts();
    applySettingsAfterPorts (Plugin_Host_Type::getHostType());

    // The completed settings stand for the file as read: only a change made
    // in this session rewrites it at close.
    settingsFile->takeAsLoaded (ArrayToString (iniSettings));
}

//==============================================================================
void MidiCntrState::MidiOutMessageSend (juce::String)
{
}

//==============================================================================
void MidiCntrState::addStateListener (stateListener* listener)
{
    {
        const juce::ScopedLock sl (stateLock);
        stateListeners.addIfNotAlreadyThere (listener);
    }

    // A display update left waiting while no editor was open is this one's.
    if (displayPending)
        pendingPoll.resume();
}

void MidiCntrState::removeStateListener (stateListener* listener)
{
    const juce::ScopedLock sl (stateLock);
    stateListeners.removeFirstMatchingValue (listener);
}

void MidiCntrState::recordCurrentPanel (int code) noexcept
{
    if (code == currentPanelCode)
        return;

    previousPanelCode = currentPanelCode;
    currentPanelCode = code;
}

void MidiCntrState::notifyStateListeners()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        requestDisplayUpdate();
        return;
    }

    const juce::ScopedLock sl (stateLock);

    for (int i = stateListeners.size(); --i >= 0;)
        stateListeners.getUnchecked (i)->update_GUI_asyn();
}

bool MidiCntrState::passPendingOn()
{
    // Cleared before acting: a flag raised meanwhile brings another round,
    // and what it announces is already in its queue. While no editor is open
    // the display flag is left raised for the next one (only this thread
    // changes the list, so it is read here without the lock); the host's
    // hand-over keeps its pace.
    bool passed = false;

    if (! stateListeners.isEmpty() && displayPending.exchange (false))
    {
        notifyStateListeners();
        passed = true;
    }

    if (hostChangePending.exchange (false) && handlerComp != nullptr)
    {
        handlerComp->sendChangeMessage();
        passed = true;
    }

    return passed;
}

void MidiCntrState::Update_GUI_32_as (juce::uint32 eventWord)
{
    guiEventQueue.push (eventWord);
    notifyStateListeners();
}

void MidiCntrState::Update_GUI_64_as (int parameterIndex, int value)
{
    guiParamQueue.push (DisplayWords::paramWord (parameterIndex, value));
    notifyStateListeners();
}
