"""The three egg families, four stages each, and the glow behind an egg."""

import math
import random

from svg import (OUTLINE, Doc, bbox, circle, ellipse, f, group, line, path, poly_d, polygon,
                 smooth_d, star_d)

W, H = 160, 200


class EggShape:
    """An egg outline: narrower at the top, widest a little below the middle."""

    def __init__(self, cx, cy, w, h, k=0.16):
        self.cx, self.cy, self.w, self.h, self.k = cx, cy, w, h, k

    def point(self, t):
        # t runs clockwise from the top (0) through the right side (pi/2) to the bottom (pi).
        c = math.cos(t)
        y = -(self.h / 2) * c
        x = (self.w / 2) * math.sin(t) * (1 - self.k * c)
        return (self.cx + x, self.cy + y)

    def outline(self, steps=60):
        return [self.point(2 * math.pi * i / steps) for i in range(steps)]

    def d(self):
        return smooth_d(self.outline(48))

    def arc(self, a, b, steps=40):
        return [self.point(a + (b - a) * i / steps) for i in range(steps + 1)]

    def t_at(self, y):
        """The angle on the right side where the outline passes height y."""
        v = max(-1.0, min(1.0, -(y - self.cy) / (self.h / 2)))
        return math.acos(v)

    def crack(self, y0, teeth, amp, seed, span=(0.0, 1.0)):
        """A zigzag from the left edge to the right edge around height y0 (left to right).
        With span, only that fraction of the way across is returned."""
        rnd = random.Random(seed)
        t0 = self.t_at(y0)
        left = self.point(2 * math.pi - t0)
        right = self.point(t0)
        pts = [left]
        for i in range(1, teeth):
            x = left[0] + (right[0] - left[0]) * i / teeth
            y = y0 + (amp if i % 2 else -amp) * rnd.uniform(0.6, 1.2)
            pts.append((x, y))
        pts.append(right)
        n = len(pts) - 1
        return pts[int(span[0] * n):int(span[1] * n) + 1]

    def top_piece(self, zig):
        t0 = self.t_at(zig[-1][1])
        t1 = self.t_at(zig[0][1])
        return self.arc(-t1, t0) + list(reversed(zig))

    def bottom_piece(self, zig):
        t0 = self.t_at(zig[-1][1])
        t1 = self.t_at(zig[0][1])
        return self.arc(t0, 2 * math.pi - t1) + zig

    def inside(self, pt, margin=0.0):
        """Whether pt lies inside the outline, at least margin away from it."""
        x, y = pt
        dy = (y - self.cy) / (self.h / 2)
        if abs(dy) >= 1:
            return False
        half = (self.w / 2) * math.sqrt(1 - dy * dy) * (1 + self.k * dy)
        inner_h = self.h / 2 - margin
        return abs(x - self.cx) < half - margin and abs(y - self.cy) < inner_h


def in_polygon(pt, poly):
    x, y = pt
    inside = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def dist_to_poly(pt, poly):
    best = 1e9
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((pt[0] - ax) * dx + (pt[1] - ay) * dy) / L))
        px, py = ax + t * dx, ay + t * dy
        best = min(best, math.hypot(pt[0] - px, pt[1] - py))
    return best


# ---------------------------------------------------------------- shared pieces

CHOC = ("#b06a3b", "#8a4a25", "#5e2f16")  # light, mid, dark milk chocolate


def box_of(egg):
    return (egg.cx - egg.w / 2, egg.cy - egg.h / 2, egg.w, egg.h)


def choc_fill(doc, egg):
    return doc.rad_box([(0, CHOC[0]), (0.55, CHOC[1]), (1, CHOC[2])], box_of(egg), 0.36, 0.3, 0.8)


def gloss(doc, egg, strength=0.75):
    """A soft highlight on the upper left of an egg and a faint rim light on the right."""
    hx, hy = egg.cx - egg.w * 0.2, egg.cy - egg.h * 0.2
    g = doc.radial([(0, "#ffffff", strength), (1, "#ffffff", 0)], 0, 0, egg.w * 0.17, egg.h * 0.2)
    out = [ellipse(0, 0, egg.w * 0.17, egg.h * 0.2, fill=g)]
    out = [group(out, transform=f"translate({f(hx)},{f(hy)}) rotate(20)")]
    out.append(ellipse(hx - 2, hy - 6, egg.w * 0.05, egg.h * 0.06, fill="#ffffff",
                       opacity=0.8 * strength))
    return out


def floor_shadow(egg):
    return ellipse(egg.cx, egg.cy + egg.h / 2 - 2, egg.w * 0.38, 5, fill=OUTLINE, opacity=0.18)


def glow_inside(doc, egg, zig, depth=16):
    """The lit hollow seen through an opened egg: the jagged rim in front and the back rim
    above it, filled with warm light."""
    left, right = zig[0], zig[-1]
    back = []
    for i in range(21):
        u = i / 20
        x = right[0] + (left[0] - right[0]) * u
        y = (right[1] + (left[1] - right[1]) * u) - depth * math.sin(math.pi * u)
        back.append((x, y))
    hollow = zig + back[1:-1]
    light = doc.rad_box([(0, "#fffbe0"), (0.6, "#ffe27a"), (1, "#ffb53d")], bbox(hollow), 0.5, 0.7,
                        0.7)
    return [path(poly_d(hollow), fill=light, stroke=OUTLINE, sw=2.5)]


def rays(doc, cx, cy, length, count=7, spread=110, width=9):
    g = doc.radial([(0, "#fff7c8", 0.9), (1, "#fff7c8", 0)], cx, cy, length)
    out = []
    for i in range(count):
        a = math.radians(-90 - spread / 2 + spread * i / (count - 1))
        b1 = a - math.radians(width / 2)
        b2 = a + math.radians(width / 2)
        pts = [(cx, cy), (cx + length * math.cos(b1), cy + length * math.sin(b1)),
               (cx + length * math.cos(b2), cy + length * math.sin(b2))]
        out.append(polygon(pts, fill=g))
    return out


def sparkle(x, y, r, col="#fff6a8"):
    return path(star_d(x, y, r, r * 0.32, n=4, rot=0, round_=False), fill=col, stroke=OUTLINE,
                sw=1.2)


def chips(rnd, spots, col, size=5):
    """Small flying shell fragments."""
    out = []
    for (x, y) in spots:
        pts = []
        for k in range(4):
            a = k * math.pi / 2 + rnd.uniform(-0.4, 0.4)
            r = size * rnd.uniform(0.6, 1.1)
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        out.append(polygon(pts, fill=col, stroke=OUTLINE, sw=1.5))
    return out


def chip_hole(pts, at, size, inside="#2e1609"):
    """A missing flake of shell beside the crack point at index at, showing the hollow."""
    x, y = pts[at]
    hole = [(x - size, y), (x - size * 0.3, y - size * 0.9), (x + size * 0.8, y - size * 0.5),
            (x + size, y + size * 0.2), (x + size * 0.2, y + size * 0.8)]
    return [path(poly_d(hole), fill="#f2c08a", stroke="#f2c08a", sw=6, join="miter"),
            path(poly_d(hole), fill=inside, stroke=OUTLINE, sw=2.5, join="miter")]


def crack_stroke(pts, light=True):
    out = []
    if light:
        # A pale edge around the crack keeps it readable on dark chocolate.
        out.append(path(poly_d(pts, close=False), stroke="#f2c08a", sw=6.5, join="miter"))
    out.append(path(poly_d(pts, close=False), stroke=OUTLINE, sw=3.2, join="miter"))
    if light:
        moved = [(x + 1.2, y + 2.2) for x, y in pts]
        out.append(path(poly_d(moved, close=False), stroke="#ffffff", sw=1.2, opacity=0.55,
                        join="miter"))
    return out


def piece(doc, pts, fill, transform=None, sw=4):
    return group([path(poly_d(pts), fill=fill, stroke=OUTLINE, sw=sw)], transform=transform)


# ---------------------------------------------------------------- plain chocolate eggs

PLAIN = EggShape(80, 114, 128, 164)
SPRINKLES = ["#ff6fa8", "#ffd23f", "#5cc8ff", "#7bd389", "#ffffff", "#b388ff"]


def plain_decor(doc, egg, region=None, seed=5):
    """White-chocolate drizzle and sprinkles, kept inside region (a polygon) if given."""
    rnd = random.Random(seed)
    out = []
    for row, y in enumerate((egg.cy + egg.h * 0.12, egg.cy + egg.h * 0.27)):
        pts = []
        t0 = egg.t_at(y)
        x0, x1 = egg.point(2 * math.pi - t0)[0] + 3, egg.point(t0)[0] - 3
        for i in range(13):
            x = x0 + (x1 - x0) * i / 12
            pts.append((x, y + (5 if i % 2 else -5) + row))
        keep = [p for p in pts if region is None or in_polygon(p, region)]
        if len(keep) > 2:
            out.append(path(smooth_d(keep, close=False), stroke="#fff3dc", sw=4.2))
    for _ in range(60):
        p = (rnd.uniform(egg.cx - egg.w / 2, egg.cx + egg.w / 2),
             rnd.uniform(egg.cy - egg.h * 0.42, egg.cy + egg.h * 0.45))
        if not egg.inside(p, 10):
            continue
        if region is not None and (not in_polygon(p, region) or dist_to_poly(p, region) < 7):
            continue
        if len(out) > 26:
            break
        a = rnd.uniform(0, 180)
        col = rnd.choice(SPRINKLES)
        out.append(group([path(f"M-3.5,0 L3.5,0", stroke=col, sw=3)],
                         transform=f"translate({f(p[0])},{f(p[1])}) rotate({f(a)})"))
    return out


def plain_stage(doc, stage):
    egg = PLAIN
    rnd = random.Random(11)
    fill = choc_fill(doc, egg)
    out = [floor_shadow(egg)]
    zig = egg.crack(egg.cy - egg.h * 0.14, 9, 7, seed=3)
    if stage == 0:
        out.append(path(egg.d(), fill=fill, stroke=OUTLINE, sw=4))
        out += plain_decor(doc, egg)
        out += gloss(doc, egg)
    elif stage == 1:
        out.append(path(egg.d(), fill=fill, stroke=OUTLINE, sw=4))
        out += plain_decor(doc, egg)
        out += gloss(doc, egg)
        part = egg.crack(egg.cy - egg.h * 0.14, 9, 7, seed=3, span=(0.0, 0.78))
        branch = [part[3], (part[3][0] + 6, part[3][1] - 14), (part[3][0] + 2, part[3][1] - 26)]
        branch2 = [part[6], (part[6][0] + 4, part[6][1] + 14), (part[6][0] - 2, part[6][1] + 24)]
        out += chip_hole(part, 5, 9)
        out += crack_stroke(part) + crack_stroke(branch) + crack_stroke(branch2)
        out += chips(rnd, [(egg.cx + 30, egg.cy - egg.h * 0.3), (egg.cx + 44, egg.cy - egg.h * 0.4)],
                     CHOC[1], 4)
    elif stage == 2:
        bottom = egg.bottom_piece(zig)
        top = egg.top_piece(zig)
        # The gap under the loosened top shows the dark hollow.
        out.append(path(poly_d(zig + [(zig[-1][0], zig[-1][1] - 8)] +
                               [(x, y - 8) for x, y in reversed(zig[:-1])]),
                        fill="#2e1609", stroke=OUTLINE, sw=2))
        out.append(piece(doc, bottom, fill))
        out += plain_decor(doc, egg, bottom)
        cap = [group([path(poly_d(top), fill=fill, stroke=OUTLINE, sw=4)] + gloss(doc, egg),
                     transform=f"translate(2,-7) rotate(-5 {f(egg.cx)} {f(zig[0][1])})")]
        out += cap
        sub = egg.crack(egg.cy + egg.h * 0.05, 5, 6, seed=9, span=(0.55, 1.0))
        out += crack_stroke(sub)
        out += chips(rnd, [(egg.cx - 58, egg.cy - 52), (egg.cx + 58, egg.cy - 48),
                           (egg.cx + 46, egg.cy - 74)], CHOC[1], 5)
        out.append(sparkle(egg.cx + 52, egg.cy - 30, 6))
    else:
        bottom = egg.bottom_piece(zig)
        top = egg.top_piece(zig)
        mid = ((zig[0][0] + zig[-1][0]) / 2, (zig[0][1] + zig[-1][1]) / 2)
        out += rays(doc, mid[0], mid[1] - 4, 110, count=7, spread=120)
        out.append(piece(doc, bottom, fill))
        out += plain_decor(doc, egg, bottom)
        out += glow_inside(doc, egg, zig, depth=18)
        out += gloss(doc, EggShape(egg.cx, egg.cy + 30, egg.w, egg.h * 0.7), 0.5)
        cap = group([path(poly_d(top), fill=fill, stroke=OUTLINE, sw=4)] + gloss(doc, egg),
                    transform=f"translate(-12,-9) rotate(-16 {f(zig[0][0])} {f(zig[0][1])})")
        out.append(cap)
        out += chips(rnd, [(egg.cx + 56, egg.cy - 70), (egg.cx + 66, egg.cy - 42),
                           (egg.cx + 40, egg.cy - 92)], CHOC[1], 5)
        out += [sparkle(egg.cx + 30, egg.cy - 86, 9), sparkle(egg.cx - 8, egg.cy - 62, 6),
                sparkle(egg.cx + 62, egg.cy - 20, 6)]
    return out


# ---------------------------------------------------------------- foil wrapped eggs

WRAP = EggShape(80, 118, 128, 156)
FOIL = ("#ffb3d9", "#f0409a", "#b8206e")  # light, mid, deep pink foil
FOIL_BACK = "#e9e3f5"  # the silvery inside of the foil


def foil_fill(doc, egg):
    # Bands of light and dark across the egg read as shiny metal.
    return doc.lin_box([(0, FOIL[1]), (0.18, FOIL[0]), (0.34, FOIL[1]), (0.62, FOIL[2]),
                        (0.8, FOIL[1]), (1, FOIL[0])], box_of(egg), 0, 0, 1, 0.35)


def foil_pattern(doc, egg, region=None, seed=2):
    """Gold stars and dots printed on the foil, only where the foil still covers the egg."""
    rnd = random.Random(seed)
    out = []
    spots = [(-38, -30), (6, -52), (36, -22), (-18, 2), (28, 22), (-40, 34), (0, 46), (44, 52),
             (-24, 62), (18, -6)]
    for i, (dx, dy) in enumerate(spots):
        p = (egg.cx + dx, egg.cy + dy)
        r = 9 if i % 2 == 0 else 4.5
        if not egg.inside(p, r + 3):
            continue
        if region is not None and (not in_polygon(p, region) or dist_to_poly(p, region) < r + 2):
            continue
        if i % 2 == 0:
            out.append(path(star_d(p[0], p[1], r, r * 0.48, rot=-90 + rnd.uniform(-15, 15)),
                            fill="#ffe066", stroke="#c77d12", sw=1.4))
        else:
            out.append(circle(p[0], p[1], r, fill="#fff3a6", stroke="#c77d12", sw=1.2))
    # Crinkle highlights.
    for (x, y, a) in ((-30, -10, 30), (20, 30, -20), (-10, 50, 10), (40, -40, -40)):
        p = (egg.cx + x, egg.cy + y)
        if region is not None and (not in_polygon(p, region) or dist_to_poly(p, region) < 10):
            continue
        if not egg.inside(p, 10):
            continue
        out.append(group([path("M-8,0 L-2,-3 L3,2 L9,-1", stroke="#ffffff", sw=1.6, opacity=0.6)],
                         transform=f"translate({f(p[0])},{f(p[1])}) rotate({a})"))
    return out


def twist(doc, egg):
    """The gathered foil twist on top of the egg."""
    x, y = egg.cx, egg.cy - egg.h / 2
    g = doc.linear([(0, FOIL[0]), (0.5, FOIL[1]), (1, FOIL[2])], x - 30, 0, x + 30, 0)
    fan = (f"M{f(x - 5)},{f(y + 6)} C{f(x - 10)},{f(y - 6)} {f(x - 30)},{f(y - 20)} "
           f"{f(x - 26)},{f(y - 30)} C{f(x - 16)},{f(y - 36)} {f(x - 6)},{f(y - 24)} {f(x)},{f(y - 14)} "
           f"C{f(x + 6)},{f(y - 24)} {f(x + 16)},{f(y - 36)} {f(x + 26)},{f(y - 30)} "
           f"C{f(x + 30)},{f(y - 20)} {f(x + 10)},{f(y - 6)} {f(x + 5)},{f(y + 6)} Z")
    out = [path(fan, fill=g, stroke=OUTLINE, sw=3.5)]
    for dx in (-16, -6, 6, 16):
        out.append(path(f"M{f(x + dx * 0.25)},{f(y - 10)} L{f(x + dx)},{f(y - 27)}",
                        stroke=FOIL[2], sw=1.5, opacity=0.7))
    out.append(ellipse(x, y + 2, 8, 5, fill=FOIL[1], stroke=OUTLINE, sw=3))
    out.append(path(f"M{f(x - 20)},{f(y - 26)} Q{f(x - 12)},{f(y - 31)} {f(x - 8)},{f(y - 23)}",
                    stroke="#ffffff", sw=2, opacity=0.8))
    return out


def torn_edge(egg, y0, seed, teeth=14, amp=6):
    return egg.crack(y0, teeth, amp, seed)


def wrappers_stage(doc, stage):
    egg = WRAP
    rnd = random.Random(4)
    foil = foil_fill(doc, egg)
    choc = choc_fill(doc, egg)
    out = [floor_shadow(egg)]
    if stage == 0:
        out += twist(doc, egg)
        out.append(path(egg.d(), fill=foil, stroke=OUTLINE, sw=4))
        out += foil_pattern(doc, egg)
        out += gloss(doc, egg, 0.9)
    elif stage == 1:
        out += twist(doc, egg)
        out.append(path(egg.d(), fill=foil, stroke=OUTLINE, sw=4))
        # A torn window on the upper right shows the chocolate underneath.
        cx, cy = egg.cx + 16, egg.cy - 28
        hole = []
        for i in range(14):
            a = 2 * math.pi * i / 14
            r = (24 if i % 2 == 0 else 16) * rnd.uniform(0.85, 1.1)
            hole.append((cx + r * math.cos(a) * 1.1, cy + r * math.sin(a)))
        out += foil_pattern(doc, egg)
        out.append(path(poly_d(hole), fill=choc, stroke=OUTLINE, sw=3, join="miter"))
        out.append(ellipse(cx - 6, cy - 6, 6, 4, fill="#ffffff", opacity=0.35))
        # The peeled flap, showing the silvery back of the foil.
        flap = [hole[0], (cx + 44, cy - 6), (cx + 40, cy + 14), hole[2]]
        out.append(path(smooth_d(flap, close=True, tension=0.4), fill=FOIL_BACK, stroke=OUTLINE,
                        sw=3))
        out.append(path(f"M{f(cx + 30)},{f(cy - 2)} L{f(cx + 38)},{f(cy + 6)}", stroke="#b9b2cc",
                        sw=1.5))
        out += gloss(doc, egg, 0.9)
    elif stage == 2:
        edge = torn_edge(egg, egg.cy - 2, seed=6)
        lower = egg.bottom_piece(edge)
        out.append(path(egg.d(), fill=choc, stroke=OUTLINE, sw=4))
        out += gloss(doc, egg, 0.55)
        out.append(path(poly_d(lower), fill=foil, stroke=OUTLINE, sw=3.5, join="miter"))
        out += foil_pattern(doc, egg, region=lower)
        # Two curled flaps peeling outwards from the torn edge.
        l, r = edge[0], edge[-1]
        out.append(path(smooth_d([edge[2], l, (l[0] - 9, l[1] + 14), (l[0] - 2, l[1] + 30),
                                  (l[0] + 10, l[1] + 16)], tension=0.6), fill=FOIL_BACK,
                        stroke=OUTLINE, sw=3))
        out.append(path(smooth_d([r, edge[-3], (r[0] - 12, r[1] + 18), (r[0] + 2, r[1] + 28),
                                  (r[0] + 9, r[1] + 12)], tension=0.6), fill=FOIL_BACK,
                        stroke=OUTLINE, sw=3))
        out += crack_stroke(egg.crack(egg.cy - egg.h * 0.28, 5, 5, seed=8, span=(0.2, 0.7)))
    else:
        zig = egg.crack(egg.cy - egg.h * 0.16, 9, 7, seed=12)
        edge = torn_edge(egg, egg.cy + egg.h * 0.2, seed=7, teeth=16, amp=7)
        bottom = egg.bottom_piece(zig)
        top = egg.top_piece(zig)
        mid = ((zig[0][0] + zig[-1][0]) / 2, (zig[0][1] + zig[-1][1]) / 2)
        out += rays(doc, mid[0], mid[1] - 4, 110, count=7, spread=120)
        out.append(piece(doc, bottom, choc))
        out += glow_inside(doc, egg, zig, depth=18)
        # Crumpled foil skirt around the bottom.
        skirt = egg.bottom_piece(edge)
        out.append(path(poly_d(skirt), fill=foil, stroke=OUTLINE, sw=3.5, join="miter"))
        out += foil_pattern(doc, egg, region=skirt)
        out.append(path(smooth_d([edge[-2], (edge[-1][0] + 18, edge[-1][1] - 14),
                                  (edge[-1][0] + 10, edge[-1][1] + 10), edge[-1]], tension=0.5),
                        fill=FOIL_BACK, stroke=OUTLINE, sw=3))
        cap = group([path(poly_d(top), fill=choc, stroke=OUTLINE, sw=4)] + gloss(doc, egg, 0.6),
                    transform=f"translate(10,-8) rotate(16 {f(zig[-1][0])} {f(zig[-1][1])})")
        out.append(cap)
        out += [sparkle(egg.cx - 34, egg.cy - 84, 9), sparkle(egg.cx - 52, egg.cy - 50, 6),
                sparkle(egg.cx + 2, egg.cy - 70, 6)]
        # A scrap of foil flying off.
        out.append(group([path("M-9,-6 L8,-8 L10,5 L-6,8 Z", fill=FOIL[1], stroke=OUTLINE, sw=2)],
                         transform=f"translate({f(egg.cx - 56)},{f(egg.cy - 14)}) rotate(-25)"))
    return out


# ---------------------------------------------------------------- character eggs (a bunny)

CHAR = EggShape(80, 121, 128, 146)
BUNNY = ("#fff4fa", "#ffd3e6", "#f7a8c9")  # light, mid, shade
BLUSH = "#ff8fb8"


def bunny_fill(doc, egg):
    return doc.rad_box([(0, BUNNY[0]), (0.6, BUNNY[1]), (1, BUNNY[2])], box_of(egg), 0.38, 0.32,
                       0.8)


def ears(doc, egg):
    x, y = egg.cx, egg.cy - egg.h / 2
    fill = bunny_fill(doc, egg)
    out = []
    for side in (-1, 1):
        ex = x + side * 24
        outer = (f"M{f(ex - 13)},{f(y + 14)} C{f(ex - 18)},{f(y - 20)} {f(ex - 8)},{f(y - 44)} "
                 f"{f(ex)},{f(y - 44)} C{f(ex + 8)},{f(y - 44)} {f(ex + 18)},{f(y - 20)} "
                 f"{f(ex + 13)},{f(y + 14)} Z")
        inner = (f"M{f(ex - 6)},{f(y + 6)} C{f(ex - 9)},{f(y - 16)} {f(ex - 4)},{f(y - 34)} "
                 f"{f(ex)},{f(y - 34)} C{f(ex + 4)},{f(y - 34)} {f(ex + 9)},{f(y - 16)} "
                 f"{f(ex + 6)},{f(y + 6)} Z")
        out.append(group([path(outer, fill=fill, stroke=OUTLINE, sw=4), path(inner, fill=BLUSH)],
                         transform=f"rotate({side * 14} {f(ex)} {f(y + 10)})"))
    return out


def face(doc, egg, mood):
    """Eyes, cheeks, nose and mouth; mood is 'happy', 'curious', 'surprised' or 'delighted'."""
    cx, cy = egg.cx, egg.cy + 8
    out = []
    for side in (-1, 1):
        ex = cx + side * 25
        if mood == "delighted":
            out.append(path(f"M{f(ex - 9)},{f(cy - 2)} Q{f(ex)},{f(cy - 14)} {f(ex + 9)},{f(cy - 2)}",
                            stroke=OUTLINE, sw=4.5))
        else:
            r = 10 if mood == "surprised" else 9
            out.append(ellipse(ex, cy - 4, r * 0.85, r * 1.05, fill=OUTLINE))
            if mood == "curious":
                # Looking up at the crack: big whites low, pupils high, brows raised.
                out.append(ellipse(ex, cy - 1, r * 0.6, r * 0.55, fill="#ffffff"))
                out.append(circle(ex + 1, cy - 9, 2.4, fill="#ffffff"))
                out.append(path(f"M{f(ex - 8)},{f(cy - 19)} Q{f(ex)},{f(cy - 25)} {f(ex + 8)},{f(cy - 19)}",
                                stroke=OUTLINE, sw=3))
            else:
                out.append(circle(ex + 2.5, cy - 8, 3.2, fill="#ffffff"))
                out.append(circle(ex - 3, cy, 1.5, fill="#ffffff"))
        out.append(ellipse(cx + side * 40, cy + 12, 9, 6, fill=BLUSH, opacity=0.7))
    out.append(path(f"M{f(cx - 5)},{f(cy + 8)} Q{f(cx)},{f(cy + 5)} {f(cx + 5)},{f(cy + 8)} "
                    f"Q{f(cx)},{f(cy + 14)} {f(cx - 5)},{f(cy + 8)} Z", fill="#ff6f9f",
                    stroke=OUTLINE, sw=1.5))
    if mood == "surprised":
        out.append(ellipse(cx, cy + 24, 6, 7.5, fill="#a33a5e", stroke=OUTLINE, sw=3))
    elif mood == "curious":
        out.append(ellipse(cx, cy + 20, 4, 4.5, fill="#a33a5e", stroke=OUTLINE, sw=2.5))
    elif mood == "delighted":
        out.append(path(f"M{f(cx - 14)},{f(cy + 16)} Q{f(cx)},{f(cy + 38)} {f(cx + 14)},{f(cy + 16)} Z",
                        fill="#a33a5e", stroke=OUTLINE, sw=3.5))
        out.append(path(f"M{f(cx - 6)},{f(cy + 27)} Q{f(cx)},{f(cy + 22)} {f(cx + 6)},{f(cy + 27)} "
                        f"Q{f(cx)},{f(cy + 32)} {f(cx - 6)},{f(cy + 27)} Z", fill="#ff8fb8"))
    else:
        out.append(path(f"M{f(cx - 12)},{f(cy + 16)} Q{f(cx - 6)},{f(cy + 24)} {f(cx)},{f(cy + 15)} "
                        f"Q{f(cx + 6)},{f(cy + 24)} {f(cx + 12)},{f(cy + 16)}", stroke=OUTLINE,
                        sw=3.5))
    return out


def belly_paws(egg):
    out = []
    for side in (-1, 1):
        out.append(ellipse(egg.cx + side * 22, egg.cy + egg.h * 0.4, 13, 8, fill=BUNNY[0],
                           stroke=OUTLINE, sw=3))
        for k in (-1, 0, 1):
            out.append(line(egg.cx + side * 22 + k * 5, egg.cy + egg.h * 0.4 - 6,
                            egg.cx + side * 22 + k * 5, egg.cy + egg.h * 0.4 - 2, stroke=OUTLINE,
                            sw=1.6))
    return out


def flowers(egg, region=None):
    """Little painted flowers around the bunny's body."""
    out = []
    for (dx, dy, col) in ((-46, 40, "#8fd3ff"), (47, 38, "#ffd23f"), (-30, -44, "#b9f18c")):
        p = (egg.cx + dx, egg.cy + dy)
        if region is not None and not in_polygon(p, region):
            continue
        for k in range(5):
            a = math.radians(k * 72)
            out.append(circle(p[0] + 4.2 * math.cos(a), p[1] + 4.2 * math.sin(a), 3.4, fill=col))
        out.append(circle(p[0], p[1], 2.6, fill="#ffffff"))
    return out


def characters_stage(doc, stage):
    egg = CHAR
    rnd = random.Random(21)
    fill = bunny_fill(doc, egg)
    out = [floor_shadow(egg)]
    zig = egg.crack(egg.cy - egg.h * 0.26, 9, 6, seed=14)
    if stage in (0, 1):
        out += ears(doc, egg)
        out.append(path(egg.d(), fill=fill, stroke=OUTLINE, sw=4))
        out += flowers(egg) + belly_paws(egg)
        out += face(doc, egg, "happy" if stage == 0 else "curious")
        out += gloss(doc, egg, 0.8)
        if stage == 1:
            part = egg.crack(egg.cy - egg.h * 0.26, 9, 6, seed=14, span=(0.2, 1.0))
            branch = [part[2], (part[2][0] - 4, part[2][1] - 14), (part[2][0] + 3, part[2][1] - 24)]
            out += chip_hole(part, 4, 8, "#5a2a40")
            out += crack_stroke(part, light=False) + crack_stroke(branch, light=False)
            out += chips(rnd, [(egg.cx + 62, egg.cy - 56), (egg.cx + 70, egg.cy - 38)], BUNNY[1], 4)
    elif stage == 2:
        top = egg.top_piece(zig)
        bottom = egg.bottom_piece(zig)
        out.append(path(poly_d(zig + [(x, y - 7) for x, y in reversed(zig)]), fill="#5a2a40",
                        stroke=OUTLINE, sw=2))
        out.append(path(poly_d(bottom), fill=fill, stroke=OUTLINE, sw=4))
        out += flowers(egg, bottom) + belly_paws(egg)
        out += face(doc, egg, "surprised")
        lid = ears(doc, egg) + [path(poly_d(top), fill=fill, stroke=OUTLINE, sw=4)]
        lid += flowers(egg, top) + gloss(doc, egg, 0.8)
        out.append(group(lid, transform=f"translate(-2,-6) rotate(5 {f(egg.cx)} {f(zig[0][1])})"))
        out += chips(rnd, [(egg.cx - 62, egg.cy - 44), (egg.cx + 64, egg.cy - 52)], BUNNY[1], 5)
        out.append(sparkle(egg.cx - 60, egg.cy - 20, 6))
    else:
        top = egg.top_piece(zig)
        bottom = egg.bottom_piece(zig)
        mid = ((zig[0][0] + zig[-1][0]) / 2, (zig[0][1] + zig[-1][1]) / 2)
        out += rays(doc, mid[0], mid[1] - 4, 100, count=7, spread=120)
        out.append(path(poly_d(bottom), fill=fill, stroke=OUTLINE, sw=4))
        out += flowers(egg, bottom) + belly_paws(egg)
        out += glow_inside(doc, egg, zig, depth=14)
        out += face(doc, egg, "delighted")
        lid = ears(doc, egg) + [path(poly_d(top), fill=fill, stroke=OUTLINE, sw=4)]
        lid += flowers(egg, top) + gloss(doc, egg, 0.8)
        out.append(group(lid, transform=f"translate(-3,22) rotate(34 {f(zig[-1][0])} {f(zig[-1][1])})"))
        out += [sparkle(egg.cx - 40, egg.cy - 74, 9), sparkle(egg.cx - 60, egg.cy - 40, 6),
                sparkle(egg.cx - 10, egg.cy - 62, 5)]
    return out


# ---------------------------------------------------------------- glow and files

FAMILIES = {"plain": plain_stage, "wrappers": wrappers_stage, "characters": characters_stage}


def egg_glow(doc):
    g = doc.radial([(0, "#fff6c0", 1.0), (0.45, "#ffe170", 0.8), (0.75, "#ffc94d", 0.32),
                    (1, "#ffc94d", 0)], 120, 140, 118, 138)
    shadow = doc.radial([(0, OUTLINE, 0.28), (1, OUTLINE, 0)], 120, 244, 80, 22)
    return [ellipse(120, 244, 80, 22, fill=shadow), ellipse(120, 140, 116, 136, fill=g)]


def mini_egg(doc, family, x, y, scale):
    """Stage 0 of a family, scaled and centred on (x, y), for buttons and logos."""
    items = FAMILIES[family](doc, 0)
    return group(items, transform=f"translate({f(x)},{f(y)}) scale({f(scale) if scale >= 0.1 else scale}) "
                 f"translate({-W // 2},{-H // 2 - 8})")


def build(root):
    for family, fn in FAMILIES.items():
        for stage in range(4):
            doc = Doc(W, H)
            for e in fn(doc, stage):
                doc.add(e)
            doc.save(root, f"eggs/{family}_{stage}")
    doc = Doc(240, 280, soft=True)
    for e in egg_glow(doc):
        doc.add(e)
    doc.save(root, "eggs/egg_glow")
