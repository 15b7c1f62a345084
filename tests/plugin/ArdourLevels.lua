-- Run by ardour7-lua: loads the installed ZP44 builds (LV2, VST3, VST 2.4) into a session on the
-- Dummy backend, feeds each the backend's 1 kHz sine (-18 dBFS) on both channels of a stereo track
-- and checks the level of each channel against an unprocessed track. At the default settings the
-- level is the one the in-process processor gives (ZP44_DEFAULT_GAIN_DB). The LV2 build, whose
-- ports are fixed, must run as one stereo instance, and on a mono track too. The other settings
-- are chosen so that the level follows from the blend alone: Mix 0 gives twice the dry signal
-- (+6.02 dB); Mix 0.5 with Amount at -96 dB gives 1.5 times the dry signal and a wet part below
-- -100 dB (+3.52 dB). Then the LV2 build's Amount is set, the session saved, closed and opened
-- again, and the control must hold the value.
-- Environment: ZP44_LV2_URI, ZP44_SESSION_DIR, ZP44_DEFAULT_GAIN_DB.
-- Prints one PASS or FAIL line per check; exits 1 on a failure.

local function say (...)
	local parts = {}
	for i = 1, select ("#", ...) do parts[#parts + 1] = tostring ((select (i, ...))) end
	io.stderr:write (table.concat (parts, " ") .. "\n")
end

local builds = {
	{ name = "LV2", id = os.getenv ("ZP44_LV2_URI"), type = ARDOUR.PluginType.LV2, settable = true },
	{ name = "VST3", id = "ZP44", type = ARDOUR.PluginType.VST3, settable = true },
	{ name = "VST2", id = "ZP44", type = ARDOUR.PluginType.LXVST, settable = true },
}

-- Normalised values by parameter name, and the level they imply relative to the dry signal.
local settings = {
	{ values = {}, gainDb = tonumber (os.getenv ("ZP44_DEFAULT_GAIN_DB")) },
	{ values = { Mix = 0.0 }, gainDb = 20 * math.log (2.0, 10) },
	{ values = { Mix = 0.25, Amount = 0.0 }, gainDb = 20 * math.log (1.5, 10) },
}
-- A 1 kHz sine at 48 kHz has 48 samples a cycle, so a sampled peak may read up to 0.02 dB low.
local toleranceDb = 0.1

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
backend:set_device_name ("Sine Wave 1K, 1/3 Oct")
backend:set_sample_rate (48000)
backend:set_buffer_size (256)
assert (AudioEngine:start (false) == 0, "the Dummy backend does not start")

Session = create_session (os.getenv ("ZP44_SESSION_DIR"), "zp44", 48000)
assert (Session, "cannot create the session")

-- Every track takes the backend's first capture port on each of its inputs and monitors them.
local function newTrack (name, inputs)
	local track = Session:new_audio_track (inputs, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front ()
	track:input ():disconnect_all (nil)
	for i = 0, inputs - 1 do track:input ():audio (i):connect ("system:capture_1") end
	track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
	return track
end

-- The number of a parameter's control among the plug-in's controls (what the Lua API's processor
-- calls take; an LV2 plug-in's audio and atom ports are not among them) and its range, by name;
-- nil when there is none.
local function findParameter (processor, name)
	local plugin = processor:to_insert ():plugin (0)
	local control = 0
	for i = 0, plugin:parameter_count () - 1 do
		if plugin:parameter_is_input (i) and plugin:parameter_label (i) == name then
			local _, descriptor = plugin:get_parameter_descriptor (i, ARDOUR.ParameterDescriptor ())
			return control, descriptor[2]
		end
		if plugin:parameter_is_control (i) then control = control + 1 end
	end
end

-- Sets a parameter by name from a normalised value, through the parameter's own range (the
-- linear laws of Amount and Mix).
local function setParameter (processor, name, normalised)
	local i, descriptor = findParameter (processor, name)
	return i ~= nil and ARDOUR.LuaAPI.set_processor_param (processor, i, descriptor.lower + normalised * (descriptor.upper - descriptor.lower))
end

local function peakDb (track, channel)
	return track:peak_meter ():meter_level (channel, ARDOUR.MeterType.MeterMaxPeak)
end

local reference = newTrack ("dry", 2)
local tracks = {}
local failures = 0

local function check (ok, ...)
	say (ok and "PASS" or "FAIL", ...)
	if not ok then failures = failures + 1 end
end

for _, build in ipairs (builds) do
	local processor = ARDOUR.LuaAPI.new_plugin (Session, build.id, build.type, "")
	if processor:isnil () then
		say ("FAIL", build.name, "not found")
		failures = failures + 1
	else
		local track = newTrack (build.name, 2)
		track:add_processor_by_index (processor, 0, nil, true)
		tracks[#tracks + 1] = { build = build, track = track, processor = processor, channels = 2 }
	end
end

-- A host that cannot ask for a layout takes the LV2 build as it is: one instance, stereo in and out.
local lv2 = tracks[1]
if lv2 and lv2.build.name == "LV2" then
	local insert = lv2.processor:to_insert ()
	local ins, outs = insert:natural_input_streams ():n_audio (), insert:natural_output_streams ():n_audio ()
	check (insert:get_count () == 1 and ins == 2 and outs == 2, "LV2",
	       string.format ("on a stereo track: %d instance(s), %d in, %d out", insert:get_count (), ins, outs))

	local processor = ARDOUR.LuaAPI.new_plugin (Session, lv2.build.id, lv2.build.type, "")
	local track = newTrack ("LV2 mono", 1)
	track:add_processor_by_index (processor, 0, nil, true)
	tracks[#tracks + 1] = { build = { name = "LV2 mono", settable = true }, track = track, processor = processor, channels = 1 }
end

for _, setting in ipairs (settings) do
	local checked = {}
	for _, entry in ipairs (tracks) do
		if entry.build.settable or next (setting.values) == nil then checked[#checked + 1] = entry end
	end

	for _, entry in ipairs (checked) do
		for name, value in pairs (setting.values) do
			if not setParameter (entry.processor, name, value) then
				say ("FAIL", entry.build.name, "has no parameter", name)
				failures = failures + 1
			end
		end
	end

	-- Let the Mix smoothing and the response's ringing settle, then measure a steady sine.
	ARDOUR.LuaAPI.usleep (1000000)
	reference:peak_meter ():reset_max ()
	for _, entry in ipairs (checked) do entry.track:peak_meter ():reset_max () end
	ARDOUR.LuaAPI.usleep (1500000)

	local dry = peakDb (reference, 0)
	for _, entry in ipairs (checked) do
		local ok, gains = true, {}
		for channel = 0, entry.channels - 1 do
			local gain = peakDb (entry.track, channel) - dry
			ok = ok and math.abs (gain - setting.gainDb) <= toleranceDb
			gains[#gains + 1] = string.format ("%.3f", gain)
		end
		check (ok, entry.build.name, string.format ("dry %.2f dB, gain %s dB, expected %.3f dB", dry, table.concat (gains, " / "), setting.gainDb))
	end
end

-- The LV2 build's Amount at -24 dB, kept by the session.
local savedAmountDb = -24
check (setParameter (tracks[1].processor, "Amount", (savedAmountDb + 96) / 96), "LV2", "sets Amount")
ARDOUR.LuaAPI.usleep (300000)
Session:save_state ("", false, false, false, false, false)
close_session ()

Session = load_session (os.getenv ("ZP44_SESSION_DIR"), "zp44")
assert (Session, "cannot open the session again")
local reopened = Session:route_by_name ("LV2"):nth_plugin (0)
local index = findParameter (reopened, "Amount")
local amount = index and ARDOUR.LuaAPI.get_processor_param (reopened, index, true)
check (amount and math.abs (amount - savedAmountDb) < 1e-4, "LV2", string.format ("reopened with Amount %s dB, saved %d dB", tostring (amount), savedAmountDb))

close_session ()
os.exit (failures == 0 and 0 or 1)
