#include "StpSelClass.h"

#include "controller/MidiCntrState.h"
#include "panels/PanelParking.h"
#include "panels/SelectorKeypad.h"
#include "panels/SelectorLayout.h"
#include "widgets/GridConfig.h"
#include "widgets/Placement.h"

namespace
{
    const juce::Rectangle<int> lcdArea { 0, 0, 280, 150 };

    // The zone rows take only the height of their five rows and stop short of
    // the step keys; the bank buttons stand above the list they filter.
    const juce::Rectangle<int> zoneRowsArea { 0, 154, 600, 160 };

    struct BankButton { const char* text; int id; juce::Rectangle<int> home; };
    const BankButton bankButtonTable[] =
    {
        { "FACTORY", StpSelClass::factoryBank, { 856, 172, 84, 34 } },
        { "USER",    StpSelClass::userBank,    { 756, 172, 84, 34 } },
        { "ALL",     StpSelClass::allBanks,    { 656, 172, 84, 34 } },
    };

    // WRITE stands right of the LCD, level with its bottom.
    const juce::Rectangle<int> writeButtonHome { 300, 116, 84, 34 };

    // The rows are 290 wide and the scroll bar takes the list's last 30 pixels.
    constexpr int listX = 650, listY = 214, listWidth = 320, listRowHeight = 58, listMargin = 8;

    // The rows the list has where the layout's height is whole.
    constexpr int fullListRows = (StpSelClass::contentHeight - listY - listMargin) / listRowHeight;

    const ScrolledPage::Column writeColumn { writeButtonHome.getWidth(), SelectorLayout::closingMargin, SelectorLayout::closingGap };
}

StpSelClass::StpSelClass (MidiCntrState& state)
    : cntrState (state)
{
    using SelectorKeypad::addButton;
    setOpaque (true);
    // The panel shows its backdrop in WRITE's column and under the bars.
    scrolledArea.backdrop = [this] (juce::Graphics& g, const juce::Component& surface)
    {
        if (! shown)
            return;

        auto& look = cntrState.feelAndLook;
        look.Make_QV6_ColorPanel (g, 0, 0, surface.getWidth(), surface.getHeight(), look.mainPanelColour, false);
        dropShadows (g, surface);
    };
    addAndMakeVisible (scrolledArea);
    auto& content = scrolledArea.content;

    SelectorKeypad::addKeys (content, keypadButtons, SelectorLayout::stepKeypad, this);
    addButton (content, keypadButtons, "+", SelectorKeypad::stepUpKey, 25, 15.0f, { 709, 125, 48, 34 }, this, true);
    addButton (content, keypadButtons, "-", SelectorKeypad::stepDownKey, 25, 15.0f, { 653, 125, 48, 34 }, this, true);

    for (auto& bank : bankButtonTable)
        addButton (content, bankButtons, bank.text, bank.id, 23, 11.0f, bank.home, this, false)->litVariant = 2;

    // WRITE lies over the panel, not in the content, so that scrolling never takes it out of reach.
    addButton (*this, commandButtons, "WRITE", writeId, 23, 11.0f, writeButtonHome, this, false)->litVariant = 2;

    lcd = std::make_unique<LCD_Comp> (1, lcdArea.getWidth(), lcdArea.getHeight());
    content.addAndMakeVisible (*lcd);
    lcd->Set_LCD (0, 0, 0, {}, {}, {}, {});
    lcd->scale = 1.0f;

    zones = std::make_unique<ZonesArray> (cntrState);
    content.addAndMakeVisible (*zones);

    list = GridConfig::makeMultiList (cntrState);
    list->selectionType = selectionTypeOfWords;
    content.addAndMakeVisible (*list);
    list->addChangeListener (this);
}

StpSelClass::~StpSelClass()
{
    list->removeChangeListener (this);
}

std::unique_ptr<StpSelClass> StpSelClass::buildAsMainWindowShowsIt (MidiCntrState& state)
{
    auto panel = std::make_unique<StpSelClass> (state);
    panel->hideAndPark();
    return panel;
}

void StpSelClass::addStpSelListener (StpSelListener* listener)       { listeners.addIfNotAlreadyThere (listener); }
void StpSelClass::removeStpSelListener (StpSelListener* listener)    { listeners.removeFirstMatchingValue (listener); }

//==============================================================================
void StpSelClass::applyFilter (int mode, int argument)
{
    filterMode = mode;
    filterArgument = argument;
    list->Populate (mode, argument);
}

void StpSelClass::Action_Button (VuxBut* button, int)
{
    if (const auto index = bankButtons.indexOf (button); index >= 0)
    {
        SelectorKeypad::moveLight (bankButtons, litBankIndex, index);

        if (button->id == allBanks)
            applyFilter (4, 0);
        else
            applyFilter (1, button->id);

        return;
    }

    if (keypadButtons.contains (button))
        SelectorKeypad::press (button->id, *lcd, *list, [this] { applyFilter (4, 0); });
    else if (commandButtons.contains (button) && button->id == writeId)
        tellListeners (SelectionMessage::build (writeKind, 0, selectionTypeOfWords, list->channel, cntrState.selectedMulti));
}

void StpSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;

    // The words are taken first: a listener may act on the panel (hide it)
    // before the last word is handed on.
    for (auto word : WidgetEvents::take (list->eventQueue))
        tellListeners (word);
}

void StpSelClass::tellListeners (juce::uint64 word)
{
    callLastFirst (*this, listeners, [word] (StpSelListener& l) { l.StpSelMessage (word); });
}

//==============================================================================
void StpSelClass::showFor (int channel, juce::Rectangle<int> area)
{
    list->channel = channel;
    list->selectionType = selectionTypeOfWords;
    applyFilter (4, 0);

    shown = true;
    setVisible (true);
    setBounds (area);
    resized();
    repaint();
}

void StpSelClass::hideAndPark()
{
    PanelParking::park (*this, shown, savedBounds, { parkedX, parkedY });
}

void StpSelClass::showMulti (int multi)
{
    auto& store = cntrState.zt3.multiBank->store;
    cntrState.selectedMulti = multi;

    // The category is only made for programs; a multi shows none.
    const auto category = store.recordPayload (multi).getSize() >= 50 ? store.categoryOf (multi) : 0;
    lcd->Set_LCD (multi, category, category, store.GetObjName (multi), {}, {}, {});

    zones->showZones (*cntrState.zt3.editedMulti);
}

//==============================================================================
// The content is as large as the panel where the layout fits it, so that
// nothing scrolls; else as large as the layout needs, and it scrolls in what
// the panel has left beside WRITE's column. The list has whole rows, as many
// as the panel has room for (at least one); where the page scrolls vertically
// all the same, as many as the layout's height holds. WRITE stays in reach at
// every size: beside a content that scrolls, in its own column; else at its
// place, kept inside the panel, in front of the keys it may cover.
void StpSelClass::resized()
{
    if (! shown)
        return;

    ScrolledPage::Layout layout;
    layout.used = usedArea (1);
    layout.width = contentWidth;
    layout.column = writeColumn;

    for (auto* button : commandButtons)
        layout.closing.push_back ({ button, SelectorKeypad::homeOf (*button), {} });

    layout.whileFits = ScrolledPage::WhileFits::keptInside;
    layout.arrange = [this] (juce::Point<int> origin) { contentOrigin = origin; placeContent(); };
    scrolledArea.hold (layout);

    if (scrolledArea.scrollsVertically())
    {
        layout.used = usedArea (fullListRows);
        scrolledArea.hold (layout);
    }

    for (auto* button : commandButtons)
        Placement::bringToFront (*button);
}

juce::Rectangle<int> StpSelClass::usedArea (int rows) const
{
    auto used = lcdArea.getUnion (zoneRowsArea).getUnion ({ listX, listY, listWidth, rows * listRowHeight });

    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &keypadButtons, &bankButtons }))
        used = used.getUnion (SelectorKeypad::homeOf (*button));

    return used;
}

void StpSelClass::placeContent()
{
    lcd->setBounds (lcdArea + contentOrigin);
    zones->setBounds (zoneRowsArea + contentOrigin);

    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &keypadButtons, &bankButtons }))
        SelectorKeypad::placeAtHome (*button, contentOrigin);

    // Whole rows only, as many as the content has room for (at least one).
    const int rows = juce::jmax (1, (scrolledArea.content.getHeight() - contentOrigin.y - listY - listMargin) / listRowHeight);
    list->setBounds (contentOrigin.x + listX, contentOrigin.y + listY, listWidth, rows * listRowHeight);
}

void StpSelClass::dropShadows (juce::Graphics& g, const juce::Component& parent)
{
    for (auto* button : SelectorKeypad::buttonsIn (parent, { &bankButtons, &keypadButtons, &commandButtons }))
        button->DropShadow (g, 0);   // positions already include the origin
}
