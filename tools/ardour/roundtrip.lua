-- Shared by the two halves of the session round trip.

ARDOUR.config ():set_hide_dummy_backend (false)
assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy backend")

roundtrip = {
	dir = os.getenv ("ROUNDTRIP_DIR"),
	report = os.getenv ("ROUNDTRIP_REPORT"),
}

-- The plug-in on the track; the caller holds it only while it works.
function roundtrip.plugin ()
	local route = Session:route_by_name ("QV6")
	assert (not route:isnil (), "the track is gone")
	local proc = route:nth_plugin (0)
	assert (not proc:isnil (), "the plug-in is gone")
	return proc
end

-- What the host reads for every parameter, one "index value" line each.
function roundtrip.record (proc)
	local out = assert (io.open (roundtrip.report, "w"))

	for n = 0, 4393 do
		out:write (string.format ("%d %.17g\n", n, ARDOUR.LuaAPI.get_processor_param (proc, n, true)))
	end

	out:close ()
end

-- References to the track or the plug-in kept until the interpreter ends would
-- outlive the engine: they are gone before the session is saved and closed.
function roundtrip.save (snapshot)
	collectgarbage ()
	assert (Session:save_state (snapshot, false, false, false, false, false) == 0, "the session was not saved")
end
