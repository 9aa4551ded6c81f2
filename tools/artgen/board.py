"""The night-sky backdrop with its moon and meteor, the board glass with its cells, the preview
strip and its bars, and the board-wide overlays (drag column light, dead warning, level frame)."""


from palette import (BOARD_CELL, BOARD_GLASS, BRONZE, CELL, GOLD, RIM, SKY_LOW, SKY_MID, SKY_TOP, WHITE)
from svg import circle, doc, ellipse, linear, path, polygon, radial, rect, star_points
from particles import four_point

COLS, ROWS = 8, 10
MARGIN = 24
BOARD_W, BOARD_H = COLS * CELL + 2 * MARGIN, ROWS * CELL + 2 * MARGIN


class Lcg:
    """A fixed pseudo-random sequence, so the star field is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def unit(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state / float(1 << 31)


# The skies the backdrop moves through as the levels rise: sky top, middle and low, the two nebula
# glows, the far and the near hills.
SKIES = [
    (SKY_TOP, SKY_MID, SKY_LOW, "#6A3FD0", "#2FA8D8", ("#2B2070", "#1A1450"), ("#17113F", "#0B0826")),
    ("#031A26", "#0C3A55", "#1E6A70", "#2FD8A8", "#7A5CFF", ("#0F4250", "#0A2A38"), ("#06202A", "#031018")),
    ("#1A0526", "#3A0F55", "#7A2A60", "#FF5C9A", "#FFB04A", ("#4A1450", "#2A0A38"), ("#22082A", "#100318")),
]


def backdrop(sky=0):
    w, h = 1080, 1920
    top, mid, low, glow_a, glow_b, far, near = SKIES[sky]
    defs = (linear("sky", [(0, top), (0.55, mid), (1, low)])
            + radial("nebulaA", [(0, glow_a, 0.35), (1, glow_a, 0)])
            + radial("nebulaB", [(0, glow_b, 0.22), (1, glow_b, 0)])
            + linear("far", [(0, far[0]), (1, far[1])])
            + linear("near", [(0, near[0]), (1, near[1])]))
    body = rect(0, 0, w, h, fill="url(#sky)")
    body += ellipse(260, 620, 520, 300, fill="url(#nebulaA)")
    body += ellipse(860, 1180, 460, 360, fill="url(#nebulaB)")
    rng = Lcg(7)
    for _ in range(140):
        x, y = rng.unit() * w, rng.unit() * 1650
        r = 0.8 + rng.unit() * 2.4
        body += circle(round(x, 1), round(y, 1), round(r, 1), fill=WHITE, opacity=round(0.35 + rng.unit() * 0.65, 2))
    for _ in range(9):
        x, y = rng.unit() * w, rng.unit() * 1400
        s = 8 + rng.unit() * 10
        body += path(four_point(round(x), round(y), round(s), round(s / 6, 1)), fill="#E8F4FF", opacity=0.85)
    body += path("M0 1700 C150 1640 260 1660 380 1610 C520 1560 640 1640 780 1600 C900 1570 1000 1620 1080 1590 "
                 "L1080 1920 L0 1920 Z", fill="url(#far)")
    body += path("M0 1790 C120 1750 240 1770 360 1740 C500 1705 600 1770 760 1745 C880 1725 980 1760 1080 1735 "
                 "L1080 1920 L0 1920 Z", fill="url(#near)")
    # Gradients and glows, its stars blurred a little: at half detail it costs a quarter of the
    # memory of the largest picture the game keeps.
    return doc(w, h, body, defs, detail=0.5)


# Moon colours by sky: halo, disc light and deep, crater and crater rim.
MOONS = [
    ("#FFF4C8", "#FFFBEA", "#E6D49C", "#C9B57E", "#D8C68F"),
    ("#C8FFF4", "#EAFFFB", "#9CE6D4", "#7EC9B5", "#8FD8C6"),
    ("#FFD0C8", "#FFF0EA", "#E6A89C", "#C9887E", "#D8988F"),
]


def moon(sky=0):
    halo, light, deep, crater, rim = MOONS[sky]
    defs = (radial("halo", [(0, halo, 0.45), (0.55, halo, 0.12), (1, halo, 0)])
            + linear("disc", [(0, light), (1, deep)], 0, 0, 1, 1))
    body = circle(120, 120, 120, fill="url(#halo)") + circle(120, 120, 76, fill="url(#disc)")
    for cx, cy, r in [(96, 96, 16), (148, 112, 10), (118, 156, 13), (150, 152, 6), (82, 136, 7)]:
        body += circle(cx, cy, r, fill=crater, opacity=0.55) + circle(cx - 2, cy - 2, r * 0.7, fill=rim, opacity=0.5)
    return doc(240, 240, body, defs)


def meteor():
    defs = (linear("tail", [(0, WHITE, 0), (0.8, "#BFE8FF", 0.7), (1, WHITE, 1)], 0, 0, 1, 0)
            + radial("head", [(0, WHITE, 1), (0.4, "#CFEFFF", 0.8), (1, "#CFEFFF", 0)]))
    body = polygon([(0, 24), (300, 16), (300, 32)], fill="url(#tail)") + circle(300, 24, 18, fill="url(#head)")
    return doc(320, 48, body, defs)


def cell_square(x, y):
    return rect(x + 4, y + 4, CELL - 8, CELL - 8, 16, fill=BOARD_CELL, opacity=0.7) + rect(
        x + 4, y + 4, CELL - 8, CELL - 8, 16, fill="none", stroke=RIM, stroke_opacity=0.18, stroke_width=2)


def board_bg():
    defs = (linear("glass", [(0, BOARD_GLASS, 0.9), (1, "#070B2C", 0.92)])
            + linear("rim", [(0, "#BDF2FF"), (0.5, RIM), (1, "#3C7BDA")]))
    body = rect(2, 2, BOARD_W - 4, BOARD_H - 4, 36, fill="url(#glass)", stroke="url(#rim)", stroke_width=4)
    for r in range(ROWS):
        for c in range(COLS):
            body += cell_square(MARGIN + c * CELL, MARGIN + r * CELL)
    return doc(BOARD_W, BOARD_H, body, defs)


def tile():
    """One cell of the board's opening sweep; the whole board looks like 80 of these."""
    defs = linear("lit", [(0, "#3A4BB0"), (1, BOARD_CELL)])
    body = rect(4, 4, CELL - 8, CELL - 8, 16, fill="url(#lit)", opacity=0.85) + rect(
        4, 4, CELL - 8, CELL - 8, 16, fill="none", stroke=RIM, stroke_opacity=0.45, stroke_width=2)
    return doc(CELL, CELL, body, defs)


def preview_bg():
    w, h = BOARD_W, 84
    defs = linear("glass", [(0, "#1B2468", 0.9), (1, "#0A0F36", 0.92)])
    body = rect(2, 2, w - 4, h - 4, 24, fill="url(#glass)", stroke=RIM, stroke_opacity=0.6, stroke_width=3)
    for c in range(COLS):
        body += rect(MARGIN + c * CELL + 6, 24, CELL - 12, 36, 12, fill=BOARD_CELL, opacity=0.6)
    return doc(w, h, body, defs)


def preview_bar(fill_defs, fill):
    body = (rect(2, 4, CELL - 4, 36, 14, fill="#000000", opacity=0.25)
            + rect(2, 2, CELL - 4, 34, 14, fill=fill)
            + rect(8, 5, CELL - 16, 12, 6, fill=WHITE, opacity=0.45))
    return doc(CELL, 40, body, fill_defs)


def coin(stops, emblem):
    defs = linear("metal", stops)
    body = circle(22, 22, 20, fill="url(#metal)", stroke="#3A2208", stroke_width=2.5) + emblem
    return doc(44, 44, body, defs)


def column_light():
    w, h = CELL, ROWS * CELL
    defs = linear("beam", [(0, WHITE, 0), (0.5, WHITE, 0.22), (1, WHITE, 0)], 0, 0, 1, 0)
    defs += linear("fade", [(0, WHITE, 0), (0.25, WHITE, 0.12), (1, WHITE, 0.12)])
    body = rect(0, 0, w, h, fill="url(#beam)") + rect(6, 0, w - 12, h, 10, fill="url(#fade)")
    return doc(w, h, body, defs, detail=0.5)


def dead_warning():
    w, h = COLS * CELL + 37, ROWS * CELL + 37
    body = ""
    for k, opacity in enumerate([0.12, 0.2, 0.35, 0.9]):
        inset = 14 - k * 4
        body += rect(inset, inset, w - 2 * inset, h - 2 * inset, 40 - k * 3, fill="none", stroke="#FF2E4A",
                     stroke_width=8 - k * 1.5, opacity=opacity)
    for cx, cy in [(40, 40), (w - 40, 40)]:
        body += polygon([(cx, cy - 20), (cx + 22, cy + 18), (cx - 22, cy + 18)], fill="#FF2E4A", stroke=WHITE,
                        stroke_width=3, stroke_linejoin="round")
        body += rect(cx - 2.5, cy - 8, 5, 14, 2, fill=WHITE) + circle(cx, cy + 11, 3, fill=WHITE)
    return doc(w, h, body)


def board_frame():
    defs = linear("gold", GOLD)
    body = rect(4, 4, BOARD_W - 8, BOARD_H - 8, 36, fill="none", stroke="url(#gold)", stroke_width=8)
    body += rect(12, 12, BOARD_W - 24, BOARD_H - 24, 30, fill="none", stroke=WHITE, stroke_width=2, opacity=0.6)
    for cx, cy in [(16, 16), (BOARD_W - 16, 16), (16, BOARD_H - 16), (BOARD_W - 16, BOARD_H - 16)]:
        body += polygon(star_points(cx, cy, 24, 10), fill="#FFE56A", stroke=WHITE, stroke_width=2)
    return doc(BOARD_W, BOARD_H, body, defs)


def frame_flash():
    """The flash ("zhashan") that runs round the level-up frame."""
    defs = radial("flash", [(0, WHITE, 0.9), (0.3, "#FFE56A", 0.5), (1, "#FFE56A", 0)])
    body = circle(80, 80, 80, fill="url(#flash)") + path(four_point(80, 80, 78, 9), fill=WHITE)
    return doc(160, 160, body, defs)


def pictures():
    bolt = polygon([(25, 9), (14, 24), (21, 24), (18, 35), (30, 19), (23, 19)], fill="#FFF6C0", stroke="#8A5600",
                   stroke_width=1.5, stroke_linejoin="round")
    blades = path("M13 13 L31 31 M31 13 L13 31", stroke="#4A2408", stroke_width=5, stroke_linecap="round") + path(
        "M13 13 L31 31 M31 13 L13 31", stroke="#FFE2C0", stroke_width=2, stroke_linecap="round")
    hues = ["#FF4D4D", "#FFA23A", "#FFE94A", "#5CE05C", "#3FB5FF", "#8A63FF"]
    rainbow = linear("bow", [(i / (len(hues) - 1), c) for i, c in enumerate(hues)], 0, 0, 1, 0)
    white = linear("bar", [(0, WHITE), (1, "#C9CCD8")])
    board = f"{BOARD_W} × {BOARD_H}"
    return {
        "Bg/backdrop": (backdrop(), "night sky: deep blue to violet, stars, nebula glow, hills", (1080, 1920)),
        "Bg/moon": (moon(), "glowing moon with craters (turns slowly)", (240, 240)),
        "Bg/backdrop_2": (backdrop(1), "teal night sky of the middle levels, green glow, hills", (1080, 1920)),
        "Bg/moon_2": (moon(1), "pale green moon of the teal sky", (240, 240)),
        "Bg/backdrop_3": (backdrop(2), "plum night sky of the high levels, rose and amber glow, hills", (1080, 1920)),
        "Bg/moon_3": (moon(2), "rose moon of the plum sky", (240, 240)),
        "Bg/meteor": (meteor(), "meteor, head at the right end, tail to the left; rotate to its path", (320, 48)),
        "Board/board_bg": (board_bg(), f"board glass with its 8 × 10 cells ({board} incl. a 24 margin)", (BOARD_W, BOARD_H)),
        "Board/tile": (tile(), "one lit board cell of the opening sweep", (CELL, CELL)),
        "Board/preview_bg": (preview_bg(), "strip behind the preview row below the board", (BOARD_W, 84)),
        "Board/preview_bar": (preview_bar(white, "url(#bar)"), "preview bar, white so the game tints it; stretched to the block width", (CELL, 40)),
        "Board/preview_bar_rainbow": (preview_bar(rainbow, "url(#bow)"), "rainbow preview bar; stretched", (CELL, 40)),
        "Board/preview_icon_bronze": (coin(BRONZE, blades), "bronze coin icon on a preview bar", (44, 44)),
        "Board/preview_icon_gold": (coin(GOLD, bolt), "gold coin icon on a preview bar", (44, 44)),
        "Board/column_light": (column_light(), "soft light along the column of a dragged block; stretched", (CELL, ROWS * CELL)),
        "Board/dead_warning": (dead_warning(), "red pulsing frame round a nearly full board", (COLS * CELL + 37, ROWS * CELL + 37)),
        "Board/board_frame": (board_frame(), "gold frame flashed round the board at a level-up", (BOARD_W, BOARD_H)),
        "Board/frame_flash": (frame_flash(), "white-gold flash on the level-up frame", (160, 160)),
    }
