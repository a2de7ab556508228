/*
 * Builds the keys and filter buttons of the selector panels and turns key presses into changes to
 * a panel's LCD and list. Buttons are created through makeButton, which records a home position
 * that placeAtHome later shifts by the content origin. A press arrives with its id in press, which
 * edits the typed number held in the LCD or acts on the list. Nothing is stored here: the state
 * lives in the objects the caller passes in.
 */
#include "SelectorKeypad.h"

namespace SelectorKeypad
{
    namespace
    {
        constexpr int mostDigits = 4;
        constexpr int faceHeight = 20;
    }

    std::unique_ptr<VuxBut> makeButton (juce::Component& owner, juce::String text, int id, int buttonStyle,
                                        float fontHeight, juce::Rectangle<int> home, vuxbutListener* listener,
                                        bool plain)
    {
        auto button = std::make_unique<VuxBut> (std::move (text), id, buttonStyle, false, fontHeight, faceHeight);
        button->textColour = 0xffffffff;
        button->imageLook = ! plain;
        button->homeX = home.getX();
        button->homeY = home.getY();
        button->SetPosition (home);

        if (listener != nullptr)
            button->listeners.addIfNotAlreadyThere (listener);

        // The owner only shows the button as a child; its lifetime stays with the returned
        // pointer.
        owner.addAndMakeVisible (*button);
        return button;
    }

    VuxBut* addButton (juce::Component& owner, juce::OwnedArray<VuxBut>& into, juce::String text, int id,
                       int buttonStyle, float fontHeight, juce::Rectangle<int> home, vuxbutListener* listener,
                       bool plain)
    {
        // The array takes over ownership here, so the returned pointer is valid only while the
        // array keeps the button.
        return into.add (makeButton (owner, std::move (text), id, buttonStyle, fontHeight, home, listener, plain).release());
    }

    void addKeys (juce::Component& owner, juce::OwnedArray<VuxBut>& keys, const Layout& layout,
                  vuxbutListener* listener)
    {
        struct Key { const char* text; int id; };
        const Key order[] = { { "1", 1 }, { "2", 2 }, { "3", 3 }, { "4", 4 }, { "5", 5 }, { "6", 6 },
                              { "7", 7 }, { "8", 8 }, { "9", 9 },
                              { layout.clearText, clearKey }, { "0", 0 }, { layout.enterText, enterKey } };

        // The table's order sets the places: "0" is entry 10, so it goes to column 10 % 3 = 1 and
        // row 10 / 3 = 3.
        for (int i = 0; i < (int) std::size (order); ++i)
            addButton (owner, keys, order[i].text, order[i].id, layout.buttonStyle, layout.fontHeight,
                       { layout.columns[i % 3], layout.rows[i / 3], layout.width, layout.height }, listener, true);
    }

    void moveLight (juce::OwnedArray<VuxBut>& buttons, int& litIndex, int pressedIndex)
    {
        // An index outside the array yields null and is skipped. Pressing the lit button again
        // darkens it here and relights it below.
        if (auto* lit = buttons[litIndex]; lit != nullptr && lit->lit)
        {
            lit->lit = false;
            lit->repaint();
        }

        litIndex = pressedIndex;

        if (auto* pressed = buttons[pressedIndex]; pressed != nullptr && ! pressed->lit)
        {
            pressed->lit = true;
            pressed->repaint();
        }
    }

    void placeAtHome (VuxBut& button, juce::Point<int> origin)
    {
        // Counted from the home position, not the current one, so repeated layouts don't add up
        // their origins.
        button.SetPosition (origin.x + button.homeX, origin.y + button.homeY, button.posW, button.posH);
    }

    juce::Rectangle<int> homeOf (const VuxBut& button)
    {
        return { button.homeX, button.homeY, button.posW, button.posH };
    }

    std::vector<VuxBut*> buttonsIn (const juce::Component& parent, std::initializer_list<const juce::OwnedArray<VuxBut>*> lists)
    {
        std::vector<VuxBut*> found;

        for (auto* buttons : lists)
            for (auto* button : *buttons)
                if (button->getParentComponent() == &parent)
                    found.push_back (button);

        return found;
    }

    int typedAfterDigit (int typed, int digit)
    {
        if (typed > 0)
        {
            // 12 and then 3 gives "123"; at 1234 a further digit leaves the number as it is.
            const auto text = juce::String (typed);
            return text.length() < mostDigits ? (text + juce::String (digit)).getIntValue() : typed;
        }

        return digit != 0 ? digit : -1;
    }

    void clearTyped (LCD_Comp& lcd)
    {
        lcd.insertNumber = 0;
        lcd.insertMode = false;
        lcd.repaint();
    }

    bool stepList (VuxGrid& list, int delta)
    {
        // With selectedRow() at -1, a step of +1 reaches row 0 if the list has rows, while -1
        // gives -2 and is refused.
        const bool selectedAfter = list.selectedRow() >= 0
                                || juce::isPositiveAndBelow (list.selectedRow() + delta, list.rowCount());

        if (! selectedAfter)
            return false;

        list.Increment (delta);
        return true;
    }

    void press (int id, LCD_Comp& lcd, VuxGrid& list, const std::function<void()>& listEverything)
    {
        switch (id)
        {
            case clearKey:
                clearTyped (lcd);
                return;

            case enterKey:
            {
                // Read before the callback runs, so the chosen id is the typed one whatever the
                // callback changes. The callback comes before the selection because a filtered
                // list may lack that id.
                const auto typed = lcd.insertNumber;
                listEverything();
                list.SelectItem (typed, true);
                return;
            }

            case stepDownKey:  stepList (list, -1); return;
            case stepUpKey:    stepList (list, +1); return;

            default:
                break;
        }

        // Digit keys have their digit as id. A leading 0 returns -1 and leaves the LCD untouched.
        if (id >= 0 && id <= 9)
            if (const auto typed = typedAfterDigit (lcd.insertNumber, id); typed > 0)
                lcd.Set_Insert_Num (typed);
    }
}
