// The two-button box: either of its buttons closes and deletes it; any other
// button, or a box already closed, changes nothing.

#include "MainWindowFixture.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    using TwoButtonBox = MainWindow;

    /** A box as something would hand it to the main window: two buttons
        reporting to it, shown over the window, modal. */
    struct Box  : public juce::Component
    {
        explicit Box (MainComp& m)
        {
            for (auto* b : { &yes, &no })
            {
                b->listeners.add (&m);
                addAndMakeVisible (b);
            }

            yes.SetPosition (10, 10, 80, 24);
            no.SetPosition (100, 10, 80, 24);
            setBounds (300, 300, 200, 50);
        }

        VuxBut yes { "YES", 1201, 7, false, 12.0f, 20 };
        VuxBut no { "NO", 1200, 7, false, 12.0f, 20 };
    };

    /** A press and, while the button still exists, its release. */
    void click (VuxBut& b)
    {
        juce::Component::SafePointer<VuxBut> alive (&b);
        b.mouseDown (WidgetTest::mouseAt (b, { 5.0f, 5.0f }));

        if (alive != nullptr)
            b.mouseUp (WidgetTest::mouseAt (b, { 5.0f, 5.0f }));
    }
}

TEST_F (TwoButtonBox, EitherButtonClosesItAndNothingElseDoes)
{
    auto& m = openEditor();

    for (bool first : { true, false })
    {
        SCOPED_TRACE (first ? "first button" : "second button");
        auto* box = new Box (m);
        m.addAndMakeVisible (box);
        m.twoButtonBox = box;
        m.twoButtonBoxShown = true;
        box->enterModalState (false);

        juce::Component::SafePointer<Box> alive (box);

        // A button outside the box does not close it.
        VuxBut stranger ("OTHER", 1201, 7, false, 12.0f, 20);
        m.Action_Button (&stranger, 1201);
        ASSERT_NE (alive, nullptr);
        EXPECT_TRUE (m.twoButtonBoxShown);

        click (first ? box->yes : box->no);

        EXPECT_EQ (alive, nullptr);
        EXPECT_EQ (m.twoButtonBox, nullptr);
        EXPECT_FALSE (m.twoButtonBoxShown);
        EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }

    // Not shown: the box stays, whatever reports.
    auto* box = new Box (m);
    m.addAndMakeVisible (box);
    m.twoButtonBox = box;
    m.twoButtonBoxShown = false;
    click (box->yes);
    EXPECT_EQ (m.twoButtonBox, box);
}
