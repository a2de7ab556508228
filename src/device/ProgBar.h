#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/FIFO_Class.h"
#include "device/FIFOclassIOI.h"
#include "widgets/ScrolledPage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;

//==============================================================================
/**
    The progress panel of a transfer and the engine behind it.

    The engine copies a range of objects from the instrument into the banks,
    one request at a time: open an id, read its bytes in chunks of at most
    2048, store it, go on with the next id; after a range of multis it fetches
    their multi info. The same engine reads back one object that the write
    dialog has just stored in the instrument. Replies arrive through the
    transfer mailbox (FIFO_Class) and are handled here on the message thread.

    A reply is taken only when it answers the request being waited for (same
    type, id and, for data, offset), so a stray or late reply cannot be stored
    as part of another object. Each request is given a reply timeout (the
    panel's timer) worked out for a slow 31250-baud cable; a request that times
    out is sent once more, and when that fails too the object is reported as
    failed and the transfer goes on with the next id. When three ids in a row
    go unanswered the instrument is taken to be silent (unplugged, switched
    off, another port): the transfer stops, and the panel stays open with its
    fields and START back and says so, for the user to try again or cancel.

    Message thread only. The panel's parts and their places: ProgBar.cpp; the
    engine: ProgBarRec.cpp.
*/
class ProgBar  : public juce::Component,
                 public juce::ChangeListener,
                 public vuxbutListener,
                 public juce::Timer
{
public:
    ProgBar (MidiCntrState& controller, int width, int height);
    ~ProgBar() override;

    //==============================================================================
    // The panel.

    /** Prepares the panel for an object type (138, 155, 156) and a mode (2012
        receive, 2013 transmit). */
    void ShowMe (int objectType, int mode, int, int = 0);

    void paint (juce::Graphics&) override;

    /** The panel is as large as its window: its parts are placed again for
        its new size. */
    void resized() override;

    /** Keeps the parts inside the part of the panel the user sees (the
        panel's coordinates; empty: the whole panel). They move together from
        their own places only as far as needed, so at a size with room they
        stand at their own places; during a transfer CANCEL stands where START
        stands. Where that part cannot hold them, the texts, fields and track
        scroll, and START and CANCEL stand in a column of their own beside
        them, START above CANCEL, CANCEL taking START's place during a
        transfer. */
    void keepButtonsWithin (juce::Rectangle<int> visible);

    /** Escape presses CANCEL, in every state of the panel. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** START in receive mode starts the transfer; CANCEL (the user's or the
        engine's own press) leaves the engine idle at once. */
    void Action_Button (VuxBut* button, int id) override;

    /** The reply timeout of the request being waited for. */
    void timerCallback() override;

    //==============================================================================
    // The engine.

    void Start_Receive();
    void Open_Object (int type, int id);
    void Get_Opened_Obj (int offset, int length);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void RECEIVE_DATA (juce::MemoryBlock& message);
    void I_O_I_Receive (juce::MemoryBlock& message);
    void startGettingMultiInfo();
    void Stop_Receive();
    void ValueChangedRec (int);

    /** The range (and its multi info) is done: the listeners learn that the
        transfer ended and CANCEL is pressed, as by Stop_Receive. */
    void End();

    /** How long the engine waits for the reply to a request: the wire time of
        the request and its longest reply on a 31250-baud cable (about 3 bytes
        per millisecond) twice over, plus the instrument's own time. A full
        chunk of 2048 bytes gets about 2.1 s, an open request about 0.53 s. */
    static int replyTimeoutMs (const FIFOclassRequest& request) noexcept;

    static constexpr double slowWireBytesPerMs = 3.0;
    static constexpr int instrumentMarginMs = 500;

    /** The timeout this panel gives each request (tests make it short). */
    std::function<int (const FIFOclassRequest&)> replyTimeout { &ProgBar::replyTimeoutMs };

    /** Ids in a row whose requests go unanswered, each after its one resend,
        before a range transfer stops. */
    static constexpr int unansweredIdsBeforeStopping = 3;

    static constexpr const char* noAnswerText = "The instrument does not answer.";

    //==============================================================================
    MidiCntrState& controller;
    FIFO_Class& mailbox;

    juce::String objectName;
    juce::uint8 objectNameBytes[FIFOclassIOI::nameLength] {};
    juce::Array<juce::uint16> multiQueue;
    int panelMode = 0;
    int panelType = 0;
    int fromId = 0;
    int toId = 0;

    /** Ids whose object could not be received in this transfer (refused for
        another reason than an empty slot, unanswered twice, damaged twice). */
    juce::Array<int> failedIds;

    /** Whether the last read-back of one written object stored it in its bank:
        a refused or unanswered read-back ends the transfer the same way. */
    bool readBackStored = false;

    //==============================================================================
    // Parts, placed relative to the fixed origin (400, 300); all but START,
    // CANCEL and the focus holder in the page.
    ScrolledPage partsPage;
    juce::Label titleLabel { {}, "label text" };
    juce::Label statusLabel { {}, "label text" };
    juce::Label fromCaption { {}, "From ID#" };
    juce::Label toCaption { {}, "To ID#" };
    juce::TextEditor fromField, toField;
    juce::TextButton progressTrack, progressFill;
    VuxBut cancelButton { "CANCEL", 999, 140, false, 12.0f, 20 };
    VuxBut startButton { "START", 999, 140, false, 12.0f, 20 };
    juce::TextButton focusHolder { "new button" };

    static constexpr int trackWidth = 384;

private:
    void buildParts();

    /** The fields editable and START shown, CANCEL at its own place. */
    void showIdleControls();

    /** The parts for the panel's size and state (keepButtonsWithin). */
    void layOut();

    void sendRequest (const FIFOclassRequest& request);
    void resendOrGiveUp();
    void giveUpOnRequest();
    void stopUnanswered();
    void resetEngine();

    void onObjectInfo (const FIFOclassIOI::Reply& reply);
    void onData (const FIFOclassIOI::Reply& reply);
    void onRefusal (const FIFOclassIOI::Reply& reply);
    void onMultiInfo (juce::MemoryBlock& message, int multiId);
    bool answersOutstanding (const FIFOclassIOI::Reply& reply) const;

    void storeObject (int type, int id, const juce::MemoryBlock& objectBytes);
    void clearStoredObject (int type, int id);
    void goOnWithNextId();
    void setFillWidth (int width);
    void showStatus (const juce::String& text);

    int retriesLeft = 1;
    int unansweredInARow = 0;
    juce::Rectangle<int> buttonRoom;            // empty: the whole panel

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
