#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** The one-line text field of a prompt, keyed as a musician expects: the text
    it proposes is selected, so the first key typed replaces it instead of
    being appended (or refused by a full field); Return answers as OK and
    Escape as Cancel. The two prompts with a text field (the write dialog's
    rename field and the library window's prompt) both use it. Message thread
    only. */
namespace PromptField
{
    /** Puts the proposed text into the field, all of it selected. */
    inline void propose (juce::TextEditor& field, const juce::String& text)
    {
        field.setText (text, false);
        field.selectAll();
    }

    /** Return calls ok, Escape calls cancel. The field reports both keys
        from the message loop, once the key press itself has been handled;
        a prompt that closes on them hides or retires itself, and is never
        deleted from inside the field's own call. */
    inline void answerKeys (juce::TextEditor& field, std::function<void()> ok, std::function<void()> cancel)
    {
        field.onReturnKey = std::move (ok);
        field.onEscapeKey = std::move (cancel);
    }
}
