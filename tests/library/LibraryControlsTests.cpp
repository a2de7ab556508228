// The library window's image button and its in-window prompt.

#include <gtest/gtest.h>

#include "library/TextInputCont.h"
#include "support/Bounds.h"
#include "support/DisplayFocus.h"
#include "support/MessageLoop.h"
#include "widgets/WidgetTestHelpers.h"

namespace
{
    struct Answers : textmsgListener
    {
        void Msg_Action (int request, int button) override   { answers.push_back ({ request, button }); }
        std::vector<std::pair<int, int>> answers;
    };

    struct Presses : LibButListener
    {
        void LibBut_Clicked (LibBut* b, int id) override     { presses.push_back ({ b, id }); }
        std::vector<std::pair<LibBut*, int>> presses;
    };
}

// Where the prompt puts its buttons for three and for two answers, in a
// prompt of 900 x 528 (the library view's size in the window).
TEST (LibraryPrompt, ButtonsInOrderAndPlace)
{
    struct Case
    {
        const char* first; const char* second; const char* third;
        bool cancelShown, okShown, noShown;
        juce::Rectangle<int> cancel, ok, no;   // no: only checked when shown
        const char* cancelText; const char* okText;
    };

    const Case cases[] = {
        // CANCEL, NO, YES left to right, centred as a group of three: (900 - 340) / 2 = 280
        { "CANCEL", "YES", "NO", true, true, true, { 280, 116, 100, 34 }, { 520, 116, 100, 34 }, { 400, 116, 100, 34 }, "CANCEL", "YES" },
        // CANCEL and OK, centred as a group of two: (900 - 220) / 2 = 340
        { "CANCEL", "OK", "", true, true, false, { 340, 116, 100, 34 }, { 460, 116, 100, 34 }, {}, "CANCEL", "OK" },
        // only OK: right of the empty cancel slot; cancel keeps its old text
        { "", "OK", "", false, true, false, { 340, 116, 100, 34 }, { 460, 116, 100, 34 }, {}, "Cancel", "OK" },
    };

    for (const auto& c : cases)
    {
        TextInputCont prompt;
        prompt.setBounds (0, 0, 900, 528);
        prompt.showTextInp ("Question", "text", c.first, c.second, c.third, 1205);

        EXPECT_EQ (prompt.cancelButton->isVisible(), c.cancelShown) << c.second << c.third;
        EXPECT_EQ (prompt.okButton->isVisible(), c.okShown);
        EXPECT_EQ (prompt.noButton->isVisible(), c.noShown);
        EXPECT_EQ (boundsOf (*prompt.cancelButton), c.cancel);
        EXPECT_EQ (boundsOf (*prompt.okButton), c.ok);
        if (c.noShown)
        {
            EXPECT_EQ (boundsOf (*prompt.noButton), c.no);
        }

        EXPECT_EQ (prompt.cancelButton->text, c.cancelText);
        EXPECT_EQ (prompt.okButton->text, c.okText);
        EXPECT_EQ (prompt.textField->getBounds(), juce::Rectangle<int> (310, 64, 280, 24));
        EXPECT_EQ (prompt.message->getBounds(), juce::Rectangle<int> (20, 24, 860, 30));
        EXPECT_EQ (prompt.message->getText(), "Question");
        EXPECT_EQ (prompt.textField->getText(), "text");
    }
}

TEST (LibraryPrompt, FreshPromptShowsOnlyOk)
{
    TextInputCont prompt;
    EXPECT_EQ (prompt.getWidth(), 600);
    EXPECT_EQ (prompt.getHeight(), 400);
    EXPECT_TRUE (prompt.okButton->isVisible());
    EXPECT_FALSE (prompt.cancelButton->isVisible());
    EXPECT_FALSE (prompt.noButton->isVisible());
    EXPECT_EQ (prompt.okButton->id, 1201);
    EXPECT_EQ (prompt.cancelButton->id, 1202);
    EXPECT_EQ (prompt.noButton->id, 1200);
    EXPECT_FALSE (prompt.keyPressed (juce::KeyPress ('a')));
}

// Each button answers with its id and the request id of the question shown
// last, to every listener, last registered first; the prompt stays shown.
TEST (LibraryPrompt, AnswersCarryTheLatestRequest)
{
    TextInputCont prompt;
    prompt.setBounds (0, 0, 900, 528);
    prompt.setVisible (true);
    Answers first, second;
    prompt.listeners.addIfNotAlreadyThere (&first);
    prompt.listeners.addIfNotAlreadyThere (&second);
    prompt.listeners.addIfNotAlreadyThere (&first);

    prompt.showTextInp ("Delete X ?", "", "CANCEL", "OK", "", 1204);
    prompt.showTextInp ("Save changes?", "", "CANCEL", "YES", "NO", 1211);

    struct Case { LibBut* button; int id; };
    const Case cases[] = { { prompt.cancelButton.get(), 1202 }, { prompt.okButton.get(), 1201 }, { prompt.noButton.get(), 1200 } };

    for (const auto& c : cases)
    {
        first.answers.clear();
        second.answers.clear();
        c.button->mouseDown (WidgetTest::mouseAt (*c.button, { 50, 17 }));

        EXPECT_EQ (first.answers, (std::vector<std::pair<int, int>> { { 1211, c.id } }));
        EXPECT_EQ (second.answers, first.answers);
        EXPECT_TRUE (prompt.isVisible());
    }
}

// A listener that deletes the prompt while it answers ends the walk.
TEST (LibraryPrompt, ListenerDeletingThePromptEndsTheWalk)
{
    auto prompt = std::make_unique<TextInputCont>();

    struct Deleter : textmsgListener
    {
        std::unique_ptr<TextInputCont>& owner;
        int calls = 0;
        explicit Deleter (std::unique_ptr<TextInputCont>& o) : owner (o) {}
        void Msg_Action (int, int) override { ++calls; owner.reset(); }
    };

    Answers earlier;
    Deleter deleter (prompt);
    prompt->listeners.add (&earlier);
    prompt->listeners.add (&deleter);
    prompt->showTextInp ("Q", "", "CANCEL", "OK", "", 7);
    prompt->okButton->reportPress();

    EXPECT_EQ (prompt, nullptr);
    EXPECT_EQ (deleter.calls, 1);
    EXPECT_TRUE (earlier.answers.empty());
}

TEST (LibraryButton, PressReportsAtOnceToEveryListenerLastFirst)
{
    LibBut button ("SAVE", 1209, 12.0f);
    EXPECT_EQ (button.getWidth(), 60);
    EXPECT_EQ (button.getHeight(), 40);

    std::vector<int> order;
    struct Recorder : LibButListener
    {
        std::vector<int>& order; int tag;
        Recorder (std::vector<int>& o, int t) : order (o), tag (t) {}
        void LibBut_Clicked (LibBut* b, int id) override { order.push_back (tag * 10000 + id); EXPECT_NE (b, nullptr); }
    };

    Recorder a (order, 1), b (order, 2);
    button.listeners.addIfNotAlreadyThere (&a);
    button.listeners.addIfNotAlreadyThere (&b);
    button.listeners.addIfNotAlreadyThere (&a);

    button.mouseDown (WidgetTest::mouseAt (button, { 10, 10 }));
    EXPECT_EQ (order, (std::vector<int> { 21209, 11209 }));

    button.mouseUp (WidgetTest::mouseAt (button, { 10, 10 }));
    EXPECT_EQ (order.size(), 2u) << "only the press acts";
}

// The body is drawn at (0, 5, 100, 24) and the cap over the last five
// pixels of a 100 x 34 button; the text lies over both.
TEST (LibraryButton, PaintsBodyCapAndText)
{
    LibBut plain ("", 1, 12.0f), captioned ("CLEAR ALL", 1, 12.0f);
    plain.setSize (100, 34);
    captioned.setSize (100, 34);

    const auto empty = WidgetTest::render (plain);
    const auto withText = WidgetTest::render (captioned);

    EXPECT_EQ (empty.getPixelAt (50, 2).getAlpha(), 0) << "nothing above the pictures";
    EXPECT_EQ (empty.getPixelAt (50, 31).getAlpha(), 0) << "nothing below them";
    EXPECT_GT (empty.getPixelAt (50, 17).getAlpha(), 200) << "the body";
    EXPECT_GT (empty.getPixelAt (98, 17).getAlpha(), 200) << "the cap";
    EXPECT_GT (WidgetTest::countInk (withText, empty.getPixelAt (50, 17)), WidgetTest::countInk (empty, empty.getPixelAt (50, 17)) + 20);
}

// A question with a text field takes the keys when shown: a name typed
// without a click in the field, confirmed with Return, answers OK (1201).
TEST (LibraryPrompt, TypedNameAndReturnAnswerOk)
{
    TextInputCont prompt;
    Answers answers;
    prompt.listeners.addIfNotAlreadyThere (&answers);
    prompt.addToDesktop (0);
    prompt.setVisible (true);

    const auto runUntil = [] (std::function<bool()> done)    { return messageloop::pumpUntil (std::move (done)); };

    // The window is mapped asynchronously; the prompt asks once it shows.
    ASSERT_TRUE (runUntil ([&] { return prompt.isShowing() && prompt.getPeer() != nullptr; }));
    const auto ask = [&] { prompt.showTextInp ("Arrangement name:", {}, "CANCEL", "OK", {}, 1205); };
    ASSERT_TRUE (displayfocus::giveUntilHeld (*prompt.textField, ask)) << "the field has no keyboard focus";

    for (auto c : juce::String ("Meat"))
        juce::Component::getCurrentlyFocusedComponent()->keyPressed (juce::KeyPress ((int) c, 0, c));

    juce::Component::getCurrentlyFocusedComponent()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (runUntil ([&] { return ! answers.answers.empty(); })) << "Return did not answer";

    EXPECT_EQ (prompt.textField->getText(), "Meat");
    EXPECT_EQ (answers.answers, (std::vector<std::pair<int, int>> { { 1205, TextInputCont::okId } }));
}
