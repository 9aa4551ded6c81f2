"""The desktop stand-in's sample advertisements: four made-up products of our own, each as a
full-screen poster and as a banner strip, with the close button, the countdown badge and the
toast background."""

import math

from palette import INK, WHITE
from svg import FLAT, circle, doc, ellipse, group, linear, path, polygon, radial, rect, star_points

POSTER = (900, 1300)
BANNER = (1080, 180)


def fizz(w, h):
    """A can of fizzy drink with rising bubbles."""
    defs = linear("bg", [(0, "#3BE0C8"), (1, "#0A6C8A")]) + linear(
        "can", [(0, "#FF8A5C"), (0.5, "#FF4F6E"), (1, "#B0184A")], 0, 0, 1, 0)
    s = min(w / 900, h / 1300)
    cx, cy = w * 0.5, h * 0.55
    body = rect(0, 0, w, h, fill="url(#bg)")
    for k in range(14):
        x = (k * 137) % int(w)
        y = (k * 251) % int(h)
        body += circle(x, y, (10 + (k % 4) * 8) * s, fill=WHITE, opacity=0.35)
    cw, ch = 300 * s, 520 * s
    body += ellipse(cx, cy + ch / 2, cw / 2, 30 * s, fill="#000000", opacity=0.25)
    body += rect(cx - cw / 2, cy - ch / 2, cw, ch, 40 * s, fill="url(#can)", stroke=INK, stroke_width=6 * s)
    body += rect(cx - cw / 2 + 30 * s, cy - ch / 2 + 30 * s, 40 * s, ch - 60 * s, 20 * s, fill=WHITE, opacity=0.35)
    body += ellipse(cx, cy - ch / 2, cw / 2, 26 * s, fill="#E8ECF4", stroke=INK, stroke_width=5 * s)
    body += path(f"M{cx - 90 * s} {cy} Q{cx} {cy + 90 * s} {cx + 90 * s} {cy}", fill="none", stroke=WHITE,
                 stroke_width=18 * s, stroke_linecap="round")
    return body, defs


def voyage(w, h):
    """A rocket over a ringed planet in a starry sky."""
    defs = linear("bg", [(0, "#1A0B4A"), (1, "#5A2A9A")]) + radial(
        "planet", [(0, "#FFD36A"), (0.7, "#F07A2C"), (1, "#9A3A10")], 0.35, 0.35, 0.7)
    s = min(w / 900, h / 1300)
    body = rect(0, 0, w, h, fill="url(#bg)")
    for k in range(24):
        body += circle((k * 173) % int(w), (k * 97) % int(h), (3 + k % 3 * 2) * s, fill=WHITE, opacity=0.8)
    px, py, pr = w * 0.3, h * 0.72, 220 * s
    body += circle(px, py, pr, fill="url(#planet)")
    body += ellipse(px, py, pr * 1.6, pr * 0.35, fill="none", stroke="#FFE8B0", stroke_width=14 * s, opacity=0.8)
    rx, ry = w * 0.66, h * 0.36
    rocket = (path("M0 -200 C70 -120 70 60 50 130 L-50 130 C-70 60 -70 -120 0 -200 Z", fill="#F2F4FA",
                   stroke=INK, stroke_width=8)
              + circle(0, -40, 38, fill="#3FA9E0", stroke=INK, stroke_width=8)
              + polygon([(-50, 60), (-110, 170), (-50, 130)], fill="#FF4F6E", stroke=INK, stroke_width=6)
              + polygon([(50, 60), (110, 170), (50, 130)], fill="#FF4F6E", stroke=INK, stroke_width=6)
              + path("M-30 140 Q0 260 30 140 Z", fill="#FFD42C"))
    body += group(rocket, transform=f"translate({rx:.1f} {ry:.1f}) rotate(30) scale({s:.3f})")
    return body, defs


def picnic(w, h):
    """A sunny meadow with a picnic basket."""
    defs = linear("sky", [(0, "#8CD8FF"), (1, "#E8F8FF")]) + linear("hill", [(0, "#8CE05A"), (1, "#3A9A2C")])
    s = min(w / 900, h / 1300)
    body = rect(0, 0, w, h, fill="url(#sky)")
    sx, sy = w * 0.78, h * 0.2
    for k in range(12):
        a = math.radians(k * 30)
        body += path(f"M{sx + math.cos(a) * 120 * s:.1f} {sy + math.sin(a) * 120 * s:.1f} "
                     f"L{sx + math.cos(a) * 170 * s:.1f} {sy + math.sin(a) * 170 * s:.1f}",
                     stroke="#FFC02C", stroke_width=14 * s, stroke_linecap="round")
    body += circle(sx, sy, 100 * s, fill="#FFD42C")
    body += path(f"M0 {h * 0.62} Q{w * 0.35} {h * 0.5} {w} {h * 0.64} L{w} {h} L0 {h} Z", fill="url(#hill)")
    bx, by, bw, bh = w * 0.5, h * 0.72, 360 * s, 200 * s
    body += path(f"M{bx - bw * 0.35} {by} Q{bx} {by - 220 * s} {bx + bw * 0.35} {by}", fill="none",
                 stroke="#8A4A1C", stroke_width=18 * s)
    body += rect(bx - bw / 2, by, bw, bh, 24 * s, fill="#D8915A", stroke="#5A2E12", stroke_width=8 * s)
    for k in range(1, 4):
        body += rect(bx - bw / 2, by + k * bh / 4 - 4 * s, bw, 8 * s, fill="#9A5A2C")
    body += rect(bx - bw / 2 - 10 * s, by - 10 * s, bw + 20 * s, 40 * s, 12 * s, fill="#F4512C")
    return body, defs


def garden(w, h):
    """A potted plant in flower."""
    defs = linear("bg", [(0, "#FFD0EC"), (1, "#F07AB8")]) + linear("pot", [(0, "#E0804A"), (1, "#9A3A10")])
    s = min(w / 900, h / 1300)
    body = rect(0, 0, w, h, fill="url(#bg)")
    cx, base = w * 0.5, h * 0.78
    body += path(f"M{cx} {base - 120 * s} C{cx - 20 * s} {base - 360 * s} {cx + 40 * s} {base - 480 * s} {cx} {base - 600 * s}",
                 fill="none", stroke="#23921C", stroke_width=20 * s)
    for dx, dy, flip in [(-1, 300, 1), (1, 420, -1)]:
        body += ellipse(cx + dx * 90 * s, base - dy * s, 90 * s, 36 * s, fill="#54D42C", stroke="#0E5414",
                        stroke_width=5 * s, transform=f"rotate({flip * 25} {cx + dx * 90 * s:.1f} {base - dy * s:.1f})")
    for fx, fy, colour in [(0, 620, "#FFD42C"), (-150, 520, WHITE), (150, 500, "#FF4F6E")]:
        x, y = cx + fx * s, base - fy * s
        body += polygon(star_points(x, y, 70 * s, 40 * s, 6), fill=colour, stroke=INK, stroke_width=4 * s)
        body += circle(x, y, 22 * s, fill="#F4512C")
    body += path(f"M{cx - 170 * s} {base - 130 * s} L{cx + 170 * s} {base - 130 * s} L{cx + 120 * s} {base + 140 * s} "
                 f"L{cx - 120 * s} {base + 140 * s} Z", fill="url(#pot)", stroke=INK, stroke_width=6 * s)
    return body, defs


MOTIFS = [fizz, voyage, picnic, garden]


def poster(motif):
    w, h = POSTER
    body, defs = motif(w, h)
    return doc(w, h, rect(0, 0, w, h, 36, fill="none", stroke=WHITE, stroke_width=10) + body, defs)


def banner(motif):
    w, h = BANNER
    art, defs = motif(260, 180)
    body = (rect(0, 0, w, h, fill="#F4F6FC") + group(art, transform="translate(0 0)")
            + rect(0, 0, w, 6, fill=INK, opacity=0.5))
    return doc(w, h, body, defs)


def close_button():
    body = (circle(50, 50, 46, fill="#000000", opacity=0.55, stroke=WHITE, stroke_width=5)
            + path("M32 32 L68 68 M68 32 L32 68", stroke=WHITE, stroke_width=10, stroke_linecap="round"))
    return doc(100, 100, body)


def badge():
    return doc(240, 100, rect(0, 0, 240, 100, 50, fill="#000000", opacity=0.6, stroke=WHITE, stroke_width=4))


def toast_bg():
    return doc(1040, 140, rect(0, 0, 1040, 140, 70, fill="#0A0F2E", opacity=0.88, stroke="#6FD8FF", stroke_width=4))


def pictures():
    names = ["fizz", "voyage", "picnic", "garden"]
    out = {}
    for name, motif in zip(names, MOTIFS):
        out[f"Ad/sample_{name}"] = (poster(motif), f"sample advertisement poster: {motif.__doc__.lower()}", POSTER)
        out[f"Ad/banner_{name}"] = (banner(motif), f"sample advertisement banner: {motif.__doc__.lower()}", BANNER)
    out["Ad/close"] = (close_button(), "close button of a sample advertisement", (100, 100))
    out["Ad/badge"] = (badge(), "dark pill behind the sample video's countdown", (240, 100))
    out["Ad/video_bg"] = (doc(1080, 1920, rect(0, 0, 1080, 1920, fill="#000000"), detail=FLAT), "black behind a sample video", (1080, 1920))
    out["Ad/toast_bg"] = (toast_bg(), "dark pill behind a toast message", (1040, 140))
    return out
