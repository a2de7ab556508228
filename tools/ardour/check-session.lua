-- Second half of the session round trip: loads the saved session in a new
-- process, writes what the host reads for every parameter, and saves the
-- session again under another name, so that the plug-in's state can be
-- compared byte for byte. Environment: ROUNDTRIP_DIR, ROUNDTRIP_REPORT.

local dir = os.getenv ("ROUNDTRIP_DIR")
local report = os.getenv ("ROUNDTRIP_REPORT")

ARDOUR.config ():set_hide_dummy_backend (false)
assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy backend")
assert (load_session (dir, "roundtrip"), "the session does not load")

local function readBack ()
	local route = Session:route_by_name ("QV6")
	assert (not route:isnil (), "the track is gone")
	local proc = route:nth_plugin (0)
	assert (not proc:isnil (), "the plug-in is gone")
	sleep (1)

	local out = assert (io.open (report, "w"))

	for n = 0, 4393 do
		out:write (string.format ("%d %.17g\n", n, ARDOUR.LuaAPI.get_processor_param (proc, n, true)))
	end

	out:close ()
end

readBack ()
collectgarbage ()
assert (Session:save_state ("again", false, false, false, false, false) == 0, "the session was not saved again")
close_session ()
quit ()
