/*
 * Applies one parameter change: effect-chain and program kinds update their channel first, then
 * the change goes out through setAutoParChange. An invalid index is ignored.
 */
#include "MidiCntrState.h"

void MidiCntrState::PARAM_A_CHANGE (int index, int value, bool display)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    const auto kind = dataOper.sendKind[index];
    const auto midiChannel = (int) dataOper.channel[index];

    // The new id is passed in because dataOper.values is written further down.
    if (kind == DATA_OPER::insertChain || kind == DATA_OPER::aux1Chain || kind == DATA_OPER::aux2Chain)
        SetVSTFXC (value, kind, midiChannel);

    if (kind == DATA_OPER::channelProgram)
    {
        // The host follows a program through its halves (slots 14 and 15).
        SetVSTPROG (value, midiChannel);
        // Program 300 goes out as 2 and 44.
        setAutoParChange (index + 3, value / 128);
        setAutoParChange (index + 4, value % 128);
    }
    else
    {
        setAutoParChange (index, value);
        dataOper.values.set (index, value);
    }

    if (display)
        Update_GUI_64_as (index, value);
}
