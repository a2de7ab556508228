// The value menu: its items, and the value it returns when the user picks an
// item or dismisses the menu. The modal tests drive the real pop-up with key
// presses, as a user at the keyboard would.

#include <gtest/gtest.h>

#include "device/ParDes.h"
#include "device/ZT3Class.h"

#include <limits>
#include <vector>

namespace
{
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked;
    };

    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            auto& item = it.getItem();
            items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
        }

        return items;
    }

    /** Once a modal menu is open, types the given keys into it. */
    class MenuTyper  : private juce::Timer
    {
    public:
        explicit MenuTyper (std::vector<int> keysToType) : keys (std::move (keysToType))
        {
            startTimer (50);
        }

        bool menuWasShown = false;

    private:
        void timerCallback() override
        {
            auto* menuWindow = juce::Component::getCurrentlyModalComponent();

            if (menuWindow == nullptr)
                return;

            menuWasShown = true;
            stopTimer();

            for (auto key : keys)
                menuWindow->keyPressed (juce::KeyPress (key));
        }

        std::vector<int> keys;
    };

    /** Opens the value menu modally and types keys into it; gives the menu's result. */
    int chooseWithKeys (int code, int low, int high, std::vector<int> keys, bool& shown)
    {
        const ZT3Class codec;
        MenuTyper typer (std::move (keys));
        const int result = codec.ParameterMenus (code, low, high);
        shown = typer.menuWasShown;
        return result;
    }

    const int down = juce::KeyPress::downKey;
    const int enter = juce::KeyPress::returnKey;
    const int escape = juce::KeyPress::escapeKey;
}

//==============================================================================
TEST (MenuValue, ItemsCarryValuePlus1000AndTheValueText)
{
    const ZT3Class codec;

    auto onOff = itemsOf (codec.parameterMenuItems (778, 0, 1));
    ASSERT_EQ (onOff.size(), 2u);
    EXPECT_EQ (onOff[0].id, 1000);
    EXPECT_EQ (onOff[0].text, "OFF");
    EXPECT_EQ (onOff[1].id, 1001);
    EXPECT_EQ (onOff[1].text, "ON");

    for (auto& item : onOff)
    {
        EXPECT_TRUE (item.enabled);
        EXPECT_FALSE (item.ticked);
    }

    // Empty texts still give one item per value, in ascending order.
    auto empties = itemsOf (codec.parameterMenuItems (117, -2, 2));
    ASSERT_EQ (empties.size(), 5u);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (empties[(size_t) i].id, 998 + i);
        EXPECT_TRUE (empties[(size_t) i].text.isEmpty());
    }

    EXPECT_TRUE (itemsOf (codec.parameterMenuItems (778, 5, 4)).empty());
}

TEST (MenuValue, ValueMinus1000IsNotOfferedBecauseItsIdMeansNothingChosen)
{
    const ZT3Class codec;
    auto items = itemsOf (codec.parameterMenuItems (0, -1001, -999));

    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].id, -1);
    EXPECT_EQ (items[0].text, "-1001");
    EXPECT_EQ (items[1].id, 1);
    EXPECT_EQ (items[1].text, "-999");

    // Ids that would pass the top of int are left out rather than wrapped.
    auto top = itemsOf (codec.parameterMenuItems (0, std::numeric_limits<int>::max() - 1002,
                                                  std::numeric_limits<int>::max()));
    ASSERT_EQ (top.size(), 3u);
    EXPECT_EQ (top.back().id, std::numeric_limits<int>::max());
}

//==============================================================================
TEST (MenuValue, ChoosingAnItemReturnsItsValue)
{
    bool shown = false;
    EXPECT_EQ (chooseWithKeys (778, 0, 1, { down, down, enter }, shown), 1);
    EXPECT_TRUE (shown);

    // A negative value comes back as it is; callers treat it like a dismissed menu.
    EXPECT_EQ (chooseWithKeys (330, -1, 5, { down, enter }, shown), -1);
    EXPECT_TRUE (shown);
}

TEST (MenuValue, DismissingOrAnEmptyRangeReturnsMinus1000)
{
    bool shown = false;
    EXPECT_EQ (chooseWithKeys (778, 0, 1, { escape }, shown), ZT3Class::noMenuChoice);
    EXPECT_TRUE (shown);

    // Nothing to offer: no menu at all (a shown menu would wait for the typer's Escape).
    EXPECT_EQ (chooseWithKeys (778, 5, 4, { escape }, shown), -1000);
    EXPECT_FALSE (shown);
}

TEST (MenuValue, MenuLookIsANewBlackAndGreyLookEachTime)
{
    auto look = ParDes::setLAF();
    auto another = ParDes::setLAF();

    ASSERT_NE (look, nullptr);
    EXPECT_NE (look.get(), another.get());

    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff808080u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffffffffu);
}
