-- Drives one Ardour session headlessly (ardour7-lua, "None (Dummy)" backend)
-- from a plan file, one command per line:
--   set NAME=VALUE   set the plug-in parameter titled NAME to a plain VALUE
--   values           print every parameter's current value
--   wait MS          let the engine run for MS milliseconds
--   save             save the session
--   export NAME      render the first second to out/NAME.wav
-- Environment: SESSION_DIR, PLUGIN_NAME, PLAN, MODE ("create" or "load"),
-- INPUT (the dummy backend's capture signal, e.g. "Sine Wave").
-- Output lines are tab-separated and start with an upper-case tag.
-- ardour7-lua joins print()'s arguments with spaces; names hold spaces, so
-- every tagged line is one tab-separated string.
local function emit (...)
  local fields = {}
  for i = 1, select ("#", ...) do fields[i] = tostring (select (i, ...)) end
  print (table.concat (fields, "\t"))
end

local dir, plugin_name, plan = os.getenv ("SESSION_DIR"), os.getenv ("PLUGIN_NAME"), os.getenv ("PLAN")
local mode = os.getenv ("MODE") or "create"

local be = AudioEngine:set_backend ("None (Dummy)", "", "")
assert (be, "no dummy backend")
be:set_device_name (os.getenv ("INPUT") or "Sine Wave")

local s, p
if mode == "load" then
  s = load_session (dir, "t")
  assert (s, "load_session failed")
  for r in s:get_routes ():iter () do
    local q = r:nth_plugin (0)
    if not q:isnil () then p = q; emit ("LOADED", r:name (), q:display_name ()) end
  end
  assert (p, "no plug-in in the loaded session")
else
  s = create_session (dir, "t", 48000)
  assert (s, "create_session failed")
  local t = s:new_audio_track (1, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order,
                               ARDOUR.TrackMode.Normal, true, false):front ()
  p = ARDOUR.LuaAPI.new_plugin (s, plugin_name, ARDOUR.PluginType.VST3, "")
  assert (not p:isnil (), "new_plugin failed: not scanned, or not in the search path")
  assert (t:add_processor_by_index (p, 0, nil, true) == 0, "add_processor failed")
  t:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  emit ("CREATED", t:name (), p:display_name ())
end

-- Control index n is the n-th control parameter in the plug-in's own order.
local plug = p:to_insert ():plugin (0)
local index, names, n = {}, {}, 0
for j = 0, plug:parameter_count () - 1 do
  if plug:parameter_is_control (j) then
    local label = plug:parameter_label (j)
    index[label] = n
    names[n] = label
    n = n + 1
  end
end
emit ("CONTROLS", n)

local function print_values ()
  for i = 0, n - 1 do
    local v = ARDOUR.LuaAPI.get_processor_param (p, i, true)
    emit ("VALUE", names[i], string.format ("%.9g", v))
  end
end

for line in io.lines (plan) do
  local cmd, rest = line:match ("^(%S+)%s*(.-)%s*$")
  if cmd == "set" then
    local name, value = rest:match ("^(.-)=(.*)$")
    local i = index[name]
    assert (i, "no parameter named '" .. tostring (name) .. "'")
    emit ("SET", name, value, tostring (ARDOUR.LuaAPI.set_processor_param (p, i, tonumber (value))))
  elseif cmd == "values" then
    print_values ()
  elseif cmd == "wait" then
    ARDOUR.LuaAPI.usleep (1000 * tonumber (rest))
    emit ("WAITED", rest)
  elseif cmd == "save" then
    s:save_state ("", false, false, false, false, false)
    emit ("SAVED")
  elseif cmd == "export" then
    local e = s:simple_export ()
    e:set_preset ("75969a1c-3133-4694-864b-a1fa50e43348")   -- "WAV @ session-rate", 16-bit
    e:set_folder (dir .. "/out")
    e:set_name (rest)
    e:set_range (0, 48000)
    emit ("EXPORTED", rest, tostring (e:run_export ()))
  elseif cmd ~= nil then
    error ("unknown plan command '" .. cmd .. "'")
  end
end
close_session ()
emit ("CLOSED")
