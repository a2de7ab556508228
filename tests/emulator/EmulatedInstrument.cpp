/*
 * Plays the far end of the plug-in's MIDI cables: an input and an output port on the emulated
 * backend, with handlers run for what the plug-in sends. The output port stores each message and
 * then calls handleDelivered(), which passes it to the message handlers and, for SysEx, to the
 * SysEx handlers. The queries are worked out afresh from the port's stored list, so clearing that
 * list also resets them. The session part installs such a backend for the process and puts the
 * former one back at its end.
 */
#include "EmulatedInstrument.h"

#include "library/FileMan.h"
#include "support/Bytes.h"

EmulatedInstrument::EmulatedInstrument (EmulatedMidiBackend& backend)
    : toPlugin (backend.addInput (inputPortName)),
      fromPlugin (backend.addOutput (outputPortName))
{
    fromPlugin->setDeliveryHandler ([this] (const SentMessage& sent) { handleDelivered (sent); });
}

EmulatedInstrument::~EmulatedInstrument()
{
    // The port is shared and can outlive this object, while its handler holds a plain pointer to
    // it, so the handler is taken off here.
    fromPlugin->setDeliveryHandler ({});
}

std::vector<EmulatedInstrument::SentMessage> EmulatedInstrument::getReceived() const    { return fromPlugin->getSent(); }
void EmulatedInstrument::clearReceived()                                                 { fromPlugin->clearSent(); }

bool EmulatedInstrument::waitForReceived (size_t count, int timeoutMs) const
{
    return fromPlugin->waitForSent (count, timeoutMs);
}

std::vector<EmulatedInstrument::SentMessage> EmulatedInstrument::getReceivedStartingWith (std::initializer_list<juce::uint8> prefix) const
{
    std::vector<SentMessage> matching;

    for (auto& sent : getReceived())
    {
        const auto* raw = sent.message.getRawData();
        const auto size = (size_t) sent.message.getRawDataSize();

        // The size test must come first, because std::equal reads as many raw bytes as the prefix
        // has.
        if (size >= prefix.size() && std::equal (prefix.begin(), prefix.end(), raw))
            matching.push_back (sent);
    }

    return matching;
}

std::vector<std::vector<juce::uint8>> EmulatedInstrument::getReceivedBytes() const
{
    std::vector<std::vector<juce::uint8>> all;

    for (auto& sent : getReceived())
        all.push_back (bytesOf (sent.message));

    return all;
}

// Replays the received messages in order. JUCE treats a note-on with velocity 0 as a note-off, so
// it ends the note. As this is a set, two note-ons for one key are ended by a single note-off.
std::set<std::pair<int, int>> EmulatedInstrument::getSoundingNotes() const
{
    std::set<std::pair<int, int>> sounding;

    for (auto& sent : getReceived())
    {
        const auto& m = sent.message;

        if (m.isNoteOn())
            sounding.insert ({ m.getChannel(), m.getNoteNumber() });
        else if (m.isNoteOff())
            sounding.erase ({ m.getChannel(), m.getNoteNumber() });
        else if (m.isAllNotesOff())
            for (int note = 0; note < 128; ++note)
                sounding.erase ({ m.getChannel(), note });
    }

    return sounding;
}

void EmulatedInstrument::setSysexHandler (SysexHandler handler)
{
    const std::lock_guard<std::mutex> sl (handlerLock);
    sysexHandlers.clear();
    sysexHandlers.push_back (std::move (handler));
}

void EmulatedInstrument::addSysexHandler (SysexHandler handler)
{
    const std::lock_guard<std::mutex> sl (handlerLock);
    sysexHandlers.push_back (std::move (handler));
}

void EmulatedInstrument::addMessageHandler (MessageHandler handler)
{
    const std::lock_guard<std::mutex> sl (handlerLock);
    messageHandlers.push_back (std::move (handler));
}

void EmulatedInstrument::handleDelivered (const SentMessage& sent)
{
    // The lists are copied under the lock and called without it, so a handler can add another one
    // without deadlock; the addition takes effect from the next delivery.
    std::vector<SysexHandler> handlers;
    std::vector<MessageHandler> everyMessage;

    {
        const std::lock_guard<std::mutex> sl (handlerLock);
        handlers = sysexHandlers;
        everyMessage = messageHandlers;
    }

    // An empty std::function throws when called, hence the test before each call.
    for (auto& handler : everyMessage)
        if (handler)
            handler (*this, sent.message);

    if (! sent.message.isSysEx())
        return;

    for (auto& handler : handlers)
        if (handler)
            handler (*this, sent.message.getRawData(), sent.message.getRawDataSize());
}

void EmulatedInstrument::sendToPlugin (const juce::MidiMessage& message)
{
    toPlugin->send (message);
}

void EmulatedInstrument::sendSysexToPluginInPieces (const juce::uint8* data, int size, int pieceSize)
{
    toPlugin->sendSysexInPieces (data, size, pieceSize);
}

//==============================================================================
EmulatorSession::EmulatorSession()
    : backend (std::make_shared<EmulatedMidiBackend>()),
      instrument (std::make_unique<EmulatedInstrument> (*backend)),
      previous (MidiPortBackend::getProcessBackend())
{
    // The initialiser list has by now added both ports and saved the former backend, so whoever
    // asks the new backend for devices finds the instrument there.
    MidiPortBackend::setProcessBackend (backend);
}

EmulatorSession::~EmulatorSession()
{
    MidiPortBackend::setProcessBackend (previous);
}

void EmulatorSession::savePortNames (const juce::String& inputName, const juce::String& outputName)
{
    // Each of the three names is closed by its own control byte: 0F after the input, 10 after the
    // output and 11 after the third, which is written as NONE.
    juce::MemoryOutputStream bytes;
    bytes << inputName << juce::String::charToString (0x0F)
          << outputName << juce::String::charToString (0x10)
          << "NONE" << juce::String::charToString (0x11);

    FileMan::writeWholeFile (FileMan().MidiPortsFile(), bytes.getMemoryBlock());
}

void EmulatorSession::saveEmulatorPortNames()
{
    savePortNames (EmulatedInstrument::inputPortName, EmulatedInstrument::outputPortName);
}
