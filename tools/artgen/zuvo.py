"""The policy panels of each distribution channel (a tall one for the privacy notice, a short one
for the age rating, in the channel's colours), their close buttons, and the pill behind the
small privacy and age-rating buttons of the splash and the settings."""

from palette import INK, RIM, WHITE
from svg import circle, doc, linear, path, rect

# style: (face top, face bottom, header band, rim, tall size, short size)
STYLES = {
    "night": ("#2A3794", "#111650", "#3A4AB8", RIM, (900, 1300), (900, 760)),
    "huawei": ("#FFFBF4", "#F6EAD8", "#E2403A", "#B82A26", (900, 1300), (900, 760)),
    "xiaomi": ("#2C313D", "#181B22", "#FF6A00", "#FF9A4A", (880, 1260), (880, 740)),
    "vivo": ("#F4F8FF", "#DCE8FF", "#2C6BFF", "#1A48C0", (860, 1240), (860, 720)),
    "oppo": ("#145442", "#0A2E24", "#2BD39A", "#7FF0C8", (760, 1100), (760, 640)),
    "p4399": ("#FFF9D8", "#FFEBA0", "#F5803E", "#C45A1C", (900, 1300), (900, 760)),
}

HEADER = 150


def panel(style, size):
    top, bottom, band, rim, _, _ = STYLES[style]
    w, h = size
    defs = linear("face", [(0, top), (1, bottom)]) + linear("band", [(0, band), (1, band, 0.85)])
    body = (rect(8, 20, w - 16, h - 26, 56, fill="#000000", opacity=0.35)
            + rect(8, 8, w - 16, h - 26, 56, fill="url(#face)", stroke=rim, stroke_width=8)
            + rect(8, 8, w - 16, HEADER, 56, fill="url(#band)")
            + rect(8, HEADER - 40, w - 16, 48, 0, fill="url(#band)")
            + rect(40, 30, w - 80, 36, 18, fill=WHITE, opacity=0.18)
            + rect(48, HEADER + 24, w - 96, 4, 2, fill=rim, opacity=0.5))
    return doc(w, h, body, defs)


def close(light):
    ring, mark = ("#0A0F2E", WHITE) if light else (WHITE, INK)
    body = (circle(48, 52, 44, fill="#000000", opacity=0.3)
            + circle(48, 48, 44, fill=ring, opacity=0.85, stroke=mark, stroke_width=4)
            + path("M32 32 L64 64 M64 32 L32 64", stroke=mark, stroke_width=9, stroke_linecap="round",
                   fill="none"))
    return doc(96, 100, body)


def pill():
    body = (rect(2, 6, 296, 88, 44, fill="#000000", opacity=0.35)
            + rect(2, 2, 296, 88, 44, fill="#0A0F2E", opacity=0.75, stroke=RIM, stroke_width=3)
            + rect(24, 10, 252, 26, 13, fill=WHITE, opacity=0.12))
    return doc(300, 96, body)


def pictures():
    out = {}
    for style, (_, _, _, _, tall, short) in STYLES.items():
        out[f"Zuvo/panel_{style}"] = (panel(style, tall), f"privacy-notice panel, {style} colours", tall)
        out[f"Zuvo/panel_{style}_short"] = (panel(style, short), f"age-rating panel, {style} colours", short)
    out["Zuvo/close_light"] = (close(True), "panel close button, white cross on dark", (96, 100))
    out["Zuvo/close_dark"] = (close(False), "panel close button, dark cross on white", (96, 100))
    out["Zuvo/pill"] = (pill(), "dark pill behind a small privacy or age-rating button", (300, 96))
    return out
