// Writes the plug-in's own factory banks of programs, multis and effect
// chains in the tagged bank format, each with its index, and the lists' empty
// banks. The build runs it once per build tree and embeds its output; nothing
// here is the instrument's data.
//
// Output is deterministic: a fixed-seed generator picks every size, name and
// value, and a few objects are shaped exactly, because tests use them as
// worked examples (program 1, programs 908 and 917, multi 1, multi 237,
// effect chain 1, effect chains 1276 and 1277).
//
// What a user reads is chosen to make sense: names from FactoryVocabulary.h,
// each unique within its bank; a chain's effects of the kind its name says; a
// program's virtual parameters named for what its sound and front panel offer;
// multis whose zones play a band's parts.
//
// Usage: FactoryBankGenerator <output folder>

#include "FactoryVocabulary.h"
#include "TaggedBankFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

//==============================================================================
struct Random
{
    std::uint64_t state;

    explicit Random (std::uint64_t seed) : state (seed) {}

    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (std::uint32_t) (state >> 16);
    }

    int range (int low, int high)   { return low + (int) (next() % (std::uint32_t) (high - low + 1)); }
};

void put8 (Bytes& b, size_t at, int v)    { b.at (at) = (std::uint8_t) v; }
void put16 (Bytes& b, size_t at, int v)   { put8 (b, at, v >> 8); put8 (b, at + 1, v); }
void put32 (Bytes& b, size_t at, std::uint32_t v)
{
    put16 (b, at, (int) (v >> 16));
    put16 (b, at + 2, (int) (v & 0xffff));
}

void putText (Bytes& b, size_t at, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        put8 (b, at + i, i < text.size() ? text[i] : ' ');
}

void fillSmall (Random& rng, Bytes& b, size_t from, size_t to, int high = 0x7f)
{
    for (size_t i = from; i < to && i < b.size(); ++i)
        b[i] = (std::uint8_t) rng.range (0, high);
}

[[noreturn]] void fail (const std::string& what)
{
    std::fprintf (stderr, "FactoryBankGenerator: %s\n", what.c_str());
    std::exit (1);
}

//==============================================================================
using namespace FactoryVocabulary;

constexpr size_t nameWidth = 20;

bool holdsWord (const std::string& text, const std::string& word)
{
    size_t from = 0;

    for (;;)
    {
        const auto at = text.find (word, from);
        if (at == std::string::npos)
            return false;

        const bool starts = at == 0 || text[at - 1] == ' ';
        const bool ends = at + word.size() == text.size() || text[at + word.size()] == ' ';
        if (starts && ends)
            return true;

        from = at + 1;
    }
}

/** The names of one category: each adjective with each noun, every adjective
    walking through the nouns in its own order so that neighbouring objects
    differ in both words; the list starts at adjective `first`. Pairs too long
    for the name field, or that say one word twice, are left out. */
std::vector<std::string> namePairs (const std::vector<const char*>& adjectives, const std::vector<const char*>& nouns,
                                    size_t first = 0)
{
    std::vector<std::string> names;
    const auto a = adjectives.size(), n = nouns.size();

    for (size_t k = 0; k < a * n; ++k)
    {
        const auto i = (k + first) % a, j = (k / a + i) % n;
        const auto name = std::string (adjectives[i]) + " " + nouns[j];

        if (name.size() <= nameWidth && ! holdsWord (nouns[j], adjectives[i]))
            names.push_back (name);
    }

    return names;
}

/** Whether a program name reads whole on a mixer strip: the strip splits a
    name of ten or more characters at its first blank, or at the next one when
    the first word is shorter than five characters (a padded name always has
    one), and shows about eleven characters on each line. */
bool fitsAMixerStrip (const std::string& name)
{
    constexpr size_t lineWidth = 11;
    const auto padded = name + std::string (nameWidth - name.size(), ' ');
    const auto first = padded.find (' ');
    const auto second = padded.find (' ', first + 1);
    const auto split = first >= 5 || second == std::string::npos ? first : second;
    return split <= lineWidth && name.size() <= split + 1 + lineWidth;
}

std::vector<std::string> thoseFittingAMixerStrip (std::vector<std::string> names)
{
    names.erase (std::remove_if (names.begin(), names.end(), [] (auto& n) { return ! fitsAMixerStrip (n); }), names.end());
    return names;
}

/** Hands out the names of each category in turn, never one the bank already holds. */
class BankNames
{
public:
    void addCategory (int category, std::vector<std::string> names)   { lists[category] = std::move (names); }

    std::string next (int category)
    {
        auto& list = lists[category];
        auto& position = positions[category];

        while (position < list.size() && used.count (list[position]) != 0)
            ++position;

        if (position >= list.size())
            fail ("category " + std::to_string (category) + " has run out of names");

        used.insert (list[position]);
        return list[position++];
    }

    void reserve (const std::string& name)   { used.insert (name); }

private:
    std::map<int, std::vector<std::string>> lists;
    std::map<int, size_t> positions;
    std::set<std::string> used;
};

//==============================================================================
int programCategory (int id)
{
    for (auto& preset : presetPrograms)
        if (preset.program == id)
            return preset.category;

    return 1 + (id - 1) % 10;
}

//==============================================================================
/** One virtual parameter as a name table holds it. */
struct NamedParameter
{
    int id = 0;
    std::string name;
    int controller = -1;
    int subSystem = 1;
};

/** Every virtual parameter's id: one id per name across all three banks, so a
    program's table and its chains' tables never pair an id with two names. */
const std::map<std::string, int>& parameterIds()
{
    static const std::map<std::string, int> ids = []
    {
        std::map<std::string, int> made;
        auto add = [&made] (const std::string& name)
        {
            if (made.count (name) == 0)
                made[name] = (int) made.size() + 1;
        };

        for (auto& p : organParameters)      add (p.name);
        for (auto& list : categoryParameters)
            for (auto& p : list)             add (p.name);
        for (auto& p : synthParameters)      add (p.name);
        for (auto& family : familyParameters)
            for (auto* name : family)        add (name);

        if (made.size() > 127)
            fail ("more virtual parameters than an assignment's id byte holds");

        return made;
    }();

    return ids;
}

NamedParameter named (const Parameter& p)
{
    return { parameterIds().at (p.name), p.name, p.controller, p.subSystem };
}

/** For each field length, the first parameter of the palette not yet taken
    whose name fits it whole; the shortest fields choose first. A field that
    no name fits is left out. The result keeps the palette's order, each
    parameter with the length of its field. */
std::vector<std::pair<NamedParameter, int>> fitNames (const std::vector<NamedParameter>& palette, std::vector<int> lengths)
{
    std::sort (lengths.begin(), lengths.end());
    std::vector<int> fieldOf (palette.size(), 0);

    for (auto length : lengths)
        for (size_t i = 0; i < palette.size(); ++i)
            if (fieldOf[i] == 0 && (int) palette[i].name.size() <= length)
            {
                fieldOf[i] = length;
                break;
            }

    std::vector<std::pair<NamedParameter, int>> fitted;
    for (size_t i = 0; i < palette.size(); ++i)
        if (fieldOf[i] > 0)
            fitted.push_back ({ palette[i], fieldOf[i] });

    return fitted;
}

//==============================================================================
/** The name table: 4-byte header (01 02 00 count), entries of 8 + L bytes:
    id, controller (128: none), length, the name padded with blanks. */
Bytes nameTable (const std::vector<std::pair<NamedParameter, int>>& entries)
{
    Bytes table { 1, 2, 0, (std::uint8_t) entries.size() };

    for (auto& [parameter, length] : entries)
    {
        Bytes entry ((size_t) (8 + length), 0);
        put16 (entry, 2, parameter.id);
        put16 (entry, 4, parameter.controller < 0 ? 128 : parameter.controller);
        put16 (entry, 6, length);
        putText (entry, 8, parameter.name, (size_t) length);
        table.insert (table.end(), entry.begin(), entry.end());
    }

    return table;
}

std::vector<int> textLengths (Random& rng, int count)
{
    std::vector<int> lengths;

    for (int i = 0; i < count; ++i)
        lengths.push_back (rng.range (6, 16));

    return lengths;
}

// The draws the earlier random name tables made: taken still, so that every
// later byte of the bank stays where it was.
void skipNameTableDraws (Random& rng, size_t entries)
{
    for (size_t k = 0; k < entries; ++k)
    {
        if (rng.range (0, 4) != 0)
            rng.range (1, 95);

        rng.range (0, 19);
    }
}

//==============================================================================
/** A program's shape as the bank's stream drew it: its size and the room of
    its tables stay so even where a channel would not take those tables and
    they are drawn again (programTables). */
struct ProgramShape
{
    int size = 0;
    int layers = 1;
    std::vector<int> nameLengths;
    int assignments = 0;
};

int programSectionStart (int layers)    { return layers == 32 ? 10425 : 250 + 318 * layers; }

int tableLength (const std::vector<int>& lengths)
{
    int total = 4;

    for (auto length : lengths)
        total += 8 + length;

    return total;
}

int programStructureSize (const ProgramShape& shape)
{
    return programSectionStart (shape.layers) + tableLength (shape.nameLengths) + 4 + 4 * shape.assignments;
}

/** What the programs need to know of the chain bank. */
struct ChainIds
{
    std::vector<int> used;          // every chain a program may use
    std::vector<int> rotary;        // the rotary-speaker chains, for organ inserts
    std::map<int, std::vector<NamedParameter>> parameters;   // each chain's name table
    int programOneChains[3] = {};   // insert, aux 1, aux 2 of program 1

    /** A chain of the list; one draw, as every pick has always taken. */
    static int pick (Random& rng, const std::vector<int>& from, const std::vector<int>& list)
    {
        const auto draw = (size_t) rng.range (0, (int) from.size() - 1);
        return list[draw % list.size()];
    }

    int pick (Random& rng) const   { return pick (rng, used, used); }
};

//==============================================================================
// The mixer values a program brings: what its strip shows on every channel it
// is played on. They are set as a sound designer leaves them, not spread over
// their whole ranges: each is mapped from the one draw its byte has always
// taken, so every later value of the bank stays where it was.

/** The programs a first start shows: every channel starts on program 1, and
    the first factory patch puts programs 1 to 16 on the sixteen channels. */
constexpr int firstViewPrograms = 16;

/** Pan, read unsigned: 0 is the centre ("< 0 >"), 1 to 64 lean right. About
    four programs in five stand centred, and every program of the first view;
    the others lean a little right, "R: 2" to "R: 26". */
int panOf (int id, int draw /* 0..64 */)
{
    constexpr int centredBelow = 52;
    return id <= firstViewPrograms || draw < centredBelow ? 0 : 2 * (draw - centredBelow + 1);
}

/** A send level in a byte's bits 0-6: off for about half the programs, a
    moderate amount for the others. */
struct SendRange { int low, high; };

const SendRange aux1Send { 10, 40 };    // percent: "10%" to "40%"
const SendRange aux2Send { 72, 90 };    // 96 is 0 dB: "-24 dB" to "-6 dB"

/** An output switch in bit 7 (the draw's own) above a send level in bits 0-6,
    mapped from the draw's seven low bits. */
int outputAndSend (int draw /* 0..255 */, SendRange send)
{
    const int low7 = draw & 0x7F;
    const int level = low7 < 64 ? 0 : send.low + (low7 - 64) * (send.high - send.low + 1) / 64;
    return (draw & 0x80) | level;
}

//==============================================================================
// Classic drawbar settings (16' to 1', 0 to 8) for the organ programs.
const char* const registrations[] = { "888000000", "838000000", "888800000", "688600000", "800000888",
                                      "868000400", "888888888", "008800000", "886000000", "807000006" };

/** The parameters a program of this category offers, most telling first. */
std::vector<NamedParameter> programPalette (int category)
{
    std::vector<NamedParameter> palette;

    if (category == 4)
        for (auto& p : organParameters)
            palette.push_back (named (p));

    for (auto& p : categoryParameters[category])
        palette.push_back (named (p));

    if (category != 4)
        for (auto& p : synthParameters)
            palette.push_back (named (p));

    return palette;
}

/** Gives each parameter without a fixed controller the next free one. */
void handOutControllers (std::vector<NamedParameter*> parameters)
{
    std::set<int> taken;
    for (auto* p : parameters)
        if (p->controller >= 0)
            taken.insert (p->controller);

    auto next = freeControllers.begin();
    for (auto* p : parameters)
    {
        if (p->controller >= 0)
            continue;

        while (next != freeControllers.end() && taken.count (*next) != 0)
            ++next;

        if (next == freeControllers.end())
            fail ("no free controller left for " + p->name);

        p->controller = *next++;
    }
}

/** A program's virtual parameters: its own named ones, then those of its
    insert, aux 1 and aux 2 chains (sub-systems 4, 2 and 3), each id once. */
struct VirtualParameters
{
    std::vector<std::pair<NamedParameter, int>> own;   // with their field lengths
    std::vector<NamedParameter> assigned;
};

VirtualParameters virtualParameters (int category, const std::vector<int>& lengths, int assignments,
                                     const int chainIds[3], const ChainIds& chains)
{
    VirtualParameters vp;
    vp.own = fitNames (programPalette (category), lengths);

    std::set<int> ids;
    for (auto& entry : vp.own)
        if ((int) vp.assigned.size() < assignments && ids.insert (entry.first.id).second)
            vp.assigned.push_back (entry.first);

    const int chainSubSystems[3] = { 4, 2, 3 };
    for (int slot = 0; slot < 3; ++slot)
    {
        auto found = chains.parameters.find (chainIds[slot]);
        if (found == chains.parameters.end())
            continue;

        for (auto p : found->second)
            if ((int) vp.assigned.size() < assignments && ids.insert (p.id).second)
            {
                p.controller = -1;
                p.subSystem = chainSubSystems[slot];
                vp.assigned.push_back (p);
            }
    }

    std::vector<NamedParameter*> all;
    for (auto& entry : vp.own)   all.push_back (&entry.first);
    for (auto& p : vp.assigned)
        if (p.subSystem >= 2)    all.push_back (&p);

    handOutControllers (all);

    // The program's own assignments sit on the controllers its table names.
    for (auto& p : vp.assigned)
        for (auto& entry : vp.own)
            if (p.subSystem < 2 && entry.first.id == p.id)
                p.controller = entry.first.controller;

    return vp;
}

int assignmentValue (Random& side, const NamedParameter& p, int program)
{
    // The drawbars are the organ's Global parameters, 16' to 1'.
    size_t drawbar = 0;
    for (auto& organ : organParameters)
        if (organ.subSystem == 0 && p.name == organ.name)
            return (registrations[program % 10][drawbar] - '0') * 127 / 8;
        else if (organ.subSystem == 0)
            ++drawbar;

    if (p.controller >= 80 && p.controller <= 90)
        return side.range (0, 1) * 127;

    return side.range (0, 127);
}

/** The virtual-parameter section: name table, then assignment table. */
Bytes virtualParameterSection (const VirtualParameters& vp, int program)
{
    Random side (0x5eed0000u + (std::uint64_t) program);
    auto section = nameTable (vp.own);
    const auto count = vp.assigned.size();
    Bytes table (4 + 4 * count, 0);
    put16 (table, 2, (int) count);

    for (size_t i = 0; i < count; ++i)
    {
        const auto& p = vp.assigned[i];
        put8 (table, 4 + 4 * i, p.subSystem);
        put8 (table, 5 + 4 * i, p.id);
        put8 (table, 6 + 4 * i, assignmentValue (side, p, program));
        put8 (table, 7 + 4 * i, p.controller);
    }

    section.insert (section.end(), table.begin(), table.end());
    return section;
}

/** Whether a channel takes the tables whole: it reads no name table without
    entries or shorter than 20 bytes, nor an assignment table of fewer than
    four entries, and keeps the previous program's instead. Every assignment
    is named, by the program's table or by a chain table a channel reads. */
bool namesTakenWhole (const VirtualParameters& vp)
{
    std::vector<int> lengths;
    for (auto& entry : vp.own)
        lengths.push_back (entry.second);

    return ! lengths.empty() && tableLength (lengths) >= 20;
}

bool assignmentsTakenWhole (const VirtualParameters& vp)    { return vp.assigned.size() >= 4; }

/** The program's virtual parameters from the tables the bank's stream drew.
    Where a channel would not take them (a name table left empty or with one
    short name, or three assignments), the failing tables are drawn again from
    a stream of the program's own until a channel takes them and they fit the
    program: choosing the program then shows its own knobs, and no other byte
    of the bank moves. */
VirtualParameters programTables (int id, int category, ProgramShape shape, const int chainIds[3], const ChainIds& chains)
{
    auto vp = virtualParameters (category, shape.nameLengths, shape.assignments, chainIds, chains);
    Random side (0x5eed2000u + (std::uint64_t) id);
    bool newNames = false, newAssignments = false;

    for (int attempt = 0; ! namesTakenWhole (vp) || ! assignmentsTakenWhole (vp) || programStructureSize (shape) > shape.size;
         ++attempt)
    {
        if (attempt == 1000)
            fail ("program " + std::to_string (id) + ": no tables a channel takes fit its size");

        newNames = newNames || ! namesTakenWhole (vp);
        newAssignments = newAssignments || ! assignmentsTakenWhole (vp);

        if (newNames)
            shape.nameLengths = textLengths (side, side.range (1, 24));

        if (newAssignments)
            shape.assignments = side.range (4, 40);

        vp = virtualParameters (category, shape.nameLengths, shape.assignments, chainIds, chains);
    }

    return vp;
}

Bytes makeProgram (Random& rng, int id, const ProgramShape& shape, const ChainIds& chains, const std::string& name)
{
    Bytes p ((size_t) shape.size, 0);
    const int category = programCategory (id);

    fillSmall (rng, p, 23, 250);
    putText (p, 0, name, 20);
    putText (p, 20, "ZT3", 3);
    put8 (p, 30, category);
    put8 (p, 31, rng.range (0, 5));
    put8 (p, 60, shape.layers);
    // The mixer shows these bytes through the channel's parameters: each is
    // drawn inside its parameter's range, so no program shows an impossible
    // value. One draw per byte keeps every later value of the bank where it was.
    put8 (p, 80, rng.range (-24, 0));
    put8 (p, 83, panOf (id, rng.range (0, 64)));
    put8 (p, 108, rng.range (0, 1));
    // An organ's insert is a rotary speaker.
    int chainIds[3];
    chainIds[0] = category == 4 ? ChainIds::pick (rng, chains.used, chains.rotary) : chains.pick (rng);
    put8 (p, 111, outputAndSend (rng.range (0, 255), aux1Send));
    put8 (p, 112, outputAndSend (rng.range (0, 255), aux2Send));
    chainIds[1] = chains.pick (rng);
    chainIds[2] = chains.pick (rng);

    if (id == 1)
        std::copy (std::begin (chains.programOneChains), std::end (chains.programOneChains), chainIds);

    put16 (p, 109, chainIds[0]);
    put16 (p, 121, chainIds[1]);
    put16 (p, 133, chainIds[2]);
    put8 (p, 157, category == 4 ? 120 : rng.range (0, 100));

    const auto sectionStart = (size_t) programSectionStart (shape.layers);
    fillSmall (rng, p, 250, sectionStart);

    skipNameTableDraws (rng, shape.nameLengths.size());
    for (int i = 0; i < shape.assignments; ++i)
        for (int draw = 0; draw < 4; ++draw)
            rng.range (0, 9);

    const auto sectionEnd = (size_t) programStructureSize (shape);
    fillSmall (rng, p, sectionEnd, p.size());   // further sections, carried along unread

    // Tables drawn again may run on over the start of the further sections.
    const auto section = virtualParameterSection (programTables (id, category, shape, chainIds, chains), id);
    if (sectionStart + section.size() > p.size())
        fail ("program " + std::to_string (id) + ": its virtual parameters outgrow the program");

    std::copy (section.begin(), section.end(), p.begin() + (long) sectionStart);
    Random side (0x5eed1000u + (std::uint64_t) id);
    fillSmall (side, p, sectionStart + section.size(), sectionEnd);
    return p;
}

//==============================================================================
// Zones: see the multi layout; every count and tail field below is what the
// zone walk reads.
struct ZoneShape
{
    int size = 0;
    int controls = 28;
    int switches = 46;
    bool firstTailKind = false;   // the tail whose byte r + 46 is 1
    bool rotatedTail = false;     // byte A + 55 is 1
};

const int sectionLengths[] = { 10, 12, 21, 39, 9, 6 };

/** The factory programs of each category, for the zones to choose from. */
const std::vector<int>& programsOfCategory (int category)
{
    static const auto lists = []
    {
        std::map<int, std::vector<int>> made;
        for (int id = 1; id <= 1000; ++id)
            made[programCategory (id)].push_back (id);
        return made;
    }();

    return lists.at (category);
}

// The zone's status (byte 2), program (bytes 16-17, big-endian) and key range
// (bytes 18-19): the program is one of the role's category, picked by the
// random bytes already there, so the rest of the bank stays as it was; about
// one zone in five muted, the others active.
void putZoneHeader (Bytes& z, const ZoneRole& role)
{
    const auto& programs = programsOfCategory (role.category);
    put8 (z, 2, z[2] % 5 == 0 ? 1 : 2);
    put16 (z, 16, programs[(size_t) (z[16] * 128 + z[17]) % programs.size()]);
    put8 (z, 18, role.lowKey);
    put8 (z, 19, role.highKey);
}

Bytes makeZone (Random& rng, const ZoneShape& shape, const ZoneRole& role)
{
    int types[8];
    int sectionTotal = 0;

    for (auto& type : types)
    {
        type = rng.range (0, 5);
        sectionTotal += sectionLengths[type];
    }

    const int o = rng.range (0, 20), d1 = rng.range (0, 20);
    const int tailFixed = shape.firstTailKind ? o + 70 + d1 : 74;
    const int fixedShort = 107 + 3 * shape.controls + 4 * shape.switches + sectionTotal + tailFixed;
    const int room = shape.size - fixedShort - 300;

    if (room < 0)
        fail ("zone too small for its entries");

    const int longSwitches = std::min (shape.switches, rng.range (room / 306, room / 153));
    const int longControls = std::min (shape.controls, (room - 153 * longSwitches) / 50);
    const int remainder = shape.size - fixedShort - 153 * longSwitches - 50 * longControls;

    // The remainder goes to the N3 entries and the last variable tail field.
    int n3 = 0, lastField = 0;

    if (shape.firstTailKind)
    {
        n3 = std::max (3, (remainder - 255 + 3) / 4);
        lastField = remainder - 4 * n3;
        if (lastField < 5 || lastField > 255) fail ("tail does not fit");
    }
    else
    {
        n3 = std::max (3, std::min (60, (remainder - 2) / 4));
        lastField = remainder - 4 * n3;
        if (lastField < 2 || lastField > 0xffff) fail ("tail does not fit");
    }

    Bytes z ((size_t) shape.size, 0);
    fillSmall (rng, z, 2, 40);
    put8 (z, 0, 0x03);
    put8 (z, 1, 0x1b);
    putZoneHeader (z, role);
    put32 (z, 40, (std::uint32_t) shape.controls);

    size_t p = 43;
    for (int i = 0; i < shape.controls; ++i)
    {
        const bool isLong = i < longControls;
        const size_t length = isLong ? 53 : 3;
        fillSmall (rng, z, p + 1, p + 1 + length);
        put8 (z, p + 3, isLong ? rng.range (0, 119) : 0xff);
        p += length;
    }

    put32 (z, p + 5, (std::uint32_t) shape.switches);
    size_t q = p + 8;
    for (int i = 0; i < shape.switches; ++i)
    {
        const bool longEntry = i < longSwitches;
        const size_t length = longEntry ? 157 : 4;
        fillSmall (rng, z, q + 1, q + 1 + length);
        put8 (z, q + 4, longEntry ? rng.range (0, 127) : 0xff);
        q += length;
    }

    size_t r = q;
    for (auto type : types)
    {
        fillSmall (rng, z, r + 1, r + 1 + (size_t) sectionLengths[type]);
        put32 (z, r + 3, (std::uint32_t) type);
        r += (size_t) sectionLengths[type];
    }

    size_t a = 0;
    if (shape.firstTailKind)
    {
        put8 (z, r + 46, 1);
        put8 (z, r + 56, 0);                 // m
        put8 (z, r + 62, o);
        const size_t w = r + (size_t) o + 68;
        put8 (z, w + 4, d1);
        put8 (z, w + (size_t) d1 + 6, lastField);
        a = w + (size_t) d1 + (size_t) lastField + 2;
    }
    else
    {
        put8 (z, r + 71, 1);
        put16 (z, r + 73, lastField);
        a = r + 74 + (size_t) lastField;
    }

    fillSmall (rng, z, a, a + 52);
    put16 (z, a + 52, n3);
    put8 (z, a + 54, rng.range (0, 0x7f));
    put8 (z, a + 55, shape.rotatedTail ? 1 : 0);
    fillSmall (rng, z, a + 56, z.size(), 0x3f);
    put8 (z, a + 59, 0x22);                  // what moves to A + 55 when rotated: never 1

    if (a + 56 + 4 * (size_t) n3 != z.size())
        fail ("zone walk does not end at the zone's end");

    return z;
}

struct MultiShape
{
    int size = 0;
    std::vector<ZoneShape> zones;
    int furtherData = 5000;
};

Bytes makeMulti (Random& rng, const MultiShape& shape, const std::string& name, const MultiSetup& setup)
{
    Bytes m;
    m.resize (462, 0);
    fillSmall (rng, m, 23, 462, 0x3f);
    putText (m, 0, name, 20);
    putText (m, 20, "ZT3", 3);
    put8 (m, 26, 1);
    put8 (m, 67, (int) shape.zones.size());

    for (int k = 0; k < 16; ++k)
    {
        put8 (m, (size_t) (70 + k), k < (int) shape.zones.size() ? rng.range (1, 3) : 0);
        put16 (m, (size_t) (102 + 2 * k), rng.range (-64, 63) & 0xffff);
        put16 (m, (size_t) (134 + 2 * k), rng.range (-12, 12) & 0xffff);
    }

    for (size_t i = 0; i < shape.zones.size(); ++i)
    {
        const auto bytes = makeZone (rng, shape.zones[i], setup.zones[i % 5]);
        m.insert (m.end(), bytes.begin(), bytes.end());
    }

    const auto zonesEnd = m.size();
    m.resize ((size_t) shape.size, 0);
    fillSmall (rng, m, zonesEnd, m.size(), 0x3f);

    if (m.size() - zonesEnd != (size_t) shape.furtherData)
        fail ("multi size does not match its zones");

    return m;
}

//==============================================================================
struct ChainShape
{
    int size = 0;
    int markerEnd = 30;   // k, the last byte of 00 00 14
    std::vector<int> effectLengths;
    std::vector<int> nameLengths;                              // the fields the size was drawn for
    std::vector<std::pair<NamedParameter, int>> parameters;   // what the name table holds
};

int tableLength (const std::vector<std::pair<NamedParameter, int>>& entries)
{
    int total = 4;

    for (auto& entry : entries)
        total += 8 + entry.second;

    return total;
}

Bytes makeChain (Random& rng, int id, const ChainShape& shape, const ChainKind& kind, const std::string& name)
{
    Bytes c ((size_t) shape.size, 0);
    putText (c, 0, name, 20);

    // The head before the marker holds no 00 00 14 of its own.
    for (size_t i = 20; i < (size_t) shape.markerEnd - 2; ++i)
        put8 (c, i, rng.range (0x21, 0x7e));

    put8 (c, 26, 1 + id % 8);
    put8 (c, (size_t) shape.markerEnd, 0x14);
    fillSmall (rng, c, (size_t) shape.markerEnd + 1, (size_t) shape.markerEnd + 349);
    put8 (c, (size_t) shape.markerEnd + 349, (int) shape.effectLengths.size());

    // The kind's effect first (chain 1 is the worked example with algorithm
    // 4), then utility stages that no category lists.
    const int firstAlgorithm = id == 1 ? 4 : kind.algorithms[(size_t) rng.range (0, (int) kind.algorithms.size() - 1)];
    auto at = (size_t) shape.markerEnd + 350;

    for (size_t j = 0; j < shape.effectLengths.size(); ++j)
    {
        const auto length = shape.effectLengths[j];
        fillSmall (rng, c, at, at + (size_t) length);
        put16 (c, at, j == 0 ? firstAlgorithm : utilityAlgorithms[(size_t) rng.range (0, (int) utilityAlgorithms.size() - 1)]);
        put16 (c, at + 6, (length - 8) / 2);
        at += (size_t) length;
    }

    const auto table = nameTable (shape.parameters);
    std::copy (table.begin(), table.end(), c.begin() + (long) at);

    if (at + table.size() != c.size())
        fail ("effect chain size does not match its parts");

    return c;
}

//==============================================================================
/** Moves sizes up or down, within their bounds, until they add up to total. */
void balanceSizes (std::map<int, int>& sizes, const std::map<int, std::pair<int, int>>& bounds, long long total)
{
    long long sum = 0;
    for (auto& entry : sizes)
    {
        if (auto found = bounds.find (entry.first); found != bounds.end())
            entry.second = std::max (found->second.first, std::min (found->second.second, entry.second));

        sum += entry.second;
    }

    for (int pass = 0; pass < 64 && sum != total; ++pass)
    {
        for (auto& entry : sizes)
        {
            auto found = bounds.find (entry.first);
            if (found == bounds.end() || sum == total)
                continue;

            const auto step = std::max (-2000LL, std::min (2000LL, total - sum));
            const auto wanted = std::max ((long long) found->second.first,
                                          std::min ((long long) found->second.second, entry.second + step));
            sum += wanted - entry.second;
            entry.second = (int) wanted;
        }
    }

    if (sum != total)
        fail ("sizes cannot reach the bank's total");
}

long long payloadTotal (long long bankSize)
{
    return bankSize - 2 * TaggedBankFormat::tagSize - 48LL * TaggedBankFormat::highestId;
}

//==============================================================================
std::vector<int> effectChainIds()
{
    std::vector<int> ids;

    for (int id = 1; id <= 3589; ++id)
        if (id % 5 != 0 && (id < 3586 || id > 3588))
            ids.push_back (id);

    return ids;
}

/** The kind of each chain: the kinds in turn, each as often as its weight,
    so that every kind is spread over the whole bank. */
std::map<int, size_t> kindOfEachChain (const std::vector<int>& ids)
{
    std::vector<size_t> pattern;
    for (int round = 0; pattern.size() < 10000; ++round)
    {
        const auto before = pattern.size();
        for (size_t k = 0; k < chainKinds.size(); ++k)
            if (chainKinds[k].weight > round)
                pattern.push_back (k);

        if (pattern.size() == before)
            break;
    }

    std::map<int, size_t> kinds;
    for (size_t i = 0; i < ids.size(); ++i)
        kinds[ids[i]] = pattern[i % pattern.size()];

    return kinds;
}

std::vector<NamedParameter> kindParameters (const ChainKind& kind)
{
    std::vector<NamedParameter> palette;

    for (auto family : kind.families)
        for (auto* name : familyParameters[family])
            palette.push_back ({ parameterIds().at (name), name, -1, 1 });

    return palette;
}

int chainFixedLength (const ChainShape& shape)
{
    return shape.markerEnd + 350 + 8 * (int) shape.effectLengths.size();
}

/** Program 1 shows 39 virtual parameters, more than its own 16: its three
    chains are ones whose tables name every parameter of their kind. For each
    kind, the first chain with room for that table. */
void giveProgramOneItsChains (std::map<int, ChainShape>& shapes, const std::map<int, size_t>& kinds, ChainIds& info)
{
    const char* const wanted[3] = { "Compressor", "Chorus Hall", "Delay" };

    for (int slot = 0; slot < 3; ++slot)
    {
        for (auto& [id, shape] : shapes)
        {
            const auto& kind = chainKinds[kinds.at (id)];
            if (id <= 3 || id == 1276 || id == 1277 || std::string (kind.nouns[0]) != wanted[slot])
                continue;

            std::vector<std::pair<NamedParameter, int>> all;
            for (auto& p : kindParameters (kind))
                all.push_back ({ p, (int) p.name.size() });

            if (shape.size - chainFixedLength (shape) - tableLength (all) >= 0)
            {
                shape.parameters = all;
                info.programOneChains[slot] = id;
                break;
            }
        }

        if (info.programOneChains[slot] == 0)
            fail (std::string ("no chain has room for every parameter of ") + wanted[slot]);
    }
}

std::map<int, Bytes> makeChains (ChainIds& info)
{
    Random rng (0x5eed0156);
    const auto ids = effectChainIds();
    std::map<int, ChainShape> shapes;
    std::map<int, int> sizes;
    std::map<int, std::pair<int, int>> bounds;

    for (auto id : ids)
    {
        ChainShape shape;
        const int effects = rng.range (1, 8);
        shape.markerEnd = (id == 1276 || id == 1277) ? 62 : 26 + 4 * effects;
        shape.effectLengths.assign ((size_t) effects, 8);
        shape.nameLengths = textLengths (rng, rng.range (1, 6));
        shapes[id] = shape;

        const int minimum = shape.markerEnd + 350 + 8 * effects + tableLength (shape.nameLengths);
        sizes[id] = std::max (minimum, rng.range (450, 1000));
        bounds[id] = { std::max (minimum, 408), 1271 };
    }

    // The worked examples: chain 1, and the smallest and largest chains.
    shapes[1] = { 434, 30, { 34 }, { 8 } };
    sizes[1] = 434;
    bounds.erase (1);
    shapes[2] = { 408, 30, { 8 }, { 8 } };
    sizes[2] = 408;
    bounds.erase (2);
    sizes[3] = 1271;
    bounds.erase (3);

    balanceSizes (sizes, bounds, payloadTotal (2375936));

    const auto kinds = kindOfEachChain (ids);
    for (auto& [id, shape] : shapes)
    {
        shape.size = sizes[id];
        shape.parameters = fitNames (kindParameters (chainKinds[kinds.at (id)]), shape.nameLengths);
    }

    giveProgramOneItsChains (shapes, kinds, info);

    // Chains the programs never use, because they carry no parameter data.
    BankNames names;
    const std::map<int, std::string> ownNames { { 1276, "Dry Signal" }, { 1277, "Bypass" } };
    for (auto& entry : ownNames)
        names.reserve (entry.second);
    for (size_t k = 0; k < chainKinds.size(); ++k)
        names.addCategory ((int) k, namePairs (chainAdjectives, chainKinds[k].nouns, 7 * k));

    std::map<int, Bytes> chains;
    for (auto& [id, shape] : shapes)
    {
        auto spare = shape.size - chainFixedLength (shape) - tableLength (shape.parameters);

        if (spare < 0 || shape.parameters.empty())
            fail ("effect chain " + std::to_string (id) + " has no room for its name table");

        if (id > 1 && (spare % 2) != 0)
        {
            shape.parameters.back().second += 1;
            spare -= 1;
        }

        if (id > 1)
            for (size_t j = 0; j < shape.effectLengths.size(); ++j)
            {
                const int share = (j + 1 == shape.effectLengths.size()) ? spare : (spare / (int) (shape.effectLengths.size() - j)) & ~1;
                shape.effectLengths[j] = 8 + share;
                spare -= share;
            }

        const auto kind = kinds.at (id);
        auto own = ownNames.find (id);
        chains[id] = makeChain (rng, id, shape, chainKinds[kind], own != ownNames.end() ? own->second : names.next ((int) kind));

        if (own != ownNames.end())
            continue;

        info.used.push_back (id);
        if (std::string (chainKinds[kind].nouns[0]) == "Rotary")
            info.rotary.push_back (id);

        // A channel reads no chain table shorter than 20 bytes.
        if (tableLength (shape.parameters) >= 20)
            for (auto& entry : shape.parameters)
                info.parameters[id].push_back (entry.first);
    }

    return chains;
}

std::map<int, Bytes> makePrograms (const ChainIds& chains)
{
    Random rng (0x5eed0138);
    std::vector<int> ids;
    for (int id = 1; id <= 1000; ++id) ids.push_back (id);
    ids.push_back (1036);
    for (int id = 2040; id <= 2047; ++id) ids.push_back (id);
    ids.push_back (4097);

    std::map<int, ProgramShape> shapes;
    std::map<int, int> sizes;
    std::map<int, std::pair<int, int>> bounds;

    for (auto id : ids)
    {
        ProgramShape shape;
        shape.layers = rng.range (0, 9) == 0 ? rng.range (12, 24) : rng.range (1, 8);
        shape.nameLengths = textLengths (rng, id % 40 == 7 ? 0 : rng.range (1, 24));
        shape.assignments = id % 40 == 11 ? 3 : rng.range (4, 40);
        shapes[id] = shape;

        const int minimum = programStructureSize (shape) + 200;
        sizes[id] = minimum + rng.range (0, 1600);
        bounds[id] = { std::max (1577, minimum), 11950 };
    }

    // Program 1: 14 layers, 16 name entries ending at 5130, 39 assignments.
    shapes[1].layers = 14;
    shapes[1].nameLengths = { 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 19, 19 };
    shapes[1].assignments = 39;
    sizes[1] = 6030;
    shapes[908].layers = 32;
    shapes[917].layers = 32;
    sizes[917] = 11950;
    shapes[2] = { 0, 1, { 6, 6 }, 4 };
    sizes[2] = 1577;

    for (int id : { 1, 2, 908, 917 })
        bounds.erase (id);

    for (int id : { 908 })
        bounds[id] = { programStructureSize (shapes[id]) + 200, 11950 };

    balanceSizes (sizes, bounds, payloadTotal (4141563));

    BankNames names;
    for (int category = 1; category <= 10; ++category)
        names.addCategory (category, thoseFittingAMixerStrip (namePairs (programNames[category].adjectives,
                                                                         programNames[category].nouns)));

    std::map<int, Bytes> programs;
    for (auto& [id, shape] : shapes)
    {
        shape.size = sizes[id];
        if (programStructureSize (shape) > shape.size)
            fail ("program " + std::to_string (id) + " does not fit its size");
        programs[id] = makeProgram (rng, id, shape, chains, names.next (programCategory (id)));
    }

    return programs;
}

std::map<int, Bytes> makeMultis()
{
    Random rng (0x5eed0155);
    std::vector<int> ids;
    for (int id = 1; id <= 243; ++id) ids.push_back (id);
    for (int id = 2044; id <= 2047; ++id) ids.push_back (id);

    std::map<int, int> sizes, zoneCounts;
    std::map<int, std::pair<int, int>> bounds;
    const std::map<int, int> otherZoneCounts { { 2044, 1 }, { 2045, 3 }, { 2046, 8 }, { 2047, 16 } };

    for (auto id : ids)
    {
        auto other = otherZoneCounts.find (id);
        zoneCounts[id] = other != otherZoneCounts.end() ? other->second : 5;
        const int minimum = 462 + 5200 + 1500 * zoneCounts[id];
        sizes[id] = std::max (minimum, rng.range (14000, 30000));
        bounds[id] = { std::max (11904, minimum), 30765 };
    }

    sizes[1] = 18110;
    sizes[2] = 11904;
    sizes[3] = 30765;
    for (int id : { 1, 2, 3 })
        bounds.erase (id);

    balanceSizes (sizes, bounds, payloadTotal (6271696));

    // Each setup in turn, named by its styles in an order of its own.
    const auto setups = std::size (multiSetups);
    BankNames names;
    for (size_t s = 0; s < setups; ++s)
    {
        std::vector<std::string> styled;
        for (size_t t = 0; t < multiStyles.size(); ++t)
        {
            styled.push_back (std::string (multiStyles[(t + s) % multiStyles.size()]) + " " + multiSetups[s].noun);
            if (styled.back().size() > nameWidth)
                fail ("multi name too long: " + styled.back());
        }
        names.addCategory ((int) s, styled);
    }

    std::map<int, Bytes> multis;
    size_t position = 0;
    for (auto id : ids)
    {
        MultiShape shape;
        shape.size = sizes[id];
        shape.furtherData = id == 1 ? 5002 : rng.range (4800, 5200);

        const int zoneCount = zoneCounts[id];
        int spare = shape.size - 462 - shape.furtherData;

        for (int i = 0; i < zoneCount; ++i)
        {
            ZoneShape zone;
            const int share = spare / (zoneCount - i);
            zone.size = (i + 1 == zoneCount) ? spare : share + rng.range (-share / 10, share / 10);
            const bool small = zone.size < 2000;
            zone.controls = small ? rng.range (4, 12) : rng.range (8, 32);
            zone.switches = small ? rng.range (8, 16) : rng.range (16, 48);
            zone.firstTailKind = rng.range (0, 1) == 1;
            spare -= zone.size;
            shape.zones.push_back (zone);
        }

        if (id == 1)
        {
            const int zoneSizes[] = { 4254, 2240, 2240, 2232, 1680 };
            for (int i = 0; i < 5; ++i)
                shape.zones[(size_t) i] = { zoneSizes[i], 28, 46, i % 2 == 1, false };
        }

        if (id == 237)
        {
            shape.zones[2].rotatedTail = true;
            shape.zones[3].rotatedTail = true;
        }

        const auto setup = position++ % setups;
        multis[id] = makeMulti (rng, shape, names.next ((int) setup), multiSetups[setup]);
    }

    return multis;
}

//==============================================================================
void writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    auto* file = std::fopen ((path + ".tmp").c_str(), "wb");
    if (file == nullptr || std::fwrite (bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose (file) != 0)
        fail ("cannot write " + path);

    if (std::rename ((path + ".tmp").c_str(), path.c_str()) != 0)
        fail ("cannot rename " + path);
}

/** Writes name.dat, the bank, and name.idx, its index: where every record's
    payload begins, as it is appended. */
void writeBank (const std::string& name, int objectType, const std::map<int, Bytes>& objects, long long expectedSize)
{
    auto* layout = TaggedBankFormat::find (objectType);
    std::vector<std::uint8_t> bank;
    bank.reserve ((size_t) expectedSize);
    TaggedBankFormat::Index index ((size_t) layout->slotCount + 1, 0);
    TaggedBankFormat::appendBankOpening (bank, *layout);

    for (int id = 1; id <= TaggedBankFormat::highestId; ++id)
    {
        index[(size_t) id] = (std::int32_t) bank.size() + layout->payloadOffset;
        auto found = objects.find (id);

        if (found == objects.end())
            TaggedBankFormat::appendRecord (bank, *layout, id, nullptr, 0);
        else
            TaggedBankFormat::appendRecord (bank, *layout, id, found->second.data(), found->second.size());
    }

    TaggedBankFormat::appendBankClosing (bank, *layout);

    if ((long long) bank.size() != expectedSize)
        fail (name + ": " + std::to_string (bank.size()) + " bytes instead of " + std::to_string (expectedSize));

    writeFile (name + ".dat", bank);
    writeFile (name + ".idx", TaggedBankFormat::indexBytes (index));
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
        fail ("usage: FactoryBankGenerator <output folder>");

    const std::string folder = argv[1];
    ChainIds chainIds;
    const auto chains = makeChains (chainIds);

    writeBank (folder + "/qv6_programData", 138, makePrograms (chainIds), 4141563);
    writeBank (folder + "/qv6_multiData", 155, makeMultis(), 6271696);
    writeBank (folder + "/qv6_fxChainData", 156, chains, 2375936);
    writeFile (folder + "/qv6_emptyLists.dat", TaggedBankFormat::emptyListBanks());
    return 0;
}
