"""Writes the asset scripts' pictures as 8-bit RGBA PNG files (no filter on any row), and the colour
blend they share. Imported by the scripts beside it and by scripts/maps/make_map_art.py."""
import struct
import zlib

# zlib's own default; the scripts that never asked for a level keep it so their files stay the same.
DEFAULT_LEVEL = -1


def encode(width, height, rows, level=9):
    """rows: one bytes-like object of `width` RGBA pixels per row, top row first."""
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def write(path, width, height, rows, level=9):
    with open(path, "wb") as f:
        f.write(encode(width, height, rows, level))


def from_pixel(width, height, pixel):
    """The rows of a picture drawn by pixel(x, y) -> four bytes, y from the top."""
    return [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)]


def from_grid(pixels):
    """The rows of a picture held as rows of (r, g, b, a) tuples."""
    return [bytes(v for px in row for v in px) for row in pixels]


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))
