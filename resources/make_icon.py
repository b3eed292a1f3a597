#!/usr/bin/env python3
"""Writes fftgen.ico (icon 101) and fftgen.png from the picture in fftgen_icon.txt.

The picture is 32 rows of 32 characters: a hexadecimal digit is an entry of
the 16-colour Windows palette below, '.' is transparent. Run it after editing
the picture; the build embeds the .ico file and installs the PNG (the desktop
entry's icon), not the text.
"""
import pathlib
import struct
import zlib

PALETTE = [  # (red, green, blue), the standard 16 Windows colours
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SIZE = 32

here = pathlib.Path(__file__).resolve().parent
rows = (here / "fftgen_icon.txt").read_text().split()
assert len(rows) == SIZE and all(len(row) == SIZE for row in rows), "the picture is 32 x 32"

colour = bytearray()
mask = bytearray()
for row in reversed(rows):  # a DIB is stored bottom-up
    for x in range(0, SIZE, 2):
        pair = [0 if c == "." else int(c, 16) for c in row[x:x + 2]]
        colour.append(pair[0] << 4 | pair[1])
    bits = 0
    for c in row:
        bits = bits << 1 | (c == ".")
    mask += bits.to_bytes(SIZE // 8, "big")

palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
image = header + palette + colour + mask
directory = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
(here / "fftgen.ico").write_bytes(directory + entry + image)

# The same picture as a 32 x 32 RGBA PNG, rows top-down.
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


pixels = bytearray()
for row in rows:
    pixels.append(0)  # filter: none
    for c in row:
        pixels += bytes((0, 0, 0, 0)) if c == "." else bytes(PALETTE[int(c, 16)] + (255,))
png = (b"\x89PNG\r\n\x1a\n"
       + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(bytes(pixels), 9))
       + chunk(b"IEND", b""))
(here / "fftgen.png").write_bytes(png)
