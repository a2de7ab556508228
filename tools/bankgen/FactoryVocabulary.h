#pragma once

// The words the factory banks are named with: object names by category, the
// effect kinds a chain can be, and the virtual parameters of programs and
// chains. Plain data, read by the bank generator only.
//
// A name is an adjective and a noun of its category; each category holds more
// pairs than the bank has objects of it, so no two objects of a bank share a
// name. Every name fits the 20-character name field whole.

#include <vector>

namespace FactoryVocabulary
{
    struct NameWords
    {
        std::vector<const char*> adjectives;
        std::vector<const char*> nouns;
    };

    //==============================================================================
    // Programs, by category byte 1 (piano) to 10 (drums and percussion).
    inline const NameWords programNames[11] =
    {
        {},
        { { "Concert", "Studio", "Bright", "Warm", "Mellow", "Ballad", "Stage", "Soft", "Classic", "Dark", "Intimate", "Pop" },
          { "Grand", "Piano", "Upright", "Baby Grand", "Felt Piano", "Hall Grand", "Rock Piano", "Piano Pad", "House Piano", "Keys" } },
        { { "Vintage", "Warm", "Bright", "Mellow", "Soul", "Funky", "Dreamy", "Classic", "Smooth", "Glassy", "Dirty", "Soft" },
          { "Tines", "Tine Piano", "Reed Piano", "E.Piano", "Suitcase", "Stage Tines", "Bell Tines", "Reed Keys", "Electric", "Tine Keys" } },
        { { "Funky", "Clean", "Muted", "Bright", "Phased", "Wah", "Punchy", "Dark", "Snappy", "Vintage", "Stage", "Plucky" },
          { "Clavi", "Clav", "Harpsichord", "Harpsi", "Spinet", "Virginal", "Clavi Keys", "Pluck Keys", "Clav Funk", "Harpsi Duo" } },
        { { "Full", "Jazz", "Gospel", "Rock", "Soft", "Church", "Blues", "Soul", "Smoky", "Bright", "Mellow", "Dirty", "Swing", "Groovy" },
          { "Drawbars", "Organ", "Tonewheel", "Perc Organ", "Organ Swell", "Pipes", "Combo Organ", "Flutes", "Chapel Organ", "Wheels" } },
        { { "Lush", "Warm", "Slow", "Glass", "Analog", "Soft", "Dark", "Wide", "Airy", "Silk", "Cinema", "Velvet", "Ambient", "Floating", "Silver", "Hollow" },
          { "Strings", "Pad", "String Pad", "Ensemble", "Chamber Str", "Choir Pad", "Sweep Pad", "Cellos", "Violins", "Motion Pad" } },
        { { "Bright", "Soft", "Big", "Warm", "Jazz", "Mellow", "Punchy", "Film", "Solo", "Stabby", "Brassy", "Classic", "Smooth", "Golden" },
          { "Brass", "Horns", "Trumpet", "Trombone", "Flute", "Sax", "Clarinet", "Oboe", "French Horn", "Winds" } },
        { { "Soft", "Airy", "Bright", "Dark", "Heavenly", "Warm", "Crystal", "Dreamy", "Gentle", "Temple", "Magic", "Distant", "Ethereal", "Angelic" },
          { "Choir", "Voices", "Vox Pad", "Bells", "Music Box", "Mallets", "Celesta", "Marimba", "Vibes", "Kalimba" } },
        { { "Saw", "Square", "Poly", "Sync", "Pulse", "Mono", "Fat", "Acid", "Hyper", "Retro", "Digital", "Analog" },
          { "Lead", "Synth", "Brass", "Keys", "Stack", "Pluck", "Arp", "Bass Lead", "Sweep", "Stab" } },
        { { "Nylon", "Steel", "Clean", "Muted", "Jazz", "Funk", "Finger", "Picked", "Slap", "Warm", "Deep", "Round", "Smooth", "Vintage", "Spanish" },
          { "Guitar", "Bass", "Strum", "Harmonics", "Acoustic", "Picking", "Upright Bass", "Synth Bass", "E.Bass", "Electric" } },
        { { "Studio", "Room", "Brush", "Vintage", "Dry", "Big", "Tight", "Electro", "Live", "Funk", "Dance", "Jazz" },
          { "Kit", "Drums", "Percussion", "Hand Percs", "Congas", "Shakers", "Toms", "Snare Kit", "Drum Set", "Beat" } },
    };

    // Programs that the factory presets ask for by their sound: the "Synths"
    // preset's own programs are synthesizers, the "Slow Pads" preset's pads,
    // and the one program both presets share a synthesizer pad.
    struct CategoryOverride { int program; int category; };
    inline const CategoryOverride presetPrograms[] =
    {
        { 528, 8 }, { 756, 8 }, { 835, 8 }, { 926, 8 },
        { 287, 5 }, { 412, 5 }, { 580, 5 }, { 623, 5 }, { 651, 5 }, { 606, 5 },
    };

    //==============================================================================
    // Multis: a setup of five zones and the words that name it.
    struct ZoneRole { int category; int lowKey, highKey; };

    struct MultiSetup
    {
        const char* noun;
        ZoneRole zones[5];
    };

    inline const std::vector<const char*> multiStyles =
    {
        "Live", "Studio", "Club", "Smooth", "Warm", "Bright", "Big", "Grand",
        "Modern", "Retro", "Night", "Sunday", "Lounge", "Arena", "Street", "Chapel"
    };

    inline const MultiSetup multiSetups[] =
    {
        { "Piano Split",   { { 9, 0, 54 }, { 1, 55, 127 }, { 5, 55, 127 }, { 10, 0, 127 }, { 7, 84, 127 } } },
        { "Piano Strings", { { 1, 0, 127 }, { 5, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 6, 60, 127 } } },
        { "Organ & Bass",  { { 4, 48, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 1, 48, 127 }, { 5, 48, 127 } } },
        { "Jazz Trio",     { { 1, 48, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 6, 60, 127 }, { 4, 48, 127 } } },
        { "Band",          { { 2, 48, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 9, 48, 127 }, { 6, 60, 127 } } },
        { "Pad Layer",     { { 5, 0, 127 }, { 1, 0, 127 }, { 7, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Keys Stack",    { { 2, 0, 127 }, { 8, 0, 127 }, { 5, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Orchestra",     { { 5, 0, 127 }, { 6, 48, 127 }, { 7, 60, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Synth Stack",   { { 8, 0, 127 }, { 8, 48, 127 }, { 5, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Rock Stage",    { { 4, 48, 127 }, { 2, 48, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 8, 60, 127 } } },
        { "Ballad Layer",  { { 1, 0, 127 }, { 5, 0, 127 }, { 7, 72, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Brass Split",   { { 6, 55, 127 }, { 1, 0, 54 }, { 9, 0, 47 }, { 10, 0, 127 }, { 5, 55, 127 } } },
        { "Gospel Choir",  { { 4, 0, 127 }, { 1, 0, 127 }, { 7, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Funk Split",    { { 3, 48, 127 }, { 9, 0, 47 }, { 10, 0, 127 }, { 6, 60, 127 }, { 2, 48, 127 } } },
        { "Piano Duo",     { { 1, 0, 127 }, { 2, 0, 127 }, { 5, 0, 127 }, { 9, 0, 47 }, { 10, 0, 127 } } },
        { "Bass Split",    { { 9, 0, 54 }, { 2, 55, 127 }, { 5, 55, 127 }, { 10, 0, 127 }, { 8, 72, 127 } } },
    };

    //==============================================================================
    // Virtual parameters. A parameter keeps one id and one name wherever it
    // appears; ids are given in the order the tables below first name them.
    struct Parameter
    {
        const char* name;
        int controller;     // -1: the next free controller of the program
        int subSystem;      // the assignment type: 0 Global, 1 Synth
    };

    // The organ's switches and drawbars sit on the controllers its front panel
    // binds; the switches come first, as their names are also the captions the
    // front panel shows. The drawbars are Global: the front panel already shows
    // them, and a Synth assignment would add a second knob for each.
    inline const std::vector<Parameter> organParameters =
    {
        { "Rotor Brake", 80, 1 }, { "Vibrato On/Off", 81, 1 }, { "Chor/Vib Mode", 82, 1 },
        { "Vibrato Depth", 83, 1 }, { "Perc On/Off", 85, 1 }, { "Perc Loud/Soft", 86, 1 },
        { "Perc Decay F/S", 87, 1 }, { "Perc Pitch H/L", 89, 1 }, { "Key Click", 90, 1 },
        { "Drawbar 16'", 19, 0 }, { "Drawbar 5 1/3'", 20, 0 }, { "Drawbar 8'", 21, 0 },
        { "Drawbar 4'", 22, 0 }, { "Drawbar 2 2/3'", 23, 0 }, { "Drawbar 2'", 4, 0 },
        { "Drawbar 1 3/5'", 5, 0 }, { "Drawbar 1 1/3'", 6, 0 }, { "Drawbar 1'", 7, 0 },
        { "Rotor Speed", 1, 1 }, { "Drive", 71, 1 }, { "Organ Tone", 73, 1 }, { "Rotor Balance", 72, 1 },
        { "Swell", 11, 1 }, { "Leakage", 79, 1 }, { "Horn Speed", 78, 1 },
    };

    // What each category's sound adds in front of the common synthesizer controls.
    inline const std::vector<Parameter> categoryParameters[11] =
    {
        {},
        { { "Hammer Noise", -1, 1 }, { "Lid Position", -1, 1 }, { "String Reso", -1, 1 }, { "Damper Noise", -1, 1 }, { "Tone", -1, 1 } },
        { { "Tine Level", -1, 1 }, { "Bark", -1, 1 }, { "Pickup Pos", -1, 1 }, { "Tone", -1, 1 } },
        { { "Pluck", -1, 1 }, { "Pickup Mix", -1, 1 }, { "Mute", -1, 1 }, { "Tone", -1, 1 } },
        {},
        {}, {}, {}, {},
        { { "Pluck", -1, 1 }, { "Tone", -1, 1 } },
        { { "Kit Tune", -1, 1 }, { "Room Mix", -1, 1 }, { "Kick Level", -1, 1 }, { "Snare Level", -1, 1 }, { "HiHat Level", -1, 1 } },
    };

    inline const std::vector<Parameter> synthParameters =
    {
        { "Cutoff", -1, 1 }, { "Resonance", -1, 1 }, { "Attack", -1, 1 }, { "Decay", -1, 1 },
        { "Sustain", -1, 1 }, { "Release", -1, 1 }, { "Brightness", -1, 1 }, { "Vibrato", -1, 1 },
        { "Env Amount", -1, 1 }, { "LFO Rate", -1, 1 }, { "LFO Depth", -1, 1 }, { "Glide", -1, 1 },
        { "Detune", -1, 1 }, { "Osc Mix", -1, 1 }, { "Sub Osc", -1, 1 }, { "Noise", -1, 1 },
        { "Key Track", -1, 1 }, { "Pulse Width", -1, 1 }, { "Unison", -1, 1 }, { "Stereo Width", -1, 1 },
        { "Velocity Sens", -1, 1 }, { "Filter Env", -1, 1 }, { "Pitch Env", -1, 1 }, { "Layer Mix", -1, 1 },
    };

    // Controllers handed out in this order: the instrument's knobs first, then
    // its wheels, pedals and free switches, then the controller numbers the
    // MIDI standard leaves undefined, then the sound controllers. The organ's
    // drawbar and switch controllers, bank select, volume, pan and the
    // switch-style pedals are left out.
    inline const std::vector<int> freeControllers =
    {
        71, 73, 72, 79, 78, 12, 13, 24, 25, 26, 27, 28, 16, 1, 2, 11, 30, 31, 92, 94,
        102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
        3, 9, 14, 15, 17, 18, 70, 74, 75, 76, 77, 91, 93, 95
    };

    //==============================================================================
    // The parameters of the effects in a chain, by family; each family ends
    // with a short name, so that every name field of a chain holds one.
    enum Family { reverbFamily, delayFamily, modulationFamily, rotaryFamily, driveFamily,
                  compressorFamily, eqFamily, enhancerFamily, filterFamily, pitchFamily, numFamilies };

    inline const std::vector<const char*> familyParameters[numFamilies] =
    {
        { "Predelay", "Reverb Time", "Reverb Mix", "HF Damping", "Room Size", "Diffusion", "Low Cut", "Early Level", "Tail" },
        { "Feedback", "Delay Time", "Delay Mix", "Delay Damping", "Delay Sync", "Delay Spread", "Taps" },
        { "Mod Rate", "Mod Depth", "Mod Mix", "Mod Feedback", "Mod Width", "Mod Shape", "Rate" },
        { "Horn Level", "Rotary Speed", "Drum Level", "Rotary Drive", "Ramp" },
        { "Amp Tone", "Amp Drive", "Amp Level", "Cabinet", "Presence", "Gain" },
        { "Ratio", "Threshold", "Comp Gain", "Comp Attack", "Comp Release", "Knee" },
        { "EQ Low", "EQ Mid", "EQ High", "Mid Freq", "EQ Gain" },
        { "Enhance", "Enhance Freq", "Air" },
        { "Filter Freq", "Filter Reso", "Sweep Rate", "Sweep Depth", "Sweep" },
        { "Semitones", "Fine Tune", "Pitch Mix", "Shift" },
    };

    //==============================================================================
    // Effect kinds. A chain holds one effect of its kind (first) and, behind
    // it, utility stages that no category filter lists; its name carries the
    // kind's own words, so the selector's filters and the names agree.
    struct ChainKind
    {
        std::vector<int> algorithms;
        std::vector<const char*> nouns;
        std::vector<Family> families;
        int weight;         // share of the bank
    };

    inline const std::vector<const char*> chainAdjectives =
    {
        "Warm", "Bright", "Dark", "Vintage", "Deep", "Soft", "Wide", "Smooth", "Lush", "Clear",
        "Big", "Tight", "Classic", "Gentle", "Rich", "Silky", "Airy", "Stage", "Velvet", "Crisp",
        "Subtle", "Heavy", "Mellow", "Short", "Long", "Sweet", "Dusty", "Golden", "Glassy", "Modern"
    };

    inline const std::vector<ChainKind> chainKinds =
    {
        { { 4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100, 101, 102, 103 },
          { "Hall", "Room", "Plate", "Chamber", "Church", "Arena", "Ambience", "Cathedral", "Spring", "Reverb",
            "Space", "Vocal Plate", "Drum Room", "Concert Hall", "Studio Room", "Club Room" },
          { reverbFamily }, 14 },
        { { 150, 151, 152, 153, 154, 155, 156, 170, 171, 172, 173, 174, 190, 191, 192 },
          { "Delay", "Tape Delay", "Ping Delay", "Slap Delay", "Dual Delay", "Analog Delay", "Stereo Delay",
            "Long Delay", "Quarter Delay", "Dotted Delay" },
          { delayFamily }, 9 },
        { { 105, 106 }, { "Delay Hall", "Delay Room", "Delay Plate", "Delay Space", "Delay Chamber" }, { reverbFamily, delayFamily }, 4 },
        { { 200, 201, 202, 203 }, { "Chorus", "Ensemble", "Stereo Chorus", "Dual Chorus", "Chorus Swirl", "Chorus Shimmer", "Tri Chorus", "Chorus Spread" },
          { modulationFamily }, 6 },
        { { 404 }, { "Chorus Hall", "Chorus Room", "Chorus Plate", "Ensemble Hall", "Ensemble Room" }, { modulationFamily, reverbFamily }, 4 },
        { { 400, 401, 402, 405, 406, 407, 420, 421, 422, 425, 426, 427 },
          { "Chorus Delay", "Ensemble Delay", "Chorus & Delay", "Delay Chorus" }, { modulationFamily, delayFamily }, 2 },
        { { 225, 226, 227 }, { "Flanger", "Jet Flanger", "Flange", "Flanger Sweep", "Stereo Flanger" }, { modulationFamily }, 4 },
        { { 250, 251, 253, 254, 255, 256, 257, 258, 259 }, { "Phaser", "Phase Sweep", "Phase Shift", "Phaser Swirl", "Stereo Phaser" },
          { modulationFamily }, 4 },
        { { 270, 271, 272 }, { "Tremolo", "Pulse Tremolo", "Slow Tremolo", "Fast Tremolo", "Stereo Tremolo" },
          { modulationFamily }, 4 },
        { { 275, 276, 277, 278, 280, 281, 282 }, { "Auto Pan", "Panner", "Stereo Pan", "Pan Sweep", "Pan Motion" }, { modulationFamily }, 4 },
        { { 290, 291, 292, 293, 294, 295, 296, 298, 299 }, { "Rotary", "Rotor", "Rotary Cab", "Rotor Cabinet", "Rotor Speaker" },
          { rotaryFamily }, 4 },
        { { 300, 301, 302, 303, 304, 305, 323 }, { "Drive", "Overdrive", "Distortion", "Fuzz", "Crunch" }, { driveFamily }, 4 },
        { { 285, 310, 311, 312, 313, 314, 315, 316, 327 }, { "Guitar Amp", "Amp Stack", "Combo Amp", "Clean Amp", "Lead Amp" },
          { driveFamily }, 4 },
        { { 330, 331, 332, 333, 334, 335, 336, 337, 341, 342, 345, 347, 348 },
          { "Compressor", "Comp", "Limiter", "Squeeze Comp", "Bus Comp", "Opto Comp" }, { compressorFamily }, 4 },
        { { 50, 51, 52, 56 }, { "Comp Hall", "Comp Plate", "Comp Room", "Comp Chamber" }, { compressorFamily, reverbFamily }, 3 },
        { { 370, 371 }, { "Enhancer", "Exciter", "Air Enhancer", "Sparkle Enhancer" }, { enhancerFamily }, 2 },
        { { 360, 361, 362, 363, 364, 365, 366, 367, 368, 284 }, { "Filter", "Wah Filter", "Auto Wah", "Sweep Filter", "Formant Filter" },
          { filterFamily }, 4 },
        { { 385, 386 }, { "Freq Shifter", "Pitch Shift", "Detuner" }, { pitchFamily }, 2 },
        { { 409, 410, 411, 412, 429, 430 }, { "Pitch Chorus", "Detune Chorus", "Pitch Ensemble" }, { pitchFamily, modulationFamily }, 2 },
        { { 350, 351, 352, 353, 354 }, { "EQ", "Graphic EQ", "Para EQ", "Tone EQ", "Shelf EQ" }, { eqFamily }, 4 },
    };

    // Stages that only shape the level or tone behind a chain's effect: their
    // algorithms belong to no category.
    inline const std::vector<int> utilityAlgorithms = { 498, 499, 340, 374, 375, 343, 344, 372, 373, 306, 307 };
}
