"""Small helpers for writing SVG by hand in the subset SDL_image's rasteriser draws:
paths, basic shapes, linear and radial gradients, opacity and strokes (no text, filters,
masks, clip paths or CSS)."""


def doc(width, height, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
        f'viewBox="0 0 {fmt(width)} {fmt(height)}">{defs_block}{body}</svg>\n'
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
    import math

    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points
