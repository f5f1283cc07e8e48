#!/usr/bin/env python3
"""Writes the program's icons (32 x 32, 32 bits) into the folder given:
velmora.ico (the application: a green card table with a white card),
table.ico (the play-window frame: a card), record.ico (the record window:
a ruled sheet), help.ico (help texts: a page with a blue question bar) and
monitor.ico (the trace monitor: a dark screen with green lines),
remark.ico (the explanation window: a speech bubble) and hint.ico (the
program hints: a yellow lamp)."""
import struct
import sys
from pathlib import Path

SIZE = 32


def icon(pixel):
    """An ICO file of one 32 x 32 image; pixel(x, y) gives (r, g, b, a)."""
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in (pixel(x, y) for x in range(SIZE))))
    xor = b"".join(rows)
    mask = bytes(SIZE * 4)  # 32 bits a row, all opaque (alpha decides)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def inside(x, y, left, top, right, bottom):
    return left <= x < right and top <= y < bottom


def app_pixel(x, y):
    if not inside(x, y, 1, 1, 31, 31):
        return (0, 0, 0, 0)
    if inside(x, y, 11, 7, 23, 25):
        edge = x in (11, 22) or y in (7, 24)
        return (40, 40, 40, 255) if edge else (250, 250, 250, 255)
    edge = x in (1, 30) or y in (1, 30)
    return (20, 70, 30, 255) if edge else (30, 120, 60, 255)


def table_pixel(x, y):
    if not inside(x, y, 6, 2, 26, 30):
        return (0, 0, 0, 0)
    edge = x in (6, 25) or y in (2, 29)
    if edge:
        return (40, 40, 40, 255)
    if inside(x, y, 13, 11, 19, 21):
        return (200, 30, 30, 255)
    return (250, 250, 250, 255)


def sheet_pixel(band):
    """A white page with a border; band(x, y) colours its inside or gives
    None."""
    def pixel(x, y):
        if not inside(x, y, 5, 2, 27, 30):
            return (0, 0, 0, 0)
        if x in (5, 26) or y in (2, 29):
            return (40, 40, 40, 255)
        return band(x, y) or (250, 250, 250, 255)
    return pixel


def record_band(x, y):
    return (90, 90, 160, 255) if y % 4 == 0 and 8 <= x <= 23 else None


def help_band(x, y):
    return (30, 80, 200, 255) if inside(x, y, 14, 6, 18, 20) or inside(x, y, 14, 23, 18, 26) else None


def monitor_pixel(x, y):
    if not inside(x, y, 2, 4, 30, 28):
        return (0, 0, 0, 0)
    if x in (2, 29) or y in (4, 27):
        return (90, 90, 90, 255)
    return (60, 220, 90, 255) if y % 4 == 1 and 5 <= x <= 5 + (y * 7) % 20 else (15, 20, 15, 255)


def remark_pixel(x, y):
    bubble = inside(x, y, 3, 4, 29, 22) or (inside(x, y, 8, 22, 12, 28) and x - 8 <= 27 - y)
    if not bubble:
        return (0, 0, 0, 0)
    if y % 5 == 3 and 7 <= x <= 24 and y < 20:
        return (30, 60, 150, 255)
    return (250, 250, 235, 255)


def hint_pixel(x, y):
    if inside(x, y, 12, 24, 20, 29):
        return (110, 110, 110, 255)
    if (x - 16) ** 2 + (y - 13) ** 2 <= 81:
        return (250, 220, 60, 255)
    return (0, 0, 0, 0)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "velmora.ico").write_bytes(icon(app_pixel))
    (out / "table.ico").write_bytes(icon(table_pixel))
    (out / "record.ico").write_bytes(icon(sheet_pixel(record_band)))
    (out / "help.ico").write_bytes(icon(sheet_pixel(help_band)))
    (out / "monitor.ico").write_bytes(icon(monitor_pixel))
    (out / "remark.ico").write_bytes(icon(remark_pixel))
    (out / "hint.ico").write_bytes(icon(hint_pixel))


if __name__ == "__main__":
    main()
