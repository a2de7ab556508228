#pragma once

#include "library/LIB_Listener.h"
#include "library/LibViewBase.h"
#include "library/KeptFile.h"
#include "library/VuxFile.h"

//==============================================================================
/** The LIBRARY view of the library window: the arrangement library on the
    left, the preview of the arrangement last clicked on the right, and the
    prompt through which the window's library buttons ask their questions;
    Msg_Action carries out the answers.

    Opening reads the library file; without one, or when it cannot be read,
    the list holds the default arrangements, made from the factory presets.
    Closing writes the list to the library file where it differs from what
    the view read or showed in place of a missing file (another instance may
    have saved its own list meanwhile), or where the file is missing; a file
    that could not be read is left alone.
    Message thread only. */
class LibClass  : public LibViewBase
{
public:
    LibClass (VareskAudioProcessor& processor, juce::String libraryPath);
    ~LibClass() override;

    /** Prompt requests, by the button that opens them. */
    enum Request { renameRequest = 1203, deleteRequest = 1204, clearRequest = 1205,
                   addRequest = 1207, loadRequest = 1211 };

    void reportStatus() override;
    void Function_Preview() override;

    /** The list as it is when no library file exists: the five default
        arrangements, unmodified. */
    void fillDefaultLibrary();

    /** The default arrangements' names, in list order. */
    static const juce::StringArray& defaultNames();

    VuxFile& list;
    ListenerArray<LIB_Listener> listeners;

private:
    KeptFile ownFile;

    void answerYes (int requestId) override;
    void answerNo (int requestId) override;
    void renameSelected();
    void addCurrent();

    /** Offers the export that comes before the list is replaced; false when
        it was cancelled or failed, or the view went away meanwhile. */
    bool exportFirst();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
