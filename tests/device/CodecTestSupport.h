#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controller/MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/ProgramLayout.h"
#include "emulator/EmulatedObjectBuffers.h"
#include "support/TestDataFolder.h"

// Every block and change field that a received device message may change,
// by name, so a test can say which ones one message changed.
inline std::map<std::string, juce::MemoryBlock> codecSnapshot (ZT3Class& codec)
{
    std::map<std::string, juce::MemoryBlock> all;

    auto codes = [] (const juce::Array<short>& list) { return juce::MemoryBlock (list.begin(), sizeof (short) * (size_t) list.size()); };
    auto number = [] (int value) { return juce::MemoryBlock (&value, sizeof (value)); };

    for (int part = 0; part < 16; ++part)
    {
        auto& edit = *codec.programEdits[part];
        const auto prefix = "part" + std::to_string (part) + ".";
        all[prefix + "common"] = edit.getCommonBlock();
        all[prefix + "main"] = edit.getMainBlock();
        all[prefix + "program"] = edit.getProgramBlock();
        all[prefix + "codes"] = codes (edit.getChangeCodes());

        for (int layer = 0; layer < edit.layers.size(); ++layer)
            all[prefix + "layer" + std::to_string (layer)] = edit.getLayerBytes (layer);
    }

    for (int buffer = 0; buffer < 4; ++buffer)
        all["master" + std::to_string (buffer)] = codec.master->getBuffer (buffer);

    all["master.code"] = number (codec.master->changeCode);

    auto& multi = *codec.editedMulti;
    all["multi.common"] = multi.common->getCommonBytes();
    all["multi.received"] = [&] { const juce::ScopedLock sl (multi.bytesLock); return multi.receivedBlock; }();
    all["multi.codes"] = codes (multi.getChangeCodes());

    for (int zone = 0; zone < multi.zones.size(); ++zone)
        all["multi.zone" + std::to_string (zone)] = multi.zones[zone]->getZoneBytes();

    all["programInfo"] = codec.programBank->getInfoBlock();
    all["multiInfo"] = codec.multiBank->getInfoBlock();
    return all;
}

inline std::set<std::string> changedBetween (const std::map<std::string, juce::MemoryBlock>& before,
                                             const std::map<std::string, juce::MemoryBlock>& after)
{
    std::set<std::string> changed;

    for (auto& [name, block] : after)
        if (before.at (name) != block)
            changed.insert (name);

    return changed;
}

/** Counts the change messages a broadcaster sends (delivered on the message thread). */
struct ChangeCounter  : public juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b)   { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override                                               { broadcaster.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override         { ++count; }

    /** Lets the message thread deliver what is pending: change messages
        posted before this call come out of the queue before the marker it
        posts. A second round takes what those callbacks posted in turn. */
    int settle()
    {
        for (int round = 0; round < 2; ++round)
        {
            auto marked = std::make_shared<std::atomic<bool>> (false);
            juce::MessageManager::callAsync ([marked] { *marked = true; });

            for (auto end = juce::Time::getMillisecondCounter() + 5000u;
                 ! *marked && juce::Time::getMillisecondCounter() < end;)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        return count;
    }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};
