-- First half of the session round trip (tools/check-ardour-session.sh): makes a
-- session with the plug-in on a track, chooses a program, sets parameters of
-- every group, writes what the host then reads for every parameter, and saves.

dofile (os.getenv ("ROUNDTRIP_TOOLS") .. "/roundtrip.lua")

-- Index, steps of the row's range, step: exact normalised values, so that
-- what the host keeps and what the plug-in stores are the same number.
local settings = {
	{ 9,    128,   40 },    -- Pan, channel 1
	{ 58,   120,   86 },    -- Level, channel 4
	{ 1031, 127,   99 },    -- controller 7, channel 7
	{ 2305, 1,     1 },     -- Playing Mode: multi
	{ 2306, 2047,  300 },   -- AUX 1 Override
	{ 2312, 63,    2 },     -- Multi Bank No
	{ 2313, 127,   44 },    -- Multi Prog No
	{ 2315, 16383, 12000 }, -- Pitch Wheel, channel 2
	{ 2333, 127,   33 },    -- Channel Pressure, channel 4
	{ 2730, 127,   55 },    -- AfterTouch, channel 4, note 61
}

-- Whatever holds the track or the plug-in lives inside these functions.
local function plugInAndChooseProgram ()
	local tracks = Session:new_audio_track (2, 2, nil, 1, "QV6", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, "QV 6 Varesk", ARDOUR.PluginType.VST3, "")
	assert (not proc:isnil (), "the plug-in is not in the scanner's cache")
	assert (tracks:front ():add_processor_by_index (proc, 0, nil, true) == 0, "the plug-in cannot be added")

	-- Program names are blank-padded to 24 characters.
	local plugin = proc:to_insert ():plugin (0)
	local preset = plugin:preset_by_label (string.format ("%-24s", "Synths"))
	assert (preset, "no program named Synths")
	assert (plugin:load_preset (preset), "the program cannot be chosen")
	sleep (1)
end

local function setParametersAndRecord ()
	local proc = roundtrip.plugin ()

	for _, s in ipairs (settings) do
		assert (ARDOUR.LuaAPI.set_processor_param (proc, s[1], s[3] / s[2]), "parameter " .. s[1])
	end

	sleep (1)
	roundtrip.record (proc)
end

assert (create_session (roundtrip.dir, "roundtrip", 48000), "no session")
plugInAndChooseProgram ()
roundtrip.save ("")
close_session ()

-- Choosing a program changes values that the plug-in does not hand to the host
-- (a channel's whole program number, the program's mixer values and
-- controllers); the host reads every value when it loads the session, so the
-- values recorded below are the plug-in's own.
assert (load_session (roundtrip.dir, "roundtrip"), "the session does not load")
setParametersAndRecord ()
roundtrip.save ("")
close_session ()
quit ()
