#!/usr/bin/env python3
"""Independent encoder for the golden program, bank and preset-bank bytes.

Writes GoldenFiles.inc next to this script: the exact bytes the tests expect
our writers to produce, computed here from the published layouts (VST2
"CcnK" program and bank files, big-endian; the preset bank blob,
little-endian) and from the plug-ins the tests build (their parameter ranges
and values are repeated here, not read from the code under test).

Run it again only when a case is added: python3 make_golden.py
"""
import math
import os
import struct

UNIQUE_ID = b"QuBl"
VERSION_DECIMAL = 10101  # 1.1.1
TAG = struct.pack("<ii", 0x70666674, 0x00010000)


def be32(v):
    return struct.pack(">i", v)


def be_float(v):
    return struct.pack(">f", v)


def name_field(name):
    raw = name.encode()[:27]
    return raw + b"\0" * (28 - len(raw))


def normalise(v, lo, hi, shape=1.0):
    v = min(max(v, lo), hi)
    r = math.pow((v - lo) / (hi - lo), 1.0 / shape)
    return min(max(r, 0.0), 1.0)


def program_values(name, values01):
    body = (b"FxCk" + be32(1) + UNIQUE_ID + be32(VERSION_DECIMAL) + be32(len(values01))
            + name_field(name) + b"".join(be_float(v) for v in values01))
    return b"CcnK" + be32(len(body)) + body  # byte size: what follows the field


def program_chunk(name, n_params, chunk):
    body = (b"FPCh" + be32(1) + UNIQUE_ID + be32(VERSION_DECIMAL) + be32(n_params)
            + name_field(name) + be32(len(chunk)) + chunk)
    return b"CcnK" + be32(len(body)) + body


def bank_header(kind, n_presets, current):
    return (kind + be32(2) + UNIQUE_ID + be32(VERSION_DECIMAL) + be32(n_presets)
            + be32(current) + b"\0" * 124)


def bank_values(records, current):
    body = bank_header(b"FxBk", len(records), current) + b"".join(records)
    return b"CcnK" + be32(len(body)) + body


def bank_chunk(n_presets, current, chunk):
    body = bank_header(b"FBCh", n_presets, current) + be32(len(chunk)) + chunk
    return b"CcnK" + be32(len(body)) + body


def le_doubles(values):
    return b"".join(struct.pack("<d", v) for v in values)


def blob_preset(name, filled, state=b""):
    raw = name.encode()
    return struct.pack("<i", len(raw)) + raw + (b"\1" + state if filled else b"\0")


# --- The three-parameter plug-in (switch, 0..10, -24..12 dB), no chunks ---
# Presets: "Warm" = (1, 7, -3.5); a 40-character name = (1, 3, 12); preset 2
# never filled. Current preset 0 loaded, so the parameters hold (1, 7, -3.5).
LONG_NAME = "A forty character preset name, cut here."
assert len(LONG_NAME) == 40


def three(values):
    on, stages, level = values
    return [normalise(on, 0, 1), normalise(stages, 0, 10), normalise(level, -24, 12)]


three_program = program_values("Warm", three((1, 7, -3.5)))
three_bank = bank_values([
    program_values("Warm", three((1, 7, -3.5))),
    program_values(LONG_NAME, three((1, 3, 12))),
    # Never filled: each value counts as 0 before it is normalised.
    program_values("empty", three((0, 0, 0))),
], 0)
assert len(three_program) == 68

# --- The effect: 43 parameters at their defaults, preset "-" ---
# (kind, default, min, max, shape) in parameter order.
B, I, D = "bool", "int", "double"
EFFECT = []
for band in ("Low", "Mid", "High"):
    EFFECT += [(D, 100, 0, 100, 1), (B, 1, 0, 1, 1), (D, 100, 0, 100, 1), (B, 1, 0, 1, 1),
               (D, 100, 0, 100, 1), (B, 1, 0, 1, 1), (D, 0, 0, 60, 1), (D, 0, 0, 100, 1),
               (I, 24, 4, 24, 1), (D, 0, 0, 100, 1), (D, 0, 0, 100, 1)]
EFFECT += [(I, 250, 50, 5000, 3.5), (I, 2500, 200, 18000, 3.5),
           (D, 0, -30, 6, 1), (B, 0, 0, 1, 1), (D, 0, -30, 6, 1), (B, 0, 0, 1, 1),
           (D, 0, -30, 6, 1), (B, 0, 0, 1, 1), (B, 1, 0, 1, 1), (B, 0, 0, 1, 1)]
assert len(EFFECT) == 43
effect_values = [normalise(d, lo, hi, shape) for (_, d, lo, hi, shape) in EFFECT]
effect_program = program_values("-", effect_values)
effect_bank = bank_values([program_values("-", effect_values)], 0)

# --- The chunk-keeping plug-in: 43 parameters, parameter i at i / 64 ---
# Preset 0 "Bright" holds the current state, preset 1 never filled.
chunk_state = le_doubles([i / 64.0 for i in range(43)])
chunk_program = program_chunk("Bright", 43, TAG + chunk_state)
assert len(chunk_program) == 412
chunk_bank = bank_chunk(2, 0, TAG + blob_preset("Bright", True, chunk_state)
                        + blob_preset("empty", False))

# --- Preset bank blob of two parameters: "A" filled with (0.25, -2), then an
# unfilled preset with an empty name ---
two_blob = blob_preset("A", True, le_doubles([0.25, -2.0])) + blob_preset("", False)
assert len(two_blob) == 27

# --- A 27-character name is written whole, with one zero after it ---
NAME27 = "Twenty-seven characters ok!"
assert len(NAME27) == 27
three_program_27 = program_values(NAME27, three((1, 7, -3.5)))

CASES = [
    ("kThreeParamProgram", three_program),
    ("kThreeParamBank", three_bank),
    ("kThreeParamProgramName27", three_program_27),
    ("kEffectProgram", effect_program),
    ("kEffectBank", effect_bank),
    ("kChunkProgram", chunk_program),
    ("kChunkBank", chunk_bank),
    ("kTwoParamBankBlob", two_blob),
]

out = ["// Generated by make_golden.py (an encoder of its own); do not edit.", ""]
for name, data in CASES:
    hexed = data.hex()
    out.append(f"// {len(data)} bytes")
    out.append(f"constexpr const char* {name} =")
    for k in range(0, len(hexed), 96):
        out.append(f'    "{hexed[k:k + 96]}"')
    out[-1] += ";"
    out.append("")
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "GoldenFiles.inc"), "w") as f:
    f.write("\n".join(out))

# Seed inputs for the fuzz targets: the same valid files and blobs, and ones
# for the fuzz targets' three-parameter plug-ins that keep state chunks (the
# parameter chunk, and a state of their own: "QVcs", a count, the doubles).
warm, hot = le_doubles([1, 7, -3.5]), le_doubles([1, 3, 12])
own = b"QVcs" + struct.pack("<i", 3) + le_doubles([0.5, 0.5, 0.5])
three_blob = blob_preset("Warm", True, warm) + blob_preset("Hot", True, hot) + blob_preset("empty", False)
own_blob = blob_preset("Own", True, own) + blob_preset("Own", True, own) + blob_preset("", False)

seeds = os.path.join(here, "..", "..", "fuzz", "seeds")
for folder, items in {
    "presets_program_file_fuzzer": [
        ("three.fxp", three_program), ("chunk.fxp", chunk_program),
        ("three_chunk.fxp", program_chunk("Warm", 3, TAG + warm)),
        ("own.fxp", program_chunk("Own", 3, TAG + own))],
    "presets_bank_file_fuzzer": [
        ("three.fxb", three_bank), ("chunk.fxb", chunk_bank),
        ("three_chunk.fxb", bank_chunk(3, 1, TAG + three_blob)),
        ("own.fxb", bank_chunk(3, 0, TAG + own_blob))],
    "presets_bank_blob_fuzzer": [("three.blob", three_blob), ("own.blob", own_blob)],
}.items():
    os.makedirs(os.path.join(seeds, folder), exist_ok=True)
    for fname, data in items:
        with open(os.path.join(seeds, folder, fname), "wb") as f:
            f.write(data)
