// The write dialog in the main window: opening it, its words, and what a
// finished multi write leaves behind.

#include "MainComp.h"

#include "mainwindow/AppBar.h"
#include "panels/StpSelClass.h"
#include "panels/WriteSnd.h"
#include "plugin/PluginProcessor.h"
#include "widgets/SelectionMessage.h"

namespace
{
    constexpr int lowestProgram = 1, highestProgram = 8191;
}

void MainComp::show_WRITE (bool show, int selectionType, int channel, int value, int mode)
{
    writeDialogShown = show;

    if (! show)
    {
        if (writeDialog == nullptr)
            return;

        const auto writtenType = writeDialog->selectionType;
        deleteWriteDialog();

        if (writtenType == WriteSnd::multiSelection)
            finishMultiWrite (value);

        return;
    }

    // One dialog at a time: a second opening (a double click) changes nothing.
    if (writeDialog != nullptr)
        return;

    const bool validProgram = value >= lowestProgram && value <= highestProgram;
    auto dialog = selectionType == WriteSnd::programSelection && ! validProgram
                      ? nullptr
                      : WriteSnd::buildAsMainWindowShowsIt (cntrState, selectionType, channel, value, mode,
                                                           getWidth(), getHeight());

    if (dialog == nullptr)
    {
        writeDialogShown = false;
        return;
    }

    writeDialog = dialog.release();
    addAndMakeVisible (writeDialog);
    writeDialog->addChangeListener (this);
    stackChildren();
}

void MainComp::Action_Write()
{
    if (writeDialog == nullptr)
        return;

    // The words are taken first: acting on them deletes the dialog.
    const auto words = std::exchange (writeDialog->words, {});

    for (auto word : words)
    {
        const auto kind = SelectionMessage::kind (word);

        if (kind == WriteSnd::writtenKind)
        {
            show_WRITE (false, SelectionMessage::selectionType (word), 0, SelectionMessage::value (word), 0);
            return;
        }

        if (kind == WordKind::close)
        {
            writeDialogShown = false;
            deleteWriteDialog();
            return;
        }
    }
}

void MainComp::deleteWriteDialog()
{
    // It closes from inside its own broadcast.
    writeDialog->removeChangeListener (this);
    deleteAfterCallback (std::exchange (writeDialog, nullptr));
}

void MainComp::finishMultiWrite (int multi)
{
    // The written multi is played in multi mode; the editor follows, so the
    // mode check does not take the multi selector away again.
    editorMode = DATA_OPER::multiMode;
    cntrState.playingModeCopy = DATA_OPER::multiMode;
    processor.Start_Gesture (DATA_OPER::modeIndex);
    processor.PARAM_CHANGE (DATA_OPER::modeIndex, DATA_OPER::multiMode);

    if (appBar != nullptr)
        lightModeButtons (DATA_OPER::multiMode);

    // The user multis are listed and the written one is chosen, as a click
    // in the list would choose it (the selector reports it, Select_STP acts).
    if (multiSelector != nullptr)
    {
        VuxBut* user = nullptr;

        for (auto* bank : multiSelector->bankButtons)
            if (bank->id == StpSelClass::userBank)
                user = bank;

        multiSelector->Action_Button (user, 0);
        multiSelector->list->SelectItem (multi, true);
        multiSelector->Action_Button (user, 0);
    }
}
