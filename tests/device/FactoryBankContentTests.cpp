// What a user reads in the factory banks when no instrument is connected: the
// names of programs, multis and effect chains, the effect-chain selector's
// category filters, every program's virtual parameters and the multis' zones.
// Each rule is checked over every object of the generated banks.

#include "BankTestSupport.h"

#include "device/EditDataClass.h"
#include "device/FxAlgCategories.h"
#include "device/ObjFXChainClass.h"
#include "device/ObjSetupBankClass.h"
#include "device/ObjMultiClass.h"
#include "device/ProgramLayout.h"
#include "device/VinfoP_Class.h"
#include "mainwindow/NameSlot.h"
#include "panels/FrontPanelTables.h"
#include "plugin/Factory_Presets_QV6.h"

#include <map>
#include <set>

namespace
{
    juce::StringArray wordsOf (const juce::String& text)
    {
        return juce::StringArray::fromTokens (text, " ", "");
    }

    /** The category filters' labels, and the words of a chain's name that say it belongs there. */
    struct CategoryWords { const char* label; const char* words; };
    const CategoryWords categoryWords[] =
    {
        { "Reverb", "Hall Room Plate Chamber Church Arena Ambience Cathedral Spring Reverb Space" },
        { "Chorus", "Chorus Ensemble" },  { "Flanger", "Flanger Flange" },  { "Phaser", "Phaser Phase" },
        { "Tremolo", "Tremolo" },         { "Panner", "Pan Panner" },       { "Organ", "Rotary Rotor" },
        { "Delay", "Delay" },             { "Distortion", "Drive Overdrive Distortion Fuzz Crunch" },
        { "Compressor", "Comp Compressor Limiter" },  { "Enhancer", "Enhancer Exciter" },
        { "Filter", "Filter Wah" },       { "Pitcher", "Pitch Shifter Detuner Detune" },
        { "Guitar", "Amp" },              { "EQ", "EQ" },
    };

    // Matches whole words, case included, so "Pan" in a name counts for Panner while "Panorama"
    // does not. A name may earn several labels, as "Hall Chorus" gives Reverb and Chorus, and
    // several words of one category give its label once. A name with no listed word gives an empty
    // set, and the filter test then expects no category to list that chain.
    std::set<juce::String> labelsNamedBy (const juce::String& name)
    {
        std::set<juce::String> labels;
        for (auto& c : categoryWords)
            for (auto& word : wordsOf (c.words))
                if (wordsOf (name).contains (word))
                    labels.insert (c.label);
        return labels;
    }

    /** The chain's name table as a channel reads it; empty without parameter data. */
    juce::MemoryBlock chainTable (ObjFXChainClass& chains, int chain)
    {
        if (chains.OFS_BASE (chain) < 0)
            return {};

        // nameTableOffset is a member of the shared bank object and takes no chain number, so the
        // chain must be selected before the offset is read. Without this call the cut could use
        // the place of a chain handled earlier.
        chains.Set_Par_Obj (chain);
        return EditDataClass::GetChunk (chains.store.recordPayload (chain), chains.nameTableOffset, chains.Len_Info (chain));
    }

    /** A program's virtual parameters as the table shows them: its own tables
        and those of its three chains. Returns whether its own tables were read. */
    bool readVirtualParameters (const juce::MemoryBlock& program, VinfoP_Class& record)
    {
        auto& chains = *factoryCodec().fxChainBank;
        const BoundedBytes bytes (program);
        const bool read = record.readProgramTables (program);

        const VinfoP_Class::NameListIndex lists[] = { VinfoP_Class::insertChainNames, VinfoP_Class::aux1ChainNames,
                                                      VinfoP_Class::aux2ChainNames };
        // Each entry is the position of a 16-bit chain number in the program and pairs by index
        // with the list above: the number at 121 fills the aux1ChainNames list. The two arrays
        // must keep the same order and length.
        const int chainOffsets[] = { 109, 121, 133 };

        for (int i = 0; i < 3; ++i)
            record.readChainTable (lists[i], chainTable (chains, bytes.u16 (chainOffsets[i])));

        return read;
    }

    const FrontPanelTables::Drawbar* drawbarOn (int controller)
    {
        for (auto& d : FrontPanelTables::drawbars)
            if (d.controller == controller)
                return &d;
        return nullptr;
    }

    const FrontPanelTables::OrganSwitch* organSwitchOn (int controller)
    {
        for (auto& s : FrontPanelTables::organSwitches)
            if (s.controller == controller)
                return &s;
        return nullptr;
    }

    // Goes by byte 157 alone, neither by the program's name nor by the category byte at 30 that
    // other tests here use.
    bool isOrgan (const juce::MemoryBlock& program)    { return BoundedBytes (program).u8 (157) == 120; }
}

//==============================================================================
TEST (FactoryBankContent, NamesAreWholeUniqueAndCarryNoNumber)
{
    auto& codec = factoryCodec();
    struct Bank { const char* what; DataMBHolderClass& store; };
    const Bank banks[] = { { "program", codec.programBank->store }, { "multi", codec.multiBank->store },
                           { "effect chain", codec.fxChainBank->store } };

    for (auto& bank : banks)
    {
        std::map<juce::String, int> seen;

        for (auto id : bank.store.PopulateBanks (4, 0))
        {
            const auto name = bank.store.GetObjName (id).trimEnd();
            EXPECT_TRUE (name.isNotEmpty() && juce::CharacterFunctions::isLetter (name[0])) << bank.what << " " << id;
            EXPECT_FALSE (name.containsAnyOf ("0123456789")) << bank.what << " " << id << ": " << name;
            EXPECT_FALSE (name.contains ("  ")) << bank.what << " " << id << ": " << name;

            // emplace keeps the first owner of a name. If ids 3 and 7 carried the same name, the
            // insertion for 7 would fail and first.first->second would still be 3, which the
            // message reports. Trailing blanks were cut above, so names that differ only in
            // padding count as equal.
            const auto first = seen.emplace (name, id);
            EXPECT_TRUE (first.second) << bank.what << " " << id << " shares its name with " << first.first->second
                                       << ": " << name;
        }
    }
}

TEST (FactoryBankContent, ProgramNamesReadWholeOnAMixerStrip)
{
    // A strip shows about eleven characters on each of its two name lines.
    constexpr int lineWidth = 11;
    auto& programs = factoryCodec().programBank->store;
    NameSlot slot (NameSlot::programSlot, 0);

    for (auto id : programs.PopulateBanks (4, 0))
    {
        // FilterText refills both lines of the one slot, so they have to be checked before the
        // next program. "Concert Grand", with 13 characters, cannot stand on a single line of 11,
        // so the division into two lines matters.
        slot.FilterText (programs.GetObjName (id));
        EXPECT_LE (slot.nameLine1.trimEnd().length(), lineWidth) << id << ": " << slot.nameLine1;
        EXPECT_LE (slot.nameLine2.trimEnd().length(), lineWidth) << id << ": " << slot.nameLine2;
    }
}

TEST (FactoryBankContent, ProgramsThatTheStartAndThePresetsAskForSuitThem)
{
    auto& programs = factoryCodec().programBank->store;
    const auto category = [&] (int id) { return (int) BoundedBytes (programs.GetItem (id)).u8 (30); };

    // Program 1 is every channel's start-up program.
    EXPECT_EQ (category (1), 1);

    // How many presets name each program.
    std::map<int, int> presetsNaming;
    for (int preset = 0; preset < Factory_Presets_QV6::numPresets; ++preset)
    {
        const auto record = Factory_Presets_QV6::getPresetRecord (preset);
        // A set, because a preset may put the same program on several of its 16 channels and must
        // still count once for it. Program numbers start at byte 24 with two bytes each, so
        // channel 5 is read at 24 + 10 = 34.
        std::set<int> named;
        for (int c = 0; c < 16; ++c)
            named.insert (BoundedBytes (record).u16 (24 + 2 * c));
        for (auto id : named)
            ++presetsNaming[id];
    }

    struct Case { int preset; int category; };
    const Case cases[] = { { 3, 8 }, { 4, 5 } };   // "Synths": synthesizers; "Slow Pads": pads
    int checked = 0;

    for (auto& c : cases)
    {
        const auto record = Factory_Presets_QV6::getPresetRecord (c.preset);
        for (int ch = 0; ch < 16; ++ch)
        {
            const int id = BoundedBytes (record).u16 (24 + 2 * ch);
            if (id > 1000)
            {
                EXPECT_FALSE (programs.isPresent (id)) << id;
                continue;
            }

            // Only a program that a single preset names is held to that preset's category; one
            // shared with another preset would have to suit both.
            if (presetsNaming[id] == 1)
            {
                EXPECT_EQ (category (id), c.category) << "program " << id << " of preset " << c.preset;
                ++checked;
            }
        }
    }

    // Guards against a pass without a single comparison, which would happen if every program of
    // both presets were shared or numbered above 1000.
    EXPECT_GT (checked, 0);
}

// What the mixer's strips show of the factory programs: the programs a first
// start shows (every channel on program 1, the first factory patch's sixteen
// programs) stand centred, as do most others, and the rest lean only a little;
// a send is off or at a moderate level, never a whole range's draw.
TEST (FactoryBankContent, MixerValuesAreThoseASoundDesignerLeaves)
{
    auto& codec = factoryCodec();
    auto& programs = codec.programBank->store;
    constexpr int pan = 83, aux1 = 111, aux2 = 112;
    constexpr int panText = 107, aux1Text = 782, aux2Text = 118;

    std::set<int> firstView { 1 };
    const auto starters = Factory_Presets_QV6::getPresetRecord (0);
    for (int ch = 0; ch < 16; ++ch)
        firstView.insert (BoundedBytes (starters).u16 (24 + 2 * ch));

    const auto ids = programs.PopulateBanks (4, 0);
    int centred = 0;

    for (auto id : ids)
    {
        const auto programBytes = programs.GetItem (id);
        const BoundedBytes program (programBytes);
        const auto name = programs.GetObjName (id).trimEnd();
        // The top bit of each send byte is masked off before the level is judged: 0x94 gives 0x14,
        // which is 20 and lies within 10 to 40. The pan byte keeps all eight bits and is read
        // unsigned, so 0xF0 would count as 240 and fail the limit of 26.
        const int panValue = program.u8 (pan), aux1Level = program.u8 (aux1) & 0x7F, aux2Level = program.u8 (aux2) & 0x7F;

        if (firstView.count (id) > 0)
            EXPECT_EQ (codec.GetParDes (panText, panValue), "< 0 >") << id << " " << name;

        EXPECT_LE (panValue, 26) << id << " " << name << ": " << codec.GetParDes (panText, panValue);
        EXPECT_TRUE (aux1Level == 0 || (aux1Level >= 10 && aux1Level <= 40)) << id << ": " << codec.GetParDes (aux1Text, aux1Level);
        EXPECT_TRUE (aux2Level == 0 || (aux2Level >= 72 && aux2Level <= 90)) << id << ": " << codec.GetParDes (aux2Text, aux2Level);
        centred += panValue == 0 ? 1 : 0;
    }

    // Seventeen numbers went into the set, program 1 and the sixteen of the patch, so a size of 16
    // means exactly one of them was a repeat, for example when the patch holds program 1 itself
    // and fifteen others.
    EXPECT_EQ (firstView.size(), 16u);
    EXPECT_EQ (programs.GetObjName (1).trimEnd(), "Concert Grand");
    EXPECT_GT (centred, (int) ids.size() * 3 / 4);
}

//==============================================================================
TEST (FactoryBankContent, EveryCategoryFilterListsOnlyChainsItsNameSays)
{
    auto& chains = *factoryCodec().fxChainBank;
    std::map<int, std::set<juce::String>> listedUnder;

    for (int k = 0; k < FxAlgCategories::numCategories; ++k)
    {
        const auto label = FxAlgCategories::labelOf (k);
        const auto& ids = chains.chainsInCategory (k);
        // These two labels have no entry in categoryWords, so no chain name can ask for them and
        // their lists must be empty. The comparison works both ways: each other category must list
        // at least one chain.
        const bool alwaysEmpty = label == "Echo" || label == "Drums";

        EXPECT_EQ (ids.isEmpty(), alwaysEmpty) << label;

        std::set<int> once;
        for (auto id : ids)
        {
            EXPECT_TRUE (once.insert (id).second) << "chain " << id << " listed twice under " << label;
            // Turns the lists round, from chains by category into categories by chain. The second
            // loop can then compare whole sets, so a missing label fails as well as a wrong one,
            // and a chain that no list holds gets an empty set from operator[].
            listedUnder[id].insert (label);
        }
    }

    for (auto id : chains.store.PopulateBanks (4, 0))
    {
        if (chains.OFS_BASE (id) < 0)
            continue;   // no parameter data: in no category, whatever its name

        const auto name = chains.store.GetObjName (id).trimEnd();
        EXPECT_EQ (listedUnder[id], labelsNamedBy (name)) << "chain " << id << ": " << name;
    }
}

//==============================================================================
TEST (FactoryBankContent, VirtualParametersAreDistinctWholeAndMatchTheFrontPanel)
{
    auto& programs = factoryCodec().programBank->store;
    std::map<int, juce::String> nameOfId;       // across the whole bank
    // Gathers the names for the last check, which compares every pair. "Filter Freq" beside
    // "Filter Frequency" fails, because the longer name goes on with "u" instead of a blank, while
    // "Filter" beside either one passes. An empty name is a prefix of all the others and would
    // fail as well.
    std::set<juce::String> allNames;
    int tablesRead = 0;

    for (auto id : programs.PopulateBanks (4, 0))
    {
        const auto program = programs.GetItem (id);
        VinfoP_Class record;
        const bool ownTablesRead = readVirtualParameters (program, record);

        // Every id of the program's four tables has one name, the same in every program.
        for (auto& list : record.nameLists)
            for (int i = 0; i < list.count; ++i)
            {
                const auto name = list.names[i].trimEnd();
                allNames.insert (name);
                // The first program that uses an id fixes its name for the whole bank; emplace
                // leaves that entry alone later on and returns it for the comparison.
                const auto known = nameOfId.emplace (list.parameterIds[i], name);
                EXPECT_EQ (known.first->second, name) << "program " << id << ", id " << list.parameterIds[i];
            }

        // The row checks need the program's own tables, whereas the names above, which may come
        // from its chains, were checked already. The count of tables read keeps this skip from
        // emptying the test.
        if (! ownTablesRead)
            continue;

        ++tablesRead;
        std::set<int> ids, controllers;
        std::set<juce::String> descriptions;

        for (int i = 0; i < record.assignmentCount; ++i)
        {
            const auto description = record.Description_Info (i).trimEnd();
            const auto controller = record.assignmentControllers[i];
            const auto type = record.assignmentTypes[i];
            const auto where = "program " + juce::String (id) + " row " + juce::String (i) + " " + description;

            EXPECT_TRUE (ids.insert (record.assignmentIds[i]).second) << where << ": id repeated";
            EXPECT_TRUE (description.isNotEmpty()) << where;
            EXPECT_TRUE (descriptions.insert (description).second) << where << ": name repeated";
            EXPECT_TRUE (controllers.insert (controller).second) << where << ": controller repeated";

            // The organ's drawbars and switches: only organ programs, named for
            // what the front panel shows there, and a drawbar never again as a knob.
            if (auto* drawbar = drawbarOn (controller))
            {
                EXPECT_TRUE (isOrgan (program)) << where;
                EXPECT_TRUE (description.endsWith (drawbar->footage)) << where;
                EXPECT_TRUE (type < 1 || type > 4) << where;
            }
            else if (auto* organSwitch = organSwitchOn (controller))
            {
                EXPECT_TRUE (isOrgan (program)) << where;
                EXPECT_TRUE (description.contains (organSwitch->caption)) << where;
            }
            else
            {
                EXPECT_FALSE (description.contains ("Drawbar")) << where;
            }
        }
    }

    EXPECT_GT (tablesRead, 900);

    // No name is another one cut short.
    for (auto& shorter : allNames)
        for (auto& longer : allNames)
            if (longer != shorter && longer.startsWith (shorter))
                EXPECT_EQ (longer[shorter.length()], ' ') << "\"" << shorter << "\" is \"" << longer << "\" cut mid-word";
}

//==============================================================================
TEST (FactoryBankContent, MultisPlayABandOverTheKeyboard)
{
    auto& bank = *factoryCodec().multiBank;
    auto& programs = factoryCodec().programBank->store;
    ObjMultiClass multi;

    for (auto id : bank.store.PopulateBanks (4, 0))
    {
        bank.LoadFromRomToEdit (id, &multi);
        // MemoryBlock yields plain char, which may be signed, so without the cast a count byte of
        // 200 could read as -56 and the zone loop would not run at all.
        const int zoneCount = (juce::uint8) multi.getMultiBlock()[67];
        std::set<int> categories;
        // Holds the lowest upper key among the bass zones: tops of 50 and 60 give 50. With no bass
        // zone it stays at 127, so the limit of 64 fails too.
        int bassTop = 127;

        for (int i = 0; i < juce::jmin (zoneCount, 16); ++i)
        {
            const auto bytes = multi.zones[i]->getZoneBytes();
            const BoundedBytes zone (bytes);
            const int program = zone.u16 (16), low = zone.u8 (18), high = zone.u8 (19);
            const int category = BoundedBytes (programs.GetItem (program)).u8 (30);

            EXPECT_TRUE (programs.isPresent (program)) << "multi " << id << " zone " << i;
            EXPECT_LE (low, high) << "multi " << id << " zone " << i;
            categories.insert (category);

            if (category == 9)
                bassTop = juce::jmin (bassTop, high);
        }

        // Smaller multis are free of the band rule. From five zones up there must be bass, drums
        // and at least two further categories, since the set counts a category once however many
        // zones use it.
        if (zoneCount >= 5)
        {
            EXPECT_EQ (categories.count (9), 1u) << "multi " << id << " has no bass";
            EXPECT_EQ (categories.count (10), 1u) << "multi " << id << " has no drums";
            EXPECT_LE (bassTop, 64) << "multi " << id << ": the bass zone lies low";
            EXPECT_GE (categories.size(), 4u) << "multi " << id;
        }
    }
}
