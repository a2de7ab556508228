/*
 * Keeps one replaceable function behind the file dialogs: run calls a copy of it, setAnswer trades
 * it for another, and the chooser adapter turns a cancelled dialog into an empty optional.
 */
#include "FileDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    FileDialogs::Answer& installedAnswer()
    {
        static FileDialogs::Answer answer = FileDialogs::frameworkChooser (true);
        return answer;
    }
}

std::optional<juce::File> FileDialogs::run (const Request& request)
{
    // A copy: the answer may install another one while its dialog is open.
    const auto answer = installedAnswer();
    return answer (request);
}

FileDialogs::Answer FileDialogs::setAnswer (Answer answer)
{
    // Calling an empty std::function throws, so the chooser takes its place here and run needs no
    // check.
    if (! answer)
        answer = frameworkChooser (true);

    std::swap (installedAnswer(), answer);
    return answer;
}

FileDialogs::Answer FileDialogs::frameworkChooser (bool useNativeDialog)
{
    return [useNativeDialog] (const Request& request) -> std::optional<juce::File>
    {
        juce::FileChooser chooser (request.title, request.startFile, request.filter,
                                   useNativeDialog, false, nullptr);

        if (! chooser.showDialog (request.flags, nullptr))
            return std::nullopt;

        return chooser.getResult();
    };
}
