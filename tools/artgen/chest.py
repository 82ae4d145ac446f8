"""The treasure chest: closed, three shaking frames, open, and the pieces of its panel."""

import math

import ui
from svg import OUTLINE, Doc, circle, ellipse, group, path, polygon, rect, star_d

W, H = 400, 340
GOLD = ("#fff0a0", "#ffc928", "#d98a00")


def wood(doc, y0, y1):
    return doc.linear([(0, "#d98b45"), (0.5, "#b8692e"), (1, "#8a4a1f")], 0, y0, 0, y1)


def gold(doc, y0, y1):
    return doc.linear([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])], 0, y0, 0, y1)


def body(doc):
    out = [rect(58, 168, 284, 136, 18, fill=wood(doc, 168, 304), stroke=OUTLINE, sw=6)]
    for y in (204, 240, 276):
        out.append(path(f"M66,{y} L334,{y}", stroke="#7a3f18", sw=3, opacity=0.5))
    for x in (96, 282):
        out.append(rect(x, 168, 22, 136, 4, fill=gold(doc, 168, 304), stroke=OUTLINE, sw=4))
    out.append(rect(58, 286, 284, 18, 8, fill=gold(doc, 286, 304), stroke=OUTLINE, sw=4))
    return out


def lid(doc):
    out = [path("M54,172 L54,132 C54,84 118,70 200,70 C282,70 346,84 346,132 L346,172 Z",
                fill=wood(doc, 70, 172), stroke=OUTLINE, sw=6)]
    out.append(path("M64,118 C90,90 150,82 200,82 C250,82 310,90 336,118", stroke="#ffffff",
                    sw=5, opacity=0.35))
    for x in (96, 282):
        out.append(path(f"M{x},{172} L{x},{84 if x < 200 else 84} C{x},{80} {x + 22},{78} {x + 22},{82} "
                        f"L{x + 22},172 Z", fill=gold(doc, 70, 172), stroke=OUTLINE, sw=4))
    out.append(rect(50, 160, 300, 16, 7, fill=gold(doc, 160, 176), stroke=OUTLINE, sw=4))
    return out


def lock_plate(doc):
    return [rect(176, 150, 48, 58, 12, fill=gold(doc, 150, 208), stroke=OUTLINE, sw=4),
            circle(200, 172, 7, fill=OUTLINE),
            path("M200,175 L200,192", stroke=OUTLINE, sw=6),
            path("M184,158 L196,158", stroke="#ffffff", sw=3, opacity=0.7)]


def shadow():
    return ellipse(200, 310, 160, 16, fill=OUTLINE, opacity=0.2)


def leak(doc, y, width, strength):
    """Golden light escaping from under a rattling lid."""
    g = doc.radial([(0, "#fff7c0", strength), (1, "#ffd84d", 0)], 200, y, width)
    out = [ellipse(200, y, width, 26, fill=g)]
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        out.append(polygon([(200, y), (200 + width * 1.1 * math.cos(r - 0.06), y + width * 1.1 * math.sin(r - 0.06)),
                            (200 + width * 1.1 * math.cos(r + 0.06), y + width * 1.1 * math.sin(r + 0.06))],
                           fill=g))
    return out


def motion_marks(side, y):
    x = 30 if side < 0 else 370
    return [path(f"M{x + side * 0},{y - 24} Q{x + side * 14},{y} {x},{y + 24}", stroke=OUTLINE, sw=5,
                 opacity=0.55),
            path(f"M{x + side * 14},{y - 34} Q{x + side * 30},{y} {x + side * 14},{y + 34}",
                 stroke=OUTLINE, sw=5, opacity=0.35)]


def sparkles(spots):
    return [path(star_d(x, y, r, r * 0.32, n=4, round_=False), fill="#fff6a8", stroke=OUTLINE,
                 sw=2) for (x, y, r) in spots]


def closed(doc):
    return [shadow()] + body(doc) + lid(doc) + lock_plate(doc)


def shaking(doc, frame):
    tilt = (-6, 6, -3)[frame]
    lift = (6, 10, 16)[frame]
    lid_tilt = (-4, 5, -2)[frame]
    out = [shadow()]
    inner = body(doc)
    inner += leak(doc, 168, 120 + frame * 30, 0.6 + frame * 0.15)
    inner.append(group(lid(doc), transform=f"translate(0,{-lift}) rotate({lid_tilt} 200 172)"))
    inner += lock_plate(doc)
    out.append(group(inner, transform=f"rotate({tilt} 200 304)"))
    out += motion_marks(-1, 200) + motion_marks(1, 200)
    out += sparkles([(120, 110 - frame * 8, 8 + frame * 2), (290, 96 - frame * 8, 7 + frame * 3),
                     (200, 60 - frame * 6, 6 + frame * 3)][:frame + 1])
    return out


def opened(doc):
    out = []
    glow = doc.radial([(0, "#fffbd6", 1.0), (0.5, "#ffe680", 0.6), (1, "#ffd84d", 0)], 200, 150, 190)
    out.append(circle(200, 150, 190, fill=glow))
    for i in range(12):
        a = math.radians(-180 + i * 15 + 7.5)
        b = a + math.radians(7)
        out.append(polygon([(200, 168), (200 + 200 * math.cos(a), 168 + 200 * math.sin(a)),
                            (200 + 200 * math.cos(b), 168 + 200 * math.sin(b))], fill=glow))
    out.append(shadow())
    # The lid swung back: we see its darker inside above the box.
    out.append(path("M62,170 L76,64 C110,46 290,46 324,64 L338,170 Z", fill="#7a3f18", stroke=OUTLINE,
                    sw=6))
    out.append(path("M86,160 L96,76 C130,62 270,62 304,76 L314,160 Z", fill="#9a5526"))
    out.append(rect(62, 58, 276, 14, 7, fill=gold(doc, 58, 72), stroke=OUTLINE, sw=4))
    # Treasure heaped over the rim.
    coins = [(110, 168), (140, 156), (175, 150), (210, 146), (245, 152), (280, 160), (300, 170),
             (150, 136), (195, 128), (235, 134), (120, 150), (270, 142), (215, 112), (175, 116)]
    for (x, y) in coins:
        out.append(ellipse(x, y, 20, 12, fill=gold(doc, y - 12, y + 12), stroke=OUTLINE, sw=3))
        out.append(ellipse(x, y - 1, 11, 6, stroke="#d98a00", sw=2))
    for (x, y, col) in ((160, 132, "#ff4f8a"), (250, 124, "#4fc3ff"), (205, 96, "#7bd389")):
        out.append(polygon([(x, y - 14), (x + 12, y - 2), (x, y + 12), (x - 12, y - 2)], fill=col,
                           stroke=OUTLINE, sw=3))
        out.append(polygon([(x, y - 14), (x + 4, y - 2), (x, y + 12), (x - 4, y - 2)], fill="#ffffff",
                           opacity=0.4))
    out += body(doc) + [rect(176, 166, 48, 40, 12, fill=gold(doc, 166, 206), stroke=OUTLINE, sw=4)]
    for (x, y, r, col) in ((80, 60, 18, "#ffe066"), (330, 40, 14, "#ff8fb8"), (360, 120, 11, "#8fd3ff"),
                           (40, 130, 12, "#b9f18c"), (200, 26, 16, "#ffe066")):
        out.append(path(star_d(x, y, r, r * 0.48), fill=col, stroke=OUTLINE, sw=3))
    out += sparkles([(120, 30, 9), (280, 70, 10), (60, 200, 7), (350, 220, 7)])
    return out


def tap_button(doc):
    out = ui.pill(doc, 10, 10, 280, 96, "#ff9f1c")
    # Ripples where the finger taps.
    for r, o in ((40, 0.5), (28, 0.8)):
        out.append(path(f"M{150 - r},{44} A{r},{r * 0.55} 0 0 1 {150 + r},{44}", stroke="#ffffff",
                        sw=4, opacity=o))
    hand = [
        path("M140,98 L140,58 C140,50 152,50 152,58 L152,76 "
             "C152,70 164,70 164,77 C164,71 176,71 176,79 C176,73 188,74 188,82 L188,92 "
             "C188,104 180,108 172,108 L150,108 C144,108 140,104 140,98 Z",
             fill="#ffffff", stroke=OUTLINE, sw=4),
        path("M140,86 C132,80 124,84 128,92 L140,104", fill="#ffffff", stroke=OUTLINE, sw=4),
        path("M146,56 L146,64", stroke="#d0c8e0", sw=2),
    ]
    out.append(group(hand, transform="translate(12,-18) scale(0.92)"))
    for (x, y) in ((92, 58), (208, 58)):
        out.append(path(star_d(x, y, 12, 5), fill="#fff6a8", stroke=OUTLINE, sw=2.5))
    return out


def progress_back(doc):
    return [rect(6, 10, 608, 44, 22, fill=OUTLINE, opacity=0.2),
            rect(4, 4, 612, 48, 24, fill="#5a3a1e", stroke=OUTLINE, sw=4),
            rect(14, 12, 592, 10, 5, fill="#000000", opacity=0.25),
            rect(10, 10, 600, 36, 18, stroke="#ffc928", sw=2.5, opacity=0.8)]


def progress_fill(doc):
    face = doc.linear([(0, GOLD[0]), (0.5, GOLD[1]), (1, "#ff9f1c")], 0, 4, 0, 40)
    out = [rect(4, 4, 592, 36, 18, fill=face, stroke=OUTLINE, sw=3)]
    out.append(rect(20, 9, 560, 9, 4.5, fill="#ffffff", opacity=0.6))
    for x in range(40, 580, 54):
        out.append(path(star_d(x, 29, 5, 2.4), fill="#ffffff", opacity=0.7))
    return out


def tip_panel(doc):
    out = ui.panel(doc, 700, 420, "#fff2c4", "#ffbf1f")
    out += ui.header(doc, 700, 30, 300, "#ff6f91")
    out += ui.corner_stars(700, 420, 14)
    return out


def frame_panel(doc, w, h):
    out = ui.panel(doc, w, h, "#e7dcff", "#7d5be0", radius=60)
    rays = doc.radial([(0, "#ffffff", 0.7), (1, "#ffffff", 0)], w / 2, h * 0.42, min(w, h) * 0.5)
    cx, cy = w / 2, h * 0.42
    for i in range(16):
        a = math.radians(i * 22.5)
        b = a + math.radians(10)
        r = min(w, h) * 0.5
        out.append(polygon([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a)),
                            (cx + r * math.cos(b), cy + r * math.sin(b))], fill=rays))
    for (x, y) in ((60, 60), (w - 60, 60), (60, h - 76), (w - 60, h - 76)):
        out.append(circle(x, y, 22, fill=gold(doc, y - 22, y + 22), stroke=OUTLINE, sw=4))
        out.append(polygon([(x, y - 12), (x + 10, y), (x, y + 12), (x - 10, y)], fill="#ff4f8a",
                           stroke=OUTLINE, sw=2))
    return out


def build(root):
    def save(name, size, items):
        doc = Doc(*size)
        for e in items(doc):
            doc.add(e)
        doc.save(root, f"chest/{name}")

    save("chest_closed", (W, H), closed)
    for i in range(3):
        save(f"chest_shake_{i + 1}", (W, H), lambda d, i=i: shaking(d, i))
    save("chest_open", (W, H), opened)
    save("tap_button", (300, 120), tap_button)
    save("progress_back", (620, 60), progress_back)
    save("progress_fill", (600, 44), progress_fill)
    save("tip_panel", (700, 420), tip_panel)
    save("panel_landscape", (1400, 800), lambda d: frame_panel(d, 1400, 800))
    save("panel_portrait", (800, 1400), lambda d: frame_panel(d, 800, 1400))
