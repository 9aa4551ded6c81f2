"""Particle textures: the four sparks of a block clear in each block colour, the ice shards and
crystals of a breaking freeze, and stone dust."""

import math

from palette import BLOCK_COLOURS, ICE, ICE_DEEP, ICE_LIGHT, WHITE
from svg import circle, doc, ellipse, linear, path, polygon, radial, star_points


def glow(cx, cy, r, colour, gid="glow"):
    return radial(gid, [(0, WHITE, 1), (0.35, colour, 0.9), (1, colour, 0)]), circle(cx, cy, r, fill=f"url(#{gid})")


def round_spark(colour):
    defs, body = glow(32, 32, 32, colour)
    return doc(64, 64, body, defs)


def streak(colour):
    defs = linear("streak", [(0, colour, 0), (0.5, WHITE, 1), (1, colour, 0)])
    defs += linear("edge", [(0, colour, 0), (0.5, colour, 0.9), (1, colour, 0)])
    body = ellipse(12, 48, 11, 47, fill="url(#edge)") + ellipse(12, 48, 5, 40, fill="url(#streak)")
    return doc(24, 96, body, defs)


def star(colour, light):
    body = (polygon(star_points(32, 34, 30, 13), fill=colour, stroke=WHITE, stroke_width=2.5, stroke_linejoin="round")
            + polygon(star_points(32, 33, 15, 7), fill=light) + circle(32, 33, 5, fill=WHITE))
    return doc(64, 64, body)


def four_point(cx, cy, long, short):
    """A four-pointed sparkle with concave sides."""
    return (f"M{cx} {cy - long} Q{cx + short} {cy - short} {cx + long} {cy} Q{cx + short} {cy + short} {cx} {cy + long} "
            f"Q{cx - short} {cy + short} {cx - long} {cy} Q{cx - short} {cy - short} {cx} {cy - long} Z")


def twinkle(colour):
    defs, halo = glow(48, 48, 30, colour)
    body = halo + path(four_point(48, 48, 46, 7), fill=colour) + path(four_point(48, 48, 26, 4), fill=WHITE)
    return doc(96, 96, body, defs)


def shard(width, height, points):
    defs = linear("shard", [(0, ICE_LIGHT, 0.95), (0.5, ICE, 0.8), (1, ICE_DEEP, 0.85)], 0, 0, 1, 1)
    pts = [(x * width, y * height) for x, y in points]
    body = polygon(pts, fill="url(#shard)", stroke=WHITE, stroke_width=2.5, stroke_linejoin="round")
    body += path(f"M{pts[0][0]:.1f} {pts[0][1]:.1f} L{width * 0.5:.1f} {height * 0.55:.1f}", stroke=WHITE,
                 stroke_width=2, opacity=0.8, fill="none")
    return doc(width, height, body, defs)


def crystal(size):
    c = size / 2
    r = size * 0.44
    d = ""
    for k in range(6):
        a = math.radians(60 * k - 90)
        ex, ey = c + r * math.cos(a), c + r * math.sin(a)
        d += f"M{c} {c} L{ex:.1f} {ey:.1f} "
        # Two barbs on each arm.
        bx, by = c + 0.6 * r * math.cos(a), c + 0.6 * r * math.sin(a)
        for side in (-1, 1):
            ba = a + side * math.radians(40)
            d += f"M{bx:.1f} {by:.1f} L{bx + 0.3 * r * math.cos(ba):.1f} {by + 0.3 * r * math.sin(ba):.1f} "
    defs = radial("halo", [(0, ICE_LIGHT, 0.7), (1, ICE, 0)])
    body = circle(c, c, c, fill="url(#halo)")
    body += path(d, fill="none", stroke=ICE_DEEP, stroke_width=size * 0.09, stroke_linecap="round", opacity=0.6)
    body += path(d, fill="none", stroke=WHITE, stroke_width=size * 0.05, stroke_linecap="round")
    return doc(size, size, body, defs)


def dust():
    defs = radial("dust", [(0, "#B9BCC6", 0.9), (0.6, "#8D919E", 0.6), (1, "#6A6E7A", 0)])
    body = circle(32, 32, 32, fill="url(#dust)") + circle(24, 26, 6, fill="#D9DCE4", opacity=0.6)
    return doc(64, 64, body, defs)


def pictures():
    out = {}
    for colour, c in BLOCK_COLOURS.items():
        name = c["name"]
        out[f"Eff/ParticleImg/yuan_{colour}"] = (round_spark(c["base"]), f"round glow spark, {name}", (64, 64))
        out[f"Eff/ParticleImg/shu_{colour}"] = (streak(c["base"]), f"upright light streak, {name}", (24, 96))
        out[f"Eff/ParticleImg/star_{colour}"] = (star(c["base"], c["light"]), f"small star, {name}", (64, 64))
        out[f"Eff/ParticleImg/four_{colour}"] = (twinkle(c["base"]), f"four-point burst sparkle, {name}", (96, 96))
    out["Eff/ParticleImg/Ice_K"] = (
        shard(56, 80, [(0.5, 0), (0.95, 0.35), (0.7, 1), (0.15, 0.85), (0.05, 0.3)]), "large ice shard", (56, 80))
    out["Eff/ParticleImg/Ice_K2"] = (
        shard(36, 44, [(0.4, 0), (1, 0.45), (0.55, 1), (0, 0.6)]), "small ice shard", (36, 44))
    out["Eff/ParticleImg/Ice_K3"] = (crystal(64), "six-armed ice crystal", (64, 64))
    out["Eff/ParticleImg/Ice_ster"] = (twinkle(ICE), "icy four-point twinkle", (96, 96))
    out["Eff/ParticleImg/ice_big"] = (
        shard(72, 72, [(0.3, 0), (0.9, 0.15), (1, 0.7), (0.55, 1), (0, 0.65), (0.05, 0.2)]),
        "big ice chunk of a thawing preview row", (72, 72))
    out["Eff/ParticleImg/ice_little"] = (crystal(40), "small ice crystal of a thawing preview row", (40, 40))
    out["Eff/ParticleImg/stone_dust"] = (dust(), "puff of stone dust", (64, 64))
    return out
