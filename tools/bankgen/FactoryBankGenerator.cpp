// Writes the plug-in's own factory banks of programs, multis and effect
// chains in the tagged bank format. The build runs it once per build tree and
// embeds its output; nothing here is the instrument's data.
//
// Output is deterministic: a fixed-seed generator picks every size, name and
// value, and a few objects are shaped exactly, because tests use them as
// worked examples (program 1, programs 908 and 917, multi 1, multi 237,
// effect chain 1, effect chains 1276 and 1277).
//
// Usage: FactoryBankGenerator <output folder>

#include "TaggedBankFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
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
// Names of our own, per program category (1 piano ... 10 drums/percussion).
const std::vector<std::vector<std::string>> programWords =
{
    {},
    { "Concert Grand", "Studio Grand", "Bright Upright", "Soft Felt", "Ballad Piano", "Stage Grand", "Warm Parlour" },
    { "Tine Keys", "Reed Keys", "Mellow Tines", "Bell Keys", "Suitcase", "Chorus Tines", "Funk Reed" },
    { "Clavi Funk", "Clavi Wah", "Pluck Clavi", "Muted Clavi", "Harpsi Bright", "Clavi Phase" },
    { "Full Drawbars", "Jazz Drawbars", "Gospel Swell", "Perc Organ", "Church Pipes", "Rock Organ", "Soft Flutes" },
    { "Lush Strings", "Warm Pad", "Slow Strings", "Glass Pad", "Chamber Str", "Analog Pad", "Air Pad" },
    { "Brass Section", "Soft Horns", "Bright Brass", "Flute Solo", "Sax Breath", "Wind Ensemble" },
    { "Choir Aahs", "Vox Pad", "Bell Tree", "Music Box", "Mallet Mix", "Celesta Air" },
    { "Saw Lead", "Square Lead", "Poly Synth", "Sync Lead", "Pulse Brass", "Mono Glide" },
    { "Nylon Guitar", "Steel Guitar", "Finger Bass", "Fretless Bass", "Synth Bass", "Pick Bass" },
    { "Studio Kit", "Room Kit", "Brush Kit", "Hand Percs", "Electro Kit", "Shaker Loop" },
};

const std::vector<std::string> multiWords =
{
    "Split Bass/Piano", "Layer Str/Piano", "Pad over Keys", "Organ & Bass", "Trio Split", "Band Setup",
    "Ballad Layer", "Jazz Combo", "Rock Stage", "Orchestra Split", "Synth Stack", "Keys & Brass"
};

const std::vector<std::string> chainWords =
{
    "Hall Reverb", "Room Reverb", "Plate Reverb", "Stereo Chorus", "Tape Delay", "Ping Delay",
    "Rotary Fast", "Rotary Slow", "Phaser Mix", "Flanger", "Tremolo", "Amp Drive", "Comp & EQ", "Wah Filter"
};

const std::vector<std::string> parameterWords =
{
    "Filter Cutoff", "Resonance", "Attack Time", "Release Time", "Vibrato Depth", "Tremolo Rate",
    "Reverb Mix", "Chorus Depth", "Drive Amount", "Brightness", "Detune", "Sub Level", "Key Click",
    "Percussion", "Rotor Speed", "Delay Feedback", "Delay Time", "Room Size", "EQ Low", "EQ High"
};

std::string numberedName (const std::string& word, int number)
{
    auto name = word + " " + std::to_string (number);
    return name.substr (0, 20);
}

//==============================================================================
/** The name table: 4-byte header (01 02 00 count), entries of 8 + L bytes. */
Bytes nameTable (Random& rng, const std::vector<int>& textLengths)
{
    Bytes table { 1, 2, 0, (std::uint8_t) textLengths.size() };

    for (size_t k = 0; k < textLengths.size(); ++k)
    {
        const auto length = textLengths[k];
        Bytes entry ((size_t) (8 + length), 0);
        put16 (entry, 2, (int) k + 1);                                   // parameter id
        put16 (entry, 4, rng.range (0, 4) == 0 ? 128 : rng.range (1, 95)); // controller, 128: none
        put16 (entry, 6, length);
        putText (entry, 8, parameterWords[(size_t) rng.range (0, (int) parameterWords.size() - 1)], (size_t) length);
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

//==============================================================================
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

struct ChainIds
{
    std::vector<int> used;
    int pick (Random& rng) const   { return used[(size_t) rng.range (0, (int) used.size() - 1)]; }
};

/** An output switch in bit 7 above a send level in bits 0-6, the level
    scaled from a seven-bit draw into 0..maximumLevel. */
int outputAndLevel (int draw, int maximumLevel)
{
    return (draw & 0x80) | ((draw & 0x7F) * (maximumLevel + 1) / 128);
}

Bytes makeProgram (Random& rng, int id, const ProgramShape& shape, const ChainIds& chains)
{
    Bytes p ((size_t) shape.size, 0);
    const int category = 1 + (id - 1) % 10;
    const auto& words = programWords[(size_t) category];

    fillSmall (rng, p, 23, 250);
    putText (p, 0, numberedName (words[(size_t) (id / 10) % words.size()], id), 20);
    putText (p, 20, "ZT3", 3);
    put8 (p, 30, category);
    put8 (p, 31, rng.range (0, 5));
    put8 (p, 60, shape.layers);
    // The mixer shows these bytes through the channel's parameters: each is
    // drawn inside its parameter's range, so no program shows an impossible
    // value (pan is read unsigned, so it runs from the centre to the right).
    // One draw per byte keeps every later value of the bank where it was.
    put8 (p, 80, rng.range (-24, 0));
    put8 (p, 83, rng.range (0, 64));
    put8 (p, 108, rng.range (0, 1));
    put16 (p, 109, chains.pick (rng));
    put8 (p, 111, outputAndLevel (rng.range (0, 255), 100));
    put8 (p, 112, outputAndLevel (rng.range (0, 255), 120));
    put16 (p, 121, chains.pick (rng));
    put16 (p, 133, chains.pick (rng));
    put8 (p, 157, category == 4 ? 120 : rng.range (0, 100));

    fillSmall (rng, p, 250, (size_t) programSectionStart (shape.layers));

    auto at = (size_t) programSectionStart (shape.layers);
    const auto table = nameTable (rng, shape.nameLengths);
    std::copy (table.begin(), table.end(), p.begin() + (long) at);
    at += table.size();

    put16 (p, at + 2, shape.assignments);
    at += 4;

    for (int i = 0; i < shape.assignments; ++i, at += 4)
    {
        static const int types[] = { 1, 1, 1, 4, 4, 2, 3, 0, 5, 9 };
        const auto entries = (int) shape.nameLengths.size();
        put8 (p, at, types[rng.range (0, 9)]);
        put8 (p, at + 1, entries > 0 ? rng.range (1, entries) : rng.range (1, 20));
        put8 (p, at + 2, rng.range (0, 127));
        put8 (p, at + 3, rng.range (1, 95));
    }

    fillSmall (rng, p, at, p.size());   // further sections, carried along unread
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

// The zone's status (byte 2), program (bytes 16-17, big-endian) and key range
// (bytes 18-19), made valid from the random bytes already there, so the rest
// of the bank stays as it was: about one zone in five muted, the others
// active; a factory program of 1 to 1000; a low key not above the high key.
void putZoneHeader (Bytes& z)
{
    put8 (z, 2, z[2] % 5 == 0 ? 1 : 2);
    put16 (z, 16, 1 + (z[16] * 128 + z[17]) % 1000);
    const int a = z[18], b = z[19];
    put8 (z, 18, std::min (a, b));
    put8 (z, 19, std::max (a, b));
}

Bytes makeZone (Random& rng, const ZoneShape& shape)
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
    putZoneHeader (z);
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

Bytes makeMulti (Random& rng, int id, const MultiShape& shape)
{
    Bytes m;
    m.resize (462, 0);
    fillSmall (rng, m, 23, 462, 0x3f);
    putText (m, 0, numberedName (multiWords[(size_t) id % multiWords.size()], id), 20);
    putText (m, 20, "ZT3", 3);
    put8 (m, 26, 1);
    put8 (m, 67, (int) shape.zones.size());

    for (int k = 0; k < 16; ++k)
    {
        put8 (m, (size_t) (70 + k), k < (int) shape.zones.size() ? rng.range (1, 3) : 0);
        put16 (m, (size_t) (102 + 2 * k), rng.range (-64, 63) & 0xffff);
        put16 (m, (size_t) (134 + 2 * k), rng.range (-12, 12) & 0xffff);
    }

    for (auto& zone : shape.zones)
    {
        const auto bytes = makeZone (rng, zone);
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
    std::vector<int> nameLengths;
};

Bytes makeChain (Random& rng, int id, const ChainShape& shape, int firstAlgorithm)
{
    Bytes c ((size_t) shape.size, 0);
    putText (c, 0, numberedName (chainWords[(size_t) id % chainWords.size()], id), 20);

    // The head before the marker holds no 00 00 14 of its own.
    for (size_t i = 20; i < (size_t) shape.markerEnd - 2; ++i)
        put8 (c, i, rng.range (0x21, 0x7e));

    put8 (c, 26, 1 + id % 8);
    put8 (c, (size_t) shape.markerEnd, 0x14);
    fillSmall (rng, c, (size_t) shape.markerEnd + 1, (size_t) shape.markerEnd + 349);
    put8 (c, (size_t) shape.markerEnd + 349, (int) shape.effectLengths.size());

    auto at = (size_t) shape.markerEnd + 350;
    for (size_t j = 0; j < shape.effectLengths.size(); ++j)
    {
        const auto length = shape.effectLengths[j];
        fillSmall (rng, c, at, at + (size_t) length);
        put16 (c, at, j == 0 ? firstAlgorithm : rng.range (1, 60));
        put16 (c, at + 6, (length - 8) / 2);
        at += (size_t) length;
    }

    const auto table = nameTable (rng, shape.nameLengths);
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

std::map<int, Bytes> makeChains()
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

    std::map<int, Bytes> chains;
    for (auto& [id, shape] : shapes)
    {
        shape.size = sizes[id];
        const int fixed = shape.markerEnd + 350 + tableLength (shape.nameLengths);
        auto spare = shape.size - fixed - 8 * (int) shape.effectLengths.size();

        if (id > 1 && (spare % 2) != 0)
        {
            shape.nameLengths.back() += 1;
            spare -= 1;
        }

        if (id > 1)
            for (size_t j = 0; j < shape.effectLengths.size(); ++j)
            {
                const int share = (j + 1 == shape.effectLengths.size()) ? spare : (spare / (int) (shape.effectLengths.size() - j)) & ~1;
                shape.effectLengths[j] = 8 + share;
                spare -= share;
            }

        chains[id] = makeChain (rng, id, shape, id == 1 ? 4 : rng.range (1, 60));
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

    std::map<int, Bytes> programs;
    for (auto& [id, shape] : shapes)
    {
        shape.size = sizes[id];
        if (programStructureSize (shape) > shape.size)
            fail ("program " + std::to_string (id) + " does not fit its size");
        programs[id] = makeProgram (rng, id, shape, chains);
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

    std::map<int, Bytes> multis;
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

        multis[id] = makeMulti (rng, id, shape);
    }

    return multis;
}

//==============================================================================
void writeBank (const std::string& path, int objectType, const std::map<int, Bytes>& objects, long long expectedSize)
{
    auto* layout = TaggedBankFormat::find (objectType);
    std::vector<std::uint8_t> bank;
    bank.reserve ((size_t) expectedSize);
    TaggedBankFormat::appendBankOpening (bank, *layout);

    for (int id = 1; id <= TaggedBankFormat::highestId; ++id)
    {
        auto found = objects.find (id);
        if (found == objects.end())
            TaggedBankFormat::appendRecord (bank, *layout, id, nullptr, 0);
        else
            TaggedBankFormat::appendRecord (bank, *layout, id, found->second.data(), found->second.size());
    }

    TaggedBankFormat::appendBankClosing (bank, *layout);

    if ((long long) bank.size() != expectedSize)
        fail (path + ": " + std::to_string (bank.size()) + " bytes instead of " + std::to_string (expectedSize));

    auto* file = std::fopen ((path + ".tmp").c_str(), "wb");
    if (file == nullptr || std::fwrite (bank.data(), 1, bank.size(), file) != bank.size() || std::fclose (file) != 0)
        fail ("cannot write " + path);

    if (std::rename ((path + ".tmp").c_str(), path.c_str()) != 0)
        fail ("cannot rename " + path);
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
        fail ("usage: FactoryBankGenerator <output folder>");

    const std::string folder = argv[1];
    const auto chains = makeChains();

    ChainIds chainIds;
    for (auto& entry : chains)
        if (entry.first != 1276 && entry.first != 1277)
            chainIds.used.push_back (entry.first);

    writeBank (folder + "/qv6_programData.dat", 138, makePrograms (chainIds), 4141563);
    writeBank (folder + "/qv6_multiData.dat", 155, makeMultis(), 6271696);
    writeBank (folder + "/qv6_fxChainData.dat", 156, chains, 2375936);
    return 0;
}
