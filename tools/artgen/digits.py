"""Digit pictures for the combo, score, level-up and countdown displays. The glyphs are
stroked centre lines on a 60 × 100 grid, drawn as a dark outline, a gradient body and a thin
gloss line, so each style is the same font in other colours and sizes."""

import re

from palette import INK, WHITE
from svg import doc, group, linear, path

GLYPHS = {
    "0": "M30 6 C52 6 56 30 56 50 C56 70 52 94 30 94 C8 94 4 70 4 50 C4 30 8 6 30 6 Z",
    "1": "M14 24 L34 8 L34 94",
    "2": "M8 28 C9 14 20 6 31 6 C45 6 54 15 54 28 C54 44 40 56 8 93 L56 93",
    "3": "M8 16 C14 9 22 6 31 6 C45 6 53 14 53 26 C53 38 44 46 29 47 C46 47 56 57 56 70 "
         "C56 84 45 94 30 94 C20 94 11 90 5 83",
    "4": "M42 94 L42 7 L4 67 L58 67",
    "5": "M52 8 L15 8 L10 46 C17 40 24 38 31 38 C46 38 56 49 56 64 C56 80 46 94 30 94 "
         "C20 94 11 90 5 83",
    "6": "M49 11 C44 7 38 6 33 6 C15 6 6 27 6 55 C6 80 16 94 32 94 C46 94 56 84 56 68 "
         "C56 53 46 43 32 43 C20 43 10 50 6 61",
    "7": "M5 8 L56 8 L23 94",
    "8": "M30 48 C17 48 9 40 9 27 C9 14 18 6 30 6 C42 6 51 14 51 27 C51 40 43 48 30 48 "
         "C15 48 5 57 5 71 C5 85 16 94 30 94 C44 94 55 85 55 71 C55 57 45 48 30 48 Z",
    "9": "M11 89 C16 93 22 94 27 94 C45 94 54 73 54 45 C54 20 44 6 28 6 C14 6 4 16 4 32 "
         "C4 47 14 57 28 57 C40 57 50 50 54 39",
    "x": "M10 30 L50 70 M50 30 L10 70",
    "+": "M30 24 L30 76 M4 50 L56 50",
}

# Capitals for the few words drawn as pictures, on the same grid and in the same stroke.
LETTERS = {
    "A": "M4 94 L30 6 L56 94 M14 62 L46 62",
    "B": "M8 94 L8 6 L30 6 C44 6 52 13 52 26 C52 39 43 47 30 47 L8 47 M30 47 C46 47 56 55 56 70 "
         "C56 85 46 94 30 94 L8 94",
    "C": "M54 22 C48 11 40 6 30 6 C13 6 4 26 4 50 C4 74 13 94 30 94 C40 94 48 89 54 78",
    "E": "M54 6 L8 6 L8 94 L54 94 M8 50 L46 50",
    "G": "M54 22 C48 11 40 6 30 6 C13 6 4 26 4 50 C4 74 13 94 30 94 C44 94 54 84 54 66 L54 56 L34 56",
    "L": "M8 6 L8 94 L54 94",
    "M": "M4 94 L6 8 L30 60 L54 8 L56 94",
    "N": "M8 94 L8 6 L52 94 L52 6",
    "O": "M30 6 C52 6 57 28 57 50 C57 72 52 94 30 94 C8 94 3 72 3 50 C3 28 8 6 30 6 Z",
    "P": "M8 94 L8 6 L30 6 C45 6 54 15 54 29 C54 43 45 52 30 52 L8 52",
    "R": "M8 94 L8 6 L30 6 C45 6 54 15 54 28 C54 41 45 50 30 50 L8 50 M30 50 L54 94",
    "S": "M52 18 C46 10 38 6 30 6 C17 6 8 14 8 26 C8 52 54 44 54 72 C54 86 43 94 30 94 C20 94 11 90 6 82",
    "T": "M4 6 L56 6 M30 6 L30 94",
    "U": "M8 6 L8 62 C8 82 18 94 30 94 C42 94 52 82 52 62 L52 6",
    "V": "M4 6 L30 94 L56 6",
    "W": "M2 6 L16 94 L30 36 L44 94 L58 6",
    "Y": "M4 6 L30 50 L56 6 M30 50 L30 94",
    "H": "M8 6 L8 94 M52 6 L52 94 M8 50 L52 50",
    "K": "M8 6 L8 94 M52 6 L8 58 M24 42 L54 94",
    "D": "M8 6 L8 94 L26 94 C46 94 56 74 56 50 C56 26 46 6 26 6 Z",
    "I": "M10 6 L10 94",
}
NARROW = {"I": 20}  # letters narrower than the usual 60 units
ADVANCE = 76  # glyph units from one letter to the next
SPACE = 40

# Colour ramps, top to bottom, and the outline of each display.
STYLES = {
    "score": dict(ramp=[(0, WHITE), (0.55, "#D8F6FF"), (1, "#7FD2FF")], ink=INK),
    "combo": dict(ramp=[(0, "#FFF8B8"), (0.5, "#FFC12E"), (1, "#FF7A0A")], ink="#3A0E4A"),
    "level": dict(ramp=[(0, WHITE), (0.45, "#8CF0FF"), (1, "#2E8CFF")], ink=INK),
    "count": dict(ramp=[(0, WHITE), (0.6, "#FFF0B0"), (1, "#FFC640")], ink=INK),
}


def digit(glyph, style, width, height, glyph_height):
    """One glyph centred in a width × height picture, glyph_height units tall."""
    scale = glyph_height / 100.0
    tx, ty = (width - 60 * scale) / 2, (height - glyph_height) / 2
    return lettering(GLYPHS[glyph], style, width, height, tx, ty, scale)


def x_extent(d):
    """The smallest and largest x of a path of absolute M/L/C/Z commands."""
    tokens = re.findall(r"[A-Za-z]|-?[0-9.]+", d)
    xs, expect_x = [], True
    for token in tokens:
        if token.isalpha():
            expect_x = True
            continue
        if expect_x:
            xs.append(float(token))
        expect_x = not expect_x
    return min(xs), max(xs)


def tight_digit(glyph, style, height, glyph_height):
    """A glyph in a picture as wide as its ink and outline, so that a row of them laid out by
    their widths reads as one number; returns the picture and its width."""
    scale = glyph_height / 100.0
    left, right = x_extent(GLYPHS[glyph])
    outline = 29 * scale / 2 + 1
    width = round((right - left) * scale + 2 * outline)
    tx, ty = outline - left * scale, (height - glyph_height) / 2
    return lettering(GLYPHS[glyph], style, width, height, tx, ty, scale), width


def word(text, style, glyph_height):
    """A word in the digits' lettering; the picture is sized to the word with room for the outline."""
    scale = glyph_height / 100.0
    d, x = "", 0
    for ch in text:
        if ch == " ":
            x += SPACE
            continue
        d += shifted(LETTERS[ch], x)
        x += ADVANCE - 60 + NARROW.get(ch, 60)
    width_units = x - (ADVANCE - 60)
    pad = 24 * scale
    width, height = width_units * scale + 2 * pad, glyph_height + 2 * pad
    return lettering(d, style, round(width), round(height), pad, pad, scale), (round(width), round(height))


def shifted(d, dx):
    """Moves a path of absolute M/L/C/Z commands right by dx."""
    out, tokens = [], re.findall(r"[A-Za-z]|-?[0-9.]+", d)
    expect_x = True
    for token in tokens:
        if token.isalpha():
            out.append(token)
            expect_x = True
            continue
        value = float(token)
        out.append(f"{value + dx:g}" if expect_x else f"{value:g}")
        expect_x = not expect_x
    return " ".join(out) + " "


def lettering(d, style, width, height, tx, ty, scale):
    s = STYLES[style]
    line = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    body = (path(d, stroke=s["ink"], stroke_width=29, opacity=0.45, transform="translate(0 4)", **line)
            + path(d, stroke=s["ink"], stroke_width=29, **line)
            + path(d, stroke="url(#ramp)", stroke_width=17, **line)
            + path(d, stroke=WHITE, stroke_width=3.5, opacity=0.55, transform="translate(-2 -3)", **line))
    return doc(width, height, group(body, transform=f"translate({tx:.2f} {ty:.2f}) scale({scale:.4f})"),
               linear("ramp", s["ramp"]))


def pictures():
    out = {}
    for d in "0123456789":
        out[f"Eff/ComboScore/combo_number_{d}"] = (
            digit(d, "combo", 130, 160, 120), f"combo count digit {d}, gold", (130, 160))
        svg, width = tight_digit(d, "score", 110, 82)
        out[f"Eff/ComboScore/{d}_1"] = (svg, f"score pop-up digit {d}, as wide as its glyph", (width, 110))
        out[f"Eff/LevelUp/{d}"] = (digit(d, "level", 110, 140, 106), f"level-up digit {d}, blue", (110, 140))
        out[f"Eff/CountDown/{d}"] = (
            digit(d, "count", 36, 48, 34), f"gold block countdown digit {d}", (36, 48))
        out[f"Dialog/countdown_{d}"] = (
            digit(d, "count", 200, 240, 180), f"second-chance countdown digit {d}", (200, 240))
    svg, width = tight_digit("x", "score", 110, 82)
    out["Eff/ComboScore/x_1"] = (svg, "score pop-up multiply sign, as wide as its glyph", (width, 110))
    svg, width = tight_digit("+", "score", 110, 82)
    out["Eff/ComboScore/plus_1"] = (svg, "plus sign before a block's score, as wide as its glyph", (width, 110))
    # The block scores of the badge pop-up: the score digits' shapes and widths in gold.
    for d in "0123456789+":
        svg, width = tight_digit(d, "count", 110, 82)
        name = "plus" if d == "+" else d
        out[f"Eff/BlockScore/{name}"] = (svg, f"gold block-score glyph {d}, as wide as the white one", (width, 110))
    for name, text, style, height, what in [
        ("Eff/ComboScore/combo_word", "COMBO", "combo", 80, "the word COMBO, gold"),
        ("Eff/LevelUp/level_word", "LEVEL", "level", 80, "the word LEVEL, blue"),
        ("Eff/LevelUp/level_up_word", "LEVEL UP", "combo", 80, "the words LEVEL UP, gold"),
        ("Eff/NewBest/new_best_word", "NEW BEST", "combo", 80, "the words NEW BEST, gold"),
        ("Dialog/game_over_word", "GAME OVER", "score", 80, "the words GAME OVER, white"),
        ("Dialog/second_chance_word", "SECOND CHANCE", "count", 72, "the words SECOND CHANCE, gold"),
        ("Dialog/play_on_word", "PLAY ON", "score", 60, "button words PLAY ON, white"),
        ("Dialog/play_again_word", "PLAY AGAIN", "score", 60, "button words PLAY AGAIN, white"),
        ("Dialog/no_thanks_word", "NO THANKS", "score", 44, "button words NO THANKS, white"),
        ("Dialog/settings_word", "SETTINGS", "score", 72, "the word SETTINGS, white"),
        ("Dialog/music_word", "MUSIC", "score", 52, "settings row word MUSIC, white"),
        ("Dialog/sound_word", "SOUND", "score", 52, "settings row word SOUND, white"),
        ("Dialog/vibrate_word", "VIBRATION", "score", 52, "settings row word VIBRATION, white"),
        ("Dialog/restart_word", "RESTART", "score", 60, "button word RESTART, white"),
        ("Dialog/privacy_word", "PRIVACY POLICY", "score", 44, "button words PRIVACY POLICY, white"),
        ("Dialog/split_blocks_word", "SPLIT LONG BLOCKS", "count", 26, "banner words SPLIT LONG BLOCKS, gold"),
        ("Dialog/watch_word", "WATCH", "score", 22, "small button word WATCH, white"),
    ]:
        svg, size = word(text, style, height)
        out[name] = (svg, what, size)
    return out
