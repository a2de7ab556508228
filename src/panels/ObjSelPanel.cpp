#include "ObjSelPanel.h"

#include "controller/MidiCntrState.h"
#include "panels/PanelParking.h"
#include "panels/SelectorKeypad.h"
#include "panels/SelectorLayout.h"
#include "widgets/ControlFaces.h"
#include "widgets/GridConfig.h"
#include "widgets/Placement.h"

namespace
{
    constexpr int filterIds[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25, 32, 33 };
    constexpr int firstCategoryId = 100, numCategories = 21, allId = 200;
    constexpr int factoryFilterId = 0, userFilterId = 1;

    // Filter modes of the category buttons by selection type 0-6 (the
    // family's own types are all above 6 and use mode 2).
    constexpr int categoryModeByType[] = { 5, 2, 2, 5, 2, 2, 5 };

    // Home rectangles in the content area. Only the factory and user filters
    // list anything, so only they are shown, beside ALL; the category layout
    // shows its categories in a block under them.
    const juce::Rectangle<int> factoryHome { 426, 28, 54, 34 }, userHome { 482, 28, 54, 34 },
                               objectAllHome { 370, 136, 54, 34 }, okHome { 820, 518, 60, 20 };
    const SelectorLayout::CategoryGrid objectCategories { 370, 190, 80, 44, 7, 72, 34 };

    const juce::Rectangle<int> objectListHome { 0, 0, 274, 476 }, dataKnobHome { 620, 30, 120, 120 };
    const juce::Point<int> objectListOffset { 30, 132 };
    constexpr int knobOffsetX = 34;
    const juce::Rectangle<int> dataKnobPlace = dataKnobHome.translated (knobOffsetX, 0);
    constexpr int objectLcdFrameWidth = 320, objectLcdFrameHeight = 84, objectLcdWidth = 216, objectLcdHeight = 48;
    constexpr int parkedY = -3000;

    const ScrolledPage::Column okColumn { okHome.getWidth(), SelectorLayout::closingMargin, SelectorLayout::closingGap };
}

const ObjSelPanel::Member ObjSelPanel::algorithms       { algorithmPanel,       787, "Algorithms",                    149, false, 20, -3100, { 160, 44 } };
const ObjSelPanel::Member ObjSelPanel::keymaps          { keymapPanel,          133, "Keymaps",                       133, true,  20, -3300, { 160, 44 } };
const ObjSelPanel::Member ObjSelPanel::intonationTables { intonationPanel,      103, "Intonation Tables",             103, false, 20, -3400, { 160, 44 } };
const ObjSelPanel::Member ObjSelPanel::shiftPatterns    { shiftPatternPanel,    163, "Arpeggiator Shift Patterns",    163, false, 20, -3900, { 160, 44 } };
const ObjSelPanel::Member ObjSelPanel::velocityPatterns { velocityPatternPanel, 164, "Arpeggiator Velocity Patterns", 164, true,  30, -3500, { 160, 44 } };
const ObjSelPanel::Member ObjSelPanel::songs            { songPanel,            112, "Songs",                         112, false, 20, -3700, { 116, 30 } };

const std::array<const ObjSelPanel::Member*, 6> ObjSelPanel::family
    { &algorithms, &keymaps, &intonationTables, &shiftPatterns, &velocityPatterns, &songs };

ObjSelPanel::ObjSelPanel (MidiCntrState& state, const Member& m)
    : cntrState (state), member (m), selectionType (m.selectionType)
{
    setOpaque (true);
    // The panel shows its backdrop in OK's column and under the bars.
    scrolledArea.backdrop = SelectorLayout::backdropOf (*this, shown, [this] (juce::Graphics& g) { dropShadows (g, *this); });
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintContent (g); };
    addAndMakeVisible (scrolledArea);
    addButtons();

    dataKnob = std::make_unique<BigKnob>();
    scrolledArea.content.addAndMakeVisible (*dataKnob);
    dataKnob->setBounds (dataKnobHome);
    dataKnob->addChangeListener (this);

    lcd = GridConfig::makeSelectorLcd();
    scrolledArea.content.addChildComponent (*lcd);
}

ObjSelPanel::~ObjSelPanel()
{
    if (list != nullptr)
        list->removeChangeListener (this);

    dataKnob->removeChangeListener (this);
}

void ObjSelPanel::addButtons()
{
    using SelectorKeypad::addButton;
    const int style = ControlFaces::selectorButton.style;
    auto& content = scrolledArea.content;

    editButton = addButton (content, otherList, "EDIT", 6, style, 12.0f, { 36, 44, 60, 20 }, this, true);
    libraryButton = addButton (content, otherList, "LIBRARY", 6, style, 12.0f, { -1000, 30, 60, 36 }, this, true);

    // OK lies over the panel, not in the content, so that scrolling never takes it out of reach.
    okButton = addButton (*this, otherList, "OK", 0, style, 12.0f, okHome, this, true);

    SelectorKeypad::addKeys (content, keypadList, SelectorLayout::objectKeypad, this);
    stepDownButton = addButton (content, keypadList, "-", SelectorKeypad::stepDownKey, style, 15.0f, { 654, 136, 40, 34 }, this, true);
    stepUpButton = addButton (content, keypadList, "+", SelectorKeypad::stepUpKey, style, 15.0f, { 714, 136, 40, 34 }, this, true);

    for (auto id : filterIds)
    {
        const auto home = id == factoryFilterId ? factoryHome : id == userFilterId ? userHome : juce::Rectangle<int>();
        const auto text = id == factoryFilterId ? "FACTORY" : id == userFilterId ? "USER" : "";
        auto* button = addButton (content, filterList, text, id, style, 12.0f, home, this, false);
        button->setVisible (! home.isEmpty());
    }

    if (member.categoryLayout)
        for (int k = 0; k < numCategories; ++k)
        {
            const auto home = objectCategories.home (k);
            auto* button = filterList.add (new VuxBut ("Cat " + juce::String (k), firstCategoryId + k, style,
                                                       false, 12.0f, member.categoryFaceHeight));
            button->textColour = 0xffffffff;
            button->homeX = home.getX();
            button->homeY = home.getY();
            button->SetPosition (home);
            button->listeners.addIfNotAlreadyThere (this);
            content.addAndMakeVisible (button);
        }

    allButton = addButton (content, filterList, "ALL", allId, style, 12.0f, objectAllHome, this, false);
}

//==============================================================================
std::pair<int, int> ObjSelPanel::filterOfButton (int id, int type)
{
    if (id <= 99)
        return { 1, id };

    if (id == allId)
        return { 4, 0 };

    const int mode = juce::isPositiveAndBelow (type, (int) std::size (categoryModeByType)) ? categoryModeByType[type] : 2;
    return { mode, id - firstCategoryId };
}

void ObjSelPanel::applyFilter (int mode, int argument)
{
    filterMode = mode;
    filterArgument = argument;

    if (list != nullptr)
        list->Populate (mode, argument);
}

void ObjSelPanel::Action_Button (VuxBut* button, int)
{
    if (const auto index = filterList.indexOf (button); index >= 0)
    {
        SelectorKeypad::moveLight (filterList, selectedFilterIndex, index);
        const auto [mode, argument] = filterOfButton (button->id, selectionType);
        applyFilter (mode, argument);
        return;
    }

    if (keypadList.contains (button))
    {
        // The keys are out of view until the first show has made the list.
        if (list != nullptr)
            SelectorKeypad::press (button->id, *lcd, *list, [this] { applyFilter (4, 0); });

        return;
    }

    if (button == okButton)
        WidgetEvents::post (queue, *this, okWord);
}

void ObjSelPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (list != nullptr && source == list.get())
    {
        // The list's words become the panel's, in order.
        WidgetEvents::drain (list->eventQueue, [this] (juce::uint64 word) { queue.add (word); });
        sendChangeMessage();
    }
    else if (source == dataKnob.get() && list != nullptr)
    {
        SelectorKeypad::stepList (*list, dataKnob->direction);
    }
}

//==============================================================================
void ObjSelPanel::createList()
{
    list = GridConfig::makeSelectorList (*cntrState.zt3.storeFor (member.storeType));
    scrolledArea.content.addAndMakeVisible (*list);
    list->setBounds (objectListHome);
    list->addChangeListener (this);
}

void ObjSelPanel::showFor (int channel, int id, juce::Rectangle<int> area)
{
    selectionType = member.selectionType;

    if (list == nullptr)
        createList();

    for (auto* filter : { filterList[0], filterList[1], allButton })
        filter->setVisible (true);

    lcd->Set_LCD (0, 0, 0, "Nam", {}, {}, {});
    lcd->setBounds (0, 0, objectLcdWidth, objectLcdHeight);
    lcd->scale = 1.0f;
    lcd->setVisible (true);

    list->channel = channel;
    list->selectionType = member.storeType;
    applyFilter (4, 0);

    list->SelectItem (id, false);

    ShowMe (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void ObjSelPanel::hideAndPark()
{
    PanelParking::park (*this, shown, savedBounds, { member.parkedX, parkedY });
}

void ObjSelPanel::ShowMe (int x, int y, int w, int h)
{
    shown = true;
    setVisible (true);
    cntrState.recordCurrentPanel (member.panelCode);
    setBounds (x, y, w, h);
    layOut();
    repaint();
}

// The content is as large as the panel where the controls fit it, so that
// nothing scrolls; else as large as they need, and it scrolls in what the
// panel has left beside OK's column, where OK stands; else OK stands at its
// place, or in a panel too small for that, off the knob, keys and lists it
// would cover there (in front of them where no free place is left). The list
// gives up rows, as far as a
// few, to spare the page a vertical bar; where the page scrolls vertically
// all the same, the list has its full height.
void ObjSelPanel::layOut()
{
    ScrolledPage::Layout layout;
    layout.used = usedArea (SelectorLayout::smallestListHeight);
    layout.width = contentWidth;
    layout.column = okColumn;
    layout.closing = { { okButton, SelectorKeypad::homeOf (*okButton), {} } };
    layout.arrange = [this] (juce::Point<int> origin) { contentOrigin = origin; placeContent(); };
    scrolledArea.hold (layout);

    if (scrolledArea.scrollsVertically())
    {
        layout.used = usedArea (objectListHome.getHeight());
        scrolledArea.hold (layout);
    }

    Placement::bringToFront (*okButton);
}

void ObjSelPanel::placeContent()
{
    lcd->setBounds (contentOrigin.x + member.lcdOffset.x, contentOrigin.y + member.lcdOffset.y,
                    (int) (objectLcdWidth * lcd->scale), (int) (objectLcdHeight * lcd->scale));
    lcdFrame = { lcd->getX(), lcd->getY(), objectLcdFrameWidth, objectLcdFrameHeight };

    if (list != nullptr)
    {
        // The list ends above the content's bottom edge, so that its last rows
        // and the end of its scroll bar stay in view.
        list->setBounds (SelectorLayout::listPlace (objectListHome, contentOrigin + objectListHome.getPosition() + objectListOffset,
                                                    scrolledArea.content.getHeight() - SelectorLayout::closingMargin));
        listFrame = list->getBounds();
    }

    dataKnob->setBounds (dataKnobPlace + contentOrigin);

    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &filterList, &keypadList, &otherList }))
        SelectorKeypad::placeAtHome (*button, contentOrigin);
}

juce::Rectangle<int> ObjSelPanel::usedArea (int listHeight) const
{
    const auto listHome = objectListHome.withHeight (listHeight) + objectListOffset;
    const juce::Rectangle<int> lcdHome (member.lcdOffset.x, member.lcdOffset.y, objectLcdWidth, objectLcdHeight);
    auto used = SelectorLayout::listFrame (listHome)
                    .getUnion (SelectorLayout::lcdFrame (lcdHome, objectLcdFrameWidth, objectLcdFrameHeight))
                    .getUnion (dataKnobPlace);

    // LIBRARY's place lies far left of the layout, out of reach.
    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &filterList, &keypadList, &otherList }))
        if (button->isVisible() && button != libraryButton)
            used = used.getUnion (SelectorKeypad::homeOf (*button));

    return used;
}

void ObjSelPanel::paintContent (juce::Graphics& g)
{
    if (! shown)
        return;

    auto& look = cntrState.feelAndLook;
    look.Make_QV6_ColorPanel (g, contentOrigin.x, contentOrigin.y, contentWidth, contentHeight, look.selectorPanelColour, true);
    look.MakeRamka (g, listFrame.getX(), listFrame.getY(), listFrame.getWidth(), listFrame.getHeight());
    look.MakeLCDFrame (g, lcdFrame.getX(), lcdFrame.getY(), objectLcdFrameWidth, objectLcdFrameHeight, objectLcdWidth, objectLcdHeight);
    dropShadows (g, scrolledArea.content);
}

void ObjSelPanel::dropShadows (juce::Graphics& g, const juce::Component& parent)
{
    for (auto* button : SelectorKeypad::buttonsIn (parent, { &filterList, &otherList, &keypadList }))
        button->DropShadow (g, 0);   // positions already include the origin
}
