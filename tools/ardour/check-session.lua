-- Second half of the session round trip: loads the saved session in a new
-- process, writes what the host reads for every parameter, and saves the
-- session again under another name, so that the plug-in's state can be
-- compared byte for byte.

dofile (os.getenv ("ROUNDTRIP_TOOLS") .. "/roundtrip.lua")

assert (load_session (roundtrip.dir, "roundtrip"), "the session does not load")

local function readBack ()
	local proc = roundtrip.plugin ()
	sleep (1)
	roundtrip.record (proc)
end

readBack ()
roundtrip.save ("again")
close_session ()
quit ()
