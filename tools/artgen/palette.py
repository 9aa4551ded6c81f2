"""The one palette every picture draws from."""

CELL = 116  # canvas units per board cell

# Block colours by the game's colour number. Each has a shape cue, drawn once per cell, so the
# five colours stay apart for players who cannot tell the hues apart.
BLOCK_COLOURS = {
    1: dict(name="blue", cue="circle", light="#8CCBFF", base="#2C7DFF", deep="#1446C4", edge="#0A2878"),
    2: dict(name="green", cue="triangle", light="#C4FF7A", base="#54D42C", deep="#23921C", edge="#0E5414"),
    3: dict(name="pink", cue="diamond", light="#FFB0F5", base="#F052DC", deep="#B01E9C", edge="#660C5C"),
    4: dict(name="red", cue="square", light="#FFA883", base="#F4512C", deep="#BC2812", edge="#6C1006"),
    5: dict(name="yellow", cue="star", light="#FFF7B4", base="#FFD42C", deep="#DE9800", edge="#845000"),
}

# Night sky and board glass.
SKY_TOP = "#050A26"
SKY_MID = "#141C55"
SKY_LOW = "#3A2670"
BOARD_GLASS = "#0C1240"
BOARD_CELL = "#1A2366"
RIM = "#6FD8FF"

# Metals, as gradient stops from the lit top edge down.
BRONZE = [(0, "#FFD9B0"), (0.22, "#D8915A"), (0.5, "#9A5A2C"), (0.72, "#C98548"), (1, "#5A2E12")]
GOLD = [(0, "#FFFBD0"), (0.22, "#FFD84A"), (0.5, "#C88A10"), (0.72, "#F5C430"), (1, "#7A4A00")]
STONE = [(0, "#C9CCD6"), (0.45, "#8D919E"), (1, "#4D505C")]

ICE_LIGHT = "#E8FBFF"
ICE = "#9FE6FF"
ICE_DEEP = "#3FA9E0"

WHITE = "#FFFFFF"
INK = "#0A0F2E"  # outlines of digits and icons
