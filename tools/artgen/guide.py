"""The tutorial's pointing hand, its row mask and target outline, and the tip box of the ice and
stone tips."""

from palette import CELL, INK, RIM, WHITE
from svg import dashed_outline, doc, ellipse, group, linear, path, polygon, rect


def hand():
    """A gloved hand pointing up; the fingertip (the point it shows) is at (63, 8)."""
    shapes = [
        rect(48, 6, 30, 96, 15),
        rect(40, 72, 92, 78, 30),
        ellipse(38, 112, 15, 26, transform="rotate(-28 38 112)"),
        rect(56, 142, 68, 26, 8),
    ]
    defs = linear("glove", [(0, WHITE), (1, "#DCE4F2")]) + linear("cuff", [(0, "#7FD2FF"), (1, "#2C7DFF")])
    outline = "".join(s.replace("/>", f' fill="{INK}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')
                      for s in shapes)
    fills = "".join(s.replace("/>", ' fill="url(#glove)"/>') for s in shapes[:3])
    fills += shapes[3].replace("/>", ' fill="url(#cuff)"/>')
    knuckles = path("M80 78 L80 104 M100 78 L100 104 M118 84 L118 104", fill="none", stroke="#9AA6BE", stroke_width=3.5,
                    stroke_linecap="round")
    shine = rect(54, 14, 8, 40, 4, fill=WHITE, opacity=0.9)
    shadow = group(outline, opacity=0.3, transform="translate(5 6)")
    return doc(150, 176, shadow + outline + fills + knuckles + shine, defs)


def guide_mask():
    return doc(8 * CELL, CELL, rect(0, 0, 8 * CELL, CELL, 10, fill="#000000", opacity=0.55))


def target_outline(length):
    """One picture per block length, as the hint's marker: stretching would squash the dashes."""
    w = length * CELL
    body = (rect(5, 5, w - 10, CELL - 10, 18, fill=WHITE, opacity=0.12)
            + dashed_outline(5, 5, w - 10, CELL - 10, 18, 14, 11, stroke="#FFE56A", stroke_width=6,
                             stroke_linecap="round"))
    return doc(w, CELL, body)


def tip_frame():
    size = CELL + 10
    body = (rect(3, 3, size - 6, size - 6, 22, fill="none", stroke=RIM, stroke_width=10, opacity=0.35)
            + rect(5, 5, size - 10, size - 10, 20, fill="none", stroke=WHITE, stroke_width=4))
    return doc(size, size, body)


def tip_arrow():
    body = (polygon([(6, 4), (58, 4), (32, 44)], fill=INK, opacity=0.35, transform="translate(0 4)")
            + polygon([(6, 4), (58, 4), (32, 44)], fill=WHITE, stroke=RIM, stroke_width=3, stroke_linejoin="round"))
    return doc(64, 52, body)


def tip_box():
    w, h = 720, 200
    defs = linear("panel", [(0, "#2A3A9A"), (1, "#141A4E")])
    body = (rect(4, 8, w - 8, h - 12, 36, fill="#000000", opacity=0.3)
            + rect(4, 4, w - 8, h - 12, 36, fill="url(#panel)", stroke=RIM, stroke_width=4)
            + rect(24, 14, w - 48, 30, 15, fill=WHITE, opacity=0.12))
    return doc(w, h, body, defs)


def pictures():
    out = {
        "Guide/hand": (hand(), "pointing glove of the tutorial; fingertip at (63, 8)", (150, 176)),
        "Guide/mask": (guide_mask(), "dark mask over the occupied rows; stretched", (8 * CELL, CELL)),
        "Guide/tip_frame": (tip_frame(), "glowing frame round the block a tip explains; stretched", (CELL + 10, CELL + 10)),
        "Guide/tip_arrow": (tip_arrow(), "tip pointer, points down (flipped to point up)", (64, 52)),
        "Guide/tip_box": (tip_box(), "panel behind a tip's text", (720, 200)),
    }
    for length in range(1, 5):
        out[f"Guide/target_outline_{length}"] = (
            target_outline(length), f"dashed gold outline where a dragged {length}-cell block comes to rest",
            (length * CELL, CELL))
    return out
