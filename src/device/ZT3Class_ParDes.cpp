/*
 * Turns a parameter's display code and value into the text shown for it, and builds the value
 * menus from those same texts. One ordered rule table decides each text: the first row matching
 * both code and value wins, so rows for single values must stand before the catch-all row of their
 * code. Object names are the exception, as they need the codec's stores; they go through a second
 * table that maps codes to object types. Menus carry each value as an item id shifted by 1000,
 * which is taken off again when a choice comes back.
 */
#include "ZT3Class.h"
#include "ParDes.h"
#include "device/ObjectTypeCode.h"
#include "widgets/PopupMenus.h"

using namespace ValueRules;

namespace
{
    // Display code 132 writes a note as a value-text note name (which ends in a
    // blank) and the octave; unlike KeyListCol the octave stays -1 below key 12.
    juce::String noteWithBlank (int value)
    {
        // Twelve keys make an octave, counted from -1: key 60 gives 60 / 12 - 1 = 4, and key 59
        // gives 3. Negative values do not arrive here from the rule table, because the "None" row
        // for code 132 stands before the row that calls this.
        const auto octave = value < 12 ? juce::String ("-1") : juce::String (value / 12 - 1);
        // The remainder, 0 to 11, picks the note name from the shared value texts, so this relies
        // on entries 0 to 11 there being the twelve note names in key order. Key 61 takes entry 1
        // and octave 4.
        return ParDes::valueText (value % 12) + octave;
    }

    //==============================================================================
    // Every display code's rule, in code order. The first row whose codes and
    // values hold the pair gives the text; codes 600-2000 that no row names
    // give the empty text.
    const ParDes::ValueRule displayRules[] =
    {
        // Plain numbers
        { below (100),          anyValue(),  decimal() },

        // Instrument parameters 100-199
        { between (100, 102),   anyValue(),  decimal() },
        { only (103),           anyValue(),  calls (ParDes::PEPPORTO) },
        { only (104),           anyValue(),  calls (ParDes::PEP1VelTrk) },
        { only (105),           anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (106),           only (0),    says ("Fixed") },
        { only (106),           only (1),    says ("+MIDI") },
        { only (106),           anyValue(),  calls (ParDes::PEPPORTO) },
        { only (107),           only (0),    says ("< 0 >") },
        { only (107),           positive(),  decimal ("R: ") },
        { only (107),           negative(),  negatedDecimal ("L: ") },
        { only (108),           anyValue(),  decimalWith (" dB") },
        { only (109),           only (0),    says ("OFF") },
        { only (109),           only (1),    says ("Torm 1") },
        { only (109),           only (2),    says ("Torm 2") },
        { only (109),           anyValue(),  decimalWith (" dB") },
        { between (110, 116),   anyValue(),  decimal() },
        { only (117),           anyValue(),  empty() },
        { between (118, 119),   only (0),    says ("OFF") },
        { between (118, 119),   anyValue(),  decimal ("", -96, " dB") },
        { only (120),           only (0),    says ("Pre") },
        { only (120),           anyValue(),  says ("Post") },
        { only (121),           only (0),    says ("MAIN") },
        { only (121),           anyValue(),  says ("SEC.") },
        { only (122),           only (0),    says ("OFF") },
        { only (122),           anyValue(),  says ("ON") },
        { between (123, 125),   anyValue(),  empty() },
        { only (126),           only (0),    says ("dB") },
        { only (126),           only (1),    says ("%") },
        { only (126),           anyValue(),  decimal ("", -96, " dB") },
        { only (127),           anyValue(),  empty() },
        { between (128, 129),   anyValue(),  decimal() },
        { only (130),           negative(),  says ("Current") },
        { only (130),           only (0),    says ("Auto") },
        { only (130),           anyValue(),  decimal ("Channel ") },
        { only (131),           negative(),  says ("Switch") },
        { only (131),           only (0),    says ("Arp") },
        { only (131),           only (1),    says ("CC Sequencer") },
        { only (131),           only (2),    says ("Note/Chords") },
        { only (131),           anyValue(),  decimal ("", -1) },
        { only (132),           negative(),  says ("None") },
        { only (132),           anyValue(),  calls (noteWithBlank) },
        { only (133),           anyValue(),  decimal() },
        { only (134),           only (0),    says ("Off") },
        { only (134),           anyValue(),  says ("On") },
        { only (135),           negative(),  says ("Per Note") },
        { only (135),           only (0),    says ("Auto") },
        { only (135),           anyValue(),  decimal() },
        { between (136, 199),   anyValue(),  decimal() },

        // Instrument parameters 200-299
        { between (200, 201),   anyValue(),  decimal() },
        { between (202, 203),   anyValue(),  empty() },
        { only (204),           anyValue(),  calls (ParDes::PEP1VelTrk) },
        { only (205),           anyValue(),  empty() },
        { only (206),           only (0),    says ("OFF") },
        { only (206),           anyValue(),  says ("ON") },
        { only (207),           anyValue(),  decimalWith (" ST") },
        { only (208),           anyValue(),  empty() },
        { between (209, 214),   anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (215),           anyValue(),  decimal() },
        { between (216, 219),   anyValue(),  empty() },
        { only (220),           anyValue(),  decimal() },
        { between (221, 240),   anyValue(),  empty() },
        { only (241),           anyValue(),  decimal() },
        { only (242),           anyValue(),  empty() },
        { only (243),           anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (244),           anyValue(),  empty() },
        { only (245),           anyValue(),  decimalWith (" dB") },
        { between (246, 248),   anyValue(),  empty() },
        { only (249),           anyValue(),  calls (ParDes::SEP_ModDest) },
        { between (250, 251),   anyValue(),  empty() },
        { only (252),           anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (253),           anyValue(),  empty() },
        { only (254),           anyValue(),  calls (ParDes::PEP1VelTrk) },
        { only (255),           anyValue(),  decimalWith (" ST") },
        { only (256),           anyValue(),  decimalWith (" ct") },
        { between (257, 258),   anyValue(),  empty() },
        { only (259),           anyValue(),  calls (ParDes::PEP1VelTrk) },
        { only (260),           only (0),    says ("OFF") },
        { only (260),           anyValue(),  says ("ON") },
        { only (261),           only (0),    says ("Pre") },
        { only (261),           anyValue(),  says ("Post") },
        { only (262),           anyValue(),  decimal() },
        { only (263),           anyValue(),  empty() },
        { between (264, 299),   anyValue(),  decimal() },

        // Instrument parameters 300-399
        { between (300, 302),   anyValue(),  decimal() },
        { only (303),           only (0),    says ("MASTER") },
        { only (303),           only (1),    says ("MULTI") },
        { only (304),           only (0),    says ("EQ=>Compressor") },
        { only (304),           only (1),    says ("Compressor=>EQ") },
        { only (305),           only (0),    says ("Master FX Enabled") },
        { only (305),           only (1),    says ("Master FX Bypassed") },
        { between (303, 306),   anyValue(),  calls (ParDes::SCE_228ms) },
        { only (307),           anyValue(),  calls (ParDes::SCE_3000ms) },
        { only (308),           anyValue(),  calls (ParDes::SCE_EQWidth) },
        { only (309),           anyValue(),  calls (ParDes::SCE_25088_Frq) },
        { only (310),           anyValue(),  calls (ParDes::SCE_EQRatio) },
        { only (311),           anyValue(),  calls (ParDes::FXF_Gain) },
        { only (312),           only (0),    says ("OUT") },
        { only (312),           only (1),    says ("IN") },
        { only (313),           only (0),    says ("L+R") },
        { only (313),           only (1),    says ("LEFT") },
        { only (314),           only (0),    says ("(L + R) / 2") },
        { only (314),           only (1),    says ("LEFT") },
        { between (312, 314),   only (2),    says ("RIGHT") },
        { only (315),           only (0),    says ("N") },
        { only (315),           only (1),    says ("(Y)") },
        { only (315),           only (2),    says ("Y") },
        { only (316),           anyValue(),  decimal() },
        { only (317),           between (0, 2), entries (12) },
        { only (318),           only (0),    says ("NO") },
        { only (318),           only (1),    says ("YES") },
        { between (318, 319),   anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (320),           only (0),    says ("Zone Mutes ") },
        { only (320),           only (1),    says ("HX9 Control") },
        { only (321),           only (0),    says ("None") },
        { only (321),           only (1),    says ("Forever") },
        { between (320, 321),   only (2),    says ("Once") },
        { between (322, 323),   anyValue(),  decimal() },
        { only (324),           anyValue(),  decimal ("Channel ", 1) },
        { between (325, 326),   anyValue(),  decimal() },
        { only (327),           anyValue(),  calls (ParDes::SEP_Status) },
        { only (328),           anyValue(),  calls (ParDes::MSF_Destin) },
        { only (329),           anyValue(),  calls (ParDes::SEP_BankMode) },
        { only (330),           only (-1),   says ("NONE") },
        { only (330),           anyValue(),  decimal() },
        { only (331),           anyValue(),  decimalWith (" ST") },
        { only (332),           anyValue(),  calls (ParDes::SEP_NoteMap) },
        { only (333),           anyValue(),  decimalWith ("%") },
        { between (334, 335),   anyValue(),  decimal() },
        { only (336),           anyValue(),  calls (ParDes::SEP_VelCurve) },
        { only (337),           anyValue(),  calls (ParDes::SEP_ModDest) },
        { only (338),           anyValue(),  empty() },

        // The curve lists of 339, 340 and 377 share everything but values 0 and 1.
        { only (339),           only (0),    says ("Absolute") },
        { only (339),           only (1),    says ("Relative") },
        { only (340),           only (0),    says ("One Section") },
        { only (340),           only (1),    says ("Three Sections") },
        { only (377),           only (0),    says ("Momentary") },
        { only (377),           only (1),    says ("Linear") },
        { between (339, 340),   only (-1),   says ("NONE") },
        { between (339, 340),   between (2, 9), entries (47) },
        { between (339, 340),   below (-1),  says ("PER KEY") },
        { between (339, 340),   anyValue(),  decimal() },
        { only (377),           only (-1),   says ("NONE") },
        { only (377),           between (2, 9), entries (47) },
        { only (377),           below (-1),  says ("PER KEY") },
        { only (377),           anyValue(),  decimal() },

        { between (341, 343),   anyValue(),  empty() },
        { only (344),           only (0),    says ("OFF") },
        { only (344),           anyValue(),  decimal ("Arp ") },
        { between (345, 351),   anyValue(),  decimal() },
        { between (352, 353),   negative(),  says ("PROG") },
        { only (352),           anyValue(),  decimalWith (" ST") },
        { only (353),           anyValue(),  decimalWith (" ct") },
        { only (354),           negative(),  says ("NONE") },
        { only (354),           anyValue(),  decimal() },
        { only (355),           anyValue(),  calls (ParDes::SEP_RSyncZone) },
        { only (356),           anyValue(),  decimal ("1/") },
        { only (357),           anyValue(),  calls (ParDes::SEP_RSyncType) },
        { only (358),           anyValue(),  calls (ParDes::SEP_RSrcTrack) },
        { only (359),           anyValue(),  decimalWith (" bpm") },
        { between (360, 362),   anyValue(),  decimal() },
        { only (363),           negative(),  says ("NONE") },
        { only (363),           anyValue(),  calls (ParDes::KeyListCol) },
        { only (364),           only (-1),   says ("PRG") },
        { only (364),           anyValue(),  decimal() },
        { only (365),           only (0),    says ("OFF") },
        { only (365),           anyValue(),  says ("ON") },
        { only (366),           anyValue(),  decimalWith ("%") },
        { only (367),           anyValue(),  empty() },
        { only (368),           only (0),    says ("Internal") },
        { only (368),           only (1),    says ("External") },
        { only (369),           anyValue(),  empty() },
        { only (370),           only (0),    says ("AUTO") },
        { only (370),           anyValue(),  decimal() },
        { only (371),           only (0),    says ("This Zone") },
        { only (371),           only (1),    says ("All Zones") },
        { only (372),           only (0),    says ("Start/Stop") },
        { only (372),           only (1),    says ("One Shot") },
        { only (373),           only (0),    says ("Parameter") },
        { only (373),           only (1),    says ("Controller") },
        { between (371, 373),   anyValue(),  calls (ParDes::SEP_FXChnRT) },
        { only (374),           anyValue(),  decimal() },
        { only (375),           anyValue(),  calls (ParDes::SEP_FXChnRT) },
        { only (376),           anyValue(),  calls (ParDes::SEP_InpCh) },

        // 378-384: named values, then the tail rule
        { only (378),           only (-1),   says ("NONE") },
        { only (378),           only (0),    says ("Momentary") },
        { only (378),           only (1),    says ("Toggled") },
        { only (379),           only (-1),   says ("NONE") },
        { only (379),           only (0),    says ("OFF") },
        { only (379),           only (1),    says ("ON") },
        { only (380),           between (-2, 0), entries (66) },
        { only (380),           anyValue(),  says ("BPM") },
        { only (381),           anyValue(),  calls (ParDes::PEPModControl) },
        { only (382),           only (-1),   says ("OFF") },
        { only (382),           only (0),    says ("MIDI CC") },
        { only (382),           only (1),    says ("Notes/Chord") },
        { only (383),           only (0),    says ("Both") },
        { only (383),           only (1),    says ("Only SW") },
        { between (378, 384),   negative(),  says ("PER KEY") },
        { between (378, 384),   only (0),    says ("AUTO") },
        { between (378, 384),   anyValue(),  decimal() },

        { only (385),           only (0),    says ("Traditional") },
        { only (385),           anyValue(),  says ("Fixed") },
        { only (386),           anyValue(),  calls (ParDes::SEP_PadControl) },
        { only (387),           anyValue(),  decimal ("", -1, " dB") },
        { only (388),           anyValue(),  calls (ParDes::SEP_InputChannel) },
        { only (389),           only (0),    says ("AUTO") },
        { only (389),           only (1),    says ("A") },
        { only (389),           only (2),    says ("B") },
        { only (389),           anyValue(),  decimal() },
        { between (390, 399),   anyValue(),  decimal() },

        // Playing mode
        { only (400),           only (0),    says ("NONE") },
        { only (400),           only (1),    says ("PROGRAM") },
        { only (400),           only (2),    says ("MULTI") },
        { between (400, 499),   anyValue(),  decimal() },

        // Arpeggiator parameters
        { between (500, 599),   anyValue(),  callsWithCode (ParDes::Let_Arp_Label) },

        // General codes
        { only (744),           anyValue(),  decimal ("Bank ", 1) },
        { only (777),           anyValue(),  calls (ParDes::KeyListCol) },
        { only (778),           only (0),    says ("OFF") },
        { only (778),           anyValue(),  says ("ON") },
        { only (779),           negative(),  says ("OFF") },
        { only (779),           anyValue(),  decimal() },
        { only (780),           anyValue(),  decimalWith (" ST") },
        { only (781),           anyValue(),  decimalWith (" ct") },
        { only (782),           anyValue(),  decimalWith ("%") },
        { only (783),           negative(),  says ("NONE") },
        { only (783),           anyValue(),  decimal() },
        { only (784),           anyValue(),  decimalWith (" dB") },

        // Object names
        { from (2001),          anyValue(),  objectName() }
    };

    //==============================================================================
    // The stores behind the object-name codes: the codes that put the object's
    // number in front of its name, the code that shows the name alone, and the
    // store's ObjectTypeCode.
    struct ObjectNameStore
    {
        // Both ends belong to the range. A single code is written as a range of one, such as 2200
        // to 2200.
        int firstPrefixedCode, lastPrefixedCode;
        // Compared only when the code is outside the prefixed range of the same row, so a plain
        // code placed inside that range would get the number in front after all.
        int plainCode;
        // Handed to the name lookup unchanged. It has to be a type that ZT3Class::storeFor knows,
        // or every name under the row's codes comes out empty.
        int objectType;
    };

    // Programs need two rows because their plain code 2101 lies between the prefixed codes 2100
    // and 2102; one range from 2100 to 2104 would swallow it. Code 2101 matches the first of the
    // two rows, and since both name the same object type the choice makes no difference. A new
    // kind of object needs a row here as well as a case in storeFor.
    const ObjectNameStore objectNameStores[] =
    {
        { 2100, 2100, 2101, programObjectType },          // programs (2102-2104 below)
        { 2102, 2104, 2101, programObjectType },
        { 2200, 2200, 2201, effectChainObjectType },
        { 2300, 2300, 2301, songObjectType },
        { 2400, 2400, 2401, shiftPatternObjectType },
        { 2500, 2500, 2501, velocityPatternObjectType },
        { 2600, 2600, 2601, intonationTableObjectType },
        { 2700, 2700, 2701, keymapObjectType },
        { 2800, 2800, 2801, multiObjectType },
        { 2900, 2900, 2901, arpeggiatorObjectType }
    };

    /** The name the codec's store of an object type gives an object; a type
        without a store names nothing. */
    juce::String storedObjectName (const ZT3Class& codec, int objectType, int id)
    {
        // Each object type in the table above has a store, so the null case concerns only other
        // types passed in by a caller. The pointer belongs to the codec and is used just for this
        // call.
        if (auto* store = codec.storeFor (objectType))
            return store->GetObjName (id);

        return {};
    }
}

//==============================================================================
juce::String ZT3Class::GetParDes (int displayCode, int value) const
{
    // Order decides the result. For code 106, values 0 and 1 stop at "Fixed" and "+MIDI", and
    // other values fall through to the row that calls PEPPORTO. Some rows span several codes to
    // share a tail: code 312 with value 2 passes its own two rows and reaches "RIGHT" in the row
    // for 312 to 314. Moving a catch-all row up would hide the rows below it.
    auto* rule = ParDes::findRule (displayRules, juce::numElementsInArray (displayRules), displayCode, value);

    // Reached by codes without any row, such as 650, and by values that a code's rows leave out:
    // code 312 names only 0, 1 and 2, so value 3 ends here with an empty text.
    if (rule == nullptr)
        return {};

    // This kind of rule is only a marker in the table. The rows are constants without access to a
    // codec, so the name has to be fetched here, where the stores can be reached.
    if (rule->action.kind == ParDes::ValueAction::objectName)
        return Get_ObjName (displayCode, value);

    // The code goes along with the value because some rows serve many codes with one function:
    // those for 500 to 599 hand both to Let_Arp_Label, which could not tell the parameters apart
    // by value alone.
    return ParDes::applyRule (*rule, displayCode, value);
}

juce::String ZT3Class::Get_ObjName (int displayCode, int value) const
{
    // The rules live in a static function that sees the stores only through this callback, so they
    // can run over any other source of names. Capturing this is sound because the callback is used
    // during the call and not kept.
    return objectNameText (displayCode, value, [this] (int objectType, int id)
    {
        return storedObjectName (*this, objectType, id);
    });
}

// Checks go from the most general to the most specific source: values that stand for no object,
// then the one fixed name, then the stores. The lookup is called at most once, and only with an id
// of 1 or more.
juce::String ZT3Class::objectNameText (int displayCode, int value, const StoredNameLookup& storedName)
{
    // Tested before the code is looked up, so codes without a row answer too: 2050 with value 0
    // gives "NONE", though with value 5 it gives an empty text. For codes 2103 and 2104 a value of
    // 0 or less means the current program instead of no object.
    if (value <= 0)
        return (displayCode == 2103 || displayCode == 2104) ? "Current Program" : "NONE";

    // Must come before the table search, which would otherwise ask the arpeggiator store for
    // object 1. The fixed name holds for 2900 alone: code 2901 with value 1 still takes its name
    // from the store, and 2900 with value 2 becomes "2 " and the stored name.
    if (displayCode == 2900 && value == 1)
        return "Edited Arp";

    for (auto& store : objectNameStores)
    {
        // Also decides the form of the result further down, not just whether the row matches: 2102
        // is prefixed in the second program row, while 2101 is prefixed in neither.
        const bool prefixed = store.firstPrefixedCode <= displayCode && displayCode <= store.lastPrefixedCode;

        // A row is passed over only when the code is neither in its range nor its plain code. Code
        // 2103 therefore skips the first program row and matches the second.
        if (! prefixed && displayCode != store.plainCode)
            continue;

        // An empty std::function compares equal to nullptr, and calling one would throw
        // std::bad_function_call; testing first makes a missing lookup act like a store that has
        // no name.
        const auto name = storedName != nullptr ? storedName (store.objectType, value) : juce::String();
        // With the name "Piano" for program 5, code 2100 gives "5 Piano" and code 2101 gives
        // "Piano". An empty name still leaves the number and the blank under a prefixed code, so
        // the object stays recognisable.
        return prefixed ? juce::String (value) + " " + name : name;
    }

    // Codes from 2001 up that no row covers, such as 2050 or 2105, end here when the value is
    // positive.
    return {};
}

//==============================================================================
juce::PopupMenu ZT3Class::parameterMenuItems (int displayCode, int lowValue, int highValue) const
{
    juce::PopupMenu menu;

    // The counter is 64 bits wide because an int could not step past a highValue of the largest
    // int, and the loop would have no defined end. Both limits are included, and a lowValue above
    // highValue gives an empty menu.
    for (juce::int64 v = lowValue; v <= highValue; ++v)
    {
        // Subtracting -1000 adds 1000, so value 0 gets id 1000 and value -5 gets 995. The shift
        // keeps the common value 0 away from id 0, and ParameterMenus has to undo exactly this
        // step.
        const auto id = v - noMenuChoice;

        // Id 0 is the menu's "nothing chosen", so value -1000 cannot be offered;
        // ids beyond int cannot be offered either.
        if (id == 0 || id > std::numeric_limits<int>::max())
            continue;

        // The cast loses nothing, as v stays between two int limits. Using GetParDes here keeps
        // the menu's wording the same as the text shown for the value once it is chosen. Object
        // names are read now, so a name that changes later does not reach a menu already built.
        const auto text = GetParDes (displayCode, (int) v);

        // A value whose text is exactly this marker is left out of the menu. The gap does not
        // disturb the other items, because each id comes from its value and not from its position.
        if (text != "*/*")
            menu.addItem ((int) id, text);
    }

    return menu;
}

int ZT3Class::ParameterMenus (int displayCode, int lowValue, int highValue,
                              juce::Rectangle<int> targetScreenArea) const
{
    auto menu = parameterMenuItems (displayCode, lowValue, highValue);

    // A reversed range, or one in which no value can be offered, leaves nothing to choose.
    // Returning the same answer as a dismissed menu means callers have one case to handle.
    if (menu.getNumItems() == 0)
        return noMenuChoice;

    // The result is an item id, not a value, and 0 means the menu closed without a choice. It must
    // not reach the caller before it has been shifted back.
    const int chosenId = PopupMenus::show (menu, nullptr, targetScreenArea);

    // Adding -1000 reverses the shift made when the items were built: id 995 becomes value -5
    // again, and id 1127 becomes 127. A real choice can never equal noMenuChoice, because value
    // -1000 gets no item, so callers can compare against it without doubt.
    return chosenId == 0 ? noMenuChoice : chosenId + noMenuChoice;
}
