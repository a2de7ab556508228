#pragma once

#include "library/FileDialogs.h"

#include <functional>
#include <optional>
#include <vector>

namespace libtest
{
    /** The user at the file dialogs: answers each dialog in turn from a list
        (a file, or nothing for cancel) and records what was asked. */
    struct DialogUser
    {
        std::vector<std::optional<juce::File>> replies;
        std::vector<FileDialogs::Request> requests;
        std::function<void()> whileOpen;

        FileDialogs::Answer answer()
        {
            return [this] (const FileDialogs::Request& r) -> std::optional<juce::File>
            {
                requests.push_back (r);

                if (whileOpen)
                    whileOpen();

                if (requests.size() > replies.size())
                    return std::nullopt;

                return replies[requests.size() - 1];
            };
        }

        juce::StringArray titles() const
        {
            juce::StringArray t;

            for (auto& r : requests)
                t.add (r.title);

            return t;
        }
    };
}
