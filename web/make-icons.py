#!/usr/bin/env python3
"""Draws Kingsroll's install icons as PNGs: the picture of icon.svg (a white die showing five on the
game's blue), at each size given, with Python's own zlib (no image library needed).
    make-icons.py OUTDIR 192 512    writes OUTDIR/icon-192.png and OUTDIR/icon-512.png"""
import struct
import sys
import zlib

BLUE, WHITE, INK = (0x3F, 0x93, 0xDB), (0xFF, 0xFF, 0xFF), (0x1E, 0x3A, 0x5C)
PIPS = [(184, 184), (328, 184), (256, 256), (184, 328), (328, 328)]


def in_rounded(x, y, left, top, size, radius):
    """Whether (x, y) lies in the square at left/top of that size with rounded corners."""
    cx = min(max(x, left + radius), left + size - radius)
    cy = min(max(y, top + radius), top + size - radius)
    return left <= x <= left + size and top <= y <= top + size and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour(x, y):
    """The icon's colour at a point of its 512-unit square; None outside its rounded corners."""
    if not in_rounded(x, y, 0, 0, 512, 96):
        return None
    if any((x - px) ** 2 + (y - py) ** 2 <= 28 ** 2 for px, py in PIPS):
        return INK
    if in_rounded(x, y, 120, 120, 272, 48):
        return WHITE
    if in_rounded(x, y, 104, 104, 304, 64):
        return INK
    return BLUE


def png(size):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            c = colour((i + 0.5) * 512 / size, (j + 0.5) * 512 / size)
            row += bytes(c + (255,)) if c else b"\0\0\0\0"
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for size in map(int, sys.argv[2:]):
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
            out.write(png(size))
