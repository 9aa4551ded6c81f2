#!/usr/bin/env python3
"""Writes every picture of the game as SVG under assets/Images3/ and the picture list of
assets/README.md. Each module returns {resource path: (svg text, what it shows, (w, h))}."""

import pathlib
import sys

import blocks
import digits
import particles
import board
import effects
import guide
import dialogs
import ui
import ads
import props
import zuvo

MODULES = [blocks, digits, particles, board, effects, guide, dialogs, ui, ads, zuvo, props]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    images = root / "Images3"
    catalog = {}
    for module in MODULES:
        for name, entry in module.pictures().items():
            if name in catalog:
                raise SystemExit(f"{name} is made twice")
            catalog[name] = entry
    for name, (svg, _, _) in sorted(catalog.items()):
        target = images / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(svg)
    write_catalog(root / "README.md", catalog)
    print(f"wrote {len(catalog)} pictures under {images}")


BEGIN = "<!-- pictures:begin (written by tools/artgen/artgen.py) -->"
END = "<!-- pictures:end -->"


def write_catalog(readme, catalog):
    """Replaces the picture table of the asset README, leaving the hand-written text alone."""
    text = readme.read_text()
    if BEGIN not in text or END not in text:
        raise SystemExit(f"{readme} lacks the picture table markers")
    rows = []
    folder = None
    for name, (_, what, (w, h)) in sorted(catalog.items()):
        parent = name.rsplit("/", 1)[0]
        if parent != folder:
            folder = parent
            rows.append(f"\n**Images3/{folder}/**\n\n| picture | shows | size |\n|---|---|---|")
        rows.append(f"| `Images3/{name}` | {what} | {fmt_size(w)} × {fmt_size(h)} |")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    readme.write_text(head + BEGIN + "\n" + "\n".join(rows) + "\n\n" + END + tail)


def fmt_size(value):
    return str(int(value)) if float(value).is_integer() else f"{value:g}"


if __name__ == "__main__":
    main()
