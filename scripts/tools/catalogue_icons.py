#!/usr/bin/env python3
"""Writes the more-games screenshot's stand-in icons (128 x 128 PNGs of our own) into a folder."""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel):
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def icon(back, fore, inside):
    def pixel(x, y):
        u, v = (x - 64) / 64, (64 - y) / 64
        colour = (20, 24, 30) if max(abs(u), abs(v)) > 0.94 else fore if inside(u, v) else back
        return colour + (255,)

    return png(128, 128, pixel)


ICONS = {
    "harbourrun.png": icon((30, 90, 160), (240, 200, 60), lambda u, v: (v < -0.2 and abs(u) < 0.7) or abs(u) < 0.08),
    "skylinecourier.png": icon((60, 30, 90), (120, 220, 230), lambda u, v: abs(u) + abs(v) < 0.6),
    "desertconvoy.png": icon((200, 140, 60), (90, 60, 30),
                             lambda u, v: (-0.3 < v < 0.2 and abs(u) < 0.75) or math.hypot(abs(u) - 0.4, v + 0.4) < 0.18),
}

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for name, data in ICONS.items():
    (folder / name).write_bytes(data)
