"""Blocks of every colour and length, and the pictures that lie on a block: the special
surfaces (rainbow frame, bronze, gold, stone), the gold shine mask, ice and the stone cracks."""

import math

from palette import BLOCK_COLOURS, BRONZE, CELL, GOLD, ICE, ICE_DEEP, ICE_LIGHT, STONE, WHITE
from svg import circle, doc, linear, path, polygon, rect, star_points

INSET = 3
RADIUS = 20
FACE_HEIGHT = CELL - 2 * INSET - 6  # the lit face; the last 6 units are the block's lower edge


def cue_shape(cue, cx, cy, size, **style):
    """The colour's shape cue centred on (cx, cy), about 2 * size across."""
    if cue == "circle":
        return circle(cx, cy, size * 0.92, **style)
    if cue == "triangle":
        h = size * 1.05
        return polygon([(cx, cy - h), (cx + h * 1.05, cy + h * 0.8), (cx - h * 1.05, cy + h * 0.8)], **style)
    if cue == "diamond":
        return polygon([(cx, cy - size * 1.15), (cx + size * 0.9, cy), (cx, cy + size * 1.15), (cx - size * 0.9, cy)], **style)
    if cue == "square":
        s = size * 0.82
        return rect(cx - s, cy - s, 2 * s, 2 * s, 5, **style)
    if cue == "star":
        return polygon(star_points(cx, cy, size * 1.18, size * 0.52), **style)
    raise ValueError(cue)


def slab(width, body_fill, edge, gloss_opacity=0.75, rim="#FFFFFF"):
    """The rounded glossy slab every block shape shares, filled with `body_fill`."""
    w = width - 2 * INSET
    return (
        rect(INSET, INSET + 6, w, CELL - 2 * INSET - 6, RADIUS, fill=edge)
        + rect(INSET, INSET, w, FACE_HEIGHT, RADIUS, fill=body_fill)
        + rect(INSET + 5, INSET + 5, w - 10, FACE_HEIGHT - 10, RADIUS - 5, fill="none",
               stroke=rim, stroke_opacity=0.35, stroke_width=2)
        + rect(INSET + 9, INSET + 7, w - 18, 36, 14, fill="url(#gloss)", opacity=gloss_opacity)
    )


def gloss_def():
    return linear("gloss", [(0, WHITE, 0.85), (1, WHITE, 0.05)])


def block(colour, length):
    c = BLOCK_COLOURS[colour]
    width = CELL * length
    defs = linear("body", [(0, c["light"]), (0.45, c["base"]), (1, c["deep"])]) + gloss_def()
    body = slab(width, "url(#body)", c["edge"])
    for i in range(length):
        cx, cy = CELL * i + CELL / 2, 55
        # Raised white cue with a dark drop below it, legible on every hue.
        body += cue_shape(c["cue"], cx, cy + 3, 22, fill=c["edge"], opacity=0.6)
        body += cue_shape(c["cue"], cx, cy, 22, fill=WHITE, fill_opacity=0.9, stroke=c["edge"],
                          stroke_width=1.5, stroke_opacity=0.45)
    return doc(width, CELL, body, defs)


def metal(length, stops, edge, emblem):
    width = CELL * length
    defs = linear("body", stops) + gloss_def() + linear("sheen", [(0, WHITE, 0), (0.5, WHITE, 0.55), (1, WHITE, 0)], 0, 0, 1, 0)
    body = slab(width, "url(#body)", edge, 0.6)
    # A diagonal sheen per cell so the surface reads as polished metal rather than paint.
    for i in range(length):
        x = CELL * i
        body += polygon([(x + 30, INSET + 4), (x + 58, INSET + 4), (x + 34, FACE_HEIGHT), (x + 6, FACE_HEIGHT)],
                        fill="url(#sheen)", opacity=0.5)
    for i in range(length):
        body += emblem(CELL * i + CELL / 2, 55)
    return doc(width, CELL, body, defs)


def bronze_emblem(cx, cy):
    """Crossed blades: the bronze block cuts the blocks it lands on."""
    def blade(a, fill, width, length, opacity):
        return polygon(rotated([(0, -length), (width, -8), (0, length), (-width, -8)], cx, cy, a), fill=fill,
                       opacity=opacity)

    body = "".join(blade(a, "#4A2408", 10, 34, 0.85) for a in (45, -45))
    body += "".join(blade(a, "#FFE2C0", 4.5, 29, 0.9) for a in (45, -45))
    return body + circle(cx, cy, 8, fill="#FFD9B0", stroke="#4A2408", stroke_width=3)


def gold_emblem(cx, cy):
    """A lightning bolt: the gold block strikes the blocks around it."""
    bolt = [(6, -32), (-16, 4), (-2, 4), (-8, 32), (16, -6), (2, -6)]
    return (polygon([(cx + x, cy + y + 2) for x, y in bolt], fill="#7A4A00", opacity=0.6)
            + polygon([(cx + x, cy + y) for x, y in bolt], fill="#FFF6C0", stroke="#9A6200", stroke_width=2.5,
                      stroke_linejoin="round"))


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in points]


def stone(length):
    width = CELL * length
    defs = linear("body", STONE) + gloss_def()
    body = slab(width, "url(#body)", "#34363F", 0.3, rim="#E4E6EE")
    # Deterministic speckles and a crack per cell: rough, heavy, clearly not a colour block.
    for i in range(length):
        x = CELL * i
        for k in range(9):
            sx = x + 16 + (k * 37 + i * 23) % 84
            sy = 16 + (k * 29 + i * 11) % 78
            body += circle(sx, sy, 2.5 + (k % 3), fill="#3E414C" if k % 2 else "#E0E2EA", opacity=0.5)
        body += path(f"M{x + 30} 20 L{x + 48} 46 L{x + 40} 62 L{x + 62} 92", fill="none",
                     stroke="#2E3038", stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round", opacity=0.8)
        body += path(f"M{x + 48} 46 L{x + 74} 40 L{x + 86} 54", fill="none",
                     stroke="#2E3038", stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round", opacity=0.7)
    return doc(width, CELL, body, defs)


def rainbow_frame(length):
    """The rainbow block's frame, drawn over the block's own picture."""
    width = CELL * length
    hues = ["#FF4D4D", "#FFA23A", "#FFE94A", "#5CE05C", "#3FB5FF", "#8A63FF", "#FF5CD6"]
    defs = linear("bow", [(i / (len(hues) - 1), h) for i, h in enumerate(hues)], 0, 0, 1, 1)
    body = (rect(INSET + 3, INSET + 3, width - 2 * INSET - 6, FACE_HEIGHT - 6, RADIUS - 3, fill="none",
                 stroke="url(#bow)", stroke_width=8)
            + rect(INSET + 3, INSET + 3, width - 2 * INSET - 6, FACE_HEIGHT - 6, RADIUS - 3, fill="none",
                   stroke=WHITE, stroke_width=2, opacity=0.6))
    return doc(width, CELL, body, defs)


def gold_shine(length):
    """The gold overlay's moving shine: a soft slanted band, (length × 116 − 25) by 95."""
    width = CELL * length - 25
    defs = linear("band", [(0, WHITE, 0), (0.5, WHITE, 0.7), (1, WHITE, 0)], 0, 0, 1, 0)
    body = polygon([(width * 0.3, 0), (width * 0.3 + 60, 0), (width * 0.3 + 20, 95), (width * 0.3 - 40, 95)],
                   fill="url(#band)")
    return doc(width, 95, body, defs)


def ice(length):
    """Translucent ice over a block: the colour and its cue stay visible underneath."""
    width = CELL * length
    w = width - 2 * INSET
    defs = (linear("ice", [(0, ICE_LIGHT, 0.75), (0.5, ICE, 0.42), (1, ICE_DEEP, 0.6)])
            + linear("frost", [(0, WHITE, 0.9), (1, WHITE, 0)], 0, 0, 1, 1))
    body = rect(INSET, INSET, w, CELL - 2 * INSET, RADIUS, fill="url(#ice)")
    body += rect(INSET + 2, INSET + 2, w - 4, CELL - 2 * INSET - 4, RADIUS - 2, fill="none",
                 stroke=WHITE, stroke_width=4, opacity=0.9)
    body += polygon([(INSET + 10, INSET + 8), (INSET + 54, INSET + 8), (INSET + 10, INSET + 50)], fill="url(#frost)")
    for i in range(length):
        x = CELL * i
        # Frost streaks and a hairline crack per cell.
        body += path(f"M{x + 70} 14 L{x + 100} 44 M{x + 78} 12 L{x + 104} 38", fill="none", stroke=WHITE,
                     stroke_width=3, stroke_linecap="round", opacity=0.7)
        body += path(f"M{x + 12} 100 L{x + 24} 88 L{x + 21} 80 L{x + 32} 74", fill="none", stroke=WHITE,
                     stroke_width=2, stroke_linecap="round", stroke_linejoin="round", opacity=0.8)
    body += snowflake(width - 22, CELL - 22, 11, stroke=WHITE, stroke_width=3)
    return doc(width, CELL, body, defs)


def snowflake(cx, cy, r, **style):
    d = ""
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += f"M{cx - dx:.1f} {cy - dy:.1f} L{cx + dx:.1f} {cy + dy:.1f} "
    return path(d, fill="none", stroke_linecap="round", **style)


def to_stone(length):
    """Cracks that spread over a block while it turns to stone."""
    width = CELL * length
    body = rect(INSET, INSET, width - 2 * INSET, FACE_HEIGHT, RADIUS, fill="#8D919E", opacity=0.45)
    for i in range(length):
        x = CELL * i
        body += path(f"M{x + 58} 8 L{x + 50} 34 L{x + 66} 52 L{x + 54} 78 L{x + 62} 104 M{x + 66} 52 L{x + 96} 60 "
                     f"M{x + 50} 34 L{x + 20} 28 M{x + 54} 78 L{x + 24} 90", fill="none", stroke="#2E3038",
                     stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round", opacity=0.85)
    return doc(width, CELL, body)


def pictures():
    out = {}
    for colour, c in BLOCK_COLOURS.items():
        for length in range(1, 5):
            out[f"Block/block_{colour}_{length}"] = (
                block(colour, length),
                f"{c['name']} block, {length} cell{'s' if length > 1 else ''}, {c['cue']} cue per cell", (CELL * length, CELL))
    for length in range(1, 5):
        size = (CELL * length, CELL)
        out[f"Eff/BlockSpecial/block_bronze_{length}"] = (
            metal(length, BRONZE, "#3E1E08", bronze_emblem), "bronze block surface, crossed-blades emblem", size)
        out[f"Eff/BlockSpecial/block_gold_{length}"] = (
            metal(length, GOLD, "#5A3600", gold_emblem), "gold block surface, lightning emblem", size)
        out[f"Eff/BlockSpecial/block_stone_{length}"] = (stone(length), "stone block surface (also the game-over grey-out)", size)
        out[f"Eff/BlockSpecial/block_rainbow_{length}"] = (rainbow_frame(length), "rainbow block frame over the block", size)
        out[f"Eff/BlockSpecialMat/zhezhao{length}"] = (
            gold_shine(length), "slanted shine band swept over a gold block", (CELL * length - 25, 95))
        out[f"Eff/BlockIce/ice_{length}"] = (ice(length), "translucent ice over a frozen block", size)
        out[f"Eff/Stone/to_stone_{length}"] = (to_stone(length), "spreading cracks while a block turns to stone", size)
    return out
