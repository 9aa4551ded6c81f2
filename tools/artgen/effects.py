"""Pictures of the effects: clear bands and flashes, the gold strike and lightning, the bronze
blade, freezing and wind, the clear-tip pointer, and the combo, level-up and new-best banners."""

import math

from blocks import rotated
from board import BOARD_W, COLS
from palette import BLOCK_COLOURS, BRONZE, CELL, GOLD, ICE, ICE_DEEP, ICE_LIGHT, INK, WHITE
from particles import four_point
from svg import circle, dashed_outline, doc, ellipse, linear, path, polygon, radial, rect, star_points

RAINBOW = ["#FF4D4D", "#FFA23A", "#FFE94A", "#5CE05C", "#3FB5FF", "#8A63FF", "#FF5CD6"]


def clear_band():
    w, h = COLS * CELL + 80, CELL + 80
    defs = linear("band", [(0, "#9FF0FF", 0), (0.3, "#CFF8FF", 0.75), (0.5, WHITE, 0.95), (0.7, "#CFF8FF", 0.75),
                           (1, "#9FF0FF", 0)])
    defs += linear("ends", [(0, WHITE, 0), (0.08, WHITE, 1), (0.92, WHITE, 1), (1, WHITE, 0)], 0, 0, 1, 0)
    body = rect(0, 0, w, h, 40, fill="url(#band)") + rect(20, h / 2 - 3, w - 40, 6, 3, fill="url(#ends)")
    return doc(w, h, body, defs, detail=0.5)


def rainbow_clear():
    body = ""
    for k in range(14):
        a = k * 360 / 14
        pts = rotated([(0, 0), (-9, -58), (9, -58)], 120, 60, a)
        body += polygon([(x, 60 + (y - 60) * 0.5) for x, y in pts], fill=RAINBOW[k % len(RAINBOW)], opacity=0.8)
    defs = radial("core", [(0, WHITE, 1), (0.5, WHITE, 0.5), (1, WHITE, 0)])
    body += ellipse(120, 60, 70, 40, fill="url(#core)")
    return doc(240, 120, body, defs)


def zigzag(length, height, steps, seed):
    pts, x = [], 0.0
    for k in range(steps + 1):
        x = length * k / steps
        offset = 0 if k in (0, steps) else ((-1) ** (k + seed)) * height * (0.35 + 0.15 * ((k * 7 + seed) % 3))
        pts.append(f"{x:.1f} {height + offset:.1f}")
    return "M" + " L".join(pts)


def lightning():
    d = zigzag(540, 40, 9, 1)
    line = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    body = (path(d, stroke="#FFD84A", stroke_width=22, opacity=0.25, **line)
            + path(d, stroke="#FFE36A", stroke_width=10, opacity=0.8, **line)
            + path(d, stroke=WHITE, stroke_width=4, **line))
    return doc(540, 80, body)


def strike():
    defs = radial("glow", [(0, WHITE, 0.9), (0.35, "#FFE36A", 0.55), (1, "#FFB020", 0)])
    body = circle(80, 80, 80, fill="url(#glow)")
    body += circle(80, 80, 52, fill="none", stroke="#FFF3A0", stroke_width=4, stroke_dasharray="18 10")
    for k in range(6):
        a = math.radians(k * 60 + 15)
        x0, y0 = 80 + 40 * math.cos(a), 80 + 40 * math.sin(a)
        x1, y1 = 80 + 74 * math.cos(a + 0.15), 80 + 74 * math.sin(a + 0.15)
        xm, ym = (x0 + x1) / 2 + 8 * math.cos(a + 1.6), (y0 + y1) / 2 + 8 * math.sin(a + 1.6)
        body += path(f"M{x0:.1f} {y0:.1f} L{xm:.1f} {ym:.1f} L{x1:.1f} {y1:.1f}", fill="none", stroke=WHITE,
                     stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")
    return doc(160, 160, body, defs)


def spark(colour_stops):
    defs = radial("orb", colour_stops)
    body = circle(40, 40, 40, fill="url(#orb)") + path(four_point(40, 40, 38, 5), fill=WHITE, opacity=0.9)
    return doc(80, 80, body, defs)


def blade():
    defs = linear("metal", BRONZE, 0, 0, 1, 1)
    body = ""
    for k in range(4):
        pts = rotated([(0, -8), (50, -20), (30, 4), (0, 8)], 60, 60, k * 90)
        body += polygon(pts, fill="url(#metal)", stroke="#3E1E08", stroke_width=2.5, stroke_linejoin="round")
    body += circle(60, 60, 12, fill="#FFD9B0", stroke="#3E1E08", stroke_width=3) + circle(60, 60, 4, fill="#3E1E08")
    return doc(120, 120, body, defs)


def cut_flash():
    defs = linear("edge", [(0, "#FFB070", 0), (0.5, WHITE, 1), (1, "#FFB070", 0)], 0, 1, 1, 0)
    body = (path("M8 108 Q116 70 224 8 Q120 56 8 108 Z", fill="#E59550", opacity=0.45)
            + path("M14 104 Q116 66 218 12 Q116 60 14 104 Z", fill="url(#edge)"))
    return doc(232, 116, body, defs)


def frost_burst():
    defs = radial("cold", [(0, WHITE, 0.9), (0.45, ICE, 0.45), (1, ICE, 0)])
    body = circle(116, 116, 116, fill="url(#cold)")
    for k in range(12):
        long = 96 if k % 2 == 0 else 64
        pts = rotated([(0, -long), (9, -30), (0, -22), (-9, -30)], 116, 116, k * 30)
        body += polygon(pts, fill=ICE_LIGHT, stroke=ICE_DEEP, stroke_width=1.5, opacity=0.9)
    return doc(232, 232, body, defs)


def ready_ice():
    w, h = BOARD_W, 72
    defs = linear("ice", [(0, ICE_LIGHT, 0.85), (0.5, ICE, 0.55), (1, ICE_DEEP, 0.75)])
    body = rect(2, 2, w - 4, h - 4, 22, fill="url(#ice)", stroke=WHITE, stroke_width=3)
    for k in range(COLS):
        x = 24 + k * CELL
        body += path(f"M{x + 20} 14 L{x + 44} 30 M{x + 70} 50 L{x + 96} 36 L{x + 104} 46", fill="none", stroke=WHITE,
                     stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round", opacity=0.75)
    return doc(w, h, body, defs)


def ready_ice_light():
    w, h = BOARD_W, 72
    defs = linear("glint", [(0, WHITE, 0), (0.5, WHITE, 0.85), (1, WHITE, 0)], 0, 0, 1, 0)
    body = ""
    for x in (120, 420, 720):
        body += polygon([(x, 0), (x + 60, 0), (x + 20, h), (x - 40, h)], fill="url(#glint)")
    return doc(w, h, body, defs)


def wind():
    w, h = 1080, 640
    line = dict(fill="none", stroke=WHITE, stroke_linecap="round")
    body = ""
    for k, (y, width, opacity) in enumerate([(120, 10, 0.55), (250, 16, 0.7), (380, 8, 0.45), (470, 12, 0.6), (560, 6, 0.4)]):
        x0 = 60 + (k * 130) % 300
        body += path(f"M{x0} {y} C{x0 + 260} {y - 60} {x0 + 480} {y + 50} {x0 + 700} {y - 20} "
                     f"C{x0 + 780} {y - 45} {x0 + 800} {y - 95} {x0 + 740} {y - 100}", stroke_width=width,
                     opacity=opacity, **line)
    return doc(w, h, body, detail=0.5)


def tip_arrow(ink, fill):
    body = (polygon([(6, 24), (52, 24), (52, 6), (90, 36), (52, 66), (52, 48), (6, 48)], fill=INK, opacity=0.35,
                    transform="translate(0 4)")
            + polygon([(6, 24), (52, 24), (52, 6), (90, 36), (52, 66), (52, 48), (6, 48)], fill=fill, stroke=ink,
                      stroke_width=4, stroke_linejoin="round"))
    return doc(96, 76, body)


def tip_target(length):
    """One picture per block length: a stretched square would squash the dashes of its long sides."""
    w = length * CELL
    body = (rect(4, 4, w - 8, CELL - 8, 18, fill=WHITE, opacity=0.14)
            + dashed_outline(4, 4, w - 8, CELL - 8, 18, 16, 12, stroke=WHITE, stroke_width=5, stroke_linecap="round"))
    return doc(w, CELL, body)


def ribbon(w, h, stops, edge, tail):
    """A banner ribbon with folded tails, used behind the level-up and new-best pictures."""
    defs = linear("face", stops) + linear("tail", [(0, tail), (1, edge)])
    cy = h / 2
    body = (polygon([(0, cy - 40), (90, cy - 40), (90, cy + 60), (0, cy + 60), (30, cy + 10)], fill="url(#tail)")
            + polygon([(w, cy - 40), (w - 90, cy - 40), (w - 90, cy + 60), (w, cy + 60), (w - 30, cy + 10)], fill="url(#tail)")
            + rect(60, cy - 70, w - 120, 120, 28, fill="url(#face)", stroke=edge, stroke_width=5)
            + rect(76, cy - 60, w - 152, 34, 16, fill=WHITE, opacity=0.3))
    return body, defs


def level_banner():
    w, h = 860, 300
    body, defs = ribbon(w, h, [(0, "#A8FFC0"), (0.5, "#22C46A"), (1, "#0E7A40")], "#05401F", "#13904A")
    for x, y, s in [(w / 2, 40, 34), (w / 2 - 120, 56, 22), (w / 2 + 120, 56, 22)]:
        body += polygon(star_points(x, y, s, s * 0.45), fill="#FFE56A", stroke="#8A5600", stroke_width=3,
                        stroke_linejoin="round")
    return doc(w, h, body, defs)


def crown(x, y, s):
    pts = [(x - s, y + 0.5 * s), (x - s, y - 0.6 * s), (x - 0.5 * s, y - 0.1 * s), (x, y - 0.8 * s),
           (x + 0.5 * s, y - 0.1 * s), (x + s, y - 0.6 * s), (x + s, y + 0.5 * s)]
    return (polygon(pts, fill="#FFD84A", stroke="#7A4A00", stroke_width=max(2, s / 12), stroke_linejoin="round")
            + rect(x - s, y + 0.3 * s, 2 * s, 0.25 * s, 0, fill="#E6A21C")
            + circle(x, y + 0.05 * s, 0.13 * s, fill="#FF4D6A") + circle(x - 0.55 * s, y + 0.1 * s, 0.1 * s, fill="#4DC3FF")
            + circle(x + 0.55 * s, y + 0.1 * s, 0.1 * s, fill="#4DC3FF"))


def new_best_banner():
    w, h = 860, 300
    body, defs = ribbon(w, h, [(0, "#FF9AB0"), (0.5, "#F0304E"), (1, "#A8102C")], "#5A0616", "#C41E3A")
    body += crown(w / 2, 46, 72)
    return doc(w, h, body, defs)


def flourish():
    defs = radial("glow", [(0, WHITE, 0), (0.6, "#FFE56A", 0), (0.8, "#FFE56A", 0.35), (1, "#FFE56A", 0)])
    body = circle(320, 320, 320, fill="url(#glow)")
    for k in range(12):
        a = math.radians(k * 30)
        x, y = 320 + 250 * math.cos(a), 320 + 250 * math.sin(a)
        s = 30 if k % 2 == 0 else 18
        body += path(four_point(round(x), round(y), s, s / 6), fill=WHITE if k % 2 else "#FFE56A")
    return doc(640, 640, body, defs)


def block_score_badge():
    """The badge a block's score rises on in the badge pop-up; drawn wide enough for five glyphs
    and only ever shrunk to a shorter score."""
    w, h = 380, 130
    defs = linear("face", [(0, "#2A3A9A", 0.92), (0.5, "#141C55", 0.92), (1, "#0A0F2E", 0.92)]) + linear("rim", GOLD)
    body = (rect(6, 10, w - 12, h - 16, (h - 16) / 2, fill=INK, opacity=0.35, transform="translate(0 4)")
            + rect(6, 8, w - 12, h - 16, (h - 16) / 2, fill="url(#face)", stroke="url(#rim)", stroke_width=6)
            + rect(28, 16, w - 56, 26, 13, fill=WHITE, opacity=0.18))
    return doc(w, h, body, defs)


def gold_halo(length):
    """The glow round a gold block, one picture per length so its rounded corners keep their shape:
    rings of gold that fade outwards, clear over the block itself."""
    margin = 30
    w, h = length * CELL + 2 * margin, CELL + 2 * margin
    body = ""
    for k, opacity in enumerate([0.9, 0.55, 0.32, 0.16, 0.07]):
        inset = margin - 4 - k * 5
        body += rect(inset, inset, w - 2 * inset, h - 2 * inset, 22 + k * 5, fill="none",
                     stroke="#FFE36A" if k else "#FFF8C8", stroke_width=6, opacity=opacity)
    for x, y in [(margin + 8, margin + 6), (w - margin - 10, h - margin - 8)]:
        body += path(four_point(x, y, 16, 3), fill=WHITE, opacity=0.9)
    return doc(w, h, body)


def split_seam():
    """The glowing cut a gold split leaves between two cells of a block."""
    w, h = 40, 160
    defs = linear("seam", [(0, "#FFE36A", 0), (0.2, "#FFF3A0", 0.9), (0.5, WHITE, 1), (0.8, "#FFF3A0", 0.9),
                           (1, "#FFE36A", 0)])
    body = (rect(6, 0, 28, h, 14, fill="url(#seam)", opacity=0.45)
            + rect(15, 4, 10, h - 8, 5, fill="url(#seam)")
            + path(four_point(20, 80, 20, 4), fill=WHITE))
    return doc(w, h, body, defs)


def level_up_burst():
    """The gold burst behind the level number of the second level-up banner: wedges of light
    round a glowing disc."""
    w = h = 560
    c = w / 2
    defs = (radial("core", [(0, "#FFFBD0", 1), (0.45, "#FFD84A", 0.9), (0.8, "#F5A020", 0.45), (1, "#F5A020", 0)])
            + radial("rays", [(0, "#FFF3A0", 0.9), (0.45, "#FFD84A", 0.55), (1, "#FFB020", 0)]))
    body = ""
    for k in range(12):
        a = math.radians(k * 30)
        half = math.radians(9 if k % 2 == 0 else 5)
        r = 280 if k % 2 == 0 else 220
        pts = [(c, c), (c + r * math.cos(a - half), c + r * math.sin(a - half)),
               (c + r * math.cos(a + half), c + r * math.sin(a + half))]
        body += polygon(pts, fill="url(#rays)")
    body += circle(c, c, 170, fill="url(#core)")
    body += circle(c, c, 128, fill="none", stroke=WHITE, stroke_width=5, opacity=0.7)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        body += path(four_point(round(c + 200 * math.cos(a)), round(c + 200 * math.sin(a)), 20, 4), fill=WHITE)
    # Soft gradients and light: half detail is enough.
    return doc(w, h, body, defs, detail=0.5)


def combo_bg():
    w, h = 580, 200
    defs = (linear("face", [(0, "#FF8AE8"), (0.5, "#B23CF0"), (1, "#5A1AB8")])
            + linear("rim", GOLD))
    body = rect(10, 30, w - 20, 140, 70, fill="url(#face)", stroke="url(#rim)", stroke_width=7)
    body += rect(40, 40, w - 80, 40, 20, fill=WHITE, opacity=0.28)
    for x, y, s in [(30, 30, 24), (w - 34, 34, 20), (w - 60, 176, 16), (60, 172, 14)]:
        body += polygon(star_points(x, y, s, s * 0.45), fill="#FFE56A", stroke=WHITE, stroke_width=2)
    return doc(w, h, body, defs)


def pictures():
    out = {
        "Eff/SecondChance/clear_band": (clear_band(), "glowing band over the rows a second chance clears; stretched", (COLS * CELL + 80, CELL + 80)),
        "Eff/BlockSpecial/rainbow_clear": (rainbow_clear(), "rainbow burst of a rainbow block clearing", (240, 120)),
        "Eff/Gold/lightning": (lightning(), "lightning line of a gold strike, 540 long along x", (540, 80)),
        "Eff/Gold/strike": (strike(), "electric ring on a block a gold block strikes", (160, 160)),
        "Eff/Gold/spark": (spark([(0, WHITE, 1), (0.4, "#FFE36A", 0.8), (1, "#FFB020", 0)]), "gold spark flying to the preview row", (80, 80)),
        "Eff/Bronze/blade": (blade(), "bronze four-bladed cutter flying to the cut", (120, 120)),
        "Eff/Bronze/cut_flash": (cut_flash(), "slash where a bronze block cuts", (232, 116)),
        "Eff/BlockIce/frost_burst": (frost_burst(), "frost burst as a block or the preview row freezes", (232, 232)),
        "Eff/BlockIce/ready_ice": (ready_ice(), "ice over the preview row", (BOARD_W, 72)),
        "Eff/BlockIce/ready_ice_light": (ready_ice_light(), "glints over the preview-row ice", (BOARD_W, 72)),
        "Eff/Wind/wind": (wind(), "gust lines sweeping across the board", (1080, 640)),
        "Eff/LevelUp/banner": (level_banner(), "green level-up ribbon with stars; the level word and digits sit on it", (860, 300)),
        "Eff/LevelUp/flourish": (flourish(), "ring of sparkles of a level-clear flourish", (640, 640)),
        "Eff/NewBest/banner": (new_best_banner(), "red new-best ribbon under a crown", (860, 300)),
        "Eff/BlockScore/badge": (block_score_badge(), "navy badge with a gold rim under a block's score; shrunk to the score", (380, 130)),
        "Eff/Gold/split_seam": (split_seam(), "glowing cut between two cells of a block a gold split cuts", (40, 160)),
        "Eff/LevelUp/burst": (level_up_burst(), "gold burst with rays behind the level number of the second level-up banner", (560, 560)),
        "Eff/ComboScore/combo_bg": (combo_bg(), "violet combo capsule behind the combo digits; stretched to 640 for two", (580, 200)),
    }
    for length in range(1, 5):
        out[f"Eff/Gold/halo_{length}"] = (
            gold_halo(length), f"gold glow round a {length}-cell gold block", (length * CELL + 60, CELL + 60))
        out[f"Eff/ClearTip/tip_target_{length}"] = (
            tip_target(length), f"dashed marker where a hinted {length}-cell block lands", (length * CELL, CELL))
    out["Eff/ClearTip/tip_arrow_0"] = (tip_arrow("#8A5600", "#FFF3B0"), "hint arrow on a special block, points right", (96, 76))
    for colour, c in BLOCK_COLOURS.items():
        out[f"Eff/ClearTip/tip_arrow_{colour}"] = (
            tip_arrow(c["edge"], WHITE), f"hint arrow on a {c['name']} block, points right", (96, 76))
    return out
