#pragma once

//==============================================================================
/** The panels of the main window, as SHOW_PANEL and the controller state's
    current and previous panel name them. */
enum PanelCode
{
    effectChainByType    = 100,     // no panel of its own: opens by selection type
    aboutBoxPanel        = 102,
    midiWindowPanel      = 104,
    keyboardPanel        = 105,
    noPanel              = 110,     // closes every shown panel
    controlsPagePanel    = 111,
    mixerPanel           = 113,
    multiSelectorClosing = 114,
    algorithmPanel       = 116,
    effectChainPanel     = 117,
    keymapPanel          = 118,
    intonationPanel      = 119,
    shiftPatternPanel    = 120,
    velocityPatternPanel = 121,
    programPanelCode     = 122,
    multiSelectorPanel   = 123,
    songPanel            = 124
};
