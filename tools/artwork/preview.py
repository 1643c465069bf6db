#!/usr/bin/env python3
"""Composes the editor as it looks with every parameter at its default.

    python3 tools/artwork/preview.py [--multiband-off] [output.png] [image folder]

Places the knob and switch frames over the background where the editor puts
them, prints each knob's value text (grey, size 12, centred below the knob)
and the version label, and writes the picture (default /tmp/qv-preview.png).
With --multiband-off the controls the editor grays in full-band mode are
mixed in at a quarter of their weight, as the editor shows them then.
An approximation of the editor, for judging the artwork; the real editor is
drawn by the editor toolkit.
"""

import os
import sys

from PIL import Image, ImageDraw

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout as L  # noqa: E402
from draw import font  # noqa: E402

# Default value texts, as the parameters format them with their labels.
VALUE_TEXTS = {
    34: "2500 Hz", 33: "250 Hz",
    39: "0.0 dB", 37: "0.0 dB", 35: "0.0 dB",
}
for base in (0, 11, 22):
    VALUE_TEXTS.update({
        base + 0: "100 %", base + 2: "100 %", base + 4: "100 %",
        base + 6: "0.0 dB", base + 7: "0 %", base + 8: "24 bits",
        base + 9: "0 %", base + 10: "0 %",
    })


# Parameters whose controls are grayed while "Multiband On/Off" is off.
GRAYED_WHEN_FULL_BAND = {33, 34, 35, 36, 39, 40} | set(range(0, 11)) | set(range(22, 33))


def frame(strip, size, index):
    return strip.crop((0, index * size, size, (index + 1) * size))


def _blend(img, weight):
    if weight >= 1.0:
        return img
    a = img.getchannel("A").point(lambda v: int(v * weight))
    out = img.copy()
    out.putalpha(a)
    return out


def compose(img_dir, values=None, grayed=()):
    """values: optional {parameter index: normalised value} overriding the
    defaults; grayed: parameters whose controls are drawn grayed."""
    values = values or {}
    bkg = Image.open(os.path.join(img_dir, "bkg.png")).convert("RGBA")
    knob = Image.open(os.path.join(img_dir, "knob.png")).convert("RGBA")
    switch = Image.open(os.path.join(img_dir, "switch.png")).convert("RGBA")
    out = bkg.copy()
    d = ImageDraw.Draw(out)
    text_font = font("regular", L.VALUE_TEXT_SIZE)

    for c in L.CONTROLS:
        v = values.get(c.param, c.default)
        weight = 0.25 if c.param in grayed else 1.0
        if c.kind == "knob":
            i = min(L.KNOB_FRAMES - 1, int((L.KNOB_FRAMES - 1) * v + 0.5))
            out.alpha_composite(_blend(frame(knob, L.KNOB_SIZE, i), weight),
                                (c.x, c.y))
            l, t, r, _ = L.value_text_rect(c)
            text = VALUE_TEXTS.get(c.param, "")
            d.text(((l + r) // 2, t), text, font=text_font,
                   fill=L.VALUE_TEXT_COLOUR, anchor="mt")
        else:
            i = 1 if v >= 0.5 else 0
            out.alpha_composite(_blend(frame(switch, L.SWITCH_SIZE, i), weight),
                                (c.x, c.y))

    l, t, r, _ = L.VERSION_RECT
    d.text(((l + r) // 2, t), L.VERSION_TEXT, font=text_font,
           fill=L.VALUE_TEXT_COLOUR, anchor="mt")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    full_band = "--multiband-off" in args
    args = [a for a in args if a != "--multiband-off"]
    out = args[0] if args else "/tmp/qv-preview.png"
    img_dir = args[1] if len(args) > 1 else os.path.join(
        here, "..", "..", "resources", "img")
    if full_band:
        image = compose(img_dir, {41: 0.0}, GRAYED_WHEN_FULL_BAND)
    else:
        image = compose(img_dir)
    image.save(out)
    print(out)


if __name__ == "__main__":
    main()
