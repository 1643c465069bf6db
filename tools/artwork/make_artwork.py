#!/usr/bin/env python3
"""Draws the editor's three images: bkg.png, knob.png and switch.png.

    python3 tools/artwork/make_artwork.py [output folder]

The output folder defaults to resources/img of this repository. The result
depends only on this script, its helpers and the installed fonts, so running
it again gives the same images.
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout as L  # noqa: E402
from draw import (SS, brushed_noise, downsample, font,  # noqa: E402
                  mask_ellipse, mask_rounded, paint, radial_gradient, shadow,
                  text_tracked, vertical_gradient)

# Theme colours.
BG_TOP = (44, 46, 51)
BG_BOTTOM = (27, 28, 31)
PANEL_FACE_TOP = (54, 57, 63)
PANEL_FACE_BOTTOM = (38, 40, 45)
PANEL_EDGE_LIGHT = (78, 82, 90, 255)
PANEL_EDGE_DARK = (14, 15, 17, 255)
SLOT_FILL = (17, 18, 20)
ACCENT = (255, 146, 44)
CAPTION = (196, 200, 208)
HEADER = (238, 150, 62)
BAND_LABEL = (150, 156, 166)

KNOB_ARC_START = -135.0  # degrees clockwise from 12 o'clock, frame 0
KNOB_ARC_END = 135.0     # last frame


# ---------------------------------------------------------------- knob


def _clock_to_pil(deg):
    """Clock angle (0 = up, clockwise) to Pillow's (0 = 3 o'clock)."""
    return deg - 90.0


def _knob_base():
    """The parts of the knob that do not turn: shadow, track, body."""
    s = L.KNOB_SIZE * SS
    c = s / 2
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))

    # Value track: a dark groove over the whole arc.
    track = Image.new("L", (s, s), 0)
    r_track = 28.5 * SS
    ImageDraw.Draw(track).arc(
        (c - r_track, c - r_track, c + r_track, c + r_track),
        _clock_to_pil(KNOB_ARC_START), _clock_to_pil(KNOB_ARC_END),
        fill=255, width=int(4 * SS))
    paint(img, (10, 11, 12), track, 0.95)

    # Drop shadow under the body.
    r_body = 21.5 * SS
    body = mask_ellipse((s, s), (c - r_body, c - r_body, c + r_body, c + r_body))
    shadow(img, body, (0, int(2.5 * SS)), 3 * SS, opacity=0.85)

    # Body: a dark metal skirt lit from above, with a bright rim line.
    skirt = vertical_gradient((s, s), (112, 117, 126), (24, 25, 28),
                              (c - r_body, c + r_body))
    paint(img, skirt, body)
    r_rim = r_body - 1.2 * SS
    rim = mask_ellipse((s, s), (c - r_rim, c - r_rim, c + r_rim, c + r_rim))
    paint(img, vertical_gradient((s, s), (58, 61, 67), (40, 42, 46),
                                 (c - r_rim, c + r_rim)), rim)

    # Cap: slightly concave, lit from the top left.
    r_cap = 16.5 * SS
    cap = mask_ellipse((s, s), (c - r_cap, c - r_cap, c + r_cap, c + r_cap))
    shadow(img, cap, (0, int(1 * SS)), 1.2 * SS, opacity=0.7)
    paint(img, vertical_gradient((s, s), (30, 32, 35), (84, 88, 96),
                                 (c - r_cap, c + r_cap)), cap)
    r_face = r_cap - 1.0 * SS
    face = mask_ellipse((s, s), (c - r_face, c - r_face, c + r_face, c + r_face))
    paint(img, radial_gradient((s, s), (c - 5 * SS, c - 6 * SS), 26 * SS,
                               (74, 78, 86), (42, 44, 49)), face)
    return img


def _knob_frame(base, value):
    s = L.KNOB_SIZE * SS
    c = s / 2
    img = base.copy()
    angle = KNOB_ARC_START + (KNOB_ARC_END - KNOB_ARC_START) * value

    # Lit part of the track, with a soft glow.
    if value > 0:
        r_track = 28.5 * SS
        box = (c - r_track, c - r_track, c + r_track, c + r_track)
        lit = Image.new("L", (s, s), 0)
        ImageDraw.Draw(lit).arc(box, _clock_to_pil(KNOB_ARC_START),
                                _clock_to_pil(angle), fill=255,
                                width=int(2.6 * SS))
        glow = lit.filter(ImageFilter.GaussianBlur(1.6 * SS))
        paint(img, ACCENT, glow, 0.55)
        paint(img, ACCENT, lit)

    # Pointer line on the cap.
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    r0, r1 = 5.0 * SS, 14.5 * SS
    line = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(line)
    w = 2.6 * SS
    p0 = (c + dx * r0, c + dy * r0)
    p1 = (c + dx * r1, c + dy * r1)
    d.line([p0, p1], fill=255, width=int(w))
    for p in (p0, p1):
        d.ellipse((p[0] - w / 2, p[1] - w / 2, p[0] + w / 2, p[1] + w / 2),
                  fill=255)
    shadow(img, line, (0, int(0.8 * SS)), 0.8 * SS, opacity=0.6)
    paint(img, (246, 244, 238), line)
    return downsample(img)


def make_knob():
    base = _knob_base()
    n = L.KNOB_FRAMES
    strip = Image.new("RGBA", (L.KNOB_SIZE, L.KNOB_SIZE * n), (0, 0, 0, 0))
    for i in range(n):
        strip.paste(_knob_frame(base, i / (n - 1)), (0, i * L.KNOB_SIZE))
    return strip


# ---------------------------------------------------------------- switch


def _switch_frame(on):
    s = L.SWITCH_SIZE * SS
    c = s / 2
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    m = 6 * SS  # transparent margin around the face
    face_box = (m, m, s - m, s - m)
    face = mask_rounded((s, s), face_box, 5 * SS)

    shadow(img, face, (0, int((0.8 if on else 1.6) * SS)),
           (1.0 if on else 1.6) * SS, opacity=0.85)
    # Bevel: lit top edge when raised, darker and flatter when pressed in.
    if on:
        paint(img, vertical_gradient((s, s), (30, 32, 35), (70, 74, 81),
                                     (m, s - m)), face)
    else:
        paint(img, vertical_gradient((s, s), (108, 113, 122), (22, 23, 26),
                                     (m, s - m)),
              face)
    inner_box = (m + 1.3 * SS, m + 1.3 * SS, s - m - 1.3 * SS, s - m - 1.3 * SS)
    inner = mask_rounded((s, s), inner_box, 4 * SS)
    top, bottom = ((40, 42, 46), (52, 55, 60)) if on else ((70, 74, 81), (44, 46, 51))
    paint(img, vertical_gradient((s, s), top, bottom, (m, s - m)), inner)

    # LED in the middle of the face.
    r = 4.2 * SS
    led_box = (c - r, c - r, c + r, c + r)
    led = mask_ellipse((s, s), led_box)
    ring = mask_ellipse((s, s), (c - r - SS, c - r - SS, c + r + SS, c + r + SS))
    paint(img, (12, 12, 13), ring)
    if on:
        glow = mask_ellipse((s, s), (c - 2.2 * r, c - 2.2 * r, c + 2.2 * r, c + 2.2 * r))
        glow = glow.filter(ImageFilter.GaussianBlur(3 * SS))
        paint(img, ACCENT, glow, 0.8)
        paint(img, radial_gradient((s, s), (c - r * 0.3, c - r * 0.35), r * 1.3,
                                   (255, 236, 190), ACCENT), led)
    else:
        paint(img, radial_gradient((s, s), (c - r * 0.3, c - r * 0.35), r * 1.3,
                                   (86, 62, 44), (40, 30, 24)), led)
    return downsample(img)


def make_switch():
    strip = Image.new("RGBA", (L.SWITCH_SIZE, L.SWITCH_SIZE * 2), (0, 0, 0, 0))
    strip.paste(_switch_frame(False), (0, 0))
    strip.paste(_switch_frame(True), (0, L.SWITCH_SIZE))
    return strip


# ---------------------------------------------------------------- background


def _bevel_panel(img, box, radius, top, bottom):
    """Raised panel: shadow, dark outline, light top edge, gradient face."""
    size = img.size
    outer = mask_rounded(size, box, radius)
    shadow(img, outer, (0, 2 * SS), 3 * SS, opacity=0.7)
    paint(img, PANEL_EDGE_DARK, outer)
    l, t, r, b = box
    edge = mask_rounded(size, (l + SS, t + SS, r - SS, b - SS), radius - SS)
    paint(img, vertical_gradient(size, PANEL_EDGE_LIGHT, (44, 46, 51),
                                 (t, t + 12 * SS)), edge)
    face = mask_rounded(size, (l + 2 * SS, t + 2 * SS, r - 2 * SS, b - 2 * SS),
                        radius - 2 * SS)
    paint(img, vertical_gradient(size, top, bottom, (t, b)), face)


def _groove(img, p0, p1):
    """Engraved divider: a dark line with a light line beside it."""
    d = ImageDraw.Draw(img)
    (x0, y0), (x1, y1) = p0, p1
    horizontal = y0 == y1
    d.line([(x0 * SS, y0 * SS), (x1 * SS, y1 * SS)], fill=(16, 17, 19, 255),
           width=SS)
    ox, oy = (0, SS) if horizontal else (SS, 0)
    d.line([(x0 * SS + ox, y0 * SS + oy), (x1 * SS + ox, y1 * SS + oy)],
           fill=(72, 76, 84, 255), width=SS)


def _slot(img, box):
    """Recessed dark plate over box (left, top, right, bottom; right and bottom
    excluded): a dark top edge, a light bottom edge, one plain colour inside."""
    l, t, r, b = (v * SS for v in box)
    r, b = r - 1, b - 1  # Pillow's boxes include their last pixel
    size = img.size
    paint(img, (80, 84, 92), mask_rounded(size, (l, t, r, b), 3 * SS))
    paint(img, (8, 8, 9), mask_rounded(size, (l, t, r, b - SS), 3 * SS))
    paint(img, SLOT_FILL,
          mask_rounded(size, (l + SS, t + SS, r - SS, b - 2 * SS), 2 * SS))


def _knob_well(img, c):
    """Soft dark ring the knob sits in, so it reads as set into the panel."""
    cx, cy = c.centre
    r = 33 * SS
    m = mask_ellipse(img.size, (cx * SS - r, cy * SS - r, cx * SS + r, cy * SS + r))
    m = m.filter(ImageFilter.GaussianBlur(3 * SS))
    paint(img, (0, 0, 0), m, 0.35)


def make_background():
    W, H = L.WIDTH * SS, L.HEIGHT * SS
    img = vertical_gradient((W, H), BG_TOP, BG_BOTTOM)

    # Panels: the crossover column and the main grid.
    _bevel_panel(img, (6 * SS, L.PANEL_TOP * SS, 95 * SS, L.PANEL_BOTTOM * SS),
                 6 * SS, PANEL_FACE_TOP, PANEL_FACE_BOTTOM)
    _bevel_panel(img, (100 * SS, L.PANEL_TOP * SS, 1019 * SS, L.PANEL_BOTTOM * SS),
                 6 * SS, PANEL_FACE_TOP, PANEL_FACE_BOTTOM)

    # Group dividers, band dividers and the footer line under the grid.
    strip = L.BAND_LABEL_X[1] - 2
    for _, x0, _ in L.GROUPS[2:]:
        _groove(img, (x0, L.PANEL_TOP + 6), (x0, L.GRID_BOTTOM - 4))
    _groove(img, (strip, L.PANEL_TOP + 6), (strip, L.GRID_BOTTOM - 4))
    for _, top, _, _ in L.BANDS[1:]:
        _groove(img, (strip, top), (1013, top))
    _groove(img, (106, L.GRID_BOTTOM), (1013, L.GRID_BOTTOM))
    for y in (112, 392):
        _groove(img, (14, y), (87, y))

    for c in L.knobs():
        _knob_well(img, c)
    for c in L.knobs():
        _slot(img, L.value_slot(c))
    _slot(img, L.VERSION_SLOT)

    img = downsample(img).convert("RGB")

    # Brushed grain over everything but the slots, which stay plain.
    grain = brushed_noise(img.size, 7, 5)
    lighter = grain.point(lambda v: max(0, v - 128))
    darker = grain.point(lambda v: max(0, 128 - v))
    grained = Image.merge("RGB", [
        ImageChops.subtract(ImageChops.add(ch, lighter), darker)
        for ch in img.split()])
    plain = Image.new("L", img.size, 0)
    pd = ImageDraw.Draw(plain)
    for c in L.knobs():
        pd.rectangle(L.value_slot(c), fill=255)
    pd.rectangle(L.VERSION_SLOT, fill=255)
    img = Image.composite(img, grained, plain)

    _texts(img)
    return img.convert("RGBA")


def _texts(img):
    d = ImageDraw.Draw(img)
    header = font("bold", 12)
    caption = font("bold", 9)
    band = font("bold", 11)

    for name, x0, x1 in L.GROUPS:
        # Wide letter spacing, narrowed where the group is narrow.
        room = x1 - x0 - 10
        plain = d.textlength(name, font=header)
        tracking = min(2.0, max(0.0, (room - plain) / max(1, len(name) - 1)))
        text_tracked(d, ((x0 + x1) / 2, 17), name, header, HEADER, tracking,
                     "ms")

    for c in L.CONTROLS:
        x, y, anchor = L.caption_anchor(c)
        text_tracked(d, (x, y), c.caption, caption, CAPTION, 0.8, anchor)

    # Band names, turned to read bottom-up in the strip left of the grid.
    for name, _, _, cy in L.BANDS:
        w = int(d.textlength(name, font=band) + 2.0 * len(name) + 8)
        tile = Image.new("RGBA", (w, 16), (0, 0, 0, 0))
        text_tracked(ImageDraw.Draw(tile), (w / 2, 8), name, band,
                     BAND_LABEL + (255,), 2.0, "mm")
        tile = tile.rotate(90, expand=True)
        x = (L.BAND_LABEL_X[0] + L.BAND_LABEL_X[1]) // 2 - tile.width // 2 + 1
        img.paste(tile, (x, cy - tile.height // 2), tile)

    # Maker and product name in the footer, left of the version slot.
    name_font = font("bolditalic", 15)
    sub_font = font("bold", 8)
    d.text((130, 474), "QuabelVexmira", font=name_font, fill=(226, 228, 232),
           anchor="ls")
    wn = d.textlength("QuabelVexmira", font=name_font)
    text_tracked(d, (130 + wn + 10, 473), "THREE-BAND DISTORTION", sub_font,
                 (140, 145, 154), 1.6, "ls")
    text_tracked(d, (1012, 473), "QUABEL", sub_font, (140, 145, 154), 2.0, "rs")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "resources", "img")
    os.makedirs(out, exist_ok=True)
    for name, image in (("bkg.png", make_background()),
                        ("knob.png", make_knob()),
                        ("switch.png", make_switch())):
        path = os.path.join(out, name)
        image.save(path, optimize=True)
        print(f"{path}: {image.width} x {image.height}")


if __name__ == "__main__":
    main()
