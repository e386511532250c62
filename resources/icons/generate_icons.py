#!/usr/bin/env python3
"""Draws Numerant's application icon and writes every file made from it.

Run by hand after changing the picture, then commit the outputs:

    python3 resources/icons/generate_icons.py

Only the standard library is used, and every geometric test is done in
integers, so any Python 3 on any machine produces the same pixels.
"""

import os
import struct
import zlib

APP_ID = "org.example.Numerant"
SUPERSAMPLE = 8  # samples per pixel along each axis

RED = (230, 81, 53)
WHITE = (255, 255, 255)

# The question mark, in thousandths of the disc radius, origin at the disc
# centre, y growing downwards. The hook is a 270-degree arc open towards the
# lower left; the stem drops from the arc's lowest point; the dot sits below.
HOOK_CENTRE_Y = -300
HOOK_RADIUS = 270
STROKE_HALF = 125
STEM_LENGTH = 170
DOT_GAP = 140
DOT_RADIUS = 155

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def icon_sizes():
    """The sizes in icon_sizes.txt, in its order: drawn in it, and the .ico
    directory lists its images in it too."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icon_sizes.txt")
    with open(path) as f:
        lines = [line for line in f if line[:1].isdigit()]
    return [int(size) for size in lines[0].split()]


class Geometry:
    """All radii and positions for one icon size, in sample units.

    One pixel is 2 * SUPERSAMPLE units, so sample centres fall on odd numbers
    and pixel edges on even ones. Every length is rounded to whole pixels
    first: at 16 px that keeps the ring, the gap and the strokes on pixel
    edges instead of smearing them into pink, and at 256 px nobody can tell.
    """

    def __init__(self, size):
        unit = 2 * SUPERSAMPLE
        outer = int(0.48 * size + 0.5)
        band = max(1, int(0.045 * size + 0.5))  # ring thickness and gap alike
        disc = outer - 2 * band
        self.centre = size * unit // 2
        self.outer2 = (outer * unit) ** 2
        self.ring_inner2 = ((outer - band) * unit) ** 2
        self.disc2 = (disc * unit) ** 2

        def pixels(thousandths):
            # Rounds half up for either sign, in integers.
            return (2 * disc * thousandths + 1000) // 2000 * unit

        self.hook_y = pixels(HOOK_CENTRE_Y)
        self.hook_r = pixels(HOOK_RADIUS)
        self.half = max(unit, pixels(STROKE_HALF))
        self.stem_top = self.hook_y + self.hook_r
        self.stem_bottom = self.stem_top + pixels(STEM_LENGTH)
        self.dot_r = max(unit, pixels(DOT_RADIUS))
        self.dot_y = self.stem_bottom + self.half + pixels(DOT_GAP) + self.dot_r


def in_hook(x, y, g):
    hy = y - g.hook_y
    d2 = x * x + hy * hy
    inner, outer = g.hook_r - g.half, g.hook_r + g.half
    if inner * inner <= d2 <= outer * outer and not (x < 0 and hy > 0):
        return True
    # Round cap on the open (left) end; the stem covers the other end.
    cx = x + g.hook_r
    return cx * cx + hy * hy <= g.half * g.half


def in_stem(x, y, g):
    dy = y - min(max(y, g.stem_top), g.stem_bottom)
    return x * x + dy * dy <= g.half * g.half


def in_dot(x, y, g):
    dy = y - g.dot_y
    return x * x + dy * dy <= g.dot_r * g.dot_r


def paint(x, y, g):
    """Colour of one sample (relative to the icon centre), None if transparent."""
    d2 = x * x + y * y
    if d2 > g.outer2:
        return None
    if d2 >= g.ring_inner2:
        return RED
    if d2 > g.disc2:
        return None
    if in_hook(x, y, g) or in_stem(x, y, g) or in_dot(x, y, g):
        return WHITE
    return RED


def render(size):
    """Returns size rows of straight (not premultiplied) RGBA bytes."""
    g = Geometry(size)
    unit = 2 * SUPERSAMPLE
    offsets = [2 * i + 1 - g.centre for i in range(SUPERSAMPLE)]
    samples = SUPERSAMPLE * SUPERSAMPLE
    rows = []
    for py in range(size):
        row = bytearray()
        ys = [py * unit + o for o in offsets]
        for px in range(size):
            xs = [px * unit + o for o in offsets]
            hits = [c for c in (paint(x, y, g) for y in ys for x in xs) if c]
            n = len(hits)
            if n == 0:
                row += b"\0\0\0\0"
                continue
            # Averaging only the opaque samples keeps edge pixels the true
            # red instead of darkening them towards the transparent black.
            rgb = [(sum(c[k] for c in hits) + n // 2) // n for k in range(3)]
            row += bytes(rgb + [(n * 255 + samples // 2) // samples])
        rows.append(bytes(row))
    return rows


def png_bytes(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on each row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib_bytes(rows):
    """32-bit BGRA bitmap plus the 1-bit AND mask, as an .ico entry wants it."""
    size = len(rows)
    colour = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):  # DIBs are stored bottom-up
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico_bytes(images):
    """images: (size, data) pairs in directory order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        side = size if size < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    return directory + entries + blobs


def write(relative_path, data):
    path = os.path.join(REPO_ROOT, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", relative_path)


def main():
    ico_images = []
    for size in icon_sizes():
        rows = render(size)
        png = png_bytes(rows)
        write("resources/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID), png)
        # Vista and later read PNG inside .ico; it keeps the 256 px entry small.
        ico_images.append((size, png if size == 256 else dib_bytes(rows)))
    write("resources/windows/numerant.ico", ico_bytes(ico_images))


if __name__ == "__main__":
    main()
