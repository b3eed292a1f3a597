#!/usr/bin/env python3
"""Writes fftgen.ico (icon 101) and the desktop's icons from the picture in fftgen_icon.txt.

The picture is 32 rows of 32 characters: a hexadecimal digit is an entry of
the 16-colour Windows palette below, '.' is transparent. Run it after editing
the picture; the build embeds the .ico file and installs the desktop entry's
icons, not the text: fftgen.png (32 x 32, the picture itself),
icons/fftgen-N.png for the other sizes of the hicolor theme (each pixel the
average of the picture's area it covers, so 64 and up are the picture's
pixels enlarged), and icons/fftgen.svg, the picture as squares of colour.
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


def rgba(c):
    return (0, 0, 0, 0) if c == "." else PALETTE[int(c, 16)] + (255,)


def overlap(start, end, pixel):
    return max(0.0, min(end, pixel + 1) - max(start, pixel))


def scaled_png(size):
    """The picture at size x size: each pixel the area-weighted average of the
    picture's pixels under it, the colours weighted by their opacity."""
    scale = SIZE / size
    pixels = bytearray()
    for y in range(size):
        pixels.append(0)
        top, bottom = y * scale, (y + 1) * scale
        for x in range(size):
            left, right = x * scale, (x + 1) * scale
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(top), min(SIZE, int(-(-bottom // 1)))):
                for sx in range(int(left), min(SIZE, int(-(-right // 1)))):
                    weight = overlap(top, bottom, sy) * overlap(left, right, sx)
                    r, g, b, a = rgba(rows[sy][sx])
                    total[0] += r * a * weight
                    total[1] += g * a * weight
                    total[2] += b * a * weight
                    total[3] += a * weight
            area = scale * scale
            alpha = total[3] / area
            if total[3] > 0:
                colour = [round(total[i] / total[3]) for i in range(3)]
            else:
                colour = [0, 0, 0]
            pixels += bytes(colour + [round(alpha)])
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(pixels), 9))
            + chunk(b"IEND", b""))


# The hicolor theme's sizes of application icons; 32 is fftgen.png.
icons = here / "icons"
icons.mkdir(exist_ok=True)
for size in (16, 22, 24, 48, 64, 128, 256):
    (icons / f"fftgen-{size}.png").write_bytes(scaled_png(size))

# The scalable icon: one square per run of a colour along a row.
svg = ['<?xml version="1.0" encoding="UTF-8"?>',
       f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
       f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">']
for y, row in enumerate(rows):
    x = 0
    while x < SIZE:
        end = x
        while end < SIZE and row[end] == row[x]:
            end += 1
        if row[x] != ".":
            r, g, b = PALETTE[int(row[x], 16)]
            svg.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                       f'fill="#{r:02x}{g:02x}{b:02x}"/>')
        x = end
svg.append("</svg>")
(icons / "fftgen.svg").write_text("\n".join(svg) + "\n")
