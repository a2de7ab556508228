#include "TestDataFolder.h"

#include <cstdlib>

namespace
{
    juce::File& rootFolder()
    {
        static juce::File folder;
        return folder;
    }
}

void TestDataFolder::setUp()
{
    char pattern[] = "/tmp/varesk-test-XXXXXX";
    const char* made = mkdtemp (pattern);

    if (made == nullptr)
        std::abort();

    rootFolder() = juce::File (juce::String (made));
    const auto config = rootFolder().getChildFile ("config");
    config.createDirectory();

    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
}

void TestDataFolder::tearDown()
{
    if (rootFolder() != juce::File() && ! std::getenv ("VARESK_KEEP_TEST_FILES"))
        rootFolder().deleteRecursively();
}

juce::File TestDataFolder::root()        { return rootFolder(); }
juce::File TestDataFolder::dataFolder()  { return rootFolder().getChildFile ("Varesk QV 6"); }

void TestDataFolder::clear()
{
    dataFolder().deleteRecursively();
}
