"""The top bar and score display, the settings icons and switches, the black mask, the
achievement banner, and the splash and loading pictures."""

import math

from blocks import block
from dialogs import BUTTONS
from effects import crown
from palette import GOLD, INK, RIM, WHITE
from particles import four_point
from svg import FLAT, circle, doc, group, linear, path, polygon, radial, rect


def top_bar():
    w, h = 1080, 260
    defs = linear("shade", [(0, "#050A26", 0.95), (0.75, "#0B1240", 0.75), (1, "#0B1240", 0)])
    defs += linear("line", [(0, RIM, 0), (0.5, RIM, 0.8), (1, RIM, 0)], 0, 0, 1, 0)
    body = rect(0, 0, w, h, fill="url(#shade)") + rect(60, 196, w - 120, 3, fill="url(#line)")
    return doc(w, h, body, defs)


def score_panel(best):
    w, h = 560, 170
    if best:
        defs = linear("face", [(0, "#FF9A6A"), (0.5, "#D8306A"), (1, "#7A1050")]) + linear("rim", GOLD)
    else:
        defs = linear("face", [(0, "#2E3E9E"), (0.5, "#1A2470"), (1, "#10164A")]) + linear(
            "rim", [(0, "#BDF2FF"), (1, "#3C7BDA")])
    body = (rect(6, 14, w - 12, h - 18, 48, fill="#000000", opacity=0.3)
            + rect(6, 6, w - 12, h - 18, 48, fill="url(#face)", stroke="url(#rim)", stroke_width=6)
            + rect(28, 14, w - 56, 40, 20, fill=WHITE, opacity=0.14))
    return doc(w, h, body, defs)


def level_badge():
    w, h = 220, 84
    defs = linear("face", [(0, "#9AF0FF"), (0.5, "#2C9CFF"), (1, "#1446C4")])
    body = (rect(4, 8, w - 8, h - 10, 36, fill="#0A2878") + rect(4, 4, w - 8, h - 12, 36, fill="url(#face)")
            + rect(20, 9, w - 40, 22, 11, fill=WHITE, opacity=0.35))
    return doc(w, h, body, defs)


def progress_track():
    w, h = 620, 44
    body = rect(2, 2, w - 4, h - 4, 20, fill="#070B2C", stroke=RIM, stroke_opacity=0.5, stroke_width=3)
    return doc(w, h, body)


def progress_fill():
    w, h = 620, 40
    defs = linear("fill", [(0, "#C4FF7A"), (0.5, "#54D42C"), (1, "#23921C")])
    body = rect(0, 0, w, h, 18, fill="url(#fill)") + rect(8, 5, w - 16, 12, 6, fill=WHITE, opacity=0.45)
    return doc(w, h, body, defs)


def light_rays(count, colour):
    defs = radial("fade", [(0, WHITE, 0.9), (0.25, colour, 0.5), (1, colour, 0)])
    body = circle(240, 240, 240, fill="url(#fade)")
    for k in range(count):
        a = math.radians(k * 360 / count)
        b = math.radians(k * 360 / count + 180 / count * 0.6)
        body += polygon([(240, 240), (240 + 236 * math.cos(a), 240 + 236 * math.sin(a)),
                         (240 + 236 * math.cos(b), 240 + 236 * math.sin(b))], fill=colour, opacity=0.35)
    return doc(480, 480, body, defs, detail=0.5)


def sparkles():
    body = ""
    for x, y, s in [(30, 40, 22), (170, 28, 16), (180, 96, 24), (20, 100, 14), (100, 14, 12)]:
        body += path(four_point(x, y, s, s / 6), fill=WHITE if s % 4 else "#FFE56A")
    return doc(200, 120, body)


def top_light():
    defs = linear("glare", [(0, WHITE, 0), (0.5, WHITE, 0.8), (1, WHITE, 0)], 0, 0, 1, 0)
    body = polygon([(140, 0), (220, 0), (80, 360), (0, 360)], fill="url(#glare)")
    return doc(220, 360, body, defs)


def round_icon(glyph, base="blue"):
    light, mid, deep, edge = BUTTONS[base]
    defs = linear("face", [(0, light), (0.5, mid), (1, deep)])
    body = (circle(60, 64, 54, fill=edge) + circle(60, 58, 54, fill="url(#face)", stroke=edge, stroke_width=3)
            + path("M22 48 A40 34 0 0 1 98 48 Z", fill=WHITE, opacity=0.25) + glyph)
    return doc(120, 120, body, defs)


def gear():
    body = ""
    for k in range(8):
        body += rect(52, 24, 16, 18, 3, fill=WHITE, transform=f"rotate({k * 45} 60 58)")
    return body + circle(60, 58, 24, fill=WHITE) + circle(60, 58, 10, fill="#1446C4")


def cross():
    return path("M38 36 L82 80 M82 36 L38 80", stroke=WHITE, stroke_width=12, stroke_linecap="round", fill="none")


def menu_panel():
    """The dark glass strip the fold-out menu's buttons slide along."""
    w, h = 1040, 170
    defs = linear("glass", [(0, "#1A2470", 0.92), (1, "#0B1240", 0.92)])
    body = (rect(4, 10, w - 8, h - 14, 80, fill="#000000", opacity=0.3)
            + rect(4, 4, w - 8, h - 14, 80, fill="url(#glass)", stroke=RIM, stroke_width=4, stroke_opacity=0.7)
            + rect(40, 14, w - 80, 30, 15, fill=WHITE, opacity=0.1))
    return doc(w, h, body, defs)


def note():
    return (path("M48 78 L48 36 L84 28 L84 70", fill="none", stroke=WHITE, stroke_width=7, stroke_linejoin="round")
            + circle(41, 79, 10, fill=WHITE) + circle(77, 71, 10, fill=WHITE)
            + path("M48 40 L84 32", stroke=WHITE, stroke_width=10, fill="none"))


def speaker():
    return (polygon([(30, 48), (46, 48), (64, 32), (64, 84), (46, 68), (30, 68)], fill=WHITE, stroke=WHITE,
                    stroke_width=3, stroke_linejoin="round")
            + path("M74 44 Q84 58 74 72 M82 36 Q98 58 82 80", fill="none", stroke=WHITE, stroke_width=6,
                   stroke_linecap="round"))


def phone():
    return (rect(44, 28, 32, 60, 7, fill="none", stroke=WHITE, stroke_width=6) + circle(60, 78, 3.5, fill=WHITE)
            + path("M30 44 L24 52 L30 60 L24 68 M90 44 L96 52 L90 60 L96 68", fill="none", stroke=WHITE,
                   stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round"))


def slash():
    return (path("M30 28 L90 88", stroke="#0A2878", stroke_width=14, stroke_linecap="round", fill="none")
            + path("M30 28 L90 88", stroke="#FF4D4D", stroke_width=8, stroke_linecap="round", fill="none"))


def replay():
    return (path("M84 46 A27 27 0 1 0 86 68", fill="none", stroke=WHITE, stroke_width=9, stroke_linecap="round")
            + polygon([(72, 30), (96, 34), (86, 56)], fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linejoin="round"))


def shield():
    return (path("M60 24 L88 34 L88 58 C88 76 76 86 60 94 C44 86 32 76 32 58 L32 34 Z", fill=WHITE)
            + path("M46 58 L56 68 L76 46", fill="none", stroke="#1446C4", stroke_width=7, stroke_linecap="round",
                   stroke_linejoin="round"))


def toggle(on):
    w, h = 160, 84
    track = "#44C02A" if on else "#4F566E"
    knob_x = w - 42 if on else 42
    body = (rect(4, 8, w - 8, h - 12, 36, fill="#000000", opacity=0.3)
            + rect(4, 4, w - 8, h - 12, 36, fill=track, stroke=INK, stroke_width=3)
            + circle(knob_x, h / 2 - 4, 30, fill=WHITE, stroke=INK, stroke_width=3)
            + circle(knob_x - 8, h / 2 - 14, 8, fill=WHITE, opacity=0.8))
    return doc(w, h, body)


def achievement_banner():
    w, h = 640, 120
    defs = linear("face", [(0, "#2E3E9E"), (1, "#10164A")]) + linear("ok", [(0, "#C4FF7A"), (1, "#23921C")])
    body = (rect(4, 4, w - 8, h - 8, 30, fill="url(#face)", stroke=RIM, stroke_width=4)
            + circle(64, 60, 36, fill="url(#ok)", stroke=INK, stroke_width=3)
            + path("M46 60 L58 72 L82 48", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
                   stroke_linejoin="round"))
    return doc(w, h, body, defs)


def logo():
    """Splash logo: a little stack of blocks with one sliding in, under a shower of sparkles."""
    w, h = 860, 560
    body = ""
    layout = [(3, 2, 82, 420), (1, 1, 314, 420), (4, 2, 430, 420), (5, 1, 662, 420), (2, 3, 198, 304),
              (5, 2, 546, 304), (1, 1, 372, 150)]
    for colour, length, x, y in layout:
        inner = block(colour, length)
        inner = inner[inner.index(">", inner.index("<svg")) + 1:inner.rindex("</svg>")]
        # Each embedded block keeps its own gradient ids apart from its neighbours'.
        inner = inner.replace('id="body"', f'id="body{x}{y}"').replace("url(#body)", f"url(#body{x}{y})")
        inner = inner.replace('id="gloss"', f'id="gloss{x}{y}"').replace("url(#gloss)", f"url(#gloss{x}{y})")
        body += group(inner, transform=f"translate({x} {y})")
    # Motion lines above the block dropping in.
    body += path("M396 40 L396 120 M430 20 L430 130 M464 40 L464 120", stroke=WHITE, stroke_width=8,
                 stroke_linecap="round", opacity=0.5, fill="none")
    for x, y, s in [(120, 140, 26), (740, 120, 34), (640, 300, 18), (60, 300, 16), (420, 90, 22)]:
        body += path(four_point(x, y, s, s / 6), fill="#FFE56A" if s > 20 else WHITE)
    return doc(w, h, body)


def loading_ring():
    body = ""
    for k in range(12):
        a = k * 30
        body += rect(74, 8, 12, 36, 6, fill=WHITE, opacity=round(0.15 + 0.85 * k / 11, 2), transform=f"rotate({a} 80 80)")
    return doc(160, 160, body)


def notice_panel():
    w, h = 900, 120
    body = (rect(4, 8, w - 8, h - 10, 44, fill="#000000", opacity=0.35)
            + rect(4, 4, w - 8, h - 10, 44, fill="#10163F", opacity=0.92, stroke="#FFD84A", stroke_width=4)
            + rect(28, 12, w - 56, 26, 13, fill=WHITE, opacity=0.1))
    return doc(w, h, body)


def pictures():
    return {
        "UI/top_bar": (top_bar(), "dark band behind the top bar, fading into the sky", (1080, 260)),
        "UI/score_panel": (score_panel(False), "score panel of a game below the best", (560, 170)),
        "UI/score_panel_best": (score_panel(True), "warm score panel once the best is beaten", (560, 170)),
        "UI/level_badge": (level_badge(), "badge behind the level label", (220, 84)),
        "UI/progress_track": (progress_track(), "level progress bar track", (620, 44)),
        "UI/progress_fill": (progress_fill(), "level progress bar fill; stretched to the progress", (620, 40)),
        "UI/best_crown": (doc(64, 52, crown(32, 28, 28)), "crown beside the best score", (64, 52)),
        "UI/new_best_light1": (light_rays(12, "#FFE56A"), "gold light rays behind a new best (turns)", (480, 480)),
        "UI/new_best_light2": (light_rays(8, "#FF9AC8"), "pink light rays behind a new best (turns the other way)", (480, 480)),
        "UI/new_best_sparkles": (sparkles(), "sparkles round the new best score", (200, 120)),
        "UI/top_light": (top_light(), "light sweeping over the top bar", (220, 360)),
        "UI/notice_panel": (notice_panel(), "dark panel with a gold rim behind a one-time notice line", (900, 120)),
        "UI/mask_black": (doc(1080, 1920, rect(0, 0, 1080, 1920, fill="#000000", opacity=0.6), detail=FLAT), "dimming mask over the screen", (1080, 1920)),
        "UI/btn_settings": (round_icon(gear()), "settings button: gear", (120, 120)),
        "UI/btn_settings_close": (round_icon(cross()), "settings button while the menu is open: cross", (120, 120)),
        "UI/menu_panel": (menu_panel(), "glass strip behind the fold-out menu's buttons", (1040, 170)),
        "UI/icon_music_on": (round_icon(note()), "music is on: note", (120, 120)),
        "UI/icon_music_off": (round_icon(note() + slash(), "grey"), "music is off: struck-out note", (120, 120)),
        "UI/icon_sound_on": (round_icon(speaker()), "sound is on: speaker", (120, 120)),
        "UI/icon_sound_off": (round_icon(speaker() + slash(), "grey"), "sound is off: struck-out speaker", (120, 120)),
        "UI/icon_vibrate_on": (round_icon(phone()), "vibration is on: buzzing phone", (120, 120)),
        "UI/icon_vibrate_off": (round_icon(phone() + slash(), "grey"), "vibration is off: struck-out phone", (120, 120)),
        "UI/icon_restart": (round_icon(replay(), "green"), "restart: circular arrow", (120, 120)),
        "UI/icon_privacy": (round_icon(shield()), "privacy policy: shield with a tick", (120, 120)),
        "UI/toggle_on": (toggle(True), "switch turned on (green, knob right)", (160, 84)),
        "UI/toggle_off": (toggle(False), "switch turned off (grey, knob left)", (160, 84)),
        "UI/achievement_banner": (achievement_banner(), "achievement banner with a green tick", (640, 120)),
        "Splash/logo": (logo(), "splash logo: a stack of glossy blocks with sparkles", (860, 560)),
        "Splash/loading_ring": (loading_ring(), "loading spinner (turns)", (160, 160)),
    }
