/*
 * Feeds a processor one synthetic block at a time. Call prepareNextBlock before each process: the
 * first derives the song position and MIDI from blockCount, the second runs the processor and
 * advances the count, so a measurement around process leaves the preparation out.
 */
#include "ProcessBlockWorkload.h"
#include "support/TestDataFolder.h"

namespace
{
    constexpr double tempo = 120.0, loopStart = 4.0, loopEnd = 12.0;
}

ProcessBlockWorkload::ProcessBlockWorkload (double rate, int size)
    : audio (2, size), sampleRate (rate), blockSize (size)
{
    TestDataFolder::clear();
    // The midi member wrote this file before the clear above emptied the data folder, so it is
    // written again before the processor is made.
    QuietMidiBackend::Session::writePortFile();
    processor = std::make_unique<VareskAudioProcessor>();
    processor->cntrState.clockOption = true;
    processor->enableAllBuses();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    processor->setPlayHead (&playHead);

    playHead.info.setBpm (tempo);
    playHead.info.setIsPlaying (true);
    playHead.info.setIsLooping (true);
    playHead.info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
    hostMidi.ensureSize (4096);
    audio.clear();
}

ProcessBlockWorkload::~ProcessBlockWorkload()
{
    processor->setPlayHead (nullptr);
    processor->releaseResources();
    processor.reset();
    TestDataFolder::clear();
}

void ProcessBlockWorkload::prepareNextBlock()
{
    const auto quarterNotesPerBlock = blockSize * tempo / 60.0 / sampleRate;
    auto position = loopStart + (double) blockCount * quarterNotesPerBlock;
    // Wraps the position into the loop: at 48000 Hz and 512 samples a block lasts 0.02133 quarter
    // notes, so 375 blocks cover the 8 from 4.0 to 12.0.
    position = loopStart + std::fmod (position - loopStart, loopEnd - loopStart);
    playHead.info.setPpqPosition (position);

    const auto note = (int) (blockCount % 48) + 36;
    hostMidi.clear();
    hostMidi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    hostMidi.addEvent (juce::MidiMessage::pitchWheel (1, (int) (blockCount * 37 % 16384)), blockSize / 2);
    hostMidi.addEvent (juce::MidiMessage::noteOff (1, note), blockSize - 1);

    auto& cntr = processor->cntrState;
    const juce::ScopedLock sl (cntr.stateLock);
    const auto now = (int) juce::Time::getMillisecondCounter();

    // Positions here are milliseconds, not samples: values 0, 30, 60 and 90 land at now, now + 3,
    // + 6 and + 9.
    for (int i = 0; i < 4; ++i)
        cntr.hostMidiBuffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, i * 30), now + i * 3);

    // The display queue is drained on the message thread in the plug-in.
    cntr.guiEventQueue.drain ([] (juce::uint32) {});
}

void ProcessBlockWorkload::process()
{
    processor->processBlock (audio, hostMidi);
    ++blockCount;
}
