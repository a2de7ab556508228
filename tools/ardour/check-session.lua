-- Second half of the session round trip: loads the saved session in a new
-- process, waits until the host reads every parameter as the first half
-- recorded it (ROUNDTRIP_EXPECTED), writes what the host reads, and saves the
-- session again under another name, so that the plug-in's state can be
-- compared byte for byte.

dofile (os.getenv ("ROUNDTRIP_TOOLS") .. "/roundtrip.lua")

-- index -> the reading the first half recorded.
local function expectedReadings ()
	local expected = {}

	for line in io.lines (os.getenv ("ROUNDTRIP_EXPECTED")) do
		local index, value = line:match ("^(%d+) (%S+)$")
		expected[tonumber (index)] = tonumber (value)
	end

	return expected
end

assert (load_session (roundtrip.dir, "roundtrip"), "the session does not load")

local function readBack ()
	local proc = roundtrip.plugin ()
	local expected = expectedReadings ()

	roundtrip.await ("the host reading the saved values", function ()
		local missing = {}

		for n = 0, 4393 do
			local got = roundtrip.reading (proc, n)

			if got ~= expected[n] then
				missing[#missing + 1] = { n, string.format ("%.17g", expected[n]), string.format ("%.17g", got) }
			end
		end

		return missing
	end)

	roundtrip.record (proc)
end

readBack ()
roundtrip.save ("again")
close_session ()
quit ()
