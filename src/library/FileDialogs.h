#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

//==============================================================================
/**
    The one way the plug-in asks the user for a file.

    Every open and save dialog goes through run(); the answer behind it is
    process-wide and replaceable, so tests can answer without a window and
    notice a dialog nobody expected. The default answer is the framework's
    file chooser.
*/
struct FileDialogs
{
    struct Request
    {
        bool save = false;       // false: an open dialog
        juce::String title;
        juce::File startFile;    // a folder, or the proposed file of a save dialog
        juce::String filter;     // wildcard patterns joined with ";" (empty: every file)
        int flags = 0;           // the browser flags the dialog is shown with
    };

    /** Gives the chosen file, or nothing when the user cancelled. */
    using Answer = std::function<std::optional<juce::File> (const Request&)>;

    /** Shows the dialog (modally) through the installed answer. */
    static std::optional<juce::File> run (const Request& request);

    /** Installs an answer and returns the previous one. An empty answer
        restores the framework's chooser. */
    static Answer setAnswer (Answer answer);

    /** The framework's chooser as an answer; the plug-in uses the native one. */
    static Answer frameworkChooser (bool useNativeDialog);

    /** Installs an answer for one scope. */
    class ScopedAnswer
    {
    public:
        explicit ScopedAnswer (Answer answer) : previous (setAnswer (std::move (answer))) {}
        ~ScopedAnswer() { setAnswer (std::move (previous)); }

        ScopedAnswer (const ScopedAnswer&) = delete;
        ScopedAnswer& operator= (const ScopedAnswer&) = delete;

    private:
        Answer previous;
    };
};
