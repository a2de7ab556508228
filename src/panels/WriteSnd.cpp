// The write dialog: its parts and their places, its painting, the list, the
// LCD, the menus and the rename prompt. The write itself, the dumps and the
// read-back: WriteSndTransfer.cpp.

#include "WriteSnd.h"

#include "controller/MidiCntrState.h"
#include "device/ProgBar.h"
#include "panels/SelectorLayout.h"
#include "widgets/ControlFaces.h"
#include "widgets/GridConfig.h"
#include "widgets/LCD_Comp.h"
#include "widgets/Placement.h"
#include "widgets/RenameCnt.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"

namespace
{
    /** The dialog's buttons in the order of `buttons`, at their home rectangles
        (before the placement moves them by (d, 110)). The first three stand in
        a column right of the list; RENAME and the category buttons beside the LCD. */
    struct DialogButton { const char* text; int id; juce::Rectangle<int> home; bool programOnly; };

    const DialogButton dialogButtons[] =
    {
        { "WRITE",          WriteSnd::writeId,       { 474, 410, 80, 36 },  false },
        { "CANCEL",         WriteSnd::cancelId,      { 474, 360, 80, 36 },  false },
        { "RENAME",         WriteSnd::renameId,      { -136, 174, 76, 36 }, false },
        { "Main  Category", WriteSnd::categoryId,    { -26, 174, 106, 36 }, true },
        { "Sub  Category",  WriteSnd::subCategoryId, { -26, 214, 106, 36 }, true },
    };

    enum { writeEntry = 0, cancelEntry, renameEntry, categoryEntry, subCategoryEntry };

    const juce::Rectangle<int> lcdHome { 0, 0, 212, 104 };
    const juce::Rectangle<int> destinationListHome { 0, 152, 274, 612 };
    constexpr int buttonsDown = 110;            // the placement moves every button down by this
    const juce::Point<int> lcdOffset { -150, 120 }, destinationListOffset { 160, -8 };
    constexpr int promptDrop = 10, promptWidth = 216, promptHeight = 43;
    constexpr int windowEdgeMargin = 4;         // closing buttons keep this far inside the window

    // The panel behind the parts: 690 high where the window has room, else
    // ending as far above the window's bottom as it starts below its top; the
    // destination list ends inside it.
    constexpr int panelInset = 50, panelHeight = 690, listBelowPanel = 12;

    juce::Rectangle<int> panelArea (int w, int h)
    {
        return { panelInset, panelInset, w - 2 * panelInset, juce::jmin (panelHeight, h - 2 * panelInset) };
    }

    // In a window smaller than the layout the panel grows round its parts, up
    // to windowEdgeMargin from the window's edges, and keeps them this far inside.
    constexpr int panelPadding = 8;
    constexpr int listFrame = 6;                // the frame drawn round the list
    constexpr int partsGap = 8;                 // between the parts moved in a small window

    // WRITE and CANCEL's column beside parts that scroll.
    const ScrolledPage::Column closingColumn { dialogButtons[writeEntry].home.getWidth(), windowEdgeMargin + panelPadding, partsGap };

    constexpr int categoryMenuFirstId = 2, lastCategory = 20, lastSubPosition = 20;

    const char* const categoryMenuTexts[] =
    {
        "PIANO", "E.PIANO", "CLAV", "ORGAN", "STR/PADS", "BRS/WIND", "VOX/MISC",
        "LEADS/SYNTH", "GUIT/BASS", "DRUMS/PERC"
    };

    constexpr juce::uint32 veilColour = 0xCC221E1F, panelColour = 0xFF2A2A2A, dialogCaptionColour = 0xFFAAAAAA;
    constexpr float dimmedAlpha = 0.35f;
}

//==============================================================================
WriteSnd::WriteSnd (MidiCntrState& c)
    : controller (c)
{
    // The veil is the dialog's; the page paints the panel over it.
    scrolledArea.content.setOpaque (false);
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintParts (g); };
    addAndMakeVisible (scrolledArea);
}

WriteSnd::~WriteSnd()
{
    stopTimer();
    controller.zt3.transferMailbox->removeChangeListener (this);

    if (editObject != nullptr)
        editObject->removeChangeListener (this);

    controller.transferBusy = false;

    // The engine resets a transfer it leaves unfinished.
    progressBar.reset();
    prompt.reset();
    retired.clear();
    buttons.clear();
    lcd.reset();
    list.reset();
}

std::unique_ptr<WriteSnd> WriteSnd::buildAsMainWindowShowsIt (MidiCntrState& controller, int type, int channel,
                                                              int value, int mode, int mainWidth, int mainHeight)
{
    if (type != programSelection && type != multiSelection)
        return {};

    auto dialog = std::make_unique<WriteSnd> (controller);
    dialog->selectionType = type;
    dialog->channel = juce::jlimit (0, 15, channel);
    dialog->mode = mode;

    dialog->buildButtons();
    dialog->buildLcd (type == programSelection ? value : controller.selectedMulti);
    dialog->buildList();
    dialog->listenToEditObject();
    dialog->placeIn (mainWidth, mainHeight);

    const auto destination = firstFreeUserId (dialog->store());
    dialog->list->SelectItem (destination, true);
    dialog->lcd->Set_Num (destination);

    dialog->sendOpeningRequest();
    dialog->setVisible (true);
    return dialog;
}

//==============================================================================
void WriteSnd::buildButtons()
{
    for (auto& spec : dialogButtons)
    {
        if (spec.programOnly && selectionType != programSelection)
            continue;

        auto* button = buttons.add (ControlFaces::dialogButton.make (spec.text, spec.id).release());
        button->textColour = 0xFFFFFFFF;
        button->imageLook = false;
        button->noPressedLook = true;
        button->homeX = spec.home.getX();
        button->homeY = spec.home.getY();
        button->SetPosition (spec.home.getX(), spec.home.getY(), spec.home.getWidth(), spec.home.getHeight());
        button->listeners.addIfNotAlreadyThere (this);

        // WRITE and CANCEL lie over the dialog, not in the page, so that scrolling never takes them out of reach.
        auto& parent = isClosingButton (button) ? static_cast<juce::Component&> (*this) : scrolledArea.content;
        parent.addAndMakeVisible (button);
    }
}

bool WriteSnd::isClosingButton (const VuxBut* button) const
{
    return button != nullptr && (button->id == writeId || button->id == cancelId);
}

DataMBHolderClass& WriteSnd::store() const
{
    return selectionType == programSelection ? controller.zt3.programBank->store : controller.zt3.multiBank->store;
}

void WriteSnd::buildLcd (int value)
{
    lcd = GridConfig::makeSelectorLcd();

    auto& bank = store();
    const auto category = bank.categoryOf (value);

    // The category text is made for programs only, and only for a slot long enough to hold one.
    const auto categoryText = selectionType == programSelection && bank.storedLength (value) >= 24
                                  ? DataMBHolderClass::CategoryPrg_M (category) : juce::String();

    lcd->Set_LCD (value, category, bank.subTypeOf (value), bank.GetObjName (value), categoryText, {}, {});
    lcd->scale = 1.0f;
    lcd->setBounds (lcdHome.withSize (lcd->lcdWidth, lcd->lcdHeight));
    scrolledArea.content.addAndMakeVisible (lcd.get());
    lcd->addChangeListener (this);
}

void WriteSnd::buildList()
{
    list = GridConfig::makeWriteDialogList (store());
    list->setBounds (destinationListHome);
    list->channel = channel;
    list->selectionType = selectionType;

    // The last id of a bank has no room for an object: the instrument
    // cannot hold it and the local bank would refuse it.
    auto& bank = store();
    auto destinations = bank.PopulateBanks (1, 100);
    destinations.removeIf ([&bank] (int id) { return bank.recordSpan (id) <= 0; });
    list->showIds (destinations);

    scrolledArea.content.addAndMakeVisible (list.get());
    list->addChangeListener (this);
}

void WriteSnd::listenToEditObject()
{
    controller.zt3.transferMailbox->addChangeListener (this);

    if (selectionType == multiSelection)
        editObject = controller.zt3.editedMulti.get();
    else
        editObject = controller.zt3.programEdits[channel];

    if (editObject != nullptr)
        editObject->addChangeListener (this);
}

int WriteSnd::firstFreeUserId (const DataMBHolderClass& bank)
{
    for (int id = DataMBHolderClass::firstUserId; id <= DataMBHolderClass::lastUserId; ++id)
        if (! bank.isPresent (id))
            return id;

    return DataMBHolderClass::firstUserId;
}

//==============================================================================
// Below the size the parts hold together in, the page keeps that layout and
// scrolls beside WRITE and CANCEL's column, CANCEL above WRITE as at home,
// at the bottom. Where nothing scrolls (the content is then the dialog's own
// area), WRITE and CANCEL move together in a small window until both are
// inside it, clear of the other parts.
void WriteSnd::placeIn (int mainWidth, int mainHeight)
{
    setBounds (0, 0, mainWidth, mainHeight);

    auto* write = buttons[writeEntry];
    auto* cancel = buttons[cancelEntry];
    const juce::Point<int> pairTopLeft { juce::jmin (write->homeX, cancel->homeX), juce::jmin (write->homeY, cancel->homeY) };

    ScrolledPage::Layout layout;
    layout.used = { heldSize.x, heldSize.y };
    layout.origin = ScrolledPage::Origin::sized;
    layout.column = closingColumn;
    layout.closing = { { write, {}, juce::Point<int> (write->homeX, write->homeY) - pairTopLeft },
                       { cancel, {}, juce::Point<int> (cancel->homeX, cancel->homeY) - pairTopLeft } };
    layout.whileFits = ScrolledPage::WhileFits::nearestFreeInset;
    layout.columnFromBottom = true;
    layout.arrange = [this] (juce::Point<int>) { placeParts (scrolledArea.content.getLocalBounds()); };
    scrolledArea.hold (layout);
}

// The parts for a window of the area's size, as the dialog's layout gives
// them there, in the page's content.
void WriteSnd::placeParts (juce::Rectangle<int> area)
{
    const int d = (area.getWidth() - destinationListHome.getWidth() - dialogButtons[writeEntry].home.getWidth() - 100) / 2;

    for (auto* button : buttons)
        button->SetPosition (button->homeX + d, button->homeY + buttonsDown, button->posW, button->posH);

    // The small LCD paints its own 216 x 48 and fills the rest of its bounds:
    // it gets its own size, and the frame is drawn around that.
    lcd->setBounds (d + lcdHome.getX() + lcdOffset.x, lcdHome.getY() + lcdOffset.y,
                    (int) ((float) lcd->lcdWidth * lcd->scale), (int) ((float) lcd->lcdHeight * lcd->scale));
    const auto listTopLeft = destinationListHome.getPosition() + destinationListOffset + juce::Point<int> (d, 0);
    list->setBounds (SelectorLayout::listPlace (destinationListHome, listTopLeft,
                                                panelArea (area.getWidth(), area.getHeight()).getBottom() - listBelowPanel));

    keepNamingColumnIn (area.reduced (windowEdgeMargin + panelPadding));

    if (prompt != nullptr)
        prompt->setBounds (Placement::keepInside ({ lcd->getX(), lcd->getY() + promptDrop, promptWidth, promptHeight },
                                                  area.reduced (windowEdgeMargin)));
}

// The LCD and the buttons beside it (RENAME, the category buttons) move as
// one: up until the buttons end inside the room, no higher than the LCD's top
// at the room's; right until the LCD's frame starts inside it, never onto the
// list's frame. Where the window has room for the layout nothing moves.
void WriteSnd::keepNamingColumnIn (juce::Rectangle<int> room)
{
    std::vector<juce::Component*> column { lcd.get() };

    for (auto* button : buttons)
        if (button != buttons[writeEntry] && button != buttons[cancelEntry])
            column.push_back (button);

    auto bounds = lcd->getBounds();

    for (auto* part : column)
        bounds = bounds.getUnion (part->getBounds());

    const int frameLeft = lcdFrameArea().getX();
    const int furthestRight = list->getX() - listFrame - partsGap - bounds.getRight();
    const int dx = juce::jlimit (0, juce::jmax (0, furthestRight), room.getX() - frameLeft);
    const int dy = juce::jmax (room.getY() - lcd->getY(), juce::jmin (0, room.getBottom() - bounds.getBottom()));

    if (dx == 0 && dy == 0)
        return;

    for (auto* button : buttons)
        if (std::find (column.begin(), column.end(), button) != column.end())
            button->SetPosition (button->posX + dx, button->posY + dy, button->posW, button->posH);

    lcd->setTopLeftPosition (lcd->getPosition() + juce::Point<int> (dx, dy));
}

juce::Rectangle<int> WriteSnd::lcdFrameArea() const
{
    return lcd->getBounds().withSizeKeepingCentre (lcdFrameW, lcdFrameH);
}

// The dialog's fixed panel where it holds every part; round the parts, inside
// the layout's area, where it does not. WRITE and CANCEL count where they lie
// over the content.
juce::Rectangle<int> WriteSnd::panelBounds() const
{
    const auto area = scrolledArea.content.getLocalBounds();
    auto parts = lcdFrameArea().getUnion (list->getBounds().expanded (listFrame));

    for (auto* button : buttons)
        if (! (isClosingButton (button) && scrolledArea.scrolls()))
            parts = parts.getUnion (button->getBounds());

    return panelArea (area.getWidth(), area.getHeight()).getUnion (parts.expanded (windowEdgeMargin))
                                                        .getIntersection (area.reduced (windowEdgeMargin));
}

void WriteSnd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (veilColour));

    if (scrolledArea.scrolls())
        for (auto* button : buttons)
            if (isClosingButton (button))
                button->DropShadow (g, 0);
}

void WriteSnd::paintParts (juce::Graphics& g)
{
    auto& look = controller.feelAndLook;
    const auto area = panelBounds();
    look.Make_QV6_ColorPanel (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), panelColour, true);

    const auto listArea = list->getBounds();
    look.MakeRamka (g, listArea.getX(), listArea.getY(), listArea.getWidth(), listArea.getHeight());

    {
        // In a narrow window the frame runs past the panel's edge: cut there.
        juce::Graphics::ScopedSaveState cut (g);
        g.reduceClipRegion (area.reduced (windowEdgeMargin));
        look.MakeLCDFrame (g, lcd->getX(), lcd->getY(), lcdFrameW, lcdFrameH, lcd->getWidth(), lcd->getHeight());
    }

    // Where nothing scrolls the content covers the dialog from its top left
    // corner: WRITE and CANCEL's places are the same in both.
    for (auto* button : buttons)
        if (! isClosingButton (button) || ! scrolledArea.scrolls())
            button->DropShadow (g, 0);

    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.setColour (juce::Colour (dialogCaptionColour));
    g.drawText ("Destination:", listArea.getX() + 4, listArea.getY() - 25, 100, 20,
                juce::Justification::topLeft, false);
}

//==============================================================================
void WriteSnd::Action_Button (VuxBut* button, int)
{
    if (buttons.contains (button))
        ownButton (*button);
    else if (prompt != nullptr && (button == prompt->okButton || button == prompt->cancelButton))
        promptButton (*button);
    else if (progressBar != nullptr && button == &progressBar->cancelButton && controller.transferBusy)
        endReadBack();
}

void WriteSnd::ownButton (VuxBut& button)
{
    if (button.id == cancelId)
    {
        stage = finished;
        WidgetEvents::post (words, *this, cancelWord());
        return;
    }

    if (stage != idle)
        return;

    switch (button.id)
    {
        case renameId:        ChangeName (lcd->name); break;
        case categoryId:      Change_CategoryM(); break;
        case subCategoryId:   changeSubCategory(); break;
        case writeId:         writeObject(); break;
        default:              break;
    }
}

void WriteSnd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == editObject)
    {
        // Nothing here shows what arrived; the codes are only let go of.
        if (selectionType == multiSelection)
            controller.zt3.editedMulti->clearChangeCodes();
        else if (auto* edit = controller.zt3.programEdits[channel])
            edit->clearChangeCodes();
    }
    else if (source == list.get())
    {
        takeListWords();
    }
    else if (source == lcd.get())
    {
        takeLcdAction();
    }
    else if (source == controller.zt3.transferMailbox.get())
    {
        if (controller.zt3.transferMailbox->mailboxState == FIFO_Class::endedState)
            readBackEnded();
    }
}

void WriteSnd::takeListWords()
{
    // A row chosen while the written object is read back would only change
    // the number shown, not the id being read back.
    const bool follow = stage == idle;

    WidgetEvents::drain (list->eventQueue, [&] (juce::uint64 word)
    {
        const auto kind = SelectionMessage::kind (word);

        if (follow && (kind == VuxGrid::rowSelected || kind == VuxGrid::rowChosen))
            lcd->Set_Num (SelectionMessage::value (word));
    });
}

void WriteSnd::takeLcdAction()
{
    if (stage != idle)
        return;

    if (lcd->actionCode == LCD_Comp::upperRightZone && selectionType == programSelection)
        Change_CategoryM();
    else if (lcd->actionCode == LCD_Comp::lowerZone)
        ChangeName (lcd->name);
}

//==============================================================================
juce::PopupMenu WriteSnd::categoryMenu()
{
    juce::PopupMenu menu;

    for (int category = 1; category <= lastCategory; ++category)
    {
        const auto text = category <= (int) std::size (categoryMenuTexts) ? juce::String (categoryMenuTexts[category - 1])
                                                                          : juce::String (category);
        menu.addItem (category + 1, text);
    }

    return menu;
}

juce::PopupMenu WriteSnd::subCategoryMenu (int category)
{
    juce::PopupMenu menu;

    for (int position = 1; position <= lastSubPosition; ++position)
        if (const auto name = LCD_Comp::subTypeName (category, position); name.isNotEmpty())
            menu.addItem (position + 1, name);

    return menu;
}

void WriteSnd::Change_CategoryM()
{
    juce::Component::SafePointer<WriteSnd> self (this);
    const auto chosen = chooseFromMenu (categoryMenu(), buttons[categoryEntry]);

    if (self == nullptr || stage != idle || chosen < categoryMenuFirstId || chosen > lastCategory + 1)
        return;

    const auto category = chosen - 1;
    lcd->insertMode = false;
    lcd->insertNumber = 0;
    lcd->category = category;
    lcd->text2 = DataMBHolderClass::CategoryPrg_M (category);
    lcd->repaint();
    controller.SEND_NRPN_ANY ((juce::uint8) channel, 0, category);
}

void WriteSnd::changeSubCategory()
{
    const auto menu = subCategoryMenu (lcd->category);

    if (menu.getNumItems() == 0)
        return;

    juce::Component::SafePointer<WriteSnd> self (this);
    const auto chosen = chooseFromMenu (menu, buttons[subCategoryEntry]);

    if (self == nullptr || stage != idle || chosen < 2 || chosen > lastSubPosition + 1)
        return;

    lcd->subType = chosen - 1;
    lcd->repaint();
    controller.SEND_NRPN_ANY ((juce::uint8) channel, 1, chosen - 1);
}

//==============================================================================
void WriteSnd::ChangeName (juce::String name)
{
    if (promptShown)
        return;

    // The name comes padded with blanks to the record's 20 characters, and
    // its first 16 characters would fill the field with blanks nobody sees:
    // the field, which refuses a 17th character, would then refuse every key
    // typed. So the field shows the name without its trailing blanks; the
    // write request pads it again to the width the record needs.
    promptText = name.substring (0, maxNameLength).trimEnd();
    prompt = std::make_unique<RenameCnt> (promptText);
    prompt->okButton->listeners.addIfNotAlreadyThere (this);
    prompt->cancelButton->listeners.addIfNotAlreadyThere (this);
    scrolledArea.content.addAndMakeVisible (prompt.get());
    promptShown = true;
    placeIn (getWidth(), getHeight());

    // The name is typed at once, without a click in the field first.
    prompt->nameEditor->grabKeyboardFocus();
}

void WriteSnd::promptButton (VuxBut& button)
{
    closePrompt (&button == prompt->okButton);
}

void WriteSnd::closePrompt (bool keepName)
{
    if (keepName)
    {
        lcd->insertMode = false;
        lcd->insertNumber = 0;
        lcd->name = prompt->nameEditor->getText();
        lcd->repaint();
    }

    promptShown = false;
    retired.retire (std::move (prompt));
}

void WriteSnd::setBusy (bool busy)
{
    for (auto* button : buttons)
    {
        if (button->id == cancelId)
            continue;

        button->setEnabled (! busy);
        button->setAlpha (busy ? dimmedAlpha : 1.0f);
    }

    lcd->locked = busy;
    list->setEnabled (! busy);
    list->setAlpha (busy ? dimmedAlpha : 1.0f);
}
