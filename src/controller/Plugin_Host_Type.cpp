/*
 * Maps the path of the running host's executable to an integer code by trying a fixed table of
 * name fragments from top to bottom. getHostType() asks the framework for the path once and hands
 * it to hostTypeFor(), which keeps no state and so accepts any path.
 */
#include "Plugin_Host_Type.h"

namespace
{
    enum class Where { fullPath, fileName };
    enum class Case { ignored, exact };

    struct HostRule
    {
        const char* text;
        Where where;
        Case letterCase;
        int code;
    };

    // Tried in this order; the first match wins (the version-specific names come
    // before their general ones).
    constexpr HostRule hostRules[] =
    {
        { "Live 6.",            Where::fullPath, Case::ignored,  1 },
        { "Live 7.",            Where::fullPath, Case::ignored,  2 },
        { "Live 8.",            Where::fullPath, Case::ignored,  3 },
        { "Live",               Where::fileName, Case::ignored,  4 },
        { "Adobe Premiere",     Where::fileName, Case::ignored,  5 },
        { "Logic",              Where::fileName, Case::exact,    6 },
        { "Pro Tools",          Where::fileName, Case::ignored,  9 },
        { "Cubase 4",           Where::fileName, Case::ignored, 14 },
        { "Cubase 5",           Where::fileName, Case::ignored, 15 },
        { "Cubase 6",           Where::fileName, Case::ignored, 18 },
        { "Cubase 7",           Where::fileName, Case::ignored, 19 },
        { "Cubase",             Where::fileName, Case::ignored, 17 },
        { "Wavelab 7",          Where::fullPath, Case::ignored, 22 },
        { "Wavelab",            Where::fileName, Case::ignored, 23 },
        { "WaveBurner",         Where::fileName, Case::ignored, 27 },
        { "Digital Performer",  Where::fileName, Case::exact,   28 },
        { "reaper",             Where::fileName, Case::ignored, 11 },
        { "Studio One",         Where::fullPath, Case::ignored, 29 },
    };
}

// With "/Apps/Cubase 5.app" the file name is "Cubase 5.app": the rule for "Cubase 5" matches
// before the plain "Cubase" one is reached, giving 15, not 17. A path without a separator is its
// own file name, because a failed search returns the whole string.
int Plugin_Host_Type::hostTypeFor (const juce::String& fullPath)
{
    // The last path component, whichever separator the platform used.
    const auto fileName = fullPath.fromLastOccurrenceOf ("/", false, false)
                                  .fromLastOccurrenceOf ("\\", false, false);

    for (auto& rule : hostRules)
    {
        // A full-path rule also matches a folder's name, so "C:\Live 8.1\Live.exe" gives 3
        // although its file name alone would give 4.
        const auto& subject = rule.where == Where::fullPath ? fullPath : fileName;
        // The text may stand anywhere in the subject; under an exact rule "logic" does not match
        // "Logic".
        const bool found = rule.letterCase == Case::exact ? subject.contains (rule.text)
                                                          : subject.containsIgnoreCase (rule.text);
        if (found)
            return rule.code;
    }

    return 0;
}

// The local static is initialised by the first call, and the language makes threads arriving
// meanwhile wait for it.
int Plugin_Host_Type::getHostType()
{
    // On Linux the framework reads the path from /proc/self/exe.
    static const int code = hostTypeFor (juce::File::getSpecialLocation (juce::File::hostApplicationPath)
                                             .getFullPathName());
    return code;
}
