#pragma once

#include "widgets/VuxGrid.h"

class MidiCntrState;

//==============================================================================
/** The multi list of the multi selector: a VuxGrid over the controller
    state's multi bank, always in the LCD look. Each row shows the multi's
    number and name, a fixed multi picture and, as its third line, the name the
    instrument gave in its multi-info reply. There is no category text.

    Unlike the other lists, choosing by id always reports the choice (kind 7).
    Message thread only.
*/
class VuxGrid_Mlt  : public VuxGrid
{
public:
    explicit VuxGrid_Mlt (MidiCntrState& controllerState);
    ~VuxGrid_Mlt() override;

    /** Selects the row of a multi and always queues kind 7 after it. (It hides
        VuxGrid::SelectItem: callers hold the multi list as what it is.) */
    void SelectItem (int id, bool);

    void paint (juce::Graphics&) override;

    /** The third line of a multi row: the stored multi-info bytes of the slot,
        bytes 1-0x7F as characters ("@" as a blank), 0 and bytes above 0x7F
        left out; empty when the slot holds nothing. */
    static juce::String multiInfoLine (const DataMBHolderClass& infoStore, int id);

    MidiCntrState& state;
    juce::Image multiPicture;   // 49x24

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxGrid_Mlt)
};
