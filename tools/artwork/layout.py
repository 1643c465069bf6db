"""Where the editor's controls sit, and what the artwork draws around them.

The control table mirrors the effect's editor: every knob and switch with its
top-left corner, the parameter it drives, the caption the background prints
for it and the default value the preview shows. The geometry helpers follow
the editor toolkit: a knob of the 64 x 64 strip prints its value text centred
under its image, from 4 pixels below it, 16 pixels high (size 12 + 4).
"""

WIDTH, HEIGHT = 1024, 480

KNOB_SIZE = 64
KNOB_FRAMES = 101
SWITCH_SIZE = 40
SWITCH_FRAMES = 2

VALUE_TEXT_SIZE = 12
VALUE_TEXT_COLOUR = (128, 128, 128)

VERSION_RECT = (422, 460, 505, 471)  # left, top, right, bottom
VERSION_TEXT = "v1.1.1"

# Column groups: caption and the x range the group's panel section covers.
GROUPS = [
    ("CROSSOVER", 6, 96),
    ("SATURATION", 100, 405),
    ("EXCITER", 405, 703),
    ("BIT CRUSH", 703, 921),
    ("OUTPUT", 921, 1020),
]

# Band rows of the main grid: name, top, bottom, centre line of the knobs.
BANDS = [
    ("HIGH", 24, 162, 85),
    ("MID", 162, 311, 235),
    ("LOW", 311, 454, 384),
]

PANEL_TOP = 24
PANEL_BOTTOM = 488  # the panels run off the bottom edge of the editor
GRID_BOTTOM = 454   # the band rows end here; the footer lies below
BAND_LABEL_X = (100, 123)  # strip left of the saturation knobs


class Control:
    """One knob or switch of the editor as the artwork sees it."""

    def __init__(self, kind, x, y, param, caption, where, default):
        self.kind = kind          # "knob" or "switch"
        self.x, self.y = x, y     # top-left corner of the image
        self.param = param        # parameter index
        self.caption = caption    # printed on the background
        self.where = where        # caption placement: above, below, left
        self.default = default    # normalised default value, for the preview

    @property
    def size(self):
        return KNOB_SIZE if self.kind == "knob" else SWITCH_SIZE

    @property
    def rect(self):
        return (self.x, self.y, self.x + self.size, self.y + self.size)

    @property
    def centre(self):
        return (self.x + self.size // 2, self.y + self.size // 2)


def _norm(value, lo, hi, shape=1.0):
    return ((value - lo) / (hi - lo)) ** (1.0 / shape)


# Defaults of the effect's parameters, normalised as the parameters do it.
_FREQ_LOW = _norm(250, 50, 5000, 3.5)
_FREQ_HIGH = _norm(2500, 200, 18000, 3.5)
_LEVEL = _norm(0, -30, 6)


def _band_row(prefix, y, base):
    """The ten controls of one band row; base is the row's first parameter."""
    sat_wet, sat_byp, bit_wet, bit_byp, exc_wet, exc_byp = range(base, base + 6)
    gain, dc, bits, even, odd = range(base + 6, base + 11)
    sy = y + 12
    return [
        Control("knob", 127, y, gain, "GAIN", "above", 0.0),
        Control("knob", 199, y, dc, "DC OFFSET", "above", 0.0),
        Control("knob", 272, y, sat_wet, "DRY/WET", "above", 1.0),
        Control("switch", 345, sy, sat_byp, "BYPASS", "above", 1.0),
        Control("knob", 422, y, odd, "ODD HARM.", "above", 0.0),
        Control("knob", 494, y, even, "EVEN HARM.", "above", 0.0),
        Control("knob", 567, y, exc_wet, "DRY/WET", "above", 1.0),
        Control("switch", 644, sy, exc_byp, "BYPASS", "above", 1.0),
        Control("knob", 722, y, bits, "BIT RES.", "above", 1.0),
        Control("knob", 795, y, bit_wet, "DRY/WET", "above", 1.0),
        Control("switch", 872, sy, bit_byp, "BYPASS", "above", 1.0),
    ]


CONTROLS = (
    [
        Control("switch", 35, 42, 41, "MULTIBAND", "below", 1.0),
        Control("switch", 35, 411, 42, "OVERSAMPLE", "above", 0.0),
        Control("knob", 24, 129, 34, "FREQ HIGH", "above", _FREQ_HIGH),
        Control("knob", 24, 278, 33, "FREQ LOW", "above", _FREQ_LOW),
    ]
    + _band_row("High", 53, 22)
    + _band_row("Mid", 203, 11)
    + _band_row("Low", 352, 0)
    + [
        Control("knob", 949, 37, 39, "LEVEL", "above", _LEVEL),
        Control("knob", 949, 185, 37, "LEVEL", "above", _LEVEL),
        Control("knob", 949, 336, 35, "LEVEL", "above", _LEVEL),
        Control("switch", 975, 119, 40, "MUTE", "left", 0.0),
        Control("switch", 975, 267, 38, "MUTE", "left", 0.0),
        Control("switch", 975, 417, 36, "MUTE", "left", 0.0),
    ]
)

# Caption text box heights and gaps, in pixels.
CAPTION_HEIGHT = 12
CAPTION_GAP = 3


def caption_anchor(c):
    """Point the caption is drawn around: (x, y, anchor) for Pillow's text()."""
    cx, cy = c.centre
    if c.where == "above":
        # Switches in a band row share the caption line of the row's knobs.
        top = c.y - 12 if (c.kind == "switch" and c.x > 100) else c.y
        return (cx, top - CAPTION_GAP, "ms")
    if c.where == "below":
        return (cx, c.y + c.size + CAPTION_GAP, "mt")
    return (c.x + 3, cy, "rm")  # left: the switch's visible face starts at x + 5


def value_text_rect(c):
    """Where a knob draws its value text (before measuring re-anchors it)."""
    th = VALUE_TEXT_SIZE + 4
    return (c.x, c.y + KNOB_SIZE + 4, c.x + KNOB_SIZE, c.y + KNOB_SIZE + 4 + th)


def value_slot(c):
    """Recessed plate behind a knob's value text (outer edge, with border)."""
    l, t, r, b = value_text_rect(c)
    return (l - 2, t - 3, r + 2, b + 3)


VERSION_SLOT = (416, 458, 511, 479)


def knobs():
    return [c for c in CONTROLS if c.kind == "knob"]


def switches():
    return [c for c in CONTROLS if c.kind == "switch"]
