// The editor as pictures (gallery/ beside the test executable), and what a
// real window on the X server shows compared with what the editor paints.

#include "MainWindowFixture.h"
#include "support/WindowCapture.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    using MainWindowGallery = MainWindow;

    /** The share of pixels whose colour differs by more than a little. */
    double differingShare (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

                if (std::abs (p.getRed() - q.getRed()) > 8 || std::abs (p.getGreen() - q.getGreen()) > 8
                    || std::abs (p.getBlue() - q.getBlue()) > 8)
                    ++differing;
            }

        return (double) differing / (double) (a.getWidth() * a.getHeight());
    }
}

TEST_F (MainWindowGallery, EditorAtItsSizes)
{
    open();
    auto& m = openEditor();

    struct Shot { const char* file; int w, h; bool keyboard; };
    const Shot shots[] = { { "editor_1028x730.png", 1028, 730, true },
                           { "editor_1028x730_nokeyboard.png", 1028, 730, false },
                           { "editor_452x150.png", 452, 150, true },
                           { "editor_1233x1092.png", 1233, 1092, true } };

    for (auto& s : shots)
    {
        SCOPED_TRACE (s.file);
        editor->setSize (s.w, s.h);
        m.SHOW_PANEL (105, s.keyboard, 0, 0, 0);

        const auto picture = WidgetTest::render (*editor);
        EXPECT_TRUE (WidgetTest::saveToGallery (picture, s.file).existsAsFile());

        // The keyboard's area shows keys (mostly white) only while it is shown.
        int bright = 0;
        for (int x = 216; x < 416; ++x)
            bright += picture.getPixelAt (x, s.h - 20).getBrightness() > 0.6f ? 1 : 0;
        EXPECT_EQ (bright > 80, s.keyboard) << s.file << ": " << bright << " bright pixels of 200";
    }
}

TEST_F (MainWindowGallery, ARealWindowShowsWhatTheEditorPaints)
{
    open();
    openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The window is mapped and painted asynchronously: a loaded machine may
    // take a while before it shows what the editor paints.
    const auto painted = WidgetTest::render (*editor);
    juce::Image onScreen;

    pumpUntil ([&]
    {
        onScreen = WindowCapture::capture (*editor);
        return onScreen.getBounds() == painted.getBounds() && differingShare (onScreen, painted) < 0.01;
    });

    ASSERT_TRUE (onScreen.isValid()) << "no X display or the window was not viewable";
    WidgetTest::saveToGallery (onScreen, "editor_window_1028x730.png");

    ASSERT_EQ (onScreen.getWidth(), 1028);
    ASSERT_EQ (onScreen.getHeight(), 730);
    EXPECT_LT (differingShare (onScreen, painted), 0.01);
}
