#!/usr/bin/env python3
"""Draws the program's icons and the tree's item bitmap, in pure Python.

Writes res/images/vrilo3.ico (program icon 128), normal.ico (192, the notification-area
icon), stock.ico (193, the same while stock mode is on) and items.bmp (134: 22 images of
16 x 16 in pairs, normal and selected, on pure green, which the tree makes transparent).
Run it again after changing a drawing; the outputs are committed.
"""
import os
import struct

GREEN = (0, 255, 0)
CLEAR = None


class Canvas:
    """Pixels on a 16-unit grid, scaled to the canvas size."""

    def __init__(self, size, background=CLEAR):
        self.size = size
        self.scale = size / 16.0
        self.pixels = [[background] * size for _ in range(size)]

    def _span(self, a, b):
        lo = int(round(a * self.scale))
        hi = int(round(b * self.scale))
        return max(lo, 0), min(max(hi, lo + 1), self.size)

    def fill(self, x0, y0, x1, y1, colour):
        """Fills grid cells x0..x1-1, y0..y1-1."""
        ya, yb = self._span(y0, y1)
        xa, xb = self._span(x0, x1)
        for y in range(ya, yb):
            for x in range(xa, xb):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour, width=1):
        self.fill(x0, y0, x1, y0 + width, colour)
        self.fill(x0, y1 - width, x1, y1, colour)
        self.fill(x0, y0, x0 + width, y1, colour)
        self.fill(x1 - width, y0, x1, y1, colour)

    def disc(self, cx, cy, radius, colour):
        s = self.scale
        for y in range(self.size):
            for x in range(self.size):
                dx = (x + 0.5) / s - cx
                dy = (y + 0.5) / s - cy
                if dx * dx + dy * dy <= radius * radius:
                    self.pixels[y][x] = colour

    def rounded(self, x0, y0, x1, y1, radius, colour):
        s = self.scale
        for y in range(self.size):
            for x in range(self.size):
                px, py = (x + 0.5) / s, (y + 0.5) / s
                if not (x0 <= px < x1 and y0 <= py < y1):
                    continue
                cx = min(max(px, x0 + radius), x1 - radius)
                cy = min(max(py, y0 + radius), y1 - radius)
                if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                    self.pixels[y][x] = colour


# ---- Item images -------------------------------------------------------------------

OUTLINE = (64, 64, 64)
PAPER = (255, 255, 255)
SELECTED_PAPER = (255, 244, 170)
TEXT = (110, 110, 110)
FOLDER = (238, 190, 70)
FOLDER_DARK = (176, 128, 30)
HISTORY = (110, 160, 230)
HISTORY_DARK = (40, 90, 170)


def folder(c, body, dark, open_):
    c.fill(1, 3, 7, 5, dark)          # tab
    c.fill(1, 4, 15, 14, dark)        # outline
    c.fill(2, 5, 14, 13, body)
    if open_:
        c.fill(3, 8, 16, 14, dark)
        c.fill(4, 9, 15, 13, tuple(min(255, v + 30) for v in body))


def document(c, selected):
    c.fill(3, 1, 13, 15, OUTLINE)
    c.fill(4, 2, 12, 14, SELECTED_PAPER if selected else PAPER)
    c.fill(10, 1, 13, 4, GREEN)       # folded corner
    c.fill(10, 3, 11, 4, OUTLINE)
    c.fill(11, 3, 13, 4, OUTLINE)
    c.fill(10, 1, 11, 4, OUTLINE)


def text_lines(c, lines=(5, 7, 9, 11)):
    for y in lines:
        c.fill(5, y, 11, y + 1, TEXT)


def badge(c, colour):
    c.disc(11.5, 11.5, 3.5, OUTLINE)
    c.disc(11.5, 11.5, 2.6, colour)


def draw_folder(selected):
    c = Canvas(16, GREEN)
    folder(c, FOLDER, FOLDER_DARK, selected)
    return c


def draw_history(selected):
    c = Canvas(16, GREEN)
    folder(c, HISTORY, HISTORY_DARK, selected)
    c.disc(8.5, 9.5, 3, PAPER)
    c.fill(8, 7, 9, 10, OUTLINE)      # clock hands
    c.fill(8, 9, 11, 10, OUTLINE)
    return c


def draw_onetime(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 7))
    badge(c, (250, 150, 40))
    c.fill(11, 10, 12, 14, PAPER)     # "1"
    return c


def draw_regular(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c)
    return c


def draw_datetime(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 7))
    badge(c, PAPER)
    c.fill(11, 9, 12, 12, OUTLINE)
    c.fill(11, 11, 14, 12, OUTLINE)
    return c


def draw_shell(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 7))
    badge(c, (90, 170, 90))
    for i in range(3):                # a "run" triangle
        c.fill(10 + i, 9 + i, 11 + i, 14 - i, PAPER)
    return c


def draw_relate(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 7))
    c.frame(7, 9, 11, 12, (40, 110, 200))  # two chain links
    c.frame(10, 11, 14, 14, (40, 110, 200))
    return c


def draw_selection(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 11))
    c.fill(5, 7, 11, 10, (60, 120, 220))   # highlighted text
    c.fill(6, 8, 10, 9, PAPER)
    return c


def draw_clipboard(selected):
    c = Canvas(16, GREEN)
    c.fill(2, 2, 14, 15, OUTLINE)
    c.fill(3, 3, 13, 14, (200, 150, 90))
    c.fill(4, 5, 12, 13, SELECTED_PAPER if selected else PAPER)
    c.fill(6, 1, 10, 4, OUTLINE)           # clip
    c.fill(7, 2, 9, 3, (190, 190, 190))
    text_lines(c, (7, 9, 11))
    return c


def draw_plugin(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5, 7))
    c.fill(8, 10, 14, 15, (150, 80, 200))  # a puzzle piece
    c.fill(10, 8, 12, 10, (150, 80, 200))
    return c


def draw_keypress(selected):
    c = Canvas(16, GREEN)
    document(c, selected)
    text_lines(c, (5,))
    c.rounded(6, 7, 15, 15, 1.5, OUTLINE)  # a key cap
    c.rounded(7, 8, 14, 13, 1, (225, 225, 225))
    c.fill(9, 10, 12, 11, OUTLINE)
    return c


ITEM_DRAWINGS = [draw_folder, draw_history, draw_onetime, draw_regular, draw_datetime, draw_shell,
                 draw_relate, draw_selection, draw_clipboard, draw_plugin, draw_keypress]


def write_bmp(path, width, height, rows):
    """A 24-bit bottom-up BMP; rows are lists of (r, g, b), top row first."""
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def make_item_bitmap(path):
    images = []
    for draw in ITEM_DRAWINGS:
        images.append(draw(False))
        images.append(draw(True))
    assert len(images) == 22
    rows = []
    for y in range(16):
        row = []
        for image in images:
            row += image.pixels[y]
        rows.append(row)
    write_bmp(path, 16 * len(images), 16, rows)


# ---- Program icons -----------------------------------------------------------------

def draw_program_icon(size, background, accent):
    c = Canvas(size)
    c.rounded(0.5, 0.5, 15.5, 15.5, 3, (30, 30, 30))
    c.rounded(1.2, 1.2, 14.8, 14.8, 2.5, background)
    c.fill(3.5, 3, 11, 13, (255, 255, 255))    # a sheet of text
    for y in (5, 7, 9):
        c.fill(5, y, 9.5, y + 1, (120, 120, 120))
    c.fill(9.5, 8.5, 13.5, 13.5, accent)       # a caret block: text goes where you type
    c.fill(11, 9.5, 12, 12.5, (255, 255, 255))
    return c


def icon_image(canvas):
    """One BMP image inside an .ico: 32-bit BGRA, bottom-up, with its AND mask."""
    size = canvas.size
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(canvas.pixels):
        bits = 0
        line = bytearray()
        for x, pixel in enumerate(row):
            if pixel is None:
                colour += b"\0\0\0\0"
                bits |= 1 << (7 - x % 8)
            else:
                r, g, b = pixel
                colour += bytes((b, g, r, 255))
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        line += b"\0" * (mask_stride - len(line))
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for canvas, image in zip(canvases, images):
        out += struct.pack("<BBBBHHII", canvas.size % 256, canvas.size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "images")
    os.makedirs(here, exist_ok=True)
    normal = ((45, 110, 200), (250, 170, 40))
    stock = ((220, 90, 40), (60, 180, 80))
    write_ico(os.path.join(here, "vrilo3.ico"), [draw_program_icon(s, *normal) for s in (16, 32, 48)])
    write_ico(os.path.join(here, "normal.ico"), [draw_program_icon(s, *normal) for s in (16, 32)])
    write_ico(os.path.join(here, "stock.ico"), [draw_program_icon(s, *stock) for s in (16, 32)])
    make_item_bitmap(os.path.join(here, "items.bmp"))


if __name__ == "__main__":
    main()
