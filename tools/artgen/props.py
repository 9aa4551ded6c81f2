"""The props' pictures: the offer badge that sits on a block of four (one per block colour and a
white one for special blocks), and the long blocks' banner with its warning glow and icon."""

from palette import BLOCK_COLOURS, GOLD, INK, WHITE
from svg import circle, doc, linear, path, polygon, radial, rect

SPECIAL = dict(light="#FFFFFF", base="#C9CEDD", deep="#7D85A0", edge="#2C3146")


def camera(x, y, scale, fill):
    """The video camera of the advertisement buttons, its top-left corner at (x, y)."""
    s = scale
    return (rect(x, y + 6 * s, 44 * s, 34 * s, 8 * s, fill=fill)
            + polygon([(x + 44 * s, y + 18 * s), (x + 58 * s, y + 8 * s), (x + 58 * s, y + 38 * s),
                       (x + 44 * s, y + 28 * s)], fill=fill))


def offer(colours):
    """A round badge with a camera over four small cells: watch, and the block falls apart."""
    w, h = 96, 76
    defs = (linear("face", [(0, WHITE), (1, "#E4ECFF")])
            + linear("rim", [(0, colours["light"]), (0.5, colours["base"]), (1, colours["deep"])]))
    body = rect(4, 8, w - 8, h - 10, 22, fill=INK, opacity=0.45)
    body += rect(4, 4, w - 8, h - 10, 22, fill="url(#face)", stroke="url(#rim)", stroke_width=6)
    body += camera(22, 10, 0.9, colours["edge"])
    for i in range(4):
        x = 17 + i * 16
        body += rect(x, 50, 13, 11, 3, fill=colours["base"], stroke=colours["edge"], stroke_width=1.5)
    return doc(w, h, body, defs)


def banner():
    """The long blocks' banner: dark glass with a gold rim, half the size it is shown at."""
    w, h = 500, 56
    defs = linear("face", [(0, "#3A1458"), (0.5, "#24104A"), (1, "#160A36")]) + linear("rim", GOLD)
    body = (rect(2, 5, w - 4, h - 6, 20, fill=INK, opacity=0.5)
            + rect(2, 2, w - 4, h - 7, 20, fill="url(#face)", stroke="url(#rim)", stroke_width=4)
            + rect(14, 6, w - 28, 12, 6, fill=WHITE, opacity=0.1))
    return doc(w, h, body, defs)


def warning_glow():
    """The red glow over the banner that pulses while the board is in danger."""
    w, h = 500, 56
    defs = radial("glow", [(0, "#FF5A3C", 0.85), (0.6, "#FF2A50", 0.35), (1, "#FF2A50", 0)])
    return doc(w, h, rect(2, 2, w - 4, h - 7, 20, fill="url(#glow)"), defs)


def warning_icon():
    """A warning triangle with its mark."""
    w, h = 60, 54
    body = (polygon([(30, 3), (57, 50), (3, 50)], fill="#FFD42C", stroke="#7A2A00", stroke_width=4,
                    stroke_linejoin="round")
            + path("M30 18 L30 34", stroke=INK, stroke_width=7, stroke_linecap="round", fill="none")
            + circle(30, 42, 4, fill=INK))
    return doc(w, h, body)


def pictures():
    out = {
        "Eff/B421/offer_0": (offer(SPECIAL), "offer badge on a special block of four: a camera over four cells", (96, 76)),
    }
    for number, colours in BLOCK_COLOURS.items():
        out[f"Eff/B421/offer_{number}"] = (
            offer(colours), f"offer badge on a {colours['name']} block of four: a camera over four cells", (96, 76))
    out["Dialog/prop_banner"] = (banner(), "long blocks' offer banner: dark glass, gold rim (shown at twice its size)", (500, 56))
    out["Dialog/prop_warning"] = (warning_glow(), "red glow pulsing over the long blocks' banner", (500, 56))
    out["Dialog/icon_warning"] = (warning_icon(), "yellow warning triangle", (60, 54))
    return out
