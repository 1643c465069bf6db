#!/usr/bin/python3
"""The effect's Linux VST3 bundle in a real third-party host: Debian's Ardour 7.

Three checks, each in a throw-away home so nothing touches a user's setup:
  scan    Ardour's VST3 scanner accepts the bundle and caches the class as
          published (name, vendor, category, 2 in / 2 out, class id).
  levels  a headless Lua session puts the plug-in on a stereo track, sets
          parameters and exports audio whose level follows the settings and
          the bypass.
  reload  a saved session, reloaded in a new process, keeps all 43 values
          and the bypass, in Ardour's controls, in the plug-in's own saved
          state and in what the reloaded plug-in renders.
Prints "PASS name" or "FAIL name: why" per check and exits non-zero on a failure.
Usage: ardour_host_test.py CHECK --bundle PATH/QuabelVexmira.vst3 [--keep]
"""
import argparse
import base64
import concurrent.futures
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave

PLUGIN = "QuabelVexmira"
CLASS_ID = "F2AEE70D00DE4F4E5176586D5175426C"
HERE = os.path.dirname(os.path.abspath(__file__))
SCANNER = "/usr/lib/ardour7/ardour-vst3-scanner"
LUA_TOOL = "ardour7-lua"
SINE_PEAK = 10 ** (-18 / 20)  # the dummy backend's "Sine Wave" is -18 dBFS

# The effect's 43 parameters with a value other than the default for each,
# chosen on the parameters' steps so that they survive any conversion.
NON_DEFAULTS = [
    ("Low Sat. Dry/Wet", 37), ("Low Sat Bypass", 0), ("Low Bit Red. Dry/Wet", 41),
    ("Low Bit Red. Bypass", 0), ("Low Exc. Dry/Wet", 43), ("Low Exc. Bypass", 0),
    ("Low Sat. Gain", 12.5), ("Low DC Offset", 7), ("Low Bit res.", 12),
    ("Low even harm.", 3), ("Low odd harm.", 4),
    ("Mid Sat. Dry/Wet", 53), ("Mid Sat Bypass", 0), ("Mid Bit Red. Dry/Wet", 59),
    ("Mid Bit Red. Bypass", 0), ("Mid Exc. Dry/Wet", 61), ("Mid Exc. Bypass", 0),
    ("Mid Sat. Gain", 24.5), ("Mid DC Offset", 11), ("Mid Bit res.", 16),
    ("Mid even harm.", 5), ("Mid odd harm.", 6),
    ("High Sat. Dry/Wet", 67), ("High Sat Bypass", 0), ("High Bit Red. Dry/Wet", 71),
    ("High Bit Red. Bypass", 0), ("High Exc. Dry/Wet", 73), ("High Exc. Bypass", 0),
    ("High Sat. Gain", 36.5), ("High DC Offset", 13), ("High Bit res.", 20),
    ("High even harm.", 8), ("High odd harm.", 9),
    ("Freq. Low", 400), ("Freq. High", 6000),
    ("Low Level", -3.5), ("Low Mute", 1), ("Mid Level", -6.5), ("Mid Mute", 1),
    ("High Level", 2.5), ("High Mute", 1),
    ("Multiband On/Off", 0), ("Oversample On/Off", 1),
]


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


class Host:
    """A throw-away Ardour home with the bundle installed and scanned."""

    def __init__(self, bundle, keep):
        self.root = tempfile.mkdtemp(prefix="qv-ardour-")
        self.keep = keep
        self.env = dict(os.environ)
        home = os.path.join(self.root, "home")
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        self.env.pop("VST3_PATH", None)
        self.bundle = os.path.join(home, ".vst3", PLUGIN + ".vst3")
        expect(os.path.isdir(bundle), "no bundle at " + bundle)
        shutil.copytree(bundle, self.bundle)
        module = os.path.join(self.bundle, "Contents", "x86_64-linux", PLUGIN + ".so")
        expect(os.path.isfile(module), "no module in the bundle at " + module)
        # Ardour lists a plug-in only when its cache is newer than the module.
        past = time.time() - 5
        os.utime(module, (past, past))
        self.scan_output = ""
        self.cache = None

    def close(self):
        if self.keep:
            print("kept", self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def scan(self):
        env = dict(self.env, LD_LIBRARY_PATH="/usr/lib/ardour7")
        run = subprocess.run([SCANNER, "-v", self.bundle], env=env, capture_output=True, text=True,
                             timeout=60)
        self.scan_output = run.stdout + run.stderr
        # The scanner's exit code says nothing about the verdict: its text does.
        expect("Found Plugin: " + PLUGIN in self.scan_output,
               "the scanner did not accept the bundle:\n" + self.scan_output)
        vst_cache = os.path.join(self.env["XDG_CACHE_HOME"], "ardour7", "vst")
        caches = [f for f in os.listdir(vst_cache) if f.endswith(".v3i")] if os.path.isdir(vst_cache) else []
        expect(len(caches) == 1, "expected one scanner cache, found %r" % caches)
        with open(os.path.join(vst_cache, caches[0])) as f:
            self.cache = f.read()

    def session(self, name, mode, plan, device="Sine Wave"):
        """Runs session.lua; returns its tagged output lines as lists of fields.

        Ardour 7.3 sometimes aborts inside its own export or teardown code
        ("double free or corruption", "free(): invalid size"), as often with
        a trivial test module as with this plug-in. A run that died before it
        wrote every line the plan asks for is run once more, and says so."""
        session_dir = os.path.join(self.root, name)
        plan_file = os.path.join(self.root, name + "-" + mode + ".plan")
        with open(plan_file, "w") as f:
            f.write("\n".join(plan) + "\n")
        wanted = [("EXPORTED", c.split(None, 1)[1], "true") for c in plan if c.startswith("export ")]
        wanted += [("SAVED",) for c in plan if c == "save"]
        env = dict(self.env, SESSION_DIR=session_dir, PLUGIN_NAME=PLUGIN, PLAN=plan_file, MODE=mode,
                   INPUT=device)
        for attempt in (1, 2):
            if mode == "create":
                shutil.rmtree(session_dir, ignore_errors=True)
            run = subprocess.run([LUA_TOOL, os.path.join(HERE, "session.lua")], env=env, cwd=self.root,
                                 capture_output=True, text=True, timeout=300)
            log = run.stdout + run.stderr
            with open(os.path.join(self.root, "%s-%s-%d.log" % (name, mode, attempt)), "w") as f:
                f.write(log)
            lines = [l.split("\t") for l in log.splitlines() if re.match(r"^[A-Z]+(\t|$)", l)]
            complete = all(any(tuple(l[:len(w)]) == w for l in lines) for w in wanted)
            if complete or run.returncode == 0:
                break
            print("note: Ardour died (signal %d) in session '%s' before it finished; running it once more"
                  % (-run.returncode, name))
        # The plug-in must at least have been reached; the checks judge the rest.
        expect(any(l[0] == "CONTROLS" for l in lines),
               "the Lua session did not get to the plug-in (exit %d):\n%s" % (run.returncode, log[-3000:]))
        return lines, session_dir

    def exported(self, lines, session_dir, name):
        ok = any(l[:3] == ["EXPORTED", name, "true"] for l in lines)
        path = os.path.join(session_dir, "out", name + ".wav")
        expect(ok and os.path.isfile(path), "export '%s' failed" % name)
        return read_wav(path)


def read_wav(path):
    with wave.open(path) as w:
        n, ch, width = w.getnframes(), w.getnchannels(), w.getsampwidth()
        expect(width == 2 and ch == 2, "%s: expected 16-bit stereo" % path)
        data = struct.unpack("<%dh" % (n * ch), w.readframes(n))
    return [[v / 32768.0 for v in data[c::ch]] for c in range(ch)]


def second_half(channels):
    return [c[len(c) // 2:] for c in channels]


def peak(channels):
    return max(abs(v) for c in channels for v in c)


def rms(channels):
    values = [v for c in channels for v in c]
    return math.sqrt(sum(v * v for v in values) / len(values))


def close(a, b):
    # Ardour hands plain values over in single precision.
    return a is not None and abs(a - b) <= 1e-5 * max(1.0, abs(b))


def vst3_state_entries(blob):
    """The entries of Ardour's saved VST3 state: 'VST3', version, 32-character
    class id, offset of the entry list; the list is 'List', a count and per
    entry a four-character id ('Comp', 'Cont'), offset and size."""
    expect(blob[:4] == b"VST3", "the state chunk is not a VST3 state")
    expect(blob[8:40].decode("ascii", "replace") == CLASS_ID, "the state chunk names another class")
    (list_at,) = struct.unpack_from("<q", blob, 40)
    expect(blob[list_at:list_at + 4] == b"List", "the state chunk has no entry list")
    (count,) = struct.unpack_from("<i", blob, list_at + 4)
    entries = {}
    for k in range(count):
        ident, offset, size = struct.unpack_from("<4sqq", blob, list_at + 8 + 20 * k)
        entries[ident.decode("ascii", "replace")] = blob[offset:offset + size]
    return entries


def values_of(lines):
    return {l[1]: float(l[2]) for l in lines if l[0] == "VALUE"}


# --- the checks

def check_scan(host):
    host.scan()
    m = re.search(r"<VST3Info ([^>]*)/?>", host.cache)
    expect(m, "no VST3Info in the cache:\n" + host.cache)
    attrs = dict(re.findall(r'([\w-]+)="([^"]*)"', m.group(1)))
    wanted = {"uid": CLASS_ID, "name": PLUGIN, "vendor": "Quabel", "category": "Fx|Distortion",
              "version": "1.1.1", "sdk-version": "VST 3.5.2", "n_inputs": "2", "n_outputs": "2",
              "n_midi_inputs": "0"}
    wrong = {k: (attrs.get(k), v) for k, v in wanted.items() if attrs.get(k) != v}
    expect(not wrong, "scanner cache differs (found, wanted): %r" % wrong)
    expect("FactoryInfo: 'Quabel'" in host.scan_output, "factory vendor not 'Quabel'")


# Level cases: the settings, then one export. Ardour 7.3 often aborts when one
# process exports more than once (seen just as often with a trivial test
# module), so every case runs in a session of its own.
LEVEL_CASES = [
    ("default", []),
    ("bypassed", ["Bypass=1"]),
    ("quiet", ["Multiband On/Off=0", "Mid Level=-30"]),
    ("loud", ["Multiband On/Off=0", "Mid Sat Bypass=0", "Mid Sat. Gain=40"]),
    ("muted", ["Low Mute=1", "Mid Mute=1", "High Mute=1"]),
]


def check_levels(host):
    host.scan()
    def run(case):
        name, settings = case
        plan = (["values"] if name == "default" else []) + ["set " + s for s in settings] + ["export " + name]
        return host.session("levels-" + name, "create", plan)

    # The sessions are independent processes: run them side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(LEVEL_CASES)) as pool:
        results = list(pool.map(run, LEVEL_CASES))
    wav = {}
    for (name, _), (lines, session_dir) in zip(LEVEL_CASES, results):
        if name == "default":
            controls = [l for l in lines if l[0] == "CONTROLS"][0]
            defaults = values_of(lines)
            missing = [p for p, _ in NON_DEFAULTS if p not in defaults]
            expect(not missing, "Ardour does not show these parameters: %r" % missing)
            expect("Bypass" in defaults, "Ardour shows no Bypass control")
        wav[name] = second_half(host.exported(lines, session_dir, name))
    bypassed = rms(wav["bypassed"])
    report = {name: round(rms(w) / bypassed, 4) for name, w in wav.items()}
    print("levels (RMS against bypassed, second half):", report, "controls:", controls[1])
    expect(abs(peak(wav["bypassed"]) - SINE_PEAK) < 0.003,
           "bypassed peak %.4f is not the input's %.4f" % (peak(wav["bypassed"]), SINE_PEAK))
    expect(0.85 < report["default"] < 1.1, "defaults should pass about 0.99 of the input: %r" % report)
    expect(0.02 < report["quiet"] < 0.045, "mid band at -30 dB should be about 0.031: %r" % report)
    expect(report["loud"] > 2.0, "40 dB into the saturator should be far louder: %r" % report)
    expect(peak(wav["muted"]) < 0.001, "three muted bands should be silent: peak %.5f" % peak(wav["muted"]))


def check_reload(host):
    host.scan()
    sets = ["set %s=%s" % (name, value) for name, value in NON_DEFAULTS] + ["set Bypass=1"]
    # The plug-in hears of a change of its bypass only in its next process
    # call: the engine runs a moment before the session is saved, as it does
    # in a running session.
    lines, session_dir = host.session("reload", "create", sets + ["values", "wait 300", "save"])
    expect(any(l[0] == "SAVED" for l in lines), "the session was not saved")
    before = values_of(lines)
    for name, value in NON_DEFAULTS:
        expect(close(before.get(name), value),
               "after setting, '%s' reads %r, not %r" % (name, before.get(name), value))
    expect(before.get("Bypass") == 1, "Bypass did not switch on")

    # The plug-in's own state inside the session file: 43 doubles, then bypass 1.
    with open(os.path.join(session_dir, "t.ardour")) as f:
        session_xml = f.read()
    chunks = re.findall(r"<chunk>([^<]*)</chunk>", session_xml)
    expect(len(chunks) == 1, "expected one plug-in state chunk in the session file, found %d" % len(chunks))
    states = vst3_state_entries(base64.b64decode(chunks[0]))
    ours = [data for data in states.values() if len(data) == 8 * len(NON_DEFAULTS) + 4]
    expect(ours, "no 348-byte parameter state among the saved entries %r"
           % {k: len(v) for k, v in states.items()})
    for data in ours:
        stored = struct.unpack("<%ddi" % len(NON_DEFAULTS), data)
        wrong = {name: stored[i] for i, (name, value) in enumerate(NON_DEFAULTS)
                 if not close(stored[i], value)}
        expect(not wrong, "the plug-in's saved state holds other values: %r" % wrong)
        expect(stored[-1] == 1, "the plug-in's saved state is not bypassed")

    lines, _ = host.session("reload", "load", ["values", "export reloaded"])
    after = values_of(lines)
    changed = {name: (before[name], after.get(name)) for name in before
               if not close(after.get(name), before[name])}
    expect(not changed, "values changed by save and reload (before, after): %r" % changed)
    # Bypassed, the reloaded plug-in must give back the input (the settings
    # above would otherwise mute every band).
    reloaded = second_half(host.exported(lines, os.path.join(host.root, "reload"), "reloaded"))
    expect(abs(peak(reloaded) - SINE_PEAK) < 0.003,
           "the reloaded plug-in is not bypassed: peak %.4f, input %.4f" % (peak(reloaded), SINE_PEAK))


CHECKS = {"scan": check_scan, "levels": check_levels, "reload": check_reload}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--bundle", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the temporary home and sessions")
    args = parser.parse_args()
    for tool in (SCANNER, shutil.which(LUA_TOOL) or LUA_TOOL):
        if not os.path.exists(tool):
            print("FAIL %s: Ardour 7 is not installed (%s missing)" % (args.check, tool))
            return 1
    started = time.time()
    host = Host(os.path.abspath(args.bundle), args.keep)
    try:
        CHECKS[args.check](host)
    except CheckFailed as e:
        print("FAIL %s: %s" % (args.check, e))
        host.keep = True
        host.close()
        return 1
    host.close()
    print("PASS %s (%.1f s)" % (args.check, time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
