"""Small helpers for writing SVG by hand in the subset SDL_image's rasteriser draws:
paths, basic shapes, linear and radial gradients, opacity and strokes (no text, filters,
masks, clip paths or CSS)."""

import math


# The detail of a picture of one colour everywhere: rasterised a few pixels large, the game sees it
# is one colour and fills any size with it, never holding a screenful of the same pixel.
FLAT = 0.05


def doc(width, height, body, defs="", detail=None):
    """detail below 1 tells the game the picture is soft enough to rasterise at that share of its
    drawn size along each side and stretch."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    detail_attr = f' data-detail="{fmt(detail)}"' if detail is not None else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
        f'viewBox="0 0 {fmt(width)} {fmt(height)}"{detail_attr}>{defs_block}{body}</svg>\n'
    )


def fmt(value):
    """Numbers without needless decimals, so files stay small and diffs stay readable."""
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("-0", "") else "0"
    return str(value)


def attrs(**kwargs):
    parts = []
    for key, value in kwargs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return " ".join(parts)


def pct(fraction):
    # Bounding-box gradient coordinates must be percentages: the rasteriser reads a bare
    # number as user units even in bounding-box space.
    return f"{fmt(fraction * 100.0)}%"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A gradient across the shape's bounding box; stops are (offset, colour[, opacity])."""
    return (
        f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" y2="{pct(y2)}">'
        + "".join(stop(*s) for s in stops)
        + "</linearGradient>"
    )


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    return (
        f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}">'
        + "".join(stop(*s) for s in stops)
        + "</radialGradient>"
    )


def stop(offset, colour, opacity=1):
    return f'<stop offset="{fmt(offset)}" stop-color="{colour}" stop-opacity="{fmt(opacity)}"/>'


def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return f'<polygon {attrs(points=pts, **kw)}/>'


def group(body, **kw):
    return f"<g {attrs(**kw)}>{body}</g>"


def star_points(cx, cy, outer, inner, count=5, rotation=-90.0):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def dashed_outline(x, y, w, h, r, dash, gap, **stroke):
    """The outline of a rounded rectangle as dashes of their own: one round each corner and evenly
    spaced ones along each side, so every length of the shape gets whole dashes. SDL_image's
    rasteriser reads memory it never wrote when it dashes a curved outline itself
    (stroke-dasharray), which tears the picture, so the dashes are separate strokes."""
    body = ""
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, start in corners:
        a0, a1 = math.radians(start + 10), math.radians(start + 80)
        body += path(f"M{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
                     f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))}",
                     fill="none", **stroke)
    sides = [((x + r, y), (1, 0), w - 2 * r), ((x + w, y + r), (0, 1), h - 2 * r),
             ((x + w - r, y + h), (-1, 0), w - 2 * r), ((x, y + h - r), (0, -1), h - 2 * r)]
    for (sx, sy), (dx, dy), length in sides:
        count = max(1, round((length - gap) / (dash + gap)))
        each = (length - (count + 1) * gap) / count
        for k in range(count):
            t0 = gap + k * (each + gap)
            t1 = t0 + each
            body += path(f"M{fmt(sx + dx * t0)} {fmt(sy + dy * t0)} L{fmt(sx + dx * t1)} {fmt(sy + dy * t1)}",
                         fill="none", **stroke)
    return body
