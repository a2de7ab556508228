#pragma once

#include "LibraryTestSupport.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Plugin_Bank.h"
#include "plugin/ConnectedProcessor.h"
#include "widgets/WidgetTestHelpers.h"

namespace libtest
{
    /** The library window's content over a processor connected to the
        emulated instrument, driven as the user drives it: buttons pressed,
        rows clicked, prompts answered. */
    struct LibraryContent : connected::ConnectedProcessor
    {
        std::unique_ptr<Lib_Manager_Comp> content;

        Lib_Manager_Comp& openContent()
        {
            if (processor == nullptr)
                open();

            content = std::make_unique<Lib_Manager_Comp> (*processor);
            content->buildContent();
            content->setBounds (0, 0, 900, 620);
            return *content;
        }

        void closeContent()     { content.reset(); }

        LibClass& library()
        {
            if (content == nullptr)
                openContent();

            if (content->libraryView == nullptr)
                Lib_Manager_Comp::findButton (content->windowButtons, Lib_Manager_Comp::libraryId)->reportPress();

            return *content->libraryView;
        }

        VuxFile& list()         { return library().list; }

        /** Presses a library button (opening the library view first). */
        void press (int id)
        {
            library();
            pressIn (content->libraryButtons, id);
        }

        void pressIn (const juce::OwnedArray<LibBut>& group, int id)
        {
            auto* button = Lib_Manager_Comp::findButton (group, id);
            ASSERT_NE (button, nullptr) << id;
            button->reportPress();
        }

        /** A click on a list row, with the broadcast delivered. */
        void clickRow (LibListBase& rows, int row)
        {
            rows.mouseDown (WidgetTest::mouseAt (rows, { 10.0f, (float) (34 * (row - rows.firstVisibleRow) + 10) }));
            rows.mouseUp (WidgetTest::mouseAt (rows, { 10.0f, 10.0f }));
            rows.dispatchPendingMessages();
        }

        void clickRow (int row)  { clickRow (list(), row); }

        /** Answers the library view's prompt with a button (and the text typed first). */
        void answer (int buttonId, const juce::String& text = {})
        {
            answerPrompt (*library().prompt, buttonId, text);
        }

        /** Answers a view's prompt with a button (and the text typed first). */
        static void answerPrompt (TextInputCont& prompt, int buttonId, const juce::String& text)
        {
            ASSERT_TRUE (prompt.isVisible());
            prompt.textField->setText (text, false);
            auto* button = buttonId == 1201 ? prompt.okButton.get() : buttonId == 1200 ? prompt.noButton.get() : prompt.cancelButton.get();
            button->reportPress();
        }

        /** The texts of a group's visible buttons, left to right. */
        static juce::StringArray shown (const juce::OwnedArray<LibBut>& group)
        {
            juce::Array<LibBut*> visible;

            for (auto* b : group)
                if (b->isVisible())
                    visible.add (b);

            std::sort (visible.begin(), visible.end(), [] (LibBut* a, LibBut* b) { return a->getX() < b->getX(); });
            juce::StringArray texts;

            for (auto* b : visible)
                texts.add (b->text);

            return texts;
        }

        static juce::File libraryFile()     { return FileMan().ObjectLib(); }
    };
}
