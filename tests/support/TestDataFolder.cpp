/*
 * Keeps a test process's files under one temporary root, made by setUp and reached by the other
 * functions through a shared static.
 */
#include "TestDataFolder.h"

#include <cstdlib>

#if VARESK_TESTS_LINK_PLUGIN
 #include "library/CacheWriter.h"
#endif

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
    // A writable array, since mkdtemp replaces the X's in place.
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
    awaitWrites();

    // The root is still an empty File if setUp never ran, and then nothing is deleted.
    if (rootFolder() != juce::File() && ! std::getenv ("VARESK_KEEP_TEST_FILES"))
        rootFolder().deleteRecursively();
}

void TestDataFolder::awaitWrites()
{
   #if VARESK_TESTS_LINK_PLUGIN
    CacheWriter::finish();
   #endif
}

juce::File TestDataFolder::root()        { return rootFolder(); }
juce::File TestDataFolder::dataFolder()  { return rootFolder().getChildFile ("Varesk QV 6"); }

void TestDataFolder::clear()
{
    // A background write finishing after the deletion could put files back.
    awaitWrites();
    dataFolder().deleteRecursively();
}
