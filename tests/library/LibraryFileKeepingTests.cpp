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
