// The main of every test executable. Before anything resolves a path, the
// data folder is pointed at a fresh temporary directory, so no test ever
// touches the user's home. The data folder is the parent of the application
// data folder ($XDG_CONFIG_HOME) plus "Varesk QV 6".

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/HeadlessDisplay.h"
#include "support/TestDataFolder.h"
#if VARESK_EMULATED_MIDI
 #include "emulator/EmulatedMidiBackend.h"
#endif
#if VARESK_TESTS_LINK_PLUGIN
 #include "library/FileDialogs.h"
#endif

int main (int argc, char** argv)
{
    TestDataFolder::setUp();
    HeadlessDisplay::prepare();

   #if VARESK_EMULATED_MIDI
    // No test reaches the machine's MIDI devices: until a test installs an
    // emulated instrument, the system offers no ports at all.
    MidiPortBackend::setProcessBackend (std::make_shared<EmulatedMidiBackend>());
   #endif

   #if VARESK_TESTS_LINK_PLUGIN
    // No test opens a real file dialog unasked: a test that expects one
    // installs its own answer; any other dialog fails the test as cancelled.
    FileDialogs::setAnswer ([] (const FileDialogs::Request& request) -> std::optional<juce::File>
    {
        ADD_FAILURE() << "a file dialog opened unexpectedly: \"" << request.title << "\"";
        return std::nullopt;
    });
   #endif

    int result = 0;
    {
        testing::InitGoogleTest (&argc, argv);
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    TestDataFolder::tearDown();
    return result;
}
