#!/usr/bin/env python3
"""Draws the program icon, a small video cassette, at 16 x 16 and 32 x 32 and
writes it as resources/korvelt.ico (32-bit images with an AND mask)."""
import struct
import sys

BODY = (40, 40, 48, 255)
EDGE = (16, 16, 20, 255)
LABEL = (236, 228, 200, 255)
STRIPE = (200, 60, 40, 255)
WINDOW = (90, 90, 100, 255)
REEL = (245, 245, 245, 255)
HUB = (30, 30, 30, 255)
CLEAR = (0, 0, 0, 0)


def draw(n):
    s = n / 32.0
    px = [[CLEAR] * n for _ in range(n)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                if 0 <= x < n and 0 <= y < n:
                    px[y][x] = colour

    def disc(cx, cy, r, colour):
        for y in range(n):
            for x in range(n):
                if ((x + 0.5) / s - cx) ** 2 + ((y + 0.5) / s - cy) ** 2 <= r * r:
                    px[y][x] = colour

    rect(1, 7, 31, 27, EDGE)          # cassette shell with a dark edge
    rect(2, 8, 30, 26, BODY)
    rect(5, 9, 27, 14, LABEL)         # label strip with a red band
    rect(5, 12, 27, 13, STRIPE)
    rect(9, 16, 23, 23, WINDOW)       # tape window between the reels
    for cx in (11, 21):
        disc(cx, 19.5, 3.6, REEL)
        disc(cx, 19.5, 1.4, HUB)
    rect(12, 24, 20, 26, EDGE)        # tape opening at the bottom edge
    return px


def image(n):
    px = draw(n)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    stride = ((n + 31) // 32) * 4
    mask = b''
    for row in reversed(px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def main(path):
    sizes = (16, 32)
    images = [image(n) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/korvelt.ico')
