#!/usr/bin/env python3
"""Writes fftgen.ico (icon 101) from the picture in fftgen_icon.txt.

The picture is 32 rows of 32 characters: a hexadecimal digit is an entry of
the 16-colour Windows palette below, '.' is transparent. Run it after editing
the picture; the build embeds the .ico file, not the text.
"""
import pathlib
import struct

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
