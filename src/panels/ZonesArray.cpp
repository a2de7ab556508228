/*
 * Shows the zones of a multi as rows, each with a program control, two key controls, a key strip
 * between them and a cover for a row that is not active. showZones loads a multi into the rows;
 * after that, change messages keep the key controls and the strip of a row in step, whichever of
 * them was moved. The arrays run in parallel, so one row index finds all the parts of a zone. The
 * row count read by showZones is shared state: placeCover and paint both depend on it.
 */
#include "ZonesArray.h"

#include "controller/MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/ObjMultiClass.h"
#include "widgets/PictureList.h"
#include "widgets/Placement.h"

namespace
{
    // The zone's controls: one row of this table each, bound to the
    // instrument parameter of the row's zone (part kind 5, channel 0).
    struct ZoneControl
    {
        const char* name;
        int parameterCode;         // the extra field of its words
        int minimum, maximum;
        int displayCode;
        int x, yOffset, width, height;
        int style;
        int parameterNumber;       // the last address byte of its edits
        float pixelsPerStep;
    };

    // The columns sit side by side: the program control spans x 25 to 165, the low key 168 to 204,
    // the strip 206 to 547 and the high key 552 to 588. A change to one x or width has to leave
    // room for its neighbours.
    const ZoneControl lowKeyControl  { "Key Zone Low",   17, 0,    127,  777, 168, -1,  36, 18, 50, 15, 3.0f };
    const ZoneControl highKeyControl { "Key Zone High",  18, 0,    127,  777, 552, -1,  36, 18, 50, 16, 3.0f };
    const ZoneControl programControl { "Program Assign", 93, 0,   8191, 2100,  25, -2, 140, 22, 54, 14, 1.0f };
    // At x -100 and 80 wide it ends at -20, left of the visible area. It is there to hold the
    // status value that placeCover reads.
    const ZoneControl statusControl  { "Status",          2, 1,      2,  327, -100, -2, 80, 18,  0,  0, 1.0f };

    constexpr int zonePartKind = 5, zoneWordType = 43, lowestKey = 0, highestKey = 127;
    constexpr int stripX = 206, stripWidth = 341, stripHeight = 14;
    // The cover spans x 25 to 589, from the program control to the end of the high key, and leaves
    // the row number readable. The parked rectangle ends at -5, wholly outside.
    const juce::Rectangle<int> coverArea { 25, 8, 564, 26 }, parkedCover { -10, -10, 5, 5 };

    void configure (TmxCont& control, const ZoneControl& spec, int row)
    {
        control.caption = spec.name;
        control.displayCode = spec.displayCode;
        control.minValue = spec.minimum;
        control.maxValue = spec.maximum;
        control.wordExtra = (juce::uint8) spec.parameterCode;
        control.objType = zoneWordType;
        control.channel = 0;
        control.tpn110 = zonePartKind;
        control.tpn111 = (juce::uint8) row;
        control.tpn112 = 0;
        control.tpn113 = 0;
        control.tpn114 = spec.parameterNumber;
        control.dragSensitivity = spec.pixelsPerStep;
        control.InitBounds (spec.x, ZonesArray::rowY (row) + spec.yOffset, spec.width, spec.height, spec.style);
    }
}

ZonesArray::ZonesArray (MidiCntrState& state)
    : cntrState (state)
{
    for (int row = 0; row < numRows; ++row)
        buildRow (row);
}

// The status controls are missing here because buildRow never registers with them.
ZonesArray::~ZonesArray()
{
    for (auto* cover : covers)          cover->removeChangeListener (this);
    for (auto* strip : strips)          strip->removeChangeListener (this);

    for (auto* controls : { &lowKeys, &highKeys, &programs })
        for (auto* control : *controls)
            control->removeChangeListener (this);
}

void ZonesArray::buildRow (int row)
{
    // Added before its row's controls, the cover starts out behind them; placeCover has to raise
    // it when it is shown.
    auto* cover = covers.add (new courtain());
    addChildComponent (cover);
    cover->setBounds (parkedCover);

    auto* low = lowKeys.add (new TmxCont (cntrState));
    auto* high = highKeys.add (new TmxCont (cntrState));
    auto* program = programs.add (new TmxCont (cntrState));
    auto* status = statuses.add (new TmxCont (cntrState));

    for (auto* control : { low, high, program, status })
        addAndMakeVisible (control);

    auto* strip = strips.add (new ZoneKeyClass());
    addAndMakeVisible (strip);

    configure (*low, lowKeyControl, row);
    configure (*high, highKeyControl, row);
    configure (*program, programControl, row);
    configure (*status, statusControl, row);
    program->imageA = PictureList::load ("VuxResor_boxBlue_obj_180");
    status->value = 1;

    strip->stripWidth = stripWidth;
    strip->stripMode = 2;
    strip->setBounds (stripX, rowY (row), stripWidth, stripHeight);

    // Status is never seen and reports nothing the rows need.
    for (juce::ChangeBroadcaster* source : { (juce::ChangeBroadcaster*) cover, (juce::ChangeBroadcaster*) low,
                                             (juce::ChangeBroadcaster*) high, (juce::ChangeBroadcaster*) program,
                                             (juce::ChangeBroadcaster*) strip })
        source->addChangeListener (this);
}

//==============================================================================
void ZonesArray::setStripKeys (int row, int low, int high)
{
    // The array gives null for a row out of range, which the test below catches.
    auto* strip = strips[row];

    if (strip == nullptr)
        return;

    // The low key is limited first because it is the lower bound for the high key. Keys 80 and 60
    // give a strip of 80 to 80, never a reversed one.
    strip->lowKey = juce::jlimit (lowestKey, highestKey, low);
    strip->highKey = juce::jlimit (strip->lowKey, highestKey, high);
    strip->repaint();
}

// The key just moved wins and the other is pulled to it: with a high key of 60, moving the low key
// to 70 shows 70 and 70. The row must exist, as neither control is tested for null.
void ZonesArray::keepRangeInOrder (int row, bool lowMoved)
{
    auto& low = *lowKeys[row];
    auto& high = *highKeys[row];

    // Only the display follows: the instrument has the one key that was sent.
    if (high.value <= low.value)
    {
        if (lowMoved)
            high.ValueChanged (low.value);
        else
            low.ValueChanged (high.value);
    }

    setStripKeys (row, low.value, high.value);
}

void ZonesArray::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int row = 0; row < numRows; ++row)
    {
        if (source == lowKeys[row] || source == highKeys[row])
        {
            keepRangeInOrder (row, source == lowKeys[row]);
            // Leaves only the row search, so the queues below are still emptied.
            break;
        }

        // The strip holds both ends of the range, so both key controls are set from it, without a
        // pass through keepRangeInOrder.
        if (source == strips[row])
        {
            lowKeys[row]->setValue (strips[row]->lowKey, false, false);
            highKeys[row]->setValue (strips[row]->highKey, false, false);
            break;
        }
    }

    // The controls' words have no reader here; the queues would only grow.
    for (auto* controls : { &lowKeys, &highKeys, &programs, &statuses })
        for (auto* control : *controls)
            WidgetEvents::take (control->events);
}

//==============================================================================
void ZonesArray::showZones (ObjMultiClass& multi)
{
    multi.Calculate_ZoneOffsets_OB();
    const auto common = multi.common->getCommonBytes();
    // The count may be larger than numRows; the loop below and paint both stop at numRows. A count
    // of 0 hides all rows and parks their covers.
    rowCount = BoundedBytes (common).u8 (ObjMultiClass::zoneCountByte);

    for (int row = 0; row < numRows; ++row)
    {
        const bool used = row < rowCount;

        if (used)
        {
            const auto zone = multi.zones[row]->readRowValues();
            statuses[row]->ValueChanged (zone.status);
            programs[row]->ValueChanged (zone.program);
            lowKeys[row]->ValueChanged (zone.lowKey);
            highKeys[row]->ValueChanged (zone.highKey);
            setStripKeys (row, zone.lowKey, zone.highKey);
        }

        for (juce::Component* control : { (juce::Component*) lowKeys[row], (juce::Component*) highKeys[row],
                                          (juce::Component*) programs[row], (juce::Component*) strips[row] })
            control->setVisible (used);

        // Comes after the status has been loaded, since the cover is chosen by that value. An
        // unused row keeps its old values but loses its cover.
        placeCover (row);
    }

    repaint();
}

void ZonesArray::placeCover (int row)
{
    auto* cover = covers[row];

    if (row < rowCount && statuses[row]->value != activeStatus)
    {
        cover->setBounds (coverArea.withY (coverArea.getY() + rowPitch * row));
        cover->setVisible (true);
        Placement::bringToFront (*cover);
    }
    else
    {
        cover->setBounds (parkedCover);
        cover->setVisible (false);
    }
}

void ZonesArray::paint (juce::Graphics& g)
{
    cntrState.feelAndLook.Make_QV6_ColorPanel (g, 0, 0, getWidth(), getHeight(), cntrState.feelAndLook.mainPanelColour, false);

    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.setColour (juce::Colour (0xffdddddd));

    // Numbers start at 1, so row 0 is drawn as "1." at y 8, the same top as its cover.
    for (int row = 0; row < juce::jmin (rowCount, (int) numRows); ++row)
        g.drawText (juce::String (row + 1) + ".", 0, 8 + rowPitch * row, 18, rowPitch, juce::Justification::centredRight, false);
}
