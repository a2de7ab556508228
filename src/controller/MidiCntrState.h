#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include "controller/DATA_OPER.h"
#include "controller/DisplayWords.h"
#include "controller/HandOverQueue.h"
#include "controller/WakeablePoll.h"
#include "controller/stateListener.h"
#include "device/DeviceEdit.h"
#include "device/VP_HolderClass.h"
#include "device/ZT3Class.h"
#include "plugin/PlugBank.h"
#include "widgets/FeelandLook_QV6.h"
#include "widgets/VuxResor.h"

#include <memory>

// Held through pointers, so that the sources that include this header do not
// need theirs.
class HandlerComp;
class KeptFile;
class MIDI_PORTS_Control;

//==============================================================================
/** One host parameter change waiting to be handed to the host. A value that
    was already the stored one when it was queued is stale once the stored
    value has changed again: whatever changed it since (the host, a later
    change, the instrument) had the last word. */
struct HostParamChange
{
    int index = 0;
    int value = 0;
    bool storedWhenQueued = false;
};

//==============================================================================
/** The user send delays in milliseconds by rate code, entry 6 the USER mode's.
    The message thread writes them (start-up, the latency panel); the host's
    parameter thread and the audio thread read them for every timed send. */
struct UserDelayList
{
    static constexpr int numEntries = 7;
    static constexpr int maxDelayMs = 1000;     // the MIDI window's slider goes no further

    /** Entry i; 0 outside the list. */
    int operator[] (int i) const noexcept
    {
        return juce::isPositiveAndBelow (i, numEntries) ? cells[i].load (std::memory_order_relaxed) : 0;
    }

    /** Entries outside the list are ignored. */
    void set (int i, int value) noexcept
    {
        if (juce::isPositiveAndBelow (i, numEntries))
            cells[i].store (value, std::memory_order_relaxed);
    }

    juce::Array<int> toArray() const
    {
        juce::Array<int> values;

        for (int i = 0; i < numEntries; ++i)
            values.add ((*this)[i]);

        return values;
    }

    std::atomic<int> cells[numEntries] {};
};

//==============================================================================
/**
    The central state of the plug-in, held by value in the processor; every panel
    receives a reference to it.

    It owns the parameter map, the settings, the codec with every object model and
    bank, the port manager, the hand-over queues between threads, the bank of
    patches, the shared look and the list of editors to notify.

    Threads:
    - construction, InitializeMe and the destructor run on the message thread;
    - the MIDI input thread calls handleIncomingMidiMessage and
      handlePartialSysexMessage;
    - hostParamQueue, guiEventQueue and guiParamQueue are written from any
      thread and drained only on the message thread; writers never wait;
    - stateLock guards hostMidiBuffer, noteStates and stateListeners.
*/
class MidiCntrState  : public juce::MidiInputCallback,
                       public MIDI_OUTListener
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    //==============================================================================
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* messageData,
                                    int numBytesSoFar, double timestamp) override;

    void MidiOutMessageSend (juce::String text) override;
    void open_Device (bool isInput, int index) override;

    //==============================================================================
    /** Message thread: registers an editor (once) / removes its first entry. */
    void addStateListener (stateListener* listener);
    void removeStateListener (stateListener* listener);

    /** Tells every registered editor, last to first, that the display queues
        hold something. On the message thread at once, holding stateLock for
        the walk; on any other thread it only raises displayPending, and the
        editors are told on the message thread within pendingPollMs, at once
        when the poll slept (posting a message would lock the message queue
        and may allocate). */
    void notifyStateListeners();

    /** Any thread: queue a display event word / a parameter display word and
        notify the editors. */
    void Update_GUI_32_as (juce::uint32 eventWord);
    void Update_GUI_64_as (int parameterIndex, int value);

    //==============================================================================
    // Host parameters and their hand-over (MidiCntrState_Auto_Params.cpp).

    /** Any thread: queues (index, value) for the host and announces it through
        handlerComp; the processor hands it over on the message thread. Rows that
        carry a channel message or a controller (kinds 18, 24, 25, 26) are stored
        here first: their value already came from, or already went to, the
        instrument, and the hand-over must find it unchanged rather than send it
        back. A full queue drops the pair rather than make the caller wait. */
    void setAutoParChange (int index, int value);

    /** Any thread: stores a value without sending or showing it. */
    void Program_Param_Set (int index, int value);

    /** Any thread: queues the display event (status << 24 | channel << 16 |
        data1 << 8) + data2 (a 14-bit data2 runs into the data1 byte). */
    void Internal_Update_MIDI_controls (juce::uint8 status, juce::uint8 midiChannel, juce::uint8 data1, int data2);

    /** The caption the controller page and the program panel show for a
        parameter, without a channel suffix. */
    juce::String GetCapDescription (int index) const;

    //==============================================================================
    // Sending host changes (MidiCntrStateHOST.cpp) and channel programs
    // (MidiCntrState_VP.cpp).

    /** Sends a host change of row index with value to the instrument, by the row's
        send kind: kinds 24, 25, 26 at once as the row channel's pitch bend,
        channel pressure or poly aftertouch (note = sub-index), without queueing
        it for the host; every other kind through Send_PARAM with the send delay of
        the latency settings and the current sample rate. */
    void HOST_SEND_PARAM (int index, int value);

    /** Message thread: the editor's choice of a multi (1-8191; others are
        ignored). Both seven-bit halves are stored and handed to the host, which
        then finds nothing to do, and the instrument gets one multi select:
        through the halves one by one it would first get the new high half
        with the old low one, and nothing at all for an unchanged multi. */
    void chooseMulti (int multi);

    /** Makes program current on channel (0–15) locally; stores the channel's
        program slots (11, 14, 15) among others. Sends nothing. */
    void SetVSTPROG (int program, int midiChannel);

    /** Rebuilds a channel's virtual parameters with chainId as its insert (kind 12),
        aux 1 (13) or aux 2 (14) chain. Does not store chainId. */
    void SetVSTFXC (int chainId, int kind, int midiChannel);

    //==============================================================================
    // Values from outside the host (the instrument, a recalled patch).

    /** Applies a value that did not come from the host and hands it to the host:
        a channel's program (kind 2) is made current and queued as its two
        seven-bit halves; an effect-chain id first rebuilds the channel's lists;
        every other row is queued and stored. With display, the value is shown. */
    void PARAM_A_CHANGE (int index, int value, bool display);

    //==============================================================================
    // Members, in their construction order.

    HandOverQueue<HostParamChange> hostParamQueue { 16384 };
    HandlerComp* handlerComp = nullptr;                     // owned; created last
    VuxResor vuxResor { VuxResor::OnFirstUse() };          // loaded by editorLook()
    DATA_OPER dataOper;
    MIDI_PORTS_Control* midiPorts = nullptr;                // owned; created at start-up
    juce::StringArray portNames;
    std::unique_ptr<KeptFile> portFile;                     // message thread; made by the constructor

    HandOverQueue<juce::uint32> guiEventQueue { 8192 };
    HandOverQueue<juce::uint64> guiParamQueue { 16384 };

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> latencyMode { 0 };                     // message thread writes; host, audio threads read
    UserDelayList userLatency;
    int hostFlag = 0;                                       // 1 under the host whose buffer range the mode chooses
    std::atomic<int> rateCode { 0 };
    std::atomic<bool> clockOption { false };                // message thread writes; audio thread reads
    int globalMidiChannel = 1;
    std::atomic<bool> programChangeOption { false };        // message thread writes; audio, MIDI input threads read
    std::atomic<bool> transferBusy { false };
    int playingModeCopy = 0;
    int currentProgramNumber = 0;
    int keyboardOctave = 3;
    int keyboardVelocity = 100;

    juce::StringArray iniSettings;
    std::unique_ptr<KeptFile> settingsFile;                 // message thread; made by the constructor

    /** The positional slots of iniSettings that are read or written by name. */
    enum SettingsSlot
    {
        editorWidthSlot = 6,            // written by the editor, never read back
        editorHeightSlot = 7,
        latencyMarkerSlot = 10,
        firstUserDelaySlot = 11,        // 11-16: user delays by rate code
        latencyModeSlot = 17,
        modeUserDelaySlot = 18,
        midiChannelSlot = 42,
        clockSlot = 43,
        programChangeSlot = 47
    };

    //==============================================================================
    // Editor state that outlives an editor, so a second editor of the same
    // processor opens as the first one left it. Message thread only.

    int currentPanelCode = 0;
    int previousPanelCode = 0;
    bool keyboardShown = false;
    bool splashShown = false;           // set by the first editor: the splash shows once per processor
    int selectedMulti = 0;              // the multi last chosen or highlighted in the multi selector

    /** Makes code the current panel. The old code becomes the previous one only
        when the code changes: a panel laid out again on every resize must not
        become its own previous panel, or closing it would bring it back. */
    void recordCurrentPanel (int code) noexcept;

    juce::uint8 receivedBank[16] {};
    juce::uint8 receivedProgram[16] {};
    juce::uint16 lastReceivedProgram[16] {};

    VP_HolderClass vpHolder;
    juce::Array<int> currentPrograms;

    ZT3Class zt3;
    PlugBank plugBank;
    FeelAndLook feelAndLook { FeelAndLook::OnFirstUse() }; // built by editorLook()

    /** Message thread: the editor's look (typefaces, shared pictures, panel
        textures), built by its first caller, every editor as it opens. An
        instance that never opens an editor never builds it. */
    FeelAndLook& editorLook()               { vuxResor.built(); return feelAndLook.built(); }

    juce::Array<juce::uint8> sysexAccumulator;
    juce::MidiBuffer hostMidiBuffer;                        // guarded by stateLock
    juce::Array<juce::uint8> noteStates;                    // guarded by stateLock

    juce::CriticalSection stateLock;
    juce::Array<stateListener*> stateListeners;             // guarded by stateLock

    //==============================================================================
    // Settings file, port file and data folder.

    /** Message thread. 0 loads iniSettings from the settings file, 1 saves it. */
    void ReadWriteIni (int mode);
    void INI_Defaults();
    static juce::String ArrayToString (juce::StringArray values);

    /** Writes a block as the whole content of a file (temporary file, then rename). */
    void SaveFiles (juce::MemoryBlock& data, const juce::File& file);

    /** Message thread. 0 loads portNames from the port file, 1 saves them. */
    void ReadWritePorts (int mode);
    void SavePortStrings();

    /** The values of a settings file's text, in order. */
    static juce::StringArray parseSettingsText (const juce::String& text);

    /** An optional sign and the leading decimal digits; 0 when there are none. */
    static int readSettingNumber (const juce::String& text);
    int getSettingNumber (int slot) const;

    /** Start-up: loads the settings, appends the 32 extra slots, checks the
        global MIDI channel. */
    void loadSettingsAtStartUp();

    /** Start-up, after the ports: the clock and program-change options, the
        latency marker, the host flag, latencyMode (kept only under host code 6)
        and userLatency. */
    void applySettingsAfterPorts (int hostCode);

    /** Message thread: the latency panel's choice. The user delays (and, with
        the host flag 1, the mode) become the ones the next sends use, and go
        into the settings slots they are read from at start-up; the settings
        file is written by the caller. */
    void keepLatencyChoice (int mode, const juce::Array<int>& userDelays);

    //==============================================================================
    // MIDI ports.

    /** The name that stands for no port, in portNames, the port file and the
        lists the MIDI window shows. */
    static constexpr const char* noPortName = "NONE";

    /** Start-up: reopens the ports named in the port file, when a device bears
        exactly that name. */
    void reopenSavedPorts();

    /** Message thread: the user's port choice, 0 for none, else device choice - 1
        of the system's list. Stores the name in portNames and closes the port
        open in that direction before opening the chosen one. */
    void choosePort (bool isInput, int choice);

    /** Message thread: the user's choice of a port by the name a list showed
        ("NONE" for none), matched against the devices the system lists now.
        When no device bears the name any more, the port in use is closed, the
        name is kept, and nothing opens in its place. An empty name changes
        nothing. */
    void choosePortNamed (bool isInput, const juce::String& name);

    //==============================================================================
    // MIDI output. Channels are 1-16. Message and host parameter threads.

    void Send_cc_Message (int channel, int value);
    void Send_NoteOn_Message (int channel, int note, int velocity);
    void Send_NoteOff_Message (int channel, int note);
    void Send_PchBn_Message (int channel, int value, bool queueForHost);
    void Send_ChannelPressure_Message (int channel, int value);
    void Send_AfterTouch_Message (int channel, int note, int value);

    /** The delay in milliseconds for parameter edits and the MIDI clock, from
        latencyMode, the rate code and userLatency. */
    int getSendDelay() const;
    static int sendDelayFor (int latencyMode, int rateCode, const juce::Array<int>& userLatency);
    static int sendDelayFor (int latencyMode, int rateCode, const UserDelayList& userLatency);

    // Device SysEx protocol (MidiCntrStateEXCL.cpp)

    /** MIDI input thread: one whole SysEx message from the instrument, F0 to F7.
        Names the instrument from an identity reply, or hands a device message
        to the transfer mailbox or to the codec; anything else is dropped. */
    void MIDIExclRec (const juce::Array<juce::uint8>& message);

    /** Any thread: sends a device message whose payload was built with four
        placeholder bytes in front (the class at byte 4) and ends in its own F7. */
    void SEND_torm_SYSEX (juce::MemoryBlock payload, bool ignored = false);

    /** Sends one instrument parameter edit on a part (0-15), adjusted for the
        special code of the editing control (0: as it is). */
    void EditParameter (juce::uint8 specialCode, juce::uint8 address1, juce::uint8 part,
                        juce::uint8 address2, juce::uint8 address3, juce::uint8 address4,
                        juce::uint8 address5, juce::uint8 ignored, int value);

    /** Message thread: sends the edit of address (1, 0, 0, 0, address5) unadjusted. */
    void SEND_NRPN_ANY (juce::uint8 part, juce::uint8 address5, int value, int = 0, int = 0);

    /** Message thread: asks the instrument to store a part's edit buffer (class 2)
        or the multi (class 11, part 0) under an id with a name. */
    void Write_Obj (int objectClass, int id, int part, int, int, juce::String name);

    /** Message thread: reads the object just written back through the transfer engine. */
    void Get_Written_Obj (int objectClass, int id, int = 0, int = 0);

    /** MIDI input thread: brings the channels' program numbers in line with
        the instrument's master data. */
    void Update_Master_VolP();

    /** The edit sequence of an instrument parameter, as 21 bytes of seven
        (channel, controller, data) triples. */
    DeviceEdit::Triples Send_TPN (int channel, int address1, int address2, int address3,
                                  int address4, int address5, int value);

    /** Any thread: the instrument's name from its latest identity reply. */
    juce::String getDeviceName() const;

    /** Written on the MIDI input thread under deviceNameLock; read it through
        getDeviceName(). Empty until the first identity reply. */
    juce::String deviceName;
    juce::SpinLock deviceNameLock;

    //==============================================================================
    // MIDI from the instrument (MidiCntrState_MIDI_IN_.cpp, MidiCntrState_MIDI_Process.cpp).
    // The MIDI input thread runs these unless said otherwise; none of them
    // waits for the message thread.

    /** Longest SysEx message collected, F0 and F7 included. The largest device
        message is a few tens of KiB; a longer one is dropped whole, and the
        collection is ready for the next. sysexAccumulator is reserved at this
        size, so collecting never allocates. */
    static constexpr int maxSysexSize = 65536;

    /** Program numbers the instrument's banks have slots for (0 to 8191). */
    static constexpr int numProgramSlots = 8192;

    /** Adds a message to hostMidiBuffer at the millisecond counter and drops
        what is older than 500 ms, under stateLock. */
    void SendH_Message (const juce::MidiMessage& message);

    /** A controller value received on channel 0-15: stored, queued for the host
        and shown, when it changed. */
    void cc_MESSAGE (int midiChannel, int controllerNumber, int value);

    /** Note on and off (held-note flags and display words), controller 123
        (all notes released). */
    void process_MIDI_NOTES (const juce::MidiMessage& message);
    void process_MIDI_PITCHBEND (const juce::MidiMessage& message);

    /** A program change received on channel 0-15: the program number is the
        channel's last bank select * 128 + program; a number acted on already,
        or one with no slot in the banks, changes nothing. */
    void receiveProgramChange (int midiChannel, int program);

    /** Any controller but 123 received on channel 0-15; bank select (32) is
        kept for the next program change. */
    void receiveController (int midiChannel, int controllerNumber, int value);

    /** Message thread: shows the instrument off line and sends the universal
        identity request; the reply puts it on line again. */
    void getPOLL();

    /** Spare storage for dropping old events from hostMidiBuffer without
        allocating: the kept events are copied here and the two swapped.
        Guarded by stateLock. */
    juce::MidiBuffer hostMidiSpare;

    //==============================================================================
    // What the device protocol needs from the port manager and the parameter
    // map (MidiCntrStateLinks.cpp), the object models and the codec
    // (MidiCntrStateZT3.cpp) and the transfer engine (MidiCntrStateFIFO.cpp).

    /** Hands one whole message, F0 to F7, to the port manager's Send_SYSEX. */
    void sendSysexToPort (const juce::MemoryBlock& wholeMessage);

    /** The port manager's deviceId, written into every device header. */
    int portDeviceId() const;

    /** Sends a host parameter change to the instrument by its send kind. */
    void Send_PARAM (int index, int value, int delayMs, double rate);

    /** The current value of a host parameter; 0 when there is none. */
    int hostParameterValue (int index) const;

    /** The program copy of a part's edit object and a buffer of the master
        object; null while they do not exist. */
    juce::MemoryBlock* partProgramCopy (int part);
    const juce::MemoryBlock* masterBuffer (int buffer) const;

    /** The device message (without F0) to the transfer engine's mailbox. */
    void passToTransferMailbox (juce::MemoryBlock& message);

    /** Arms the transfer engine to read back one object of a type code. */
    void armReadBackOfObject (int objectType, int id);

    /** The codec's receive handlers (and, after a stored multi's info, the
        multi-info object); message is the device message without its F0. */
    void receiveStoredProgramInfo (juce::MemoryBlock& message, int id);
    void receiveStoredMultiInfo (juce::MemoryBlock& message, int id);
    void receiveProgramBuffer (juce::MemoryBlock& message, int part, int buffer, int layer);
    void receiveMasterBuffer (juce::MemoryBlock& message, int buffer);
    void receiveMultiBuffer (juce::MemoryBlock& message, int buffer, int zone);
    void receiveFxChainBuffer (juce::MemoryBlock& message, int buffer);

    //==============================================================================
    // Channel programs and virtual-parameter lists (MidiCntrState_VP.cpp).

    /** Rebuilds a channel's virtual-parameter record from its program's tables
        and the three effect chains' tables, then its four controller lists and
        the names and values of the controller parameters they assign. */
    void Prepare_VP_mods (int midiChannel, int insertChainId, int aux1ChainId, int aux2ChainId);

    /** Making a program current runs on the message thread and on the MIDI
        input thread (a program change from the instrument): this keeps one
        channel's rebuild from interleaving with another's. Held only while a
        program is copied and its tables parsed; never taken by the audio thread. */
    juce::CriticalSection channelProgramLock;

    //==============================================================================
    // Without posting a message (MidiCntrState.cpp, MidiCntrStateHOST.cpp): the
    // audio and MIDI input threads raise a flag, and a poll on the message
    // thread passes it on to the editors or the host; it sleeps while no flag
    // is raised, and raising one wakes it.

    /** How often the message thread looks for raised flags while they keep
        being raised; it sleeps while none are (WakeablePoll). */
    static constexpr int pendingPollMs = 20;

    /** Any thread: the editors are told on the message thread (notifyStateListeners). */
    void requestDisplayUpdate() noexcept    { displayPending = true; pendingPoll.raised(); }

    /** Whether the look for raised flags sleeps: nothing was raised since its last look. */
    bool pendingPollSleeps() const noexcept { return pendingPoll.isSleeping(); }

    /** Any thread: tells the host hand-over that hostParamQueue holds entries;
        on the message thread at once, elsewhere through the pending flag
        (posting there would lock the message queue and may allocate). */
    void notifyHostChange();

    /** Any thread, never allocating: an edit's control changes to the port
        manager, at once (delayMs < 1) or delayMs later at rate positions per second. */
    void sendEditToPort (const DeviceEdit::Triples& triples, int delayMs = 0, double rate = 1000.0);

    /** Whether setAutoParChange stores a row's value as it queues it (kinds 18,
        24, 25, 26); other callers may store it first themselves. The hand-over
        passes over a queued value that was stored when queued and has been
        replaced since: sending it on would undo the later change, in the
        plug-in and in the instrument. */
    static bool isStoredWhenQueued (int kind) noexcept;

    std::atomic<bool> displayPending { false };             // any thread raises, message thread clears
    std::atomic<bool> hostChangePending { false };          // the same for hostParamQueue's change message

private:
    /** Message thread: passes raised flags on; says whether it passed any. */
    bool passPendingOn();

    WakeablePoll pendingPoll { pendingPollMs, [this] { return passPendingOn(); } };

    void InitializeMe();
    void sendChannelMessage (const juce::MidiMessage& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
