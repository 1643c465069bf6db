"""Small Pillow drawing helpers shared by the artwork generator and preview.

Shapes are drawn at SS times the final size and scaled down, which gives
anti-aliased edges; text is drawn at the final size, where FreeType's own
anti-aliasing keeps it crisp.
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor for shapes

FONT_DIRS = [
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/dejavu",
]
FONT_FILES = {
    "regular": ["LiberationSans-Regular.ttf", "DejaVuSans.ttf"],
    "bold": ["LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"],
    "bolditalic": ["LiberationSans-BoldItalic.ttf", "DejaVuSans-BoldOblique.ttf"],
}


def font(style, size):
    for name in FONT_FILES[style]:
        for d in FONT_DIRS:
            path = os.path.join(d, name)
            if os.path.exists(path):
                return ImageFont.truetype(path, size)
    raise SystemExit("no Liberation Sans or DejaVu Sans font found; "
                     "apt-get install fonts-liberation")


def rgba(c):
    return tuple(c) if len(c) == 4 else tuple(c) + (255,)


def lerp(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def vertical_gradient(size, top, bottom, span=None):
    """RGBA image whose colour runs from top to bottom over the rows of span
    (first, last), or over the whole height; constant outside the span."""
    w, h = size
    y0, y1 = span if span else (0, h - 1)
    col = Image.new("RGBA", (1, h))
    px = col.load()
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        px[0, y] = lerp(top, bottom, t)
    return col.resize((w, h), Image.NEAREST)


def radial_gradient(size, centre, radius, inner, outer):
    """Colour from inner at centre to outer at radius and beyond."""
    w, h = size
    img = Image.new("RGBA", size)
    px = img.load()
    cx, cy = centre
    for y in range(h):
        for x in range(w):
            t = min(1.0, math.hypot(x - cx, y - cy) / radius)
            px[x, y] = lerp(inner, outer, t)
    return img


def mask_rounded(size, box, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def mask_ellipse(size, box):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def paint(dst, src, mask, opacity=1.0):
    """Alpha-composite src (an image of dst's size, or a colour) onto dst
    through mask; only the mask's bounding box is touched."""
    box = mask.getbbox()
    if box is None:
        return
    m = mask.crop(box)
    if opacity < 1.0:
        m = m.point(lambda v: int(v * opacity))
    size = (box[2] - box[0], box[3] - box[1])
    if isinstance(src, tuple):
        layer = Image.new("RGBA", size, rgba(src))
    else:
        layer = src.crop(box)
    layer.putalpha(ImageChops.multiply(layer.getchannel("A"), m))
    dst.alpha_composite(layer, dest=box[:2])


def solid(size, colour):
    return Image.new("RGBA", size, rgba(colour))


def shadow(dst, mask, offset, blur, colour=(0, 0, 0), opacity=0.6):
    """Soft shadow of a mask, shifted by offset and blurred."""
    box = mask.getbbox()
    if box is None:
        return
    pad = int(blur * 3) + max(abs(offset[0]), abs(offset[1])) + 1
    l, t = max(0, box[0] - pad), max(0, box[1] - pad)
    r, b = min(mask.width, box[2] + pad), min(mask.height, box[3] + pad)
    local = mask.crop((l, t, r, b))
    local = ImageChops.offset(local, offset[0], offset[1]).filter(
        ImageFilter.GaussianBlur(blur))
    full = Image.new("L", mask.size, 0)
    full.paste(local, (l, t))
    paint(dst, colour, full, opacity)


def downsample(img, factor=SS):
    """Area average of each factor x factor block: anti-aliasing without the
    ringing a sharper filter leaves next to edges."""
    return img.reduce(factor)


def brushed_noise(size, seed, strength):
    """Horizontal brushed-metal streaks as an L image around 128."""
    w, h = size
    rnd = random.Random(seed)
    small_w = max(1, w // 16)
    data = bytes(rnd.randrange(256) for _ in range(small_w * h))
    n = Image.frombytes("L", (small_w, h), data)
    n = n.resize((w, h), Image.BICUBIC)
    n = n.filter(ImageFilter.GaussianBlur(0.6))
    return n.point(lambda v: int(128 + (v - 128) * strength / 128))


def text_tracked(draw, xy, text, fnt, fill, tracking=0.0, anchor="ls"):
    """Text with extra letter spacing; anchor as Pillow's (l/m/r + s/m/t)."""
    widths = [draw.textlength(ch, font=fnt) for ch in text]
    total = sum(widths) + tracking * (len(text) - 1)
    x, y = xy
    if anchor[0] == "m":
        x -= total / 2
    elif anchor[0] == "r":
        x -= total
    va = "l" + anchor[1]
    for ch, w in zip(text, widths):
        draw.text((x, y), ch, font=fnt, fill=fill, anchor=va)
        x += w + tracking
    return total
