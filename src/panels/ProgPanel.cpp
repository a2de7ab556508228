#include "ProgPanel.h"

#include "controller/MidiCntrState.h"
#include "widgets/GridConfig.h"

namespace
{
    struct ButtonSpec
    {
        const char* text;
        int id;
        int x, y, w, h;
    };

    // keypad: "1" ... "9", "Clear", "0", "Enter", then the two steps
    constexpr int keypadColumns[3] = { 779, 841, 903 }, keypadRows[4] = { 17, 53, 89, 125 };
    constexpr int keyW = 50, keyH = 34;
    constexpr int keypadStyle = 24, stepStyle = 25;

    struct KeyLabel
    {
        const char* text;
        int id;
    };

    const KeyLabel keypadKeys[12] =
    {
        { "1", 1 }, { "2", 2 }, { "3", 3 }, { "4", 4 }, { "5", 5 }, { "6", 6 },
        { "7", 7 }, { "8", 8 }, { "9", 9 }, { "Clear", ProgPanel::clearId }, { "0", 0 }, { "Enter", ProgPanel::enterId },
    };

    const ButtonSpec stepKeys[2] =
    {
        { "+", ProgPanel::stepUpId,   709, 125, 50, 34 },
        { "-", ProgPanel::stepDownId, 653, 125, 50, 34 },
    };

    const ButtonSpec bankKeys[3] =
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

    constexpr ButtonSpec exitSpec { "EXIT", 0, 838, 518, 60, 36 };
    constexpr int exitStyle = 7, exitMargin = 4;

    constexpr int buttonFaceHeight = 20;
    constexpr int programPanelCode = 122;       // the list is part of the program panel
    constexpr int bankFrameWidth = 92, categoryFrameWidth = 316, frameInset = 12, frameRise = 20;
}

ProgPanel::ProgPanel (MidiCntrState& c)
    : controller (c)
{
    setOpaque (true);

    list = GridConfig::makeProgramList (controller.zt3.programBank->store);
    list->selectionType = selectionType;
    addAndMakeVisible (*list);

    for (int i = 0; i < 12; ++i)
    {
        auto& k = keypadKeys[i];
        keypad.add (makeButton (k.text, k.id, keypadStyle, 12.0f,
                                { keypadColumns[i % 3], keypadRows[i / 3], keyW, keyH }));
    }

    for (auto& k : stepKeys)
        keypad.add (makeButton (k.text, k.id, stepStyle, 15.0f, { k.x, k.y, k.w, k.h }));

    for (auto* key : keypad)
        key->imageLook = false;

    for (auto& k : bankKeys)
        bankButtons.add (makeButton (k.text, k.id, bankStyle, 11.0f, { k.x, k.y, k.w, k.h }));

    for (int i = 0; i < numCategoryButtons; ++i)
    {
        auto& place = categoryPlaces[i];
        const auto text = i == 0 ? juce::String ("- - - - -") : DataMBHolderClass::CategoryPrg_M (i);
        auto* button = categoryButtons.add (makeButton (text, firstCategoryId + i, bankStyle, 11.0f,
                                                        { place.x, place.y, place.w, place.h }));
        button->setVisible (place.visible);

        if (i == organCategory)
            button->textColour = organTextColour;
    }

    exitButton.reset (makeButton (exitSpec.text, exitSpec.id, exitStyle, 12.0f,
                                  { exitSpec.x, exitSpec.y, exitSpec.w, exitSpec.h }));
    exitButton->imageLook = false;
}

ProgPanel::~ProgPanel()
{
    removeAllChildren();
}

VuxBut* ProgPanel::makeButton (const juce::String& text, int id, int style, float fontHeight, juce::Rectangle<int> home)
{
    auto* button = new VuxBut (text, id, style, false, fontHeight, buttonFaceHeight);
    button->textColour = 0xffffffff;
    button->homeX = home.getX();
    button->homeY = home.getY();
    button->SetPosition (home.getX(), home.getY(), home.getWidth(), home.getHeight());
    addAndMakeVisible (button);
    return button;
}

void ProgPanel::placeAtHome (VuxBut& button, int xOffset)
{
    button.SetPosition (button.homeX + xOffset, button.homeY, button.posW, button.posH);
}

// EXIT keeps its place while the panel is large enough and otherwise stays
// in its bottom-right corner, so the list can always be closed.
void ProgPanel::placeExitButton (int w, int h)
{
    const int x = juce::jmax (0, juce::jmin (exitSpec.x, w - exitSpec.w - exitMargin));
    const int y = juce::jmax (0, juce::jmin (exitSpec.y, h - exitSpec.h - exitMargin));
    exitButton->SetPosition (x, y, exitSpec.w, exitSpec.h);
}

//==============================================================================
void ProgPanel::PrgShowMe (int newChannel, int w, int h)
{
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    controller.recordCurrentPanel (programPanelCode);

    contentWidth = w;
    contentX = 0;
    contentHeight = contentHeightFixed;

    // The list always takes the place a resize gives it, so showing the list
    // again at the same size leaves it where it was.
    GridConfig::placeProgramList (*list, h);
    listFrame = list->getBounds();

    for (auto* group : { &bankButtons, &keypad, &categoryButtons })
        for (auto* button : *group)
            placeAtHome (*button, contentX);

    placeExitButton (w, h);

    setVisible (true);
    setBounds (0, 0, w, h);
    repaint();
}

void ProgPanel::resized()
{
    GridConfig::placeProgramList (*list, getHeight());
    listFrame = list->getBounds();
    placeExitButton (getWidth(), getHeight());
}

void ProgPanel::park()
{
    shown = false;
    setVisible (false);
    setBounds (parkedX, parkedY, parkedSize, parkedSize);
}

void ProgPanel::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    auto& look = controller.feelAndLook;
    look.Make_QV6_ColorPanel (g, 0, 0, getWidth(), getHeight(), look.selectorPanelColour, false);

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

void ProgPanel::switchOff (VuxBut* button)
{
    if (button != nullptr && button->lit)
    {
        button->lit = false;
        button->repaint();
    }
}

void ProgPanel::switchOn (VuxBut* button)
{
    if (button != nullptr && ! button->lit)
    {
        button->lit = true;
        button->repaint();
    }
}

void ProgPanel::lightBankButton (int index)
{
    switchOff (categoryButtons[litCategory]);
    switchOff (bankButtons[litBank]);
    litBank = index;
    switchOn (bankButtons[index]);
    colourOrganCaption();
}

void ProgPanel::lightCategoryButton (int index)
{
    switchOff (bankButtons[litBank]);
    switchOff (categoryButtons[litCategory]);
    litCategory = index;
    switchOn (categoryButtons[index]);
    colourOrganCaption();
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
