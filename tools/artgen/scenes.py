"""Large pictures: backgrounds, the bonus game's pieces, the shelf, particles and the
streaming-asset sources (menu background and loading screens)."""

import math
import random

import eggs
from svg import (OUTLINE, Doc, circle, ellipse, f, group, lighten, path, polygon, rect, smooth_d,
                 star_d)

# ---------------------------------------------------------------- scenery pieces


def sky(doc, w, h, stops):
    return rect(0, 0, w, h, fill=doc.linear(stops, 0, 0, 0, h))


def cloud(x, y, s, opacity=0.9, col="#ffffff"):
    parts = [(-0.55, 0.1, 0.42), (-0.15, -0.2, 0.55), (0.35, -0.05, 0.45), (0.7, 0.15, 0.32),
             (0.05, 0.2, 0.45)]
    items = [circle(x + dx * s, y + dy * s, r * s, fill=col) for dx, dy, r in parts]
    items.append(rect(x - 0.7 * s, y + 0.05 * s, 1.55 * s, 0.42 * s, 0.2 * s, fill=col))
    return group(items, opacity=opacity)


def hill(doc, w, h, y, amp, seed, col_top, col_bottom, bumps=4):
    rnd = random.Random(seed)
    pts = []
    for i in range(bumps * 2 + 1):
        x = -100 + (w + 200) * i / (bumps * 2)
        pts.append((x, y + (amp if i % 2 else -amp) * rnd.uniform(0.5, 1.0)))
    d = smooth_d(pts, close=False) + f" L{w + 100},{h + 10} L-100,{h + 10} Z"
    return path(d, fill=doc.linear([(0, col_top), (1, col_bottom)], 0, y - amp, 0, h))


def sun(doc, x, y, r):
    g = doc.radial([(0, "#fffbe0", 1.0), (0.35, "#fff2b0", 0.8), (1, "#fff2b0", 0)], x, y, r * 2.6)
    return [circle(x, y, r * 2.6, fill=g), circle(x, y, r, fill="#fff6c8")]


def stage(doc, cx, cy, rx, ry, top, side, trim):
    """The soft round platform on which the carousel's eggs stand."""
    topg = doc.radial([(0, lighten(top, 0.5)), (1, top)], cx, cy - ry * 0.3, rx, ry * 1.2)
    return [
        ellipse(cx, cy + ry * 0.55, rx * 1.02, ry * 1.05, fill=OUTLINE, opacity=0.08),
        path(f"M{f(cx - rx)},{f(cy)} L{f(cx - rx)},{f(cy + ry * 0.35)} "
             f"A{f(rx)},{f(ry)} 0 0 0 {f(cx + rx)},{f(cy + ry * 0.35)} L{f(cx + rx)},{f(cy)} Z",
             fill=side),
        ellipse(cx, cy, rx, ry, fill=topg),
        ellipse(cx, cy, rx * 0.97, ry * 0.93, stroke=trim, sw=6, opacity=0.6,
                extra='stroke-dasharray="4 22"'),
        ellipse(cx, cy, rx * 0.62, ry * 0.58, stroke="#ffffff", sw=5, opacity=0.45),
    ]


def flowers(rnd, w, y0, y1, n, colours, avoid=None, size=9, opacity=0.7):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(y0, y1)
        if avoid and abs(x - avoid[0]) < avoid[1]:
            continue
        col = rnd.choice(colours)
        s = size * (0.6 + 0.8 * (y - y0) / max(1, y1 - y0))
        petals = [circle(x + s * math.cos(k * 1.2566), y + s * math.sin(k * 1.2566), s * 0.75,
                         fill=col) for k in range(5)]
        out.append(group(petals + [circle(x, y, s * 0.55, fill="#fff6c8")], opacity=opacity))
    return out


# ---------------------------------------------------------------- backgrounds


def bg_meadow(doc, w=1920, h=1080, vivid=False):
    rnd = random.Random(7)
    out = [sky(doc, w, h, [(0, "#a9dcff" if vivid else "#c4e7ff"), (0.55, "#e8f6ff"),
                           (1, "#fff6e0")])]
    out += sun(doc, w * 0.14, h * 0.16, h * 0.07)
    for (x, y, s) in ((0.3, 0.15, 120), (0.62, 0.1, 90), (0.85, 0.22, 140), (0.48, 0.28, 70)):
        out.append(cloud(w * x, h * y, s * w / 1920, 0.85))
    out.append(hill(doc, w, h, h * 0.55, h * 0.05, 3, "#cdebbb", "#b6e0a2", 3))
    out.append(hill(doc, w, h, h * 0.63, h * 0.05, 5, "#b3e29c" if not vivid else "#9fe07f",
                    "#a2d68a", 4))
    out.append(hill(doc, w, h, h * 0.74, h * 0.03, 9, "#a6dd8e" if not vivid else "#8fd66c",
                    "#95cf7c", 5))
    out += flowers(rnd, w, h * 0.78, h * 0.98, 70, ["#ffd6e8", "#fff3b0", "#e6dcff", "#ffffff"],
                   avoid=(w / 2, w * 0.36), size=9 * w / 1920)
    # Little trees at the far sides.
    for (x, s) in ((0.06, 1.0), (0.94, 1.15), (0.12, 0.7)):
        tx, ty = w * x, h * 0.64
        sc = s * w / 1920
        out.append(group([rect(tx - 10 * sc, ty - 10 * sc, 20 * sc, 80 * sc, 8 * sc, fill="#c9a27a"),
                          circle(tx, ty - 40 * sc, 62 * sc, fill="#9fd98a"),
                          circle(tx - 34 * sc, ty - 10 * sc, 40 * sc, fill="#9fd98a"),
                          circle(tx + 36 * sc, ty - 14 * sc, 44 * sc, fill="#96d280"),
                          circle(tx - 18 * sc, ty - 60 * sc, 22 * sc, fill="#b8e6a6")],
                         opacity=0.9))
    if not vivid:
        out += stage(doc, w / 2, h * 0.76, w * 0.34, h * 0.11, "#fff4dc", "#f0d9ae", "#f7b9d2")
    return out


def rainbow(cx, cy, r, width, opacity):
    cols = ["#ff9aa2", "#ffc38a", "#fff09a", "#b5eaa0", "#a0d8ff", "#c8b4ff"]
    out = []
    for i, col in enumerate(cols):
        rr = r - i * width
        out.append(path(f"M{f(cx - rr)},{f(cy)} A{f(rr)},{f(rr)} 0 0 1 {f(cx + rr)},{f(cy)}",
                        stroke=col, sw=width + 1, cap="butt", opacity=opacity))
    return out


def bg_sky(doc, w=1920, h=1080):
    out = [sky(doc, w, h, [(0, "#b9d4ff"), (0.6, "#e3dcff"), (1, "#ffe9f3")])]
    out += rainbow(w * 0.5, h * 0.78, w * 0.42, 34, 0.35)
    for (x, y, s, o) in ((0.1, 0.2, 140, 0.9), (0.33, 0.1, 90, 0.8), (0.7, 0.14, 120, 0.85),
                         (0.9, 0.34, 150, 0.9), (0.05, 0.55, 160, 0.9), (0.55, 0.32, 70, 0.7),
                         (0.95, 0.7, 130, 0.9)):
        out.append(cloud(w * x, h * y, s, o))
    # Tiny hot-air balloons far away.
    for (x, y, s, col) in ((0.2, 0.38, 1.0, "#ffb3c8"), (0.8, 0.5, 0.8, "#ffe08a")):
        bx, by = w * x, h * y
        out.append(group([ellipse(bx, by, 34 * s, 40 * s, fill=col),
                          path(f"M{f(bx - 30 * s)},{f(by + 14 * s)} L{f(bx - 10 * s)},{f(by + 56 * s)} "
                               f"M{f(bx + 30 * s)},{f(by + 14 * s)} L{f(bx + 10 * s)},{f(by + 56 * s)}",
                               stroke="#c9a27a", sw=3),
                          rect(bx - 11 * s, by + 54 * s, 22 * s, 16 * s, 4, fill="#d9b48f")],
                         opacity=0.75))
    # A big soft cloud as the stage.
    cx, cy = w / 2, h * 0.8
    parts = [(-0.8, 0.05, 0.25), (-0.55, -0.1, 0.3), (-0.25, -0.18, 0.32), (0.1, -0.2, 0.33),
             (0.42, -0.14, 0.3), (0.7, -0.04, 0.26), (0.85, 0.08, 0.2), (-0.9, 0.12, 0.18)]
    R = w * 0.36
    cl = [circle(cx + dx * R, cy + dy * R * 0.6, r * R * 0.55, fill="#ffffff") for dx, dy, r in parts]
    cl.append(ellipse(cx, cy + R * 0.05, R * 0.95, R * 0.2, fill="#ffffff"))
    out.append(ellipse(cx, cy + R * 0.2, R * 0.95, R * 0.12, fill="#9a8ad6", opacity=0.12))
    out.append(group(cl, opacity=0.95))
    out.append(ellipse(cx, cy - R * 0.02, R * 0.7, R * 0.1, fill="#f1ecff", opacity=0.8))
    for i in range(24):
        rnd = random.Random(i)
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.6)
        out.append(path(star_d(x, y, rnd.uniform(4, 8), 2, n=4, round_=False), fill="#ffffff",
                        opacity=0.7))
    return out


def lollipop(x, y, r, col, stick=180):
    items = [rect(x - 7, y, 14, stick, 7, fill="#f5efe6", stroke="#e0d3c0", sw=3),
             circle(x, y, r, fill=col)]
    for k in range(3):
        rr = r * (0.8 - k * 0.25)
        items.append(path(f"M{f(x - rr)},{f(y)} A{f(rr)},{f(rr)} 0 0 1 {f(x + rr)},{f(y)}",
                          stroke="#ffffff", sw=r * 0.12, opacity=0.7))
    items.append(circle(x, y, r, stroke="#ffffff", sw=5, opacity=0.6))
    return group(items, opacity=0.85)


def bg_candy(doc, w=1920, h=1080):
    rnd = random.Random(5)
    out = [sky(doc, w, h, [(0, "#ffd9ec"), (0.6, "#fff0f6"), (1, "#fff4e2")])]
    for i in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.55)
        out.append(circle(x, y, rnd.uniform(4, 10), fill=rnd.choice(["#ffffff", "#ffe3a6", "#d9ecff"]),
                          opacity=0.6))
    for (x, y, s) in ((0.2, 0.16, 110), (0.75, 0.12, 130)):
        out.append(cloud(w * x, h * y, s, 0.8, "#fff7fb"))
    out.append(hill(doc, w, h, h * 0.6, h * 0.06, 4, "#ffc7dd", "#ffb8d2", 3))
    out.append(hill(doc, w, h, h * 0.7, h * 0.04, 8, "#ffd8b8", "#ffcaa8", 4))
    out.append(lollipop(w * 0.08, h * 0.5, 70, "#ff9cc4"))
    out.append(lollipop(w * 0.92, h * 0.46, 84, "#a9d8ff"))
    out.append(lollipop(w * 0.16, h * 0.62, 46, "#ffe08a", 140))
    out.append(lollipop(w * 0.85, h * 0.64, 52, "#c7f0b0", 140))
    # Candy canes.
    for (x, flip) in ((0.25, 1), (0.77, -1)):
        cx, cy = w * x, h * 0.62
        d = f"M{f(cx)},{f(cy + 150)} L{f(cx)},{f(cy)} A{f(30)},{f(30)} 0 0 {1 if flip > 0 else 0} {f(cx + 60 * flip)},{f(cy)}"
        out.append(group([path(d, stroke="#ffffff", sw=22), path(d, stroke="#ff8fb0", sw=22, cap="butt",
                                                               extra='stroke-dasharray="16 16"')],
                         opacity=0.8))
    out += flowers(rnd, w, h * 0.82, h * 0.98, 50, ["#ffffff", "#fff3b0", "#d9ecff"], avoid=(w / 2, w * 0.38),
                   size=8, opacity=0.7)
    cx, cy, rx, ry = w / 2, h * 0.78, w * 0.34, h * 0.1
    out += stage(doc, cx, cy, rx, ry, "#ffe6f1", "#ffc2da", "#ffffff")
    # Icing drips along the stage's front edge.
    drips = []
    for i in range(15):
        t = math.pi * (i + 0.5) / 15
        x = cx - rx * math.cos(t)
        y = cy + ry * 0.35 + ry * math.sin(t) - 4
        drips.append(ellipse(x, y, rx * 0.06, ry * 0.22 + (i % 3) * 6, fill="#fff7fb"))
    out.append(group(drips, opacity=0.9))
    return out


# ---------------------------------------------------------------- bonus game


def falling_egg(doc):
    egg = eggs.EggShape(60, 78, 100, 130)
    shell = doc.rad_box([(0, "#9ff5e8"), (0.6, "#2fd3c0"), (1, "#159e92")], eggs.box_of(egg), 0.36,
                        0.3, 0.8)
    out = [eggs.floor_shadow(egg), path(egg.d(), fill=shell, stroke=OUTLINE, sw=4)]
    for (dx, dy, r, col) in ((-30, 8, 9, "#ff6fa8"), (18, -44, 6, "#ffe066"), (24, -8, 11, "#ffe066"),
                             (-10, 10, 7, "#ffffff"), (-28, 30, 8, "#ffe066"), (14, 34, 9, "#ff6fa8"),
                             (30, 20, 5, "#ffffff"), (-4, -10, 5, "#b388ff"), (0, 52, 6, "#b388ff")):
        out.append(circle(egg.cx + dx, egg.cy + dy, r, fill=col, stroke=OUTLINE, sw=2))
    out += eggs.gloss(doc, egg, 0.85)
    return out


def falling_mini_egg(doc, cx, cy, w, h, colours, tilt):
    """A small patterned egg turned by `tilt` degrees, with streaks above it: it is falling."""
    egg = eggs.EggShape(cx, cy, w, h)
    shell = doc.rad_box(colours, eggs.box_of(egg), 0.36, 0.3, 0.8)
    parts = []
    for dx in (-w * 0.28, 0, w * 0.28):
        top = cy - h * 0.62 - (0 if dx == 0 else 6)
        parts.append(path(f"M{f(cx + dx)},{f(top)} L{f(cx + dx)},{f(top - h * 0.45)}",
                          stroke="#ffffff", sw=6, opacity=0.85))
    body = [path(egg.d(), fill=shell, stroke=OUTLINE, sw=5)]
    for (dx, dy, r) in ((-0.18, 0.05, 0.1), (0.16, -0.16, 0.08), (0.1, 0.24, 0.09)):
        body.append(circle(cx + dx * w, cy + dy * h, r * w, fill="#ffffff", opacity=0.8))
    body += eggs.gloss(doc, egg, 0.8)
    parts.append(group(body, transform=f"rotate({tilt} {f(cx)} {f(cy)})"))
    return parts


def banner(doc):
    """A ribbon with a big golden egg bursting with light and little eggs raining down on
    both sides: "bonus!" for a child who cannot read yet."""
    out = []
    red = doc.linear([(0, "#ff7a8f"), (1, "#e23b5c")], 0, 80, 0, 230)
    dark = "#b82446"
    # Folded tails behind the band.
    for side in (-1, 1):
        x_in = 450 + side * 330
        x_out = 450 + side * 440
        out.append(polygon([(x_in, 120), (x_out, 130), (x_out - side * 50, 185), (x_out, 245),
                            (x_in, 235)], fill=dark, stroke=OUTLINE, sw=6))
        out.append(polygon([(x_in, 215), (x_in + side * -40, 235), (x_in, 250)], fill="#8a1733",
                           stroke=OUTLINE, sw=4))
    band = "M90,90 Q450,40 810,90 L810,215 Q450,165 90,215 Z"
    out.append(path(band, fill=red, stroke=OUTLINE, sw=7))
    out.append(path("M110,104 Q450,58 790,104", stroke="#ffffff", sw=6, opacity=0.5))
    out.append(path("M100,200 Q450,152 800,200", stroke="#ffd0d9", sw=4, opacity=0.5,
                    extra='stroke-dasharray="2 16"'))
    # Rays of light behind the golden egg.
    glow = doc.radial([(0, "#fff7c2", 0.95), (1, "#fff7c2", 0)], 450, 140, 170)
    out.append(circle(450, 140, 170, fill=glow))
    for i in range(12):
        a = math.pi * 2 * i / 12 + 0.13
        x1, y1 = 450 + math.cos(a) * 92, 140 + math.sin(a) * 100
        x2, y2 = 450 + math.cos(a) * 140, 140 + math.sin(a) * 146
        out.append(path(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", stroke="#fff2a0", sw=9,
                        opacity=0.9))
    # The golden egg, the prize of the round.
    gold = eggs.EggShape(450, 142, 128, 164)
    shell = doc.rad_box([(0, "#fff6b8"), (0.55, "#ffd23f"), (1, "#e59a0c")], eggs.box_of(gold),
                        0.36, 0.3, 0.8)
    out.append(path(gold.d(), fill=shell, stroke=OUTLINE, sw=7))
    zig = []
    for i in range(9):
        x = gold.cx - gold.w / 2 + gold.w * i / 8
        zig.append((x, 150 + (-10 if i % 2 else 10)))
    out.append(path("M" + " L".join(f"{f(x)},{f(y)}" for x, y in zig), stroke="#ff9f1c", sw=8))
    for (dx, dy, r, col) in ((-26, -34, 9, "#ff6fa8"), (24, -20, 7, "#4fc3ff"),
                             (-8, 40, 8, "#7bd389"), (30, 38, 6, "#b388ff")):
        out.append(circle(gold.cx + dx, gold.cy + dy, r, fill=col, stroke=OUTLINE, sw=2))
    out += eggs.gloss(doc, gold, 0.9)
    # Little eggs raining down on both sides.
    minis = ((205, 128, -18, [(0, "#9ff5e8"), (0.6, "#2fd3c0"), (1, "#159e92")]),
             (300, 150, 14, [(0, "#ffd1e6"), (0.6, "#ff6fa8"), (1, "#d63f7f")]),
             (600, 150, -12, [(0, "#d9c8ff"), (0.6, "#a47bff"), (1, "#6f45d6")]),
             (695, 128, 20, [(0, "#c9f7b0"), (0.6, "#7bd389"), (1, "#3c9c52")]))
    for (cx, cy, tilt, colours) in minis:
        out += falling_mini_egg(doc, cx, cy, 56, 72, colours, tilt)
    for (sx, sy, r, col) in ((70, 50, 26, "#ffe066"), (830, 44, 22, "#8fd3ff"), (150, 262, 18, "#b9f18c"),
                             (760, 268, 20, "#ff8fb8"), (450, 18, 16, "#ffffff"), (40, 170, 12, "#ffffff"),
                             (866, 200, 12, "#ffe066"), (540, 40, 12, "#ffe066"), (360, 44, 10, "#ffffff")):
        out.append(path(star_d(sx, sy, r, r * 0.48), fill=col, stroke=OUTLINE, sw=4))
    return out


def overlay(doc, w=1920, h=1080):
    rnd = random.Random(42)
    out = []
    beam = doc.linear([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], 0, 0, 0, h * 0.9)
    for (x0, dx) in ((0, 1), (w, -1)):
        for k in range(3):
            a = 0.25 + k * 0.18
            out.append(polygon([(x0, 0), (x0 + dx * w * (a - 0.06), 0),
                                (x0 + dx * w * (a + 0.22), h * 0.9), (x0 + dx * w * (a + 0.08), h * 0.9)],
                               fill=beam))
    colours = ["#ff6fa8", "#ffd23f", "#4fc3ff", "#7bd389", "#b388ff", "#ff9f1c", "#ffffff"]
    for _ in range(170):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        # Keep the middle lighter so the bonus banner reads through the confetti.
        if abs(x - w / 2) < w * 0.22 and abs(y - h / 2) < h * 0.2 and rnd.random() < 0.8:
            continue
        col = rnd.choice(colours)
        kind = rnd.random()
        a = rnd.uniform(0, 180)
        if kind < 0.55:
            s = rnd.uniform(10, 22)
            out.append(group([rect(-s, -s * 0.45, 2 * s, s * 0.9, 3, fill=col)],
                             transform=f"translate({f(x)},{f(y)}) rotate({f(a)})", opacity=0.9))
        elif kind < 0.8:
            out.append(circle(x, y, rnd.uniform(6, 12), fill=col, opacity=0.9))
        else:
            s = rnd.uniform(30, 50)
            out.append(group([path(f"M{-s},0 Q{-s / 2},{-s / 3} 0,0 T{s},0", stroke=col, sw=7)],
                             transform=f"translate({f(x)},{f(y)}) rotate({f(a)})", opacity=0.9))
    for _ in range(16):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        out.append(path(star_d(x, y, rnd.uniform(12, 22), 6), fill=rnd.choice(["#fff6a8", "#ffffff"]),
                        opacity=0.9))
    return out


def sunburst(doc, s=1400):
    c = s / 2
    out = []
    g1 = doc.radial([(0, "#fff6c0", 0.75), (0.6, "#ffe680", 0.3), (1, "#ffe680", 0)], c, c, c)
    g2 = doc.radial([(0, "#ffffff", 0.55), (0.6, "#ffffff", 0.18), (1, "#ffffff", 0)], c, c, c)
    n = 20
    for i in range(n):
        a = 2 * math.pi * i / n
        b = a + math.pi / n
        out.append(polygon([(c, c), (c + c * math.cos(a), c + c * math.sin(a)),
                            (c + c * math.cos(b), c + c * math.sin(b))], fill=g1 if i % 2 else g2))
    glow = doc.radial([(0, "#ffffff", 0.7), (1, "#ffffff", 0)], c, c, c * 0.4)
    out.append(circle(c, c, c * 0.4, fill=glow))
    return out


# ---------------------------------------------------------------- shelf


def shelf(doc):
    w, h = 1500, 900
    woodg = doc.linear([(0, "#e0a468"), (0.5, "#c98547"), (1, "#a8642e")], 0, 40, 0, 880)
    back = doc.linear([(0, "#fbe3bd"), (1, "#f3cf98")], 0, 100, 0, 820)
    out = [rect(50, 70, 1400, 820, 44, fill=OUTLINE, opacity=0.2)]
    # A little crown board on top with a star.
    out.append(path("M560,76 Q750,-6 940,76 Z", fill=woodg, stroke=OUTLINE, sw=6))
    out.append(path(star_d(750, 46, 26, 12), fill="#ffe066", stroke=OUTLINE, sw=4))
    out.append(rect(40, 60, 1420, 810, 44, fill=woodg, stroke=OUTLINE, sw=7))
    out.append(path("M90,74 L1410,74", stroke="#ffffff", sw=5, opacity=0.4))
    cells = [(90, 110, 640, 330), (770, 110, 640, 330), (90, 490, 640, 330), (770, 490, 640, 330)]
    shade = doc.linear([(0, "#7a4520", 0.45), (1, "#7a4520", 0)], 0, 0, 0, 60)
    for (x, y, cw, ch) in cells:
        out.append(rect(x, y, cw, ch, 26, fill=back, stroke=OUTLINE, sw=5))
        # Vertical boards on the back wall.
        for k in range(1, 5):
            bx = x + cw * k / 5
            out.append(path(f"M{f(bx)},{f(y + 10)} L{f(bx)},{f(y + ch - 10)}", stroke="#e6bc80", sw=3))
        out.append(group([rect(x + 4, 0, cw - 8, 60, 22, fill=shade)], transform=f"translate(0,{y + 3})"))
        # The shelf board's front edge under each compartment.
        out.append(rect(x - 6, y + ch - 22, cw + 12, 26, 10, fill="#d9965a", stroke=OUTLINE, sw=4))
        out.append(path(f"M{x + 10},{y + ch - 15} L{x + cw - 10},{y + ch - 15}", stroke="#ffffff",
                        sw=3, opacity=0.45))
    for (x, y) in ((160, 870), (1340, 870)):
        out.append(rect(x - 40, y - 20, 80, 28, 10, fill="#a8642e", stroke=OUTLINE, sw=5))
    for (x, y) in ((68, 90), (1432, 90), (68, 842), (1432, 842)):
        out.append(circle(x, y, 8, fill="#ffe066", stroke=OUTLINE, sw=3))
    return out


def slot_base(doc):
    side = doc.linear([(0, "#9ad6ff"), (1, "#5cb2f0")], 0, 14, 0, 34)
    top = doc.radial([(0, "#ffffff"), (1, "#d6efff")], 70, 12, 60, 10)
    return [ellipse(70, 32, 62, 7, fill=OUTLINE, opacity=0.2),
            path("M10,14 L10,24 A60,10 0 0 0 130,24 L130,14 Z", fill=side, stroke=OUTLINE, sw=3),
            ellipse(70, 14, 60, 10, fill=top, stroke=OUTLINE, sw=3),
            ellipse(70, 14, 40, 5, stroke="#ffffff", sw=2, opacity=0.8)]


def count_bubble(doc):
    """The tag that hangs under each shelf toy; the toy's count is written on it."""
    w, h = 120, 84
    face = doc.linear([(0, "#ffffff"), (1, "#ffe3f0")], 0, 20, 0, 80)
    rim = doc.linear([(0, "#ff8fb8"), (1, "#e0568c")], 0, 14, 0, 84)
    return [rect(8, 20, w - 16, 60, 28, fill=OUTLINE, opacity=0.2),
            # The little cord it hangs from.
            path("M44,18 Q60,2 76,18", stroke=OUTLINE, sw=7),
            path("M44,18 Q60,2 76,18", stroke="#ffe066", sw=3.5),
            rect(6, 14, w - 12, 62, 30, fill=rim, stroke=OUTLINE, sw=4),
            rect(14, 21, w - 28, 48, 24, fill=face),
            path("M28,27 L92,27", stroke="#ffffff", sw=4, opacity=0.9),
            path(star_d(19, 45, 7, 3.2), fill="#ffe066", stroke=OUTLINE, sw=1.6),
            path(star_d(101, 45, 7, 3.2), fill="#ffe066", stroke=OUTLINE, sw=1.6)]


def page_pill(doc):
    """The plate under the shelf that shows the page number."""
    w, h = 200, 80
    face = doc.linear([(0, "#fff4dc"), (1, "#f6d9a6")], 0, 12, 0, 70)
    frame = doc.linear([(0, "#e0a468"), (1, "#a8642e")], 0, 4, 0, 76)
    return [rect(6, 10, w - 12, 66, 33, fill=OUTLINE, opacity=0.2),
            rect(4, 4, w - 8, 68, 34, fill=frame, stroke=OUTLINE, sw=4),
            rect(14, 13, w - 28, 50, 25, fill=face),
            path("M34,20 L166,20", stroke="#ffffff", sw=4, opacity=0.8)]


# ---------------------------------------------------------------- particles


def spark(doc):
    g = doc.radial([(0, "#ffffff", 1.0), (0.35, "#ffffff", 0.75), (1, "#ffffff", 0)], 16, 16, 15)
    return [circle(16, 16, 15, fill=g)]


def star_particle(doc):
    g = doc.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], 24, 24, 23)
    return [circle(24, 24, 23, fill=g), path(star_d(24, 25, 20, 9), fill="#ffffff")]


def confetti(doc):
    return [rect(2, 2, 20, 12, 3, fill="#ffffff"),
            path("M4,10 L20,6", stroke="#e8e8ee", sw=1.5)]


# ---------------------------------------------------------------- streaming sources


def rolling_egg(doc, family, x, y, scale, angle):
    return group([eggs.mini_egg(doc, family, 0, 0, scale)],
                 transform=f"translate({f(x)},{f(y)}) rotate({f(angle)})")


def main_bg(doc, w=1280, h=720):
    out = bg_meadow(doc, w, h, vivid=True)
    out += rainbow(w * 0.5, h * 0.72, w * 0.36, 22, 0.45)
    for (fam, x, y, s, a) in (("wrappers", 0.22, 0.76, 0.95, -10), ("characters", 0.5, 0.8, 1.0, 3),
                              ("plain", 0.78, 0.76, 0.95, 10)):
        out.append(rolling_egg(doc, fam, w * x, h * y, s, a))
    for (x, y, r, col) in ((0.35, 0.35, 14, "#ffe066"), (0.66, 0.3, 12, "#ff8fb8"), (0.9, 0.5, 10, "#ffffff")):
        out.append(path(star_d(w * x, h * y, r, r * 0.48), fill=col, stroke=OUTLINE, sw=2.5))
    return out


def loading(doc, variant, w=1280, h=720):
    if variant == 1:
        out = [sky(doc, w, h, [(0, "#8fd0ff"), (1, "#d9f1ff")])]
        for (x, y, s) in ((0.15, 0.2, 90), (0.5, 0.12, 70), (0.82, 0.24, 100)):
            out.append(cloud(w * x, h * y, s, 0.9))
        out.append(hill(doc, w, h, h * 0.72, h * 0.04, 2, "#a6e08c", "#86cc6a", 2))
        # Three eggs rolling along the hill, with motion lines behind them.
        for i, (fam, x) in enumerate((("wrappers", 0.3), ("characters", 0.5), ("plain", 0.7))):
            ex, ey = w * x, h * 0.72 - 92 - (i % 2) * 16
            for k in range(3):
                out.append(path(f"M{f(ex - 92 - k * 6)},{f(ey - 30 + k * 30)} L{f(ex - 150 - k * 14)},{f(ey - 30 + k * 30)}",
                                stroke="#ffffff", sw=10, opacity=0.8))
            out.append(rolling_egg(doc, fam, ex, ey, 0.95, 18 + i * 25))
        for k in range(3):
            out.append(circle(w * 0.46 + k * 40, h * 0.86, 12, fill="#ffffff", opacity=0.5 + k * 0.2,
                              stroke=OUTLINE, sw=3))
    else:
        out = [sky(doc, w, h, [(0, "#ffc2dc"), (1, "#fff0e6")])]
        rnd = random.Random(3)
        for _ in range(40):
            out.append(circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 10), fill="#ffffff",
                              opacity=0.6))
        out.append(ellipse(w / 2, h * 0.86, w * 0.4, 40, fill="#ffffff", opacity=0.5))
        # Eggs hopping along dotted arcs, with stars where they land.
        for i, (fam, x, y, a) in enumerate((("plain", 0.25, 0.7, -10), ("wrappers", 0.5, 0.46, 0),
                                            ("characters", 0.75, 0.7, 10))):
            out.append(rolling_egg(doc, fam, w * x, h * y, 0.95, a))
        out.append(path(f"M{f(w * 0.25 + 40)},{f(h * 0.52)} Q{f(w * 0.34)},{f(h * 0.16)} {f(w * 0.5 - 80)},{f(h * 0.3)}",
                        stroke="#ffffff", sw=9, extra='stroke-dasharray="2 24"'))
        out.append(path(f"M{f(w * 0.5 + 80)},{f(h * 0.3)} Q{f(w * 0.66)},{f(h * 0.16)} {f(w * 0.75 - 40)},{f(h * 0.52)}",
                        stroke="#ffffff", sw=9, extra='stroke-dasharray="2 24"'))
        for (x, y, r, col) in ((0.14, 0.3, 22, "#ffe066"), (0.86, 0.28, 20, "#8fd3ff"), (0.5, 0.16, 16, "#ffffff"),
                               (0.1, 0.8, 14, "#b9f18c"), (0.9, 0.8, 16, "#ff8fb8")):
            out.append(path(star_d(w * x, h * y, r, r * 0.48), fill=col, stroke=OUTLINE, sw=3))
    return out


def build(root):
    def save(name, size, items):
        doc = Doc(*size)
        for e in items(doc):
            doc.add(e)
        doc.save(root, name)

    save("backgrounds/bg_meadow", (1920, 1080), bg_meadow)
    save("backgrounds/bg_sky", (1920, 1080), bg_sky)
    save("backgrounds/bg_candy", (1920, 1080), bg_candy)
    save("bonus/falling_egg", (120, 150), falling_egg)
    save("bonus/banner", (900, 300), banner)
    save("bonus/overlay", (1920, 1080), overlay)
    save("bonus/sunburst", (1400, 1400), sunburst)
    save("shelf/shelf", (1500, 900), shelf)
    save("shelf/slot_base", (140, 40), slot_base)
    save("shelf/count_bubble", (120, 84), count_bubble)
    save("shelf/page_pill", (200, 80), page_pill)
    save("particles/spark", (32, 32), spark)
    save("particles/star", (48, 48), star_particle)
    save("particles/confetti", (24, 16), confetti)
    save("streaming/MainBG", (1280, 720), main_bg)
    save("streaming/Loading1", (1280, 720), lambda d: loading(d, 1))
    save("streaming/Loading2", (1280, 720), lambda d: loading(d, 2))
