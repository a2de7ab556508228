/*
 * Runs one disabled test of this same executable in a spawned process and collects how it ended.
 * The constructor builds the arguments and environment and sends the child's output to the log;
 * wait() reaps the child and then reads that log. The parent's XDG_CONFIG_HOME travels under a
 * separate variable, from which the child's part restores it.
 */
#include "ChildTest.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
    const char* const parentsConfig = "VARESK_CHILD_TEST_CONFIG";

    // The result points into the strings' own buffers, so they must stay alive and unchanged until
    // the spawn has returned.
    std::vector<char*> pointersTo (std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;

        for (auto& s : strings)
            pointers.push_back (s.data());

        pointers.push_back (nullptr);
        return pointers;
    }
}

ChildTest::ChildTest (const juce::String& disabledTest, const std::vector<std::string>& environment, const juce::File& logFile)
    : log (logFile)
{
    const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    std::vector<std::string> args { exe.toStdString(), ("--gtest_filter=" + disabledTest).toStdString(),
                                    "--gtest_also_run_disabled_tests" };
    std::vector<std::string> env (environment);
    env.push_back (std::string (parentsConfig) + "=" + config.toStdString());

    // Inherited entries follow the given ones, so a lookup that takes the first match, as glibc's
    // getenv does, finds the given value of a duplicate name.
    for (auto** e = environ; *e != nullptr; ++e)
        env.emplace_back (*e);

    auto argv = pointersTo (args);
    auto envp = pointersTo (env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicated after the log is opened, so both streams share one file offset and don't
    // overwrite each other.
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t child = 0;

    if (posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        pid = (int) child;

    posix_spawn_file_actions_destroy (&actions);
}

ChildTest::~ChildTest()
{
    if (started())
        wait();
}

ChildTest::Result ChildTest::wait()
{
    Result result;

    if (! started())
        return result;

    int status = 0;
    ::waitpid ((pid_t) pid, &status, 0);
    // Makes started() false, so the destructor doesn't wait again and a second wait() returns the
    // default Result.
    pid = 0;

    result.exited = WIFEXITED (status);
    result.exitCode = result.exited ? WEXITSTATUS (status) : -1;
    result.signal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
    result.output = log.loadFileAsString();
    return result;
}

juce::String ChildTest::Result::describe() const
{
    const auto how = exited ? "exited with " + juce::String (exitCode) : "died of signal " + juce::String (signal);
    return "the child process " + how + "; its output:\n" + output;
}

void ChildTest::useParentsDataFolder()
{
    ::setenv ("XDG_CONFIG_HOME", juce::SystemStats::getEnvironmentVariable (parentsConfig, {}).toRawUTF8(), 1);
}

bool ChildTest::isChild()
{
    return juce::SystemStats::getEnvironmentVariable (parentsConfig, {}).isNotEmpty();
}
