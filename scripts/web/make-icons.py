#!/usr/bin/env python3
"""Paints the web app's home-screen icons (app/web/icon-192.png, icon-512.png): a ridge
of stone under a blue banner on the game's night blue, kept inside the middle 80% so a
phone's mask may round it. Run by hand when the look changes; the PNGs are committed."""
import math
import pathlib
import struct
import sys
import zlib


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x / size, y / size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    pathlib.Path(path).write_bytes(data)


def pixel(u, v):
    night, stone, light, blue, gold = (29, 42, 58), (128, 122, 112), (176, 170, 158), (52, 120, 220), (232, 193, 90)
    ridge = 0.72 - 0.22 * max(0.0, 1 - abs(u - 0.5) * 2.6) - 0.05 * math.sin(u * 9)
    if v > ridge and 0.1 < u < 0.9 and v < 0.86:
        return light if (u + v * 0.5) % 0.18 < 0.03 else stone
    if abs(u - 0.5) < 0.012 and 0.2 < v < ridge + 0.01:
        return light
    if 0.512 < u < 0.72 and 0.2 < v < 0.34 - (u - 0.512) * 0.25:
        return blue
    if (u - 0.78) ** 2 + (v - 0.24) ** 2 < 0.004:
        return gold
    return night


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "app/web")
    for size in (192, 512):
        png(out / f"icon-{size}.png", size, pixel)


if __name__ == "__main__":
    main()
