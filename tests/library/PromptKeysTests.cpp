// The library window's prompts with a text field, answered from the keyboard:
// the text a prompt proposes is selected, so a name typed replaces it; Return
// answers OK, Escape cancels. In the LIBRARY view (ADD CURRENT, RENAME) and
// the PRESET BANK view (SET CURRENT, RENAME).

#include "LibraryWindowFixture.h"

#include "support/TypedKeys.h"

using namespace libtest;

namespace
{
    struct PromptKeys : LibraryContent
    {
        /** Checks that the prompt proposes its text selected, types the name
            into the field, presses the key and waits until the prompt has
            acted on it. */
        static void typeAndPress (TextInputCont& prompt, const juce::String& proposed,
                                  const juce::String& typed, int key)
        {
            ASSERT_TRUE (prompt.isVisible());
            auto& field = *prompt.textField;
            EXPECT_EQ (field.getText(), proposed);
            EXPECT_EQ (field.getHighlightedText(), proposed) << "the proposal is selected";

            TypedKeys::type (field, typed);
            EXPECT_EQ (field.getText(), typed);
            EXPECT_TRUE (TypedKeys::press (field, key));

            EXPECT_TRUE (messageloop::pumpUntil ([&] { return ! prompt.isVisible(); })) << "the key did not answer the prompt";
        }

        juce::String rowName (int row)    { return row < list().rowCount ? list().rowName (row) : juce::String ("(none)"); }
    };
}

TEST_F (PromptKeys, LibraryViewAddCurrentAndRename)
{
    openContent();
    struct Case { const char* what; int button; int row; const char* proposed; int key; const char* nameAfter; };
    const Case cases[] =
    {
        { "ADD CURRENT, Escape", Lib_Manager_Comp::addCurrentId, 5, "Untitled", juce::KeyPress::escapeKey, "(none)" },
        { "ADD CURRENT, Return", Lib_Manager_Comp::addCurrentId, 5, "Untitled", juce::KeyPress::returnKey, "Gig" },
        { "RENAME, Escape",      Lib_Manager_Comp::renameId,     1, "Potatoes", juce::KeyPress::escapeKey, "Potatoes" },
        { "RENAME, Return",      Lib_Manager_Comp::renameId,     1, "Potatoes", juce::KeyPress::returnKey, "Gig" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickRow (1);
        press (c.button);
        typeAndPress (*library().prompt, c.proposed, "Gig", c.key);
        EXPECT_EQ (rowName (c.row), juce::String (c.nameAfter));
    }
}

TEST_F (PromptKeys, PresetBankViewSetCurrentAndRename)
{
    openContent();
    auto& bank = *content->bankView;
    auto& plugBank = cntr().plugBank;
    plugBank.Set_Program_Name (4, "Organ");

    struct Case { const char* what; int button; int slot; const char* proposed; int key; const char* nameAfter; };
    const Case cases[] =
    {
        { "SET CURRENT, Escape", Lib_Manager_Comp::setCurrentId, 6, "Untitled", juce::KeyPress::escapeKey, "------------------------" },
        { "SET CURRENT, Return", Lib_Manager_Comp::setCurrentId, 6, "Untitled", juce::KeyPress::returnKey, "Gig" },
        { "RENAME, Escape",      Lib_Manager_Comp::renameId,     4, "Organ",    juce::KeyPress::escapeKey, "Organ" },
        { "RENAME, Return",      Lib_Manager_Comp::renameId,     4, "Organ",    juce::KeyPress::returnKey, "Gig" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickRow (bank.list, c.slot);
        pressIn (content->bankButtons, c.button);
        ASSERT_NE (bank.prompt, nullptr);
        typeAndPress (*bank.prompt, c.proposed, "Gig", c.key);
        EXPECT_EQ (plugBank.Get_Program_Name (c.slot).trimEnd(), juce::String (c.nameAfter));
    }
}
