"""Dialog pictures: the panel, title ribbon, buttons, rating stars, the second-chance countdown
ring and score plate, and the block-buddy character of the game-over dialog."""

from effects import crown
from palette import BLOCK_COLOURS, GOLD, INK, RIM, WHITE
from svg import circle, doc, ellipse, linear, path, polygon, rect, star_points

BUTTONS = {
    "green": ("#B8FF7A", "#44C02A", "#1E7A16", "#0E4A0C"),
    "blue": ("#9AD8FF", "#2C7DFF", "#1446C4", "#0A2878"),
    "grey": ("#C9CEDD", "#7D85A0", "#4F566E", "#2C3146"),
    "red": ("#FFA08A", "#F0402E", "#B01E14", "#5E0C06"),
}


def panel():
    w, h = 920, 1180
    defs = linear("face", [(0, "#2A3794"), (0.5, "#1B2470"), (1, "#111650")]) + linear("rim", GOLD)
    body = (rect(10, 22, w - 20, h - 30, 64, fill="#000000", opacity=0.35)
            + rect(10, 10, w - 20, h - 30, 64, fill="url(#face)", stroke="url(#rim)", stroke_width=10)
            + rect(30, 30, w - 60, h - 70, 48, fill="none", stroke=RIM, stroke_width=2, opacity=0.35)
            + rect(44, 36, w - 88, 80, 40, fill=WHITE, opacity=0.08))
    return doc(w, h, body, defs)


def title_ribbon():
    w, h = 800, 170
    defs = linear("face", [(0, "#FF9AC8"), (0.5, "#E8388C"), (1, "#A0125A")]) + linear("tail", [(0, "#C41E6E"), (1, "#6A0A3A")])
    body = (polygon([(0, 50), (110, 50), (110, 150), (0, 150), (40, 100)], fill="url(#tail)")
            + polygon([(w, 50), (w - 110, 50), (w - 110, 150), (w, 150), (w - 40, 100)], fill="url(#tail)")
            + rect(70, 14, w - 140, 126, 30, fill="url(#face)", stroke="#5A0630", stroke_width=5)
            + rect(90, 24, w - 180, 36, 18, fill=WHITE, opacity=0.3))
    return doc(w, h, body, defs)


def button(colours, w, h):
    light, base, deep, edge = colours
    r = h / 2 - 6
    defs = linear("face", [(0, light), (0.5, base), (1, deep)]) + linear("gloss", [(0, WHITE, 0.75), (1, WHITE, 0.05)])
    body = (rect(4, 12, w - 8, h - 16, r, fill=edge)
            + rect(4, 4, w - 8, h - 18, r, fill="url(#face)", stroke=edge, stroke_width=3)
            + rect(20, 10, w - 40, (h - 18) * 0.4, r * 0.6, fill="url(#gloss)"))
    return doc(w, h, body, defs)


def close_button():
    light, base, deep, edge = BUTTONS["red"]
    defs = linear("face", [(0, light), (0.5, base), (1, deep)])
    body = (circle(55, 60, 50, fill=edge) + circle(55, 54, 50, fill="url(#face)", stroke=edge, stroke_width=3)
            + ellipse(55, 30, 30, 14, fill=WHITE, opacity=0.35)
            + path("M37 36 L73 72 M73 36 L37 72", stroke=WHITE, stroke_width=12, stroke_linecap="round", fill="none"))
    return doc(110, 114, body, defs)


def video_icon():
    body = (rect(4, 10, 70, 56, 12, fill=WHITE) + polygon([(74, 30), (96, 16), (96, 60), (74, 46)], fill=WHITE)
            + polygon([(30, 24), (52, 38), (30, 52)], fill="#1E7A16"))
    return doc(100, 76, body)


def star(filled):
    if filled:
        defs = linear("gold", [(0, "#FFF8B8"), (0.5, "#FFD230"), (1, "#E08A00")])
        body = (polygon(star_points(85, 92, 80, 36), fill="#7A4A00", opacity=0.5)
                + polygon(star_points(85, 86, 80, 36), fill="url(#gold)", stroke="#8A5600", stroke_width=5,
                          stroke_linejoin="round")
                + polygon(star_points(70, 66, 22, 10), fill=WHITE, opacity=0.7))
        return doc(170, 170, body, defs)
    body = polygon(star_points(85, 86, 80, 36), fill="#0A0F36", stroke="#3A4AA0", stroke_width=5, stroke_linejoin="round")
    return doc(170, 170, body)


def countdown_ring():
    defs = linear("ring", [(0, "#9FF0FF"), (1, "#2C7DFF")])
    body = (circle(160, 160, 150, fill="#0A0F36", opacity=0.7)
            + circle(160, 160, 132, fill="none", stroke="#1A2366", stroke_width=22)
            + circle(160, 160, 132, fill="none", stroke="url(#ring)", stroke_width=14, stroke_dasharray="40 12")
            + circle(160, 160, 150, fill="none", stroke=WHITE, stroke_width=3, opacity=0.5))
    return doc(320, 320, body, defs)


def score_plate():
    w, h = 700, 200
    body = (rect(4, 4, w - 8, h - 8, 40, fill="#070B2C", opacity=0.75, stroke=RIM, stroke_width=3, stroke_opacity=0.6)
            + rect(24, 14, w - 48, 40, 20, fill=WHITE, opacity=0.06))
    return doc(w, h, body)


def achievement_glow():
    """The light over a rated row of the achievement board: a warm gold wash with a bright rim,
    drawn to the score plate's shape."""
    w, h = 700, 200
    defs = linear("wash", [(0, "#FFE98A", 0.95), (0.45, "#F5B820", 0.9), (1, "#B86E00", 0.95)])
    body = (rect(4, 4, w - 8, h - 8, 40, fill="url(#wash)", stroke="#FFF6C8", stroke_width=6)
            + rect(24, 14, w - 48, 40, 20, fill=WHITE, opacity=0.35))
    return doc(w, h, body, defs)


def buddy(pose):
    """Block buddy: a blue block with a face, the character of the game-over dialog."""
    c = BLOCK_COLOURS[1]
    defs = (linear("body", [(0, c["light"]), (0.45, c["base"]), (1, c["deep"])])
            + linear("gloss", [(0, WHITE, 0.8), (1, WHITE, 0.05)]))
    limb = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    arms = {"idle": ["M76 170 L44 206", "M244 170 L276 206"], "blink": ["M76 170 L44 206", "M244 170 L276 206"],
            "cheer": ["M76 150 L40 92", "M244 150 L280 92"], "sad": ["M78 178 L56 222", "M242 178 L264 222"]}[pose]
    body = ""
    for d in arms:
        body += path(d, stroke=INK, stroke_width=28, **limb) + path(d, stroke=c["deep"], stroke_width=16, **limb)
    for x in (124, 196):
        body += ellipse(x, 252, 30, 16, fill=INK) + ellipse(x, 249, 24, 11, fill=c["deep"])
    body += rect(66, 56, 188, 188, 48, fill=INK)
    body += rect(72, 62, 176, 170, 42, fill="url(#body)")
    body += rect(86, 70, 148, 56, 26, fill="url(#gloss)")
    eyes = ""
    if pose == "blink":
        for x in (132, 188):
            eyes += path(f"M{x - 16} 140 Q{x} 152 {x + 16} 140", stroke=INK, stroke_width=7, **limb)
    else:
        for x in (132, 188):
            eyes += circle(x, 138, 20, fill=WHITE, stroke=INK, stroke_width=4)
            py = 144 if pose == "sad" else 141
            eyes += circle(x + 3, py, 10, fill=INK) + circle(x + 7, py - 4, 3.5, fill=WHITE)
        if pose == "sad":
            eyes += path("M112 122 L146 110 M208 122 L174 110", stroke=INK, stroke_width=6, **limb)
    mouth = {"idle": path("M134 184 Q160 206 186 184", stroke=INK, stroke_width=7, **limb),
             "blink": path("M134 184 Q160 206 186 184", stroke=INK, stroke_width=7, **limb),
             "cheer": path("M130 180 Q160 178 190 180 Q186 216 160 216 Q134 216 130 180 Z", fill=INK)
             + ellipse(160, 204, 14, 7, fill="#FF6A8A"),
             "sad": path("M136 202 Q160 184 184 202", stroke=INK, stroke_width=7, **limb)}[pose]
    cheeks = ellipse(104, 176, 12, 7, fill="#FF7AB0", opacity=0.6) + ellipse(216, 176, 12, 7, fill="#FF7AB0", opacity=0.6)
    body += eyes + mouth + cheeks
    if pose == "cheer":
        for x, y, s in [(40, 60, 18), (280, 60, 18), (160, 24, 14)]:
            body += polygon(star_points(x, y, s, s * 0.45), fill="#FFE56A", stroke=WHITE, stroke_width=2)
    return doc(320, 280, body, defs)


def pictures():
    out = {
        "Dialog/panel": (panel(), "dialog panel: deep blue glass with a gold rim", (920, 1180)),
        "Dialog/ribbon": (title_ribbon(), "pink title ribbon at the top of a dialog", (800, 170)),
        "Dialog/btn_close": (close_button(), "round red close button with a white cross", (110, 114)),
        "Dialog/icon_video": (video_icon(), "white camera: the button plays a rewarded video", (100, 76)),
        "Dialog/star": (star(True), "gold rating star (the stars of \"xing_3\" and \"xing_5\")", (170, 170)),
        "Dialog/star_empty": (star(False), "empty rating-star slot", (170, 170)),
        "Dialog/countdown_ring": (countdown_ring(), "ring round the second-chance countdown digit", (320, 320)),
        "Dialog/score_plate": (score_plate(), "dark plate behind a dialog's score", (700, 200)),
        "Dialog/achievement_glow": (achievement_glow(), "gold light over a rated achievement row", (700, 200)),
        "Dialog/crown": (doc(200, 150, crown(100, 80, 90)), "crown over a new best score", (200, 150)),
    }
    out["Dialog/btn_green"] = (button(BUTTONS["green"], 540, 160), "big green button (play on, play again); label drawn over it", (540, 160))
    out["Dialog/btn_blue"] = (button(BUTTONS["blue"], 540, 160), "big blue button; label drawn over it", (540, 160))
    out["Dialog/btn_grey"] = (button(BUTTONS["grey"], 420, 120), "quiet grey button (no thanks); label drawn over it", (420, 120))
    for pose, what in [("idle", "smiling"), ("blink", "blinking"), ("cheer", "cheering, arms up"), ("sad", "sad")]:
        out[f"Dialog/man_{pose}"] = (buddy(pose), f"block buddy character, {what}", (320, 280))
    return out
