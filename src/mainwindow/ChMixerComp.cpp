/*
 * Shows one strip of controls per channel under a shared header row and carries values both ways.
 * Incoming values enter at showParameter(), which routeOf() sends to a single control or, for a
 * program change, to a refresh of the whole strip. User changes enter at Value_SC_Changed() or
 * Action() and meet in applyChange(), which clamps, updates the display and then tells the
 * processor. Effect slot steps and clicks, and the header slots' own events, are collected in
 * widgetEvents for the panel's listeners. A layout call goes through place(), which sizes the
 * scrolled content before it positions header and strips.
 */
#include "ChMixerComp.h"

#include "plugin/PluginProcessor.h"

namespace
{
    constexpr int fxAllocSlot = 2;

    // Reads the byte as two's complement: 200 becomes -56, while 0 to 127 stay as they are.
    int signedByte (juce::uint8 b)     { return (int) (juce::int8) b; }
}

ChMixerComp::ChMixerComp (VareskAudioProcessor* p)
    : processor (p)
{
    scrolledArea.backdrop = [this] (juce::Graphics& g, const juce::Component& surface) { paintPanel (g, surface.getLocalBounds()); };
    addAndMakeVisible (scrolledArea);
    // The order matters: addStrips() registers with header->slots, controlCount is taken from the
    // first strip, and listenToControls() needs both the strips and that count.
    addHeaderRow();
    addStrips();
    controlCount = strips[0]->controlCount;
    listenToControls();
    setBounds (getX(), getY(), panelWidth, panelHeight);
}

ChMixerComp::~ChMixerComp()
{
    for (auto* slot : header->slots)
        slot->removeChangeListener (this);

    for (auto* strip : strips)
        for (auto* control : strip->controls)
        {
            // Mouse listening was set up for effect slots alone; on the other controls the removal
            // finds nothing to remove.
            control->listeners.removeAllInstancesOf (this);
            control->removeMouseListener (this);
        }
}

//==============================================================================
void ChMixerComp::drawStripLabels (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff5b5b5b));
    g.drawRoundedRectangle (0.0f, 0.0f, 58.0f, 582.0f, 4.0f, 1.0f);

    // Neighbouring frames share a border line: the second ends at 78 + 108 = 186 and the third
    // starts at 185, so their one-pixel edges coincide.
    for (auto r : { juce::Rectangle<int> (0, 0, 58, 56), { 0, 78, 58, 108 }, { 0, 185, 58, 108 }, { 0, 292, 58, 83 } })
        g.drawRect (r, 1);

    g.setColour (juce::Colour (0xffbbbbbb));
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.drawText ("Output", 12, 26, 34, 16, juce::Justification::centred, false);
    g.drawText ("Alloc.", 2, 61, 34, 16, juce::Justification::centred, false);
}

/*  A strip's own picture of the backdrop under it: that region of the
    backdrop, composed there rather than cut from the whole backdrop, which
    nothing else shows. The brushed panel covers every strip, so the picture
    needs no alpha channel. The same for every editor of every instance:
    composed once, found again by each later opening. */
juce::Image ChMixerComp::stripBackdrop (int channel) const
{
    auto& look = processor->cntrState.editorLook();
    const auto origin = stripOrigin (channel);

    // The channel belongs in the key because each strip lies over a different region. With one
    // common key, the first strip's picture would be returned for the others.
    return look.composedOnce ("mixer strip backdrop " + juce::String (channel), Mixer_Channel::stripWidth, Mixer_Channel::stripHeight,
                              [&look, origin] (juce::Graphics& g)
                              {
                                  // Moves the backdrop point at the strip's origin to (0, 0) of
                                  // the picture, so paintBackdrop() can keep drawing in panel
                                  // coordinates and the rest is clipped away.
                                  g.setOrigin (-origin);
                                  paintBackdrop (g, look);
                              },
                              juce::Image::RGB);
}

// Layers are painted bottom to top: stretched edges, corners, brushed texture, gloss, strip
// labels, and last a translucent gradient that also tints the labels. Changing the order changes
// the look of the strips.
void ChMixerComp::paintBackdrop (juce::Graphics& g, FeelAndLook& look)
{
    // The images are loaded on first use, so this has to precede the first read of any panel
    // image, including the corner width below.
    if (! look.panelImagesLoaded)
        look.loadPanelImages();

    const int w = backdropWidth, h = panelHeight;
    g.setOpacity (1.0f);

    g.drawImage (look.panelEdgeTop,    0, 0,     w, 7, 0, 0, 50, 7);
    g.drawImage (look.panelEdgeBottom, 0, h - 7, w, 7, 0, 0, 50, 7);
    g.drawImage (look.panelEdgeLeft,   0,     0, 7, h, 0, 0, 7, 50);
    g.drawImage (look.panelEdgeRight,  w - 7, 0, 7, h, 0, 0, 7, 50);

    const int e = look.panelCornerTopLeft.getWidth();
    g.drawImageAt (look.panelCornerTopLeft,     0,     0);
    g.drawImageAt (look.panelCornerTopRight,    w - e, 0);
    g.drawImageAt (look.panelCornerBottomLeft,  0,     h - e);
    g.drawImageAt (look.panelCornerBottomRight, w - e, h - e);

    // Five tiles of 114 rows cover y 5 to 575; the shorter sixth piece carries on from there to
    // 677.
    for (int k = 0; k < 5; ++k)
        g.drawImage (look.brushedTexture, 5, 5 + 114 * k, 974, 114, 0, 0, 974, 114);

    g.drawImage (look.brushedTexture, 5, 575, 974, 102, 0, 0, 974, 102);

    // 0x44 / 255 is about 0.27. Opacity applies to later image drawing as well, so it goes back to
    // 1 before the labels are drawn.
    g.setOpacity ((float) 0x44 / 255.0f);
    g.drawImage (look.panelGloss, 0, 0, w, h, 0, 0, 953, 253);
    g.setOpacity (1.0f);

    const auto labels = look.composedOnce ("mixer strip labels", Mixer_Channel::stripWidth, Mixer_Channel::stripHeight,
                                           [] (juce::Graphics& gl) { drawStripLabels (gl); });
    for (int ch = 0; ch < numChannels; ++ch)
        g.drawImageAt (labels, stripOrigin (ch).x, stripOrigin (ch).y);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x1ac3c3c3), 40.0f, 232.0f,
                                             juce::Colour (0x68030403), 1168.0f, 616.0f, false));
    g.fillRect (0, 0, 976, 626);
}

void ChMixerComp::addHeaderRow()
{
    header = std::make_unique<MixButt> (processor);
    header->setBounds (header->getX(), header->getY(), panelWidth, MixButt::rowHeight);
    // Parented to the scrolled content, like the strips, so the slots stay above their strips when
    // the content scrolls sideways.
    scrolledArea.content.addAndMakeVisible (*header);
}

void ChMixerComp::addStrips()
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* strip = strips.add (new Mixer_Channel (processor, ch, stripBackdrop (ch)));
        strip->setTopLeftPosition (stripOrigin (ch));
        scrolledArea.content.addAndMakeVisible (strip);
        // Slot and strip are paired by channel index, so the header needs a slot for each channel
        // by this point.
        header->slots[ch]->addChangeListener (this);
    }
}

void ChMixerComp::listenToControls()
{
    const auto& map = processor->cntrState.dataOper;

    for (auto* strip : strips)
    {
        const int count = juce::jmin (controlCount, strip->controls.size());

        for (int j = 0; j < count; ++j)
        {
            auto* control = strip->controls.getUnchecked (j);
            control->listeners.addIfNotAlreadyThere (this);
            // The id is the control's position in its strip, not a parameter number; position and
            // channel together give the parameter through DATA_OPER::channelRow().
            control->id = j;
            control->channel = strip->channelIndex;
            // Indexed by position alone, so the same position gets the same group on each strip.
            control->objType = map.parameterGroup[j];
            control->setVisible (true);

            if (isEffectSlot (j))
                control->addMouseListener (this, false);
        }
    }
}

//==============================================================================
// The strips are centred in the content, which is the panel's size where
// that holds every control, and else as large as the strips: then the whole
// strips scroll, their category labels too. The header row's form scrolls
// sideways with the wheel only.
void ChMixerComp::SetPosition (int x, int y, int width, int height)
{
    // Set before place(), which reads the flag for the scroll bars and, through contentNeeds(),
    // for the content size.
    headerRowOnly = false;
    place (x, y, width, height);
}

void ChMixerComp::placeHeaderRowOnly (int x, int y, int width)
{
    headerRowOnly = true;
    place (x, y, width, MixButt::rowHeight);
}

void ChMixerComp::place (int x, int y, int width, int height)
{
    lastY = y;
    lastWidth = width;
    lastHeight = height;

    setBounds (x, y, width, height);

    scrolledArea.setScrollBarsShown (! headerRowOnly, ! headerRowOnly, false, headerRowOnly);
    scrolledArea.fit (getLocalBounds(), contentNeeds());
    // From here on width means the content's width, which can exceed the panel's. A content width
    // of 1024 gives an offset of (1024 - 974) / 2 = 25; below 973 the strips start at 0.
    width = scrolledArea.content.getWidth();
    horizontalOffset = width < 973 ? 0 : (width - 974) / 2;

    header->storedX = 0;
    header->storedWidth = width;
    header->storedHeight = MixButt::rowHeight;
    header->setBounds (horizontalOffset, 0, width, MixButt::rowHeight);

    for (int ch = 0; ch < strips.size(); ++ch)
        strips.getUnchecked (ch)->setBounds (horizontalOffset + stripPitch * ch, stripTop,
                                             Mixer_Channel::stripWidth, Mixer_Channel::stripHeight);
}

juce::Point<int> ChMixerComp::contentNeeds() const
{
    if (headerRowOnly)
        return { stripsWidth, getHeight() };

    int controlsBottom = 0;

    // Measured on the first strip, which stands for the others. Controls can end above the strip's
    // own bottom, so a panel may hold them all without room for the full strip height.
    for (auto* control : strips[0]->controls)
        controlsBottom = juce::jmax (controlsBottom, stripTop + control->getBottom());

    // A panel too narrow for the strips loses the horizontal bar's height.
    const int viewHeight = getHeight() - (getWidth() < stripsWidth ? scrolledArea.getScrollBarThickness() : 0);
    const bool holdsControls = viewHeight >= controlsBottom + controlsMargin;
    return { stripsWidth, holdsControls ? controlsBottom + controlsMargin : stripTop + Mixer_Channel::stripHeight };
}

// Painted on the content, and on the panel where the scroll bars leave it
// uncovered.
void ChMixerComp::paintPanel (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto& look = processor->cntrState.feelAndLook;
    look.Make_QV6_ColorPanel (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), look.selectorPanelColour, false);
}

//==============================================================================
ChMixerComp::Route ChMixerComp::routeOf (const DATA_OPER& map, int parameter)
{
    // The range check comes first because the number indexes the map's arrays; || skips the lookup
    // for a parameter outside the mixer rows.
    if (! juce::isPositiveAndBelow (parameter, numMixerRows) || map.parameterGroup[parameter] != DATA_OPER::channelGroup)
        return Route::none;

    const int slot = map.subIndex[parameter];

    // The upper bound is inclusive, so a slot equal to stripSlotCount passes. programSlot has to
    // lie within this range, or no parameter would be routed as a program change.
    if (! juce::isPositiveAndNotGreaterThan (slot, Mixer_Channel::stripSlotCount))
        return Route::none;

    return slot == DATA_OPER::programSlot ? Route::program : Route::control;
}

void ChMixerComp::showParameter (int parameter, int value)
{
    switch (routeOf (processor->cntrState.dataOper, parameter))
    {
        case Route::program:  Program_Changing (parameter, value); break;
        case Route::control:  Parameter_Changing (parameter, value); break;
        case Route::none:     break;
    }
}

VuxCont* ChMixerComp::controlOf (int parameter) const
{
    const auto& map = processor->cntrState.dataOper;

    if (routeOf (map, parameter) == Route::none)
        return nullptr;

    // OwnedArray's operator[] returns null for an index out of range, so a channel without a strip
    // ends in the null return below.
    if (auto* strip = strips[(int) map.channel[parameter]])
        return strip->controlFor (map.subIndex[parameter]);

    return nullptr;
}

void ChMixerComp::Parameter_Changing (int parameter, int value)
{
    if (auto* control = controlOf (parameter))
        control->ValueHasChanged (value, processor->cntrState.zt3.GetParDes (processor->cntrState.dataOper.displayCode[parameter], value));
}

void ChMixerComp::Program_Changing (int parameter, int value)
{
    auto& state = processor->cntrState;
    const auto& map = state.dataOper;

    if (routeOf (map, parameter) == Route::none)
        return;

    const int ch = (int) map.channel[parameter];
    auto* edit = state.zt3.programEdits[ch];
    auto* slot = header->slots[ch];
    auto* strip = strips[ch];

    // The array lookups can yield null; nothing has been changed yet, so leaving here keeps the
    // old display whole.
    if (edit == nullptr || slot == nullptr || strip == nullptr)
        return;

    // The name field and the two category bytes, read under the lock the
    // thread that makes a program current swaps the block in under. A program
    // the bank lacks was never loaded: the edit object still holds the bytes
    // of the program before it, so the slot shows the number alone.
    char name[21] {};
    int nameLength = 0, category = 0, subCategory = 0;

    if (state.zt3.programBank->store.isPresent (value))
    {
        const juce::ScopedLock sl (edit->bytesLock);
        const auto& block = edit->programBlock;
        const auto size = (int) block.getSize();

        // Takes at most 20 bytes and closes the gaps: 'A', 0, 'B' becomes "AB". Bytes outside 1 to
        // 127 are dropped, so nameLength stays within the buffer.
        for (int i = 0; i < juce::jmin (20, size); ++i)
        {
            const auto b = (juce::uint8) block[(size_t) i];
            if (b >= 1 && b <= 127)
                name[nameLength++] = (char) b;
        }

        // Each byte has its own size check: a block of 31 bytes yields a category but leaves
        // subCategory at 0. The lock ends with this scope, so the labels are updated without
        // holding it.
        category = size >= 31 ? (juce::uint8) block[30] : 0;
        subCategory = size >= 32 ? (juce::uint8) block[31] : 0;
    }

    slot->category = (juce::uint8) category;
    slot->subCategory = (juce::uint8) subCategory;
    // Program 7 is shown as "0007".
    slot->numberText = juce::String (value).paddedLeft ('0', 4);
    slot->FilterText (juce::String (name, (size_t) nameLength));
    slot->repaint();

    strip->categoryLabel->categoryText = DataMBHolderClass::CategoryPrg_M (signedByte ((juce::uint8) category));
    strip->categoryLabel->repaint();

    // Refreshes the controls from the map's values. Calling Parameter_Changing() directly, not
    // showParameter(), keeps a program row from leading back into this method.
    for (int j = 0; j < strip->controls.size(); ++j)
        Parameter_Changing (DATA_OPER::channelRow (ch, j), map.values[DATA_OPER::channelRow (ch, j)]);
}

//==============================================================================
bool ChMixerComp::locate (const juce::Component* control, int& channel, int& slot) const
{
    // Searches by pointer among the controls that listenToControls() registered. channel and slot
    // are written only on a match, so callers must test the result before using them.
    for (auto* strip : strips)
    {
        const int count = juce::jmin (controlCount, strip->controls.size());

        for (int j = 0; j < count; ++j)
            if (strip->controls.getUnchecked (j) == control)
            {
                channel = strip->channelIndex;
                slot = j;
                return true;
            }
    }

    return false;
}

void ChMixerComp::applyChange (int slot, int channel, int value)
{
    // Action() passes on fields unpacked from a message word, so both are checked before
    // channelRow() turns them into a row.
    if (! juce::isPositiveAndBelow (channel, numChannels) || ! juce::isPositiveAndBelow (slot, 16))
        return;

    const int parameter = DATA_OPER::channelRow (channel, slot);

    if (controlOf (parameter) == nullptr)
        return;

    const auto& map = processor->cntrState.dataOper;
    // With limits 0 and 127, a value of 130 becomes 127. Display and processor both receive this
    // clamped value.
    value = juce::jlimit (map.minimum[parameter], map.maximum[parameter], value);

    showParameter (parameter, value);
    processor->PARAM_CHANGE (parameter, value);
}

void ChMixerComp::Value_SC_Changed (VuxCont* control, juce::uint64 word)
{
    int channel = 0, slot = 0;

    if (! locate (control, channel, slot))
        return;

    // The allocation LED reports its click as a switch; it toggles the
    // parameter as the wheel over it does.
    const int kind = SelectionMessage::kind (word);
    // Kinds 1 and 7 change a value from any slot; kind 6 counts only for the allocation slot, and
    // other switches leave their parameter alone here.
    if (kind == 1 || kind == 7 || (kind == 6 && slot == fxAllocSlot))
        applyChange (slot, channel, SelectionMessage::value (word));

    // Runs after the change is applied and whatever the kind was, so an effect slot posts an event
    // even if no value changed.
    if (isEffectSlot (slot))
        WidgetEvents::post (widgetEvents, *this, SelectionMessage::build (slotStepKind, 0, slot, channel, 0));
}

void ChMixerComp::Action (juce::uint64 word, bool apply)
{
    const int kind = SelectionMessage::kind (word);

    // Here the word itself names its target: the slot is in the extra field and the channel in its
    // own, so no control has to be located.
    if (apply && (kind == 1 || kind == 7))
        applyChange (SelectionMessage::extra (word), SelectionMessage::channel (word), SelectionMessage::value (word));
}

void ChMixerComp::mouseUp (const juce::MouseEvent& e)
{
    int channel = 0, slot = 0;

    // The panel's own mouse events arrive here too; locate() fails for them. A release that ends a
    // drag is not a click and is ignored.
    if (! e.mouseWasClicked() || ! locate (e.eventComponent, channel, slot) || ! isEffectSlot (slot))
        return;

    const auto* control = strips.getUnchecked (channel)->controls.getUnchecked (slot);
    // A value below the minimum counts as the minimum: with minimum 0, a stored -1 is posted as 0.
    const int chain = juce::jmax (control->minValue, control->value);
    WidgetEvents::post (widgetEvents, *this, SelectionMessage::build (effectSlotClickedKind, 0, slot, channel, chain));
}

void ChMixerComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto* slot : header->slots)
    {
        if (slot != source)
            continue;

        // The slot's events are appended to the panel's own list before the broadcast, so a
        // listener needs to watch the panel alone.
        widgetEvents.addArray (WidgetEvents::take (slot->widgetEvents));
        sendChangeMessage();
        return;
    }
}

//==============================================================================
void ChMixerComp::showNote (int channel, int velocity)
{
    // A channel without a strip gives null and the note is ignored.
    if (auto* strip = strips[channel])
        strip->showNote (velocity);
}

void ChMixerComp::showCurrentChannel()
{
    header->repaint();
}
