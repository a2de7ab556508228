#pragma once

/** The integer that names a kind of the instrument's objects wherever one is
    meant: in the stores, the transfers, the panels and the device messages.
    Unscoped, so that it passes wherever an int type code is taken. */
enum ObjectTypeCode
{
    intonationTableObjectType = 103,
    songObjectType            = 112,
    keymapObjectType          = 133,
    programObjectType         = 138,
    algorithmObjectType       = 149,
    effectPresetObjectType    = 151,
    multiObjectType           = 155,
    effectChainObjectType     = 156,
    sampleObjectType          = 158,
    multiInfoObjectType       = 160,
    shiftPatternObjectType    = 163,
    velocityPatternObjectType = 164,
    arpeggiatorObjectType     = 168
};
