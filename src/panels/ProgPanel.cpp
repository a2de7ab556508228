#include "ProgPanel.h"

#include "controller/MidiCntrState.h"
#include "panels/PanelCode.h"
#include "panels/SelectorLayout.h"
#include "widgets/GridConfig.h"
#include "widgets/Placement.h"

namespace
{
    struct KeySpec
    {
        const char* text;
        int id;
        int x, y, w, h;
    };

    constexpr int stepStyle = 25;

    const KeySpec stepKeys[2] =
    {
        { "+", ProgPanel::stepUpId,   709, 125, 50, 34 },
        { "-", ProgPanel::stepDownId, 653, 125, 50, 34 },
    };

    const KeySpec bankKeys[3] =
    {
        { "FACTORY", 0,                     380, 266, 70, 34 },
        { "USER",    1,                     380, 312, 70, 34 },
        { "ALL",     ProgPanel::allBanksId, 380, 220, 70, 34 },
    };

    constexpr int bankStyle = 23;

    // Category buttons 1 to 10 in rows of three (10 alone in the middle);
    // 0 is parked and hidden, 11 to 13 have no size, 14 is hidden.
    struct CategoryPlace { int x, y, w, h; bool visible; };
    const CategoryPlace categoryPlaces[ProgPanel::numCategoryButtons] =
    {
        { -1000, 208, 86, 34, false },
        { 516, 218, 86, 34, true }, { 618, 218, 86, 34, true }, { 720, 218, 86, 34, true },
        { 516, 266, 86, 34, true }, { 618, 266, 86, 34, true }, { 720, 266, 86, 34, true },
        { 516, 314, 86, 34, true }, { 618, 314, 86, 34, true }, { 720, 314, 86, 34, true },
        { 618, 362, 86, 34, true },
        { 0, 0, 0, 0, true }, { 0, 0, 0, 0, true }, { 0, 0, 0, 0, true },
        { 0, 0, 0, 0, false },
    };

    constexpr int organCategory = 4;
    constexpr juce::uint32 organTextColour = 0xff00abdf;

    constexpr KeySpec exitSpec { "EXIT", 0, 838, 518, 60, 36 };
    constexpr int exitStyle = 7;

    constexpr int bankFrameWidth = 92, categoryFrameWidth = 316, frameInset = 12, frameRise = 20;

    constexpr int listExitMargin = SelectorLayout::closingMargin;   // off the panel's edges and everything else
    constexpr ScrolledPage::Column listExitColumn { exitSpec.w, listExitMargin, SelectorLayout::closingGap };
}

ProgPanel::ProgPanel (MidiCntrState& c)
    : controller (c)
{
    setOpaque (true);
    // The panel shows its backdrop in EXIT's column and under the bars.
    scrolledArea.backdrop = [this] (juce::Graphics& g, const juce::Component& surface)
    {
        if (shown)
            controller.feelAndLook.Make_QV6_ColorPanel (g, 0, 0, surface.getWidth(), surface.getHeight(),
                                                        controller.feelAndLook.selectorPanelColour, false);
    };
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintContent (g); };
    addAndMakeVisible (scrolledArea);
    auto& content = scrolledArea.content;

    list = GridConfig::makeProgramList (controller.zt3.programBank->store);
    list->selectionType = selectionType;
    content.addAndMakeVisible (*list);

    using SelectorKeypad::addButton;

    SelectorKeypad::addKeys (content, keypad, SelectorLayout::programKeypad, nullptr);

    for (auto& k : stepKeys)
        addButton (content, keypad, k.text, k.id, stepStyle, 15.0f, { k.x, k.y, k.w, k.h }, nullptr, true);

    for (auto& k : bankKeys)
        addButton (content, bankButtons, k.text, k.id, bankStyle, 11.0f, { k.x, k.y, k.w, k.h }, nullptr, false);

    for (int i = 0; i < numCategoryButtons; ++i)
    {
        auto& place = categoryPlaces[i];
        const auto text = i == 0 ? juce::String ("- - - - -") : DataMBHolderClass::CategoryPrg_M (i);
        auto* button = addButton (content, categoryButtons, text, firstCategoryId + i, bankStyle, 11.0f,
                                  { place.x, place.y, place.w, place.h }, nullptr, false);
        button->setVisible (place.visible);

        if (i == organCategory)
            button->textColour = organTextColour;
    }

    // EXIT lies over the panel, not in the content, so that scrolling never takes it out of reach.
    exitButton = SelectorKeypad::makeButton (*this, exitSpec.text, exitSpec.id, exitStyle, 12.0f,
                                             { exitSpec.x, exitSpec.y, exitSpec.w, exitSpec.h }, nullptr, true);
}

ProgPanel::~ProgPanel()
{
    scrolledArea.content.removeAllChildren();
    removeAllChildren();
}

// The content is the panel's size where the panel holds the layout; else it
// is as large as the layout needs, with the list's rows as many as its
// height has room for, and EXIT stands in its column. Where nothing scrolls,
// EXIT keeps its place while the panel is large enough; in a smaller panel it
// stays inside, in the place nearest its own where it lies on nothing else:
// the list, a button, the LCD over the list. Where there is none, the list
// gives up the rows that would lie beside or under EXIT. So the list can
// always be closed, and EXIT hides nothing.
void ProgPanel::layOut()
{
    ScrolledPage::Layout layout;
    layout.used = usedArea();
    layout.column = listExitColumn;
    layout.closing = { { exitButton.get(), { exitSpec.x, exitSpec.y, exitSpec.w, exitSpec.h }, {} } };
    layout.whileFits = ScrolledPage::WhileFits::freeOrMakeRoom;
    layout.yielding = list.get();
    layout.makeRoom = [this] (int top) { GridConfig::placeProgramListAbove (*list, top); };
    layout.arrange = [this] (juce::Point<int>) { GridConfig::placeProgramList (*list, scrolledArea.content.getHeight()); };

    // The list's layout is not centred: its origin stays at the content's left.
    scrolledArea.hold (layout);
    listFrame = list->getBounds();
}

juce::Rectangle<int> ProgPanel::usedArea() const
{
    auto used = coveringArea.getUnion (GridConfig::programListRow());

    for (auto* group : { &bankButtons, &categoryButtons, &keypad })
        for (auto* button : *group)
            if (button->isVisible())
                used = used.getUnion (SelectorKeypad::homeOf (*button));

    // The layout keeps its place at the left: the content's margin is that
    // of the layout's own origin.
    return used.withLeft (juce::jmin (used.getX(), listExitMargin));
}

void ProgPanel::holdOverList (juce::Component& c, juce::Point<int> place)
{
    if (c.getParentComponent() != &scrolledArea.content)
        scrolledArea.content.addAndMakeVisible (c);

    c.setTopLeftPosition (place);
    Placement::bringToFront (c);
    coveringArea = c.getBounds();
    layOut();
}

//==============================================================================
void ProgPanel::PrgShowMe (int newChannel, int w, int h)
{
    channel = newChannel;
    shown = true;
    controller.recordCurrentPanel (programPanelCode);   // the list is part of the program panel

    contentWidth = w;
    contentX = 0;
    contentHeight = contentHeightFixed;

    for (auto* group : { &bankButtons, &keypad, &categoryButtons })
        for (auto* button : *group)
            SelectorKeypad::placeAtHome (*button, { contentX, 0 });

    setVisible (true);
    setBounds (0, 0, w, h);

    // The list always takes the place a resize gives it, so showing the list
    // again at the same size leaves it where it was.
    layOut();
    repaint();
}

void ProgPanel::resized()
{
    layOut();
}

void ProgPanel::park()
{
    shown = false;
    setVisible (false);
    setBounds (parkedX, parkedY, parkedSize, parkedSize);
}

void ProgPanel::paintContent (juce::Graphics& g)
{
    if (! shown)
        return;

    auto& look = controller.feelAndLook;

    const auto& user = *bankButtons[1];
    const auto& all = *bankButtons[2];
    look.Frame_It (g, user.getX() - frameInset, all.getY() - frameRise, bankFrameWidth, 0, "BANK");

    const auto& firstCategory = *categoryButtons[1];
    look.Frame_It (g, firstCategory.getX() - frameInset, firstCategory.getY() - frameRise,
                   categoryFrameWidth, 0, "CATEGORY");

    for (auto* button : bankButtons)
        button->DropShadow (g, 0);

    for (auto* button : keypad)
        button->DropShadow (g, 0);

    for (int i = 0; i <= 10; ++i)
        categoryButtons[i]->DropShadow (g, 0);
}

//==============================================================================
void ProgPanel::applyFilter (int mode, int argument)
{
    filterMode = mode;
    filterArgument = argument;
    list->Populate (mode, argument);
}

// A filter button of one group goes on and the other group's light goes out.
void ProgPanel::lightBankButton (int index)
{
    switchOff (categoryButtons[litCategory]);
    SelectorKeypad::moveLight (bankButtons, litBank, index);
    colourOrganCaption();
}

void ProgPanel::lightCategoryButton (int index)
{
    switchOff (bankButtons[litBank]);
    SelectorKeypad::moveLight (categoryButtons, litCategory, index);
    colourOrganCaption();
}

void ProgPanel::switchOff (VuxBut* button)
{
    if (button != nullptr && button->lit)
    {
        button->lit = false;
        button->repaint();
    }
}

// The organ's blue caption cannot be read on the red lit face: lit, it is
// white like the others.
void ProgPanel::colourOrganCaption()
{
    if (auto* organ = categoryButtons[organCategory])
    {
        const auto colour = organ->lit ? (juce::uint32) 0xffffffff : organTextColour;

        if (organ->textColour != colour)
        {
            organ->textColour = colour;
            organ->repaint();
        }
    }
}

juce::Array<VuxBut*> ProgPanel::allButtons() const
{
    juce::Array<VuxBut*> buttons;

    for (auto* group : { &bankButtons, &categoryButtons, &keypad })
        for (auto* button : *group)
            buttons.add (button);

    buttons.add (exitButton.get());
    return buttons;
}
