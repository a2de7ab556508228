-- First half of the session round trip (tools/check-ardour-session.sh): makes a
-- session with the plug-in on a track, chooses a program, sets parameters of
-- every group, writes what the host then reads for every parameter, and saves.

dofile (os.getenv ("ROUNDTRIP_TOOLS") .. "/roundtrip.lua")

-- Index, steps of the row's range, step, and the whole value the plug-in then
-- holds: exact normalised values, so that what the host keeps and what the
-- plug-in stores are the same number.
local settings = {
	{ 9,    128,   40,    -24 },    -- Pan, channel 1
	{ 58,   120,   86,    -10 },    -- Level, channel 4
	{ 1031, 127,   99,    99 },     -- controller 7, channel 7
	{ 2305, 1,     1,     2 },      -- Playing Mode: multi
	{ 2306, 2047,  300,   301 },    -- AUX 1 Override
	{ 2312, 63,    2,     2 },      -- Multi Bank No
	{ 2313, 127,   44,    44 },     -- Multi Prog No
	{ 2315, 16383, 12000, 12000 },  -- Pitch Wheel, channel 2
	{ 2333, 127,   33,    33 },     -- Channel Pressure, channel 4
	{ 2730, 127,   55,    55 },     -- AfterTouch, channel 4, note 61
}

-- The program chosen, and the program numbers of its channels 1-16. The
-- plug-in tells the host each one as its two halves: slot 14 (program / 128,
-- 0-63) and slot 15 (program mod 128, 0-127) of the channel's 16 rows.
local program = "Synths"
local programNumbers = { 3, 528, 756, 777, 835, 926, 1082, 1319, 1322, 1435, 1430, 1501, 1616, 1651, 1658, 606 }

-- Whatever holds the track or the plug-in lives inside these functions.
local function plugInAndChooseProgram ()
	local tracks = Session:new_audio_track (2, 2, nil, 1, "QV6", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, "QV 6 Varesk", ARDOUR.PluginType.VST3, "")
	assert (not proc:isnil (), "the plug-in is not in the scanner's cache")
	assert (tracks:front ():add_processor_by_index (proc, 0, nil, true) == 0, "the plug-in cannot be added")

	-- Program names are blank-padded to 24 characters.
	local plugin = proc:to_insert ():plugin (0)
	local preset = plugin:preset_by_label (string.format ("%-24s", program))
	assert (preset, "no program named " .. program)
	assert (plugin:load_preset (preset), "the program cannot be chosen")

	roundtrip.await ("the host reading the halves of the programs of " .. program, function ()
		local missing = {}

		for channel, number in ipairs (programNumbers) do
			local high = (channel - 1) * 16 + 14
			local halves = { { high, number // 128, 63 }, { high + 1, number % 128, 127 } }

			for _, h in ipairs (halves) do
				local got = roundtrip.whole (roundtrip.reading (proc, h[1]), 0, h[3])

				if got ~= h[2] then
					missing[#missing + 1] = { h[1], h[2], got }
				end
			end
		end

		return missing
	end)
end

local function setParametersAndRecord ()
	local proc = roundtrip.plugin ()
	local indices = {}

	for _, s in ipairs (settings) do
		assert (ARDOUR.LuaAPI.set_processor_param (proc, s[1], s[3] / s[2]), "parameter " .. s[1])
		indices[#indices + 1] = s[1]
	end

	-- The host hands the values to the plug-in with its next processing call.
	roundtrip.await ("the plug-in holding the values set", function ()
		local held = roundtrip.pluginValues (indices)
		local missing = {}

		for _, s in ipairs (settings) do
			if held[s[1]] ~= s[4] then
				missing[#missing + 1] = { s[1], s[4], held[s[1]] }
			end
		end

		return missing
	end)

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
