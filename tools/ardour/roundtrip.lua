-- Shared by the two halves of the session round trip.

ARDOUR.config ():set_hide_dummy_backend (false)
assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy backend")

roundtrip = {
	dir = os.getenv ("ROUNDTRIP_DIR"),
	report = os.getenv ("ROUNDTRIP_REPORT"),
	tools = os.getenv ("ROUNDTRIP_TOOLS"),
	-- How long a wait for values may take before it fails, in seconds.
	deadline = tonumber (os.getenv ("ROUNDTRIP_DEADLINE") or "") or 60,
}

-- The plug-in on the track; the caller holds it only while it works.
function roundtrip.plugin ()
	local route = Session:route_by_name ("QV6")
	assert (not route:isnil (), "the track is gone")
	local proc = route:nth_plugin (0)
	assert (not proc:isnil (), "the plug-in is gone")
	return proc
end

-- What the host reads for a parameter, normalised 0-1.
function roundtrip.reading (proc, index)
	return ARDOUR.LuaAPI.get_processor_param (proc, index, true)
end

-- The whole value a normalised reading stands for in a row of the given range.
function roundtrip.whole (reading, minimum, maximum)
	return minimum + math.floor (reading * (maximum - minimum) + 0.5)
end

-- What the host reads for every parameter, one "index value" line each.
function roundtrip.record (proc)
	local out = assert (io.open (roundtrip.report, "w"))

	for n = 0, 4393 do
		out:write (string.format ("%d %.17g\n", n, roundtrip.reading (proc, n)))
	end

	out:close ()
end

-- Waits until unmet () finds every value as expected, polling, up to the
-- deadline. unmet returns a list of { index, expected, got } for the values
-- not there yet; at the deadline the script fails and names them.
function roundtrip.await (what, unmet)
	local deadline = ARDOUR.LuaAPI.monotonic_time () + roundtrip.deadline * 1e6

	while true do
		local missing = unmet ()

		if #missing == 0 then
			return
		end

		if ARDOUR.LuaAPI.monotonic_time () >= deadline then
			local lines = {}

			for _, m in ipairs (missing) do
				lines[#lines + 1] = string.format ("  index %d: expected %s, got %s", m[1], tostring (m[2]), tostring (m[3]))
			end

			error (string.format ("%s: %d values never came within %g s (index, expected, got):\n%s",
			                      what, #missing, roundtrip.deadline, table.concat (lines, "\n")), 0)
		end

		sleep (0.05)
	end
end

-- The values the plug-in itself holds for the given parameters, read from its
-- state as the host saves it (a snapshot of its own, "probe"), index -> value.
function roundtrip.pluginValues (indices)
	assert (Session:save_state ("probe", false, false, false, false, false) == 0, "the probe was not saved")

	local command = string.format ("'%s/plugin-state.sh' '%s/probe.ardour' %s", roundtrip.tools, roundtrip.dir, table.concat (indices, " "))
	local lines = assert (io.popen (command))
	local values = {}

	for line in lines:lines () do
		local index, value = line:match ("^(%d+) (%-?%d+)$")

		if index then
			values[tonumber (index)] = tonumber (value)
		end
	end

	lines:close ()
	return values
end

-- References to the track or the plug-in kept until the interpreter ends would
-- outlive the engine: they are gone before the session is saved and closed.
function roundtrip.save (snapshot)
	collectgarbage ()
	assert (Session:save_state (snapshot, false, false, false, false, false) == 0, "the session was not saved")
end
