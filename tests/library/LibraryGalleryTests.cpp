// The library window's content as PNG files (gallery/ beside the test
// executable): each view with a selection and its preview, and the prompt
// with two and with three buttons.

#include "LibraryWindowFixture.h"

using namespace libtest;

namespace
{
    using LibraryGallery = LibraryContent;

    juce::File save (Lib_Manager_Comp& c, const char* name)
    {
        return WidgetTest::saveToGallery (WidgetTest::render (c), name);
    }
}

TEST_F (LibraryGallery, BankViewWithSelection)
{
    openContent();
    clickRow (content->bankView->list, 1);
    EXPECT_TRUE (save (*content, "library_bank_view.png").existsAsFile());
}

TEST_F (LibraryGallery, LibraryViewWithSelection)
{
    openContent();
    std::array<int, 16> programs { 1, 130, 700, 2000, 130, 400, 1500, 260, 3000, 55, 800, 1200, 99, 1700, 2500, 5 };
    list().addItem ("Evening set", stateWithPrograms (programs));

    for (int i = 0; i < 12; ++i)
        list().addItem ("Arrangement " + juce::String (i + 1), stateWithPrograms (programs));

    clickRow (5);
    EXPECT_TRUE (save (*content, "library_library_view.png").existsAsFile());
}

TEST_F (LibraryGallery, PromptWithTwoAndThreeButtons)
{
    openContent();
    press (Lib_Manager_Comp::addCurrentId);
    EXPECT_TRUE (save (*content, "library_prompt_two.png").existsAsFile());

    press (Lib_Manager_Comp::clearAllId);
    EXPECT_TRUE (save (*content, "library_prompt_three.png").existsAsFile());
}
