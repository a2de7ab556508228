#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

//==============================================================================
/**
    This test binary run again in a child process, filtered to one disabled
    test that plays a second process's part (another host, a crash-prone
    instance): a crash or a failure there fails the case that started it.

    The child works in the parent's data folder: its part calls
    useParentsDataFolder() first.
*/
class ChildTest
{
public:
    /** Starts the test "Suite.DISABLED_Name" with these "NAME=value" entries
        added to this process's environment. Its output goes to log. */
    ChildTest (const juce::String& disabledTest, const std::vector<std::string>& environment, const juce::File& log);

    /** Waits for the child, if it was started and not waited for. */
    ~ChildTest();

    bool started() const noexcept       { return pid > 0; }

    struct Result
    {
        bool exited = false;
        int exitCode = -1, signal = 0;
        juce::String output;

        bool passed() const noexcept    { return exited && exitCode == 0; }
        juce::String describe() const;
    };

    /** Waits for the child to end. */
    Result wait();

    /** In the child's part: the data folder becomes the parent's. */
    static void useParentsDataFolder();

    /** In the child's part: whether it runs as a child at all (a plain run of
        the disabled tests has no parent to serve). */
    static bool isChild();

private:
    int pid = 0;
    juce::File log;

    JUCE_DECLARE_NON_COPYABLE (ChildTest)
};
