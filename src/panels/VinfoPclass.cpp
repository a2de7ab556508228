#include "VinfoPclass.h"

#include "controller/MidiCntrState.h"
#include "widgets/ControlFaces.h"
#include "widgets/Placement.h"

namespace
{
    struct TableButton
    {
        const char* text;
        int id;
    };

    const TableButton tableButtons[] = { { "EDIT", VinfoPclass::editId }, { "WRITE", VinfoPclass::writeId },
                                       { "EXIT", VinfoPclass::exitId } };

    // Where the children stand when the panel is large enough: the grid, and
    // the buttons in a row, EXIT last.
    const juce::Rectangle<int> gridHome (84, 56, 810, 540);
    constexpr int firstButtonX = 685, tableButtonPitch = 95, tableButtonY = 620;
    constexpr int tableButtonWidth = 80, tableButtonHeight = 32;
    constexpr int tableEdgeMargin = 8, gridToButtons = 8;

    // Below this many rows the grid keeps them, and the table scrolls.
    constexpr int fewestGridRows = 1;
    // WRITE and EXIT in the column beside a table that scrolls: one above the
    // other, or side by side in a panel too low for that.
    constexpr ScrolledPage::Column stackedColumn { tableButtonWidth, tableEdgeMargin, tableEdgeMargin };
    constexpr ScrolledPage::Column sideBySideColumn { tableButtonWidth + tableButtonPitch, tableEdgeMargin, tableEdgeMargin };
    constexpr int stackedPitch = tableButtonHeight + gridToButtons;

    // The area in the main window: under the app bar, above the footer.
    constexpr int areaLeft = 16, areaTop = 64, areaSides = 32, areaBelow = 84;

    // The word a bound control reports values with, and its address: part kind
    // = column code (110), section 9 (112), assignment r (113), field = column
    // code (114); the instrument tells the two fields apart by both.
    constexpr int controlWordExtra = 2, assignmentSection = 9;
    constexpr int entryValueByte = 2, controllerByte = 3;

    constexpr int valueDisplayCode = 783;
    constexpr int valueKind = 0x11, touchKind = 0x13, writeKind = 20;
    constexpr int programSelectionType = 11;

    struct CellBinding
    {
        int column;
        const char* caption;
        int minimum, maximum;
        int code;
    };

    const CellBinding cellBindings[] =
    {
        { vptGrid::valueColumn,      "Entry Value", -1, 127, VinfoPclass::entryValueCode },
        { vptGrid::controllerColumn, "MIDI CC",      1, 127, VinfoPclass::controllerCode },
    };

    const CellBinding* bindingForColumn (int column)
    {
        for (auto& b : cellBindings)
            if (b.column == column)
                return &b;

        return nullptr;
    }

    const CellBinding* bindingForCode (int code)
    {
        for (auto& b : cellBindings)
            if (b.code == code)
                return &b;

        return nullptr;
    }
}

//==============================================================================
VinfoPclass::VinfoPclass (MidiCntrState& state)
    : cntrState (state)
{
    // The panel shows its backdrop in EXIT's column and under the bars.
    scrolledArea.backdrop = [this] (juce::Graphics& g, const juce::Component& surface)
    {
        cntrState.feelAndLook.Make_QV6_ColorPanel (g, 0, 0, surface.getWidth(), surface.getHeight(),
                                                   cntrState.feelAndLook.selectorPanelColour, false);
    };
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintContent (g); };
    addAndMakeVisible (scrolledArea);

    grid = std::make_unique<vptGrid> (state);
    scrolledArea.content.addAndMakeVisible (*grid);
    grid->setBounds (gridHome);
    grid->addChangeListener (this);

    for (auto& spec : tableButtons)
    {
        auto* button = buttons.add (ControlFaces::dialogButton.make (spec.text, spec.id).release());

        // WRITE and EXIT lie over the panel, not in the content, so that
        // scrolling never takes them out of reach.
        if (spec.id != editId)
            addChildComponent (button);
        else
            scrolledArea.content.addChildComponent (button);
    }

    for (int k = 0; k < buttons.size(); ++k)
    {
        auto* button = buttons[k];
        button->homeX = firstButtonX + tableButtonPitch * k;
        button->homeY = tableButtonY;
        button->SetPosition (button->homeX, button->homeY, tableButtonWidth, tableButtonHeight);
        button->textColour = 0xffffffff;
        button->imageLook = false;
        button->noPressedLook = true;
        button->setVisible (true);
        button->listeners.addIfNotAlreadyThere (this);
    }

    // EXIT and WRITE (which opens the write dialog for the channel's program)
    // are offered: editing the table's layout is not supported.
    buttons[0]->setVisible (false);

    setOpaque (true);

    valueControl = std::make_unique<TmxCont> (state);
    addChildComponent (*valueControl);
    valueControl->addChangeListener (this);
    valueControl->InitBounds (0, 0, 86, 40, 0);
}

VinfoPclass::~VinfoPclass()
{
    grid->removeChangeListener (this);
    valueControl->removeChangeListener (this);

    for (auto* button : buttons)
        button->listeners.removeFirstMatchingValue (this);

    scrolledArea.content.removeAllChildren();
    removeAllChildren();
}

juce::Rectangle<int> VinfoPclass::areaInMainWindow (int mainWidth, int mainHeight)
{
    return { areaLeft, areaTop, mainWidth - areaSides, mainHeight - areaBelow };
}

std::unique_ptr<VinfoPclass> VinfoPclass::buildAsMainWindowShowsIt (MidiCntrState& state, int channel,
                                                                    int mainWidth, int mainHeight)
{
    auto table = std::make_unique<VinfoPclass> (state);
    table->showFor (channel, areaInMainWindow (mainWidth, mainHeight));
    return table;
}

//==============================================================================
void VinfoPclass::showFor (int newChannel, juce::Rectangle<int> area)
{
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);
    grid->channel = newChannel;
    setBounds (area);
    repaint();
}

void VinfoPclass::park()
{
    shown = false;
    setVisible (false);
    setBounds (-4000, -3000, 50, 50);
}

//==============================================================================
// EXIT stays in reach at every size: the buttons move up from their places
// when the panel is too low for them, and the grid gives up rows to keep
// clear of them, down to its fewest; where the panel cannot hold those or the
// columns, the table scrolls and EXIT stands in its column.
void VinfoPclass::resized()
{
    placeChildren();
}

namespace
{
    juce::Rectangle<int> tableButtonRow (int numButtons)
    {
        return { firstButtonX, tableButtonY, tableButtonPitch * (numButtons - 1) + tableButtonWidth, tableButtonHeight };
    }
}

juce::Rectangle<int> VinfoPclass::usedArea()
{
    const auto fewestRows = gridHome.withHeight (fewestGridRows * vptGrid::rowHeight);
    const auto row = tableButtonRow ((int) std::size (tableButtons)).withY (fewestRows.getBottom() + gridToButtons);

    // The table is not centred: the content's margin is that of its own origin.
    return fewestRows.getUnion (row).withLeft (tableEdgeMargin);
}

// The buttons' row is kept inside the content; beside a table that scrolls,
// WRITE and EXIT stand in their column, WRITE above EXIT or, in a panel too
// low for that, beside it.
void VinfoPclass::placeChildren()
{
    const bool stacked = getHeight() >= 2 * tableEdgeMargin + stackedPitch + tableButtonHeight;
    auto& write = *buttons[1];
    auto& exit = *buttons[2];

    ScrolledPage::Layout layout;
    layout.used = usedArea();
    layout.column = stacked ? stackedColumn : sideBySideColumn;
    layout.closing = { { &write, {}, stacked ? juce::Point<int> (0, -stackedPitch) : juce::Point<int> (-tableButtonPitch, 0) },
                       { &exit, {}, {} } };
    layout.whileFits = ScrolledPage::WhileFits::atHome;
    layout.arrange = [this] (juce::Point<int>)
    {
        const auto row = tableButtonRow (buttons.size());
        const auto placed = Placement::keepInside (row, scrolledArea.content.getLocalBounds(), tableEdgeMargin);
        const int dx = placed.getX() - row.getX(), top = placed.getY();

        for (auto* button : buttons)
            button->SetPosition (juce::jmax (0, button->homeX + dx), top, tableButtonWidth, tableButtonHeight);

        const int gridBottom = juce::jmin (gridHome.getBottom(), top - gridToButtons);
        grid->setBounds (gridHome.withHeight (juce::jmax (0, gridBottom - gridHome.getY())));
    };

    // The table's layout is not centred: its origin stays at the content's left.
    scrolledArea.hold (layout);
}

//==============================================================================
// The content, raised, over the backdrop.
void VinfoPclass::paintContent (juce::Graphics& g)
{
    const auto& content = scrolledArea.content;
    FeelAndLook::drawBevel (g, 0, 0, content.getWidth(), content.getHeight());

    const float textHeight = 14.0f * textScale;
    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (juce::Font ("Arial", textHeight, juce::Font::bold));
    g.drawText ("Virtual Parameter Table", 44, 16, 200, 14, juce::Justification::centredLeft);

    struct Heading { const char* text; int x; int width; };
    const auto* x = vptGrid::columnX;
    const auto* w = vptGrid::columnWidths;
    const Heading headings[] =
    {
        { "Unique ID#",        x[0],      100 },
        { "Virtual Parameter", x[1],      w[1] },
        { "Sub System",        x[2],      w[2] },
        { "Assigned to:",      x[3],      w[3] + w[4] },   // over both controller columns
        { "Entry Value",       x[5] - 10, 80 },
    };

    g.setFont (juce::Font ("Arial", textHeight, juce::Font::plain));

    for (auto& h : headings)
        g.drawText (h.text, grid->getX() + h.x, 36, h.width, 14, juce::Justification::centred);
}

//==============================================================================
void VinfoPclass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
        handleGridWords();
    else if (source == valueControl.get())
        handleControlWords();
}

void VinfoPclass::handleGridWords()
{
    bool bound = false;

    WidgetEvents::drain (grid->events, [&] (juce::uint64 word)
    {
        if (SelectionMessage::kind (word) == vptGrid::cellClicked)
            bound = bindCell (grid->selectedRow, grid->selectedColumn) || bound;
    });

    // The menu is modal: it must not run inside the grid's broadcast, whose
    // listener walk would outlive a grid deleted while the menu is open. One
    // menu answers any number of clicks (a double click binds twice).
    if (bound && ! menuQueued)
    {
        menuQueued = true;
        juce::Component::SafePointer<VinfoPclass> self (this);
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
            {
                self->menuQueued = false;
                self->popValueMenu();
            }
        });
    }
}

bool VinfoPclass::bindCell (int row, int column)
{
    const auto* binding = bindingForColumn (column);

    if (binding == nullptr)
        return false;

    auto& control = *valueControl;
    control.caption = binding->caption;
    control.displayCode = valueDisplayCode;
    control.minValue = binding->minimum;
    control.maxValue = binding->maximum;
    control.value = binding->minimum;

    control.wordExtra = controlWordExtra;
    control.editSpecial = 0;
    control.tpn110 = (juce::uint8) binding->code;
    control.channel = (juce::uint8) channel;
    control.tpn111 = 0;
    control.tpn112 = assignmentSection;
    control.tpn113 = row & 0xff;
    control.tpn114 = binding->code;

    control.setiPadCntr();
    return true;
}

void VinfoPclass::popValueMenu()
{
    auto& control = *valueControl;
    const auto* binding = bindingForCode (control.tpn114);

    if (binding == nullptr)
        return;

    const auto cell = grid->cellArea (control.tpn113, binding->column);
    const auto screenArea = cell.isEmpty() ? juce::Rectangle<int>() : grid->localAreaToGlobal (cell);

    juce::Component::SafePointer<VinfoPclass> self (this);
    const int chosen = chooseValue != nullptr
                           ? chooseValue (control, screenArea)
                           : cntrState.zt3.ParameterMenus (control.displayCode, control.minValue, control.maxValue,
                                                           screenArea);

    // the host may have closed the editor while the menu was open
    if (self == nullptr || chosen == ZT3Class::noMenuChoice)
        return;

    // reported (kind 17) and sent by the control; written when the word arrives
    valueControl->setValue (chosen, false, false);
}

void VinfoPclass::handleControlWords()
{
    WidgetEvents::drain (valueControl->events, [&] (juce::uint64 word)
    {
        const auto kind = SelectionMessage::kind (word);

        if (kind == valueKind)
            writeBoundValue();
        else if (kind == touchKind)
            WidgetEvents::post (events, *this, word);
    });
}

void VinfoPclass::writeBoundValue()
{
    auto& control = *valueControl;
    const auto* binding = bindingForCode (control.tpn114);
    auto* edit = cntrState.zt3.programEdits[control.channel];

    if (binding == nullptr || edit == nullptr)
        return;

    edit->setAssignmentByte (control.tpn113, binding->code == controllerCode ? controllerByte : entryValueByte,
                             control.value);
    grid->repaint();
}

//==============================================================================
void VinfoPclass::Action_Button (VuxBut* button, int)
{
    if (! buttons.contains (button) || (button->id != exitId && button->id != writeId))
        return;

    const int kind = button->id == writeId ? writeKind : WordKind::close;
    const int program = juce::jmax (1, cntrState.dataOper.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)]);
    WidgetEvents::post (events, *this, SelectionMessage::build (kind, 0, programSelectionType, channel, program));
}
