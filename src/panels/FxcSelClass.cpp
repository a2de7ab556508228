/*
 * Builds the chooser's LCD and buttons once, in the constructor, and a fresh list over the chain
 * bank whenever showFor runs. showFor fills the list and hands over to FxcShowMe, which records
 * slot and channel, refreshes the LCD through UpdateMe and lays everything out. Clicks either
 * refill the list, go to the keypad helper or post a word; words from the list are moved into the
 * panel's own queue, and a change message tells the opener to read them. Until showFor has run
 * there is no list, so code that uses it tests for null.
 */
#include "FxcSelClass.h"

#include "controller/MidiCntrState.h"
#include "device/FxAlgCategories.h"
#include "panels/SelectorKeypad.h"
#include "panels/SelectorLayout.h"
#include "widgets/GridConfig.h"

namespace
{
    // The position gives the id: "Reverb" at index 1 gets 101. The text is more than a caption,
    // since SortBank passes it to categoryOfLabel to find the category, so rewording an entry
    // changes the lookup.
    const char* const categoryLabels[FxcSelClass::numCategoryButtons] =
    {
        "------", "Reverb", "Chorus", "Flanger", "Phaser", "Tremolo",
        "Panner", "Organ", "Delay", "Echo", "Distortion", "Compressor",
        "Enhancer", "Filter", "Drums", "Pitcher", "Guitar", "EQ"
    };

    const SelectorLayout::CategoryGrid chainCategories { 370, 300, 84, 60, 6, 72, 36 };

    // SELECT NONE stands beside ALL, where no category button covers it.
    const juce::Rectangle<int> chainAllHome { 370, 242, 68, 34 }, selectNoneHome { 454, 242, 100, 34 },
                               exitHome { 790, 500, 60, 20 };
    // The two distances run to EXIT's left and top edges, not to its far corner: in a content 1010
    // wide it spans x 930 to 990.
    constexpr int exitWidth = 60, exitHeight = 36, exitFromRight = 80, exitFromBottom = 70;

    const juce::Rectangle<int> chainListHome { 0, 0, 274, 510 };
    constexpr int chainListOffset = 36, chainLcdX = 404, chainLcdY = 44;
    constexpr int chainLcdWidth = 212, chainLcdHeight = 104, lcdTextColumn = 140;
    constexpr int chainLcdFrameWidth = 280, chainLcdFrameHeight = 150;

    constexpr ScrolledPage::Column exitColumn { exitWidth, SelectorLayout::closingMargin, SelectorLayout::closingGap };
}

FxcSelClass::FxcSelClass (MidiCntrState& state)
    : cntrState (state)
{
    // JUCE does not draw what lies behind an opaque component, so paint has to cover the whole
    // area.
    setOpaque (true);
    // The panel shows its backdrop in EXIT's column and under the bars.
    scrolledArea.backdrop = SelectorLayout::backdropOf (*this, shown, [this] (juce::Graphics& g) { dropShadows (g, *this); });
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintContent (g); };
    addAndMakeVisible (scrolledArea);

    // placeContent uses the LCD without a null test, so it must exist before the first layout.
    lcd = std::make_unique<LCD_Comp> (2, chainLcdWidth, chainLcdHeight);
    lcd->text3X = lcdTextColumn;
    lcd->scale = 1.0f;
    lcd->Set_LCD (0, 0, 0, {}, {}, {}, {});
    scrolledArea.content.addAndMakeVisible (*lcd);

    addButtons();
}

FxcSelClass::~FxcSelClass()
{
    if (list != nullptr)
        list->removeChangeListener (this);
}

// The order of the calls matters. EXIT goes in before SELECT NONE to match exitIndex and
// selectNoneIndex, and the categories go in before ALL, so that id minus firstCategoryId is also
// the index in categoryButtons.
void FxcSelClass::addButtons()
{
    using SelectorKeypad::addButton;
    auto& content = scrolledArea.content;

    SelectorKeypad::addKeys (content, keypadButtons, SelectorLayout::chainKeypad, this);
    addButton (content, keypadButtons, "+", SelectorKeypad::stepUpKey, 23, 15.0f, { 675, 100, 45, 34 }, this, true);
    addButton (content, keypadButtons, "-", SelectorKeypad::stepDownKey, 23, 15.0f, { 675, 64, 45, 34 }, this, true);

    // EXIT lies over the panel, not in the content, so that scrolling never takes it out of reach.
    addButton (*this, otherButtons, "EXIT", 0, 7, 12.0f, exitHome, this, true);
    addButton (content, otherButtons, "SELECT NONE", 0, 7, 12.0f, selectNoneHome, this, true);

    // "------" stands for no category: nothing listens to it.
    for (int k = 0; k < numCategoryButtons; ++k)
        addButton (content, categoryButtons, categoryLabels[k], firstCategoryId + k, 23, 11.0f, chainCategories.home (k),
                   k == 0 ? nullptr : this, false);

    addButton (content, categoryButtons, "ALL", allId, 23, 11.0f, chainAllHome, this, false);
}

//==============================================================================
juce::String FxcSelClass::captionOf (int channel, int slot)
{
    // Slots other than 0, 3 and 6 give an empty caption; channel 2 with slot 3 gives "Ch. 3   AUX
    // 1".
    const char* slotName = slot == 0 ? "Insert" : slot == 3 ? "AUX 1" : slot == 6 ? "AUX 2" : nullptr;

    if (slotName == nullptr)
        return {};

    return "Ch. " + juce::String (channel + 1) + "   " + slotName;
}

void FxcSelClass::SortBank (int mode, int argument)
{
    if (list == nullptr)
        return;

    // Mode 2 on a chain slot takes the category path below; everything else, such as mode 4 for
    // ALL, is remembered and passed to the list's own Populate.
    if (mode != 2 || ! isChainSlot (builderSlot))
    {
        filterMode = mode;
        filterArgument = argument;
        list->Populate (mode, argument);
        return;
    }

    // The argument is a button index, not an id. OwnedArray returns null for an index out of
    // range, which then becomes an empty label.
    const auto* button = categoryButtons[argument];
    const auto label = button != nullptr ? button->text : juce::String();

    // The current filter stays: the category lists stand beside it.
    list->showIds (cntrState.zt3.fxChainBank->chainsInCategory (FxAlgCategories::categoryOfLabel (label)));
}

void FxcSelClass::Action_Button (VuxBut* button, int)
{
    if (const auto index = categoryButtons.indexOf (button); index >= 0)
    {
        SelectorKeypad::moveLight (categoryButtons, litCategoryIndex, index);

        if (button->id == allId)
            SortBank (4, 0);
        else
            SortBank (2, button->id - firstCategoryId);

        return;
    }

    if (keypadButtons.contains (button))
    {
        if (list == nullptr)
            return;

        // Read before press is given the LCD, so the test after it uses the number as it stood
        // when the key was handled.
        const auto typed = lcd->insertNumber;
        SelectorKeypad::press (button->id, *lcd, *list, [this] { SortBank (4, 0); });

        // A number no chain has would stay on the LCD beside the slot's chain name.
        if (button->id == SelectorKeypad::enterKey && ! list->ids().contains (typed))
            UpdateMe (channel, slot, currentChain);

        return;
    }

    if (button == otherButtons[exitIndex])
    {
        // Nothing closes here: the word only waits in the queue until the opener acts on it.
        WidgetEvents::post (queue, *this, exitWord);
        return;
    }

    // As a click on a row would: chain 0, through the list.
    if (button == otherButtons[selectNoneIndex] && list != nullptr)
        WidgetEvents::post (list->eventQueue, *list,
                            SelectionMessage::build (VuxGrid::rowChosen, list->selectionType, list->selectionType, list->channel, 0));
}

void FxcSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (list == nullptr || source != list.get())
        return;

    // The words are moved before the message goes out, so a listener finds them waiting. JUCE may
    // merge several change messages into one, so a listener must be ready for more than one word.
    WidgetEvents::drain (list->eventQueue, [this] (juce::uint64 word) { queue.add (word); });
    sendChangeMessage();
}

//==============================================================================
void FxcSelClass::showFor (int newSlot, int newChannel, int chainId, juce::Rectangle<int> area)
{
    builderSlot = newSlot;

    // The assignment below deletes the old list, so the panel leaves it first.
    if (list != nullptr)
        list->removeChangeListener (this);

    list = GridConfig::makeSelectorList (cntrState.zt3.fxChainBank->store);
    scrolledArea.content.addAndMakeVisible (*list);
    list->setBounds (chainListHome);
    list->addChangeListener (this);

    // SELECT NONE builds its word from these two fields, so they must name the new slot and
    // channel before it can be clicked.
    list->channel = newChannel;
    list->selectionType = newSlot;
    SortBank (4, 0);

    // On the slot's chain, so that a step goes to the chain beside it.
    list->SelectItem (chainId, false);

    FxcShowMe (newChannel, newSlot, area.getX(), area.getY(), area.getWidth(), area.getHeight(), chainId);
}

void FxcSelClass::FxcShowMe (int newChannel, int newSlot, int x, int y, int w, int h, int chainId)
{
    // Set before UpdateMe, which leaves the LCD alone unless channel and slot match the panel's.
    channel = newChannel;
    slot = newSlot;
    currentChain = chainId;
    shown = true;
    cntrState.recordCurrentPanel (panelCode);

    UpdateMe (newChannel, newSlot, chainId);
    setVisible (true);
    setBounds (x, y, w, h);
    // JUCE calls resized only when the size changes, so without this call a new list shown in an
    // unchanged area would stay at its unshifted home.
    layOut();
    repaint();
}

void FxcSelClass::UpdateMe (int newChannel, int newSlot, int chainId)
{
    currentChain = chainId;

    if (newChannel != channel || newSlot != slot)
        return;

    auto& store = cntrState.zt3.fxChainBank->store;
    // A payload size below 50 shows category 0 without asking the store.
    const auto category = store.recordPayload (chainId).getSize() >= 50 ? store.categoryOf (chainId) : 0;
    lcd->Set_LCD (chainId, category, category, store.GetObjName (chainId), {}, captionOf (channel, slot), {});
}

//==============================================================================
void FxcSelClass::resized()
{
    layOut();
}

// The content is as large as the panel where the controls fit it, so that
// nothing scrolls; else it is as large as the controls need and scrolls in
// what the panel has left beside EXIT's column, at the bottom of which EXIT
// stands. Else EXIT stands near the content's bottom right corner, off the
// keys and lists it would cover there: one place for a size, however the
// panel got it.
void FxcSelClass::layOut()
{
    ScrolledPage::Layout layout;
    layout.used = usedArea();
    layout.width = contentWidth;
    layout.column = exitColumn;
    // EXIT's height follows the panel, not the content: a panel 700 high puts its top at 630.
    layout.closing = { { otherButtons[exitIndex], { contentWidth - exitFromRight, getHeight() - exitFromBottom, exitWidth, exitHeight }, {} } };
    // The origin is stored first because both placeContent and the painting work from it.
    layout.arrange = [this] (juce::Point<int> origin) { contentOrigin = origin; placeContent(); };
    scrolledArea.hold (layout);
}

void FxcSelClass::placeContent()
{
    lcdPosition = contentOrigin + juce::Point<int> (chainLcdX, chainLcdY);
    lcd->setBounds (lcdPosition.x, lcdPosition.y, (int) (chainLcdWidth * lcd->scale), (int) (chainLcdHeight * lcd->scale));

    if (list != nullptr)
    {
        // With an origin of (20, 10) the list lands at (56, 46), its offset of 36 included.
        list->setBounds (chainListHome.translated (chainListOffset, chainListOffset) + contentOrigin);
        listFrame = list->getBounds();
    }

    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &categoryButtons, &keypadButtons, &otherButtons }))
        SelectorKeypad::placeAtHome (*button, contentOrigin);
}

// Measured from home positions, not current bounds, so the result does not depend on an earlier
// layout, and the list's room is counted even while there is no list.
juce::Rectangle<int> FxcSelClass::usedArea() const
{
    const auto lcdFrame = SelectorLayout::lcdFrame ({ chainLcdX, chainLcdY, chainLcdWidth, chainLcdHeight },
                                                    chainLcdFrameWidth, chainLcdFrameHeight);
    auto used = SelectorLayout::listFrame (chainListHome.translated (chainListOffset, chainListOffset)).getUnion (lcdFrame);

    for (auto* button : SelectorKeypad::buttonsIn (scrolledArea.content, { &categoryButtons, &keypadButtons, &otherButtons }))
        used = used.getUnion (SelectorKeypad::homeOf (*button));

    return used;
}

void FxcSelClass::paintContent (juce::Graphics& g)
{
    if (! shown)
        return;

    auto& look = cntrState.feelAndLook;
    // The background goes first, as it would cover the frames and shadows drawn after it.
    look.Make_QV6_ColorPanel (g, contentOrigin.x, contentOrigin.y, contentWidth, contentHeight, SelectorLayout::backgroundColour, true);
    look.MakeRamka (g, listFrame.getX(), listFrame.getY(), listFrame.getWidth(), listFrame.getHeight());
    look.MakeLCDFrame (g, lcdPosition.x, lcdPosition.y, chainLcdFrameWidth, chainLcdFrameHeight, chainLcdWidth, chainLcdHeight);
    dropShadows (g, scrolledArea.content);
}

// Called once for each parent, the panel for EXIT and the content for the rest, because each is
// painted in its own coordinates.
void FxcSelClass::dropShadows (juce::Graphics& g, const juce::Component& parent)
{
    for (auto* button : SelectorKeypad::buttonsIn (parent, { &categoryButtons, &otherButtons, &keypadButtons }))
        button->DropShadow (g, 0);   // positions already include the origin
}
