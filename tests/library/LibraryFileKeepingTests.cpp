// When the library view writes its own library file: only where its list
// changed since it read the file, or the file was missing; never over a file
// it could not read.

#include "LibraryWindowFixture.h"

using namespace libtest;

namespace
{
    struct LibraryFileKeeping : LibraryContent
    {
        LibraryFileKeeping()    { open(); }

        /** A library file of n arrangements, last changed long ago. */
        void writeLibrary (int n)
        {
            VuxFile lib (libraryFile());

            for (int i = 0; i < n; ++i)
                lib.addItem ("Arrangement " + juce::String (i + 1), stateWithPrograms ({ i + 1 }));

            ASSERT_TRUE (lib.Save_sFile (lib.libraryFile));
            ASSERT_TRUE (libraryFile().setLastModificationTime (longAgo));
        }

        juce::StringArray namesInFile()
        {
            VuxFile reread (libraryFile());
            EXPECT_TRUE (reread.Load_Lib_File (libraryFile()));
            return namesOf (reread);
        }

        /** A library window of its own, showing the library view. */
        std::unique_ptr<Lib_Manager_Comp> openLibraryWindow()
        {
            auto window = std::make_unique<Lib_Manager_Comp> (*processor);
            window->buildContent();
            Lib_Manager_Comp::findButton (window->windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
            return window;
        }

        const juce::Time longAgo { 2001, 0, 1, 0, 0 };
    };
}

TEST_F (LibraryFileKeeping, OpeningAndClosingWithoutAChangeLeavesTheFile)
{
    writeLibrary (7);
    juce::MemoryBlock before;
    ASSERT_TRUE (libraryFile().loadFileAsData (before));

    openLibraryWindow().reset();

    juce::MemoryBlock after;
    ASSERT_TRUE (libraryFile().loadFileAsData (after));
    EXPECT_EQ (after, before);
    EXPECT_EQ (libraryFile().getLastModificationTime(), longAgo) << "not rewritten";
}

TEST_F (LibraryFileKeeping, AFirstStartLeavesTheDefaultLibrary)
{
    ASSERT_FALSE (libraryFile().exists());
    openLibraryWindow().reset();
    EXPECT_EQ (namesInFile(), LibClass::defaultNames());
}

// Two windows (of two instances, or one) show the library; the one that
// changed it closes first, the unchanged one last.
TEST_F (LibraryFileKeeping, TheUnchangedWindowKeepsTheOthersSave)
{
    writeLibrary (2);
    auto changed = openLibraryWindow();
    auto unchanged = openLibraryWindow();

    changed->libraryView->list.addItem ("Added", stateWithPrograms ({ 9 }));
    changed.reset();
    unchanged.reset();

    EXPECT_EQ (namesInFile().joinIntoString (","), "Arrangement 1,Arrangement 2,Added");
}

// Two windows open while there is no library file yet, each showing the
// default list. The first closes after what it did; then the second closes,
// changed or not.
TEST_F (LibraryFileKeeping, AWindowThatFoundNoFileKeepsTheOthersSaveUnlessItChanged)
{
    auto defaultsAnd = [] (const char* extra) { return LibClass::defaultNames().joinIntoString (",") + "," + extra; };

    struct Case
    {
        const char* what;
        bool firstAdds, secondAdds, removedBeforeSecondCloses;
        juce::String expected;
    };

    const Case cases[] =
    {
        { "the unchanged window leaves the other's save", true,  false, false, defaultsAnd ("First") },
        { "a changed window's later save wins",           true,  true,  false, defaultsAnd ("Second") },
        { "neither changed: the defaults are written",    false, false, false, LibClass::defaultNames().joinIntoString (",") },
        { "the file went again: the defaults are written", true, false, true,  LibClass::defaultNames().joinIntoString (",") },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        libraryFile().deleteFile();

        auto first = openLibraryWindow();
        auto second = openLibraryWindow();

        if (c.firstAdds)
            first->libraryView->list.addItem ("First", stateWithPrograms ({ 7 }));

        if (c.secondAdds)
            second->libraryView->list.addItem ("Second", stateWithPrograms ({ 8 }));

        first.reset();

        if (c.removedBeforeSecondCloses)
            libraryFile().deleteFile();

        second.reset();
        EXPECT_EQ (namesInFile().joinIntoString (","), c.expected);
    }
}
