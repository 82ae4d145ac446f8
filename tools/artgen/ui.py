"""Interface pictures: round glossy buttons, family buttons, panels and small pieces."""

import math

import eggs
import toys
from svg import (OUTLINE, Doc, circle, ellipse, f, group, lighten, path, poly_d, polygon, rect,
                 star_d)

# ---------------------------------------------------------------- round buttons


def round_base(doc, size, colour):
    """A round glossy button: soft shadow, darker rim, domed face and a top highlight."""
    c = size / 2
    r = size * 0.44
    face = doc.radial([(0, lighten(colour, 0.35)), (0.7, colour), (1, lighten(colour, -0.12))],
                      c, c - r * 0.35, r * 1.2)
    gl = doc.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)], 0, c - r * 0.92, 0, c - r * 0.05)
    return [
        circle(c, c + size * 0.035, r, fill=OUTLINE, opacity=0.25),
        circle(c, c, r, fill=lighten(colour, -0.28), stroke=OUTLINE, sw=size * 0.028),
        circle(c, c - size * 0.012, r * 0.86, fill=face),
        ellipse(c, c - r * 0.46, r * 0.62, r * 0.36, fill=gl),
    ]


def symbol(size, items):
    """Places symbol shapes drawn in a -50..50 box onto a button of the given size."""
    return group(items, transform=f"translate({f(size / 2)},{f(size / 2)}) scale({f(size / 100)})")


def bold_stroke(d, width=11):
    """A white stroke with a dark outline around it, for arrows, checks and crosses."""
    return [path(d, stroke=OUTLINE, sw=width + 5), path(d, stroke="#ffffff", sw=width)]


def bold_fill(d, sw=4):
    return [path(d, fill="#ffffff", stroke=OUTLINE, sw=sw)]


SYMBOLS = {}


def sym(name):
    def wrap(fn):
        SYMBOLS[name] = fn
        return fn
    return wrap


@sym("pause")
def _pause():
    return [rect(-17, -20, 12, 40, 4, fill="#ffffff", stroke=OUTLINE, sw=4),
            rect(5, -20, 12, 40, 4, fill="#ffffff", stroke=OUTLINE, sw=4)]


@sym("back")
def _back():
    return bold_fill("M-24,0 L-4,-20 L-4,-9 L20,-9 C23,-9 24,-7 24,-4 L24,4 C24,7 23,9 20,9 "
                     "L-4,9 L-4,20 Z")


@sym("menu")
def _menu():
    return (bold_fill("M-24,-2 L0,-24 L24,-2 L18,-2 L18,20 L-18,20 L-18,-2 Z")
            + [rect(-6, 4, 12, 16, 3, fill="#ffb347", stroke=OUTLINE, sw=3),
               rect(10, -20, 6, 10, 1.5, fill="#ffffff", stroke=OUTLINE, sw=3)])


@sym("shelf")
def _shelf():
    return ([rect(-24, 6, 48, 8, 3, fill="#ffffff", stroke=OUTLINE, sw=3.5),
             rect(-20, 14, 6, 10, 2, fill="#ffffff", stroke=OUTLINE, sw=3),
             rect(14, 14, 6, 10, 2, fill="#ffffff", stroke=OUTLINE, sw=3)]
            + [path(star_d(0, -10, 18, 8.5), fill="#ffe066", stroke=OUTLINE, sw=3.5)])


@sym("up")
def _up():
    return bold_stroke("M-18,8 L0,-12 L18,8", 12)


@sym("down")
def _down():
    return bold_stroke("M-18,-8 L0,12 L18,-8", 12)


@sym("prev")
def _prev():
    return bold_stroke("M8,-20 L-12,0 L8,20", 13)


@sym("next")
def _next():
    return bold_stroke("M-8,-20 L12,0 L-8,20", 13)


@sym("play")
def _play():
    return bold_fill("M-12,-22 C-12,-25 -9,-27 -6,-25 L23,-3 C25,-1 25,1 23,3 L-6,25 "
                     "C-9,27 -12,25 -12,22 Z", 4)


@sym("quit")
def _quit():
    return ([rect(-22, -24, 26, 48, 3, fill="#8a5a3c", stroke=OUTLINE, sw=3.5),
             rect(-18, -20, 18, 40, 2, fill="#c98a5a"),
             circle(-5, 2, 2.4, fill="#ffe066")]
            + bold_fill("M2,-6 L14,-6 L14,-15 L27,0 L14,15 L14,6 L2,6 Z", 3.5))


@sym("yes")
def _yes():
    return bold_stroke("M-20,0 L-6,14 L20,-14", 12)


@sym("no")
def _no():
    return bold_stroke("M-15,-15 L15,15 M15,-15 L-15,15", 12)


@sym("close")
def _close():
    return bold_stroke("M-13,-13 L13,13 M13,-13 L-13,13", 10)


@sym("ok")
def _ok():
    # A thumbs-up.
    return (bold_fill("M-8,-4 L2,-24 C4,-28 12,-27 11,-20 L8,-8 L20,-8 C26,-8 28,-3 26,2 "
                      "L20,20 C19,23 16,24 13,24 L-8,24 Z", 3.5)
            + [rect(-22, -6, 12, 32, 3, fill="#ffffff", stroke=OUTLINE, sw=3.5),
               path("M9,2 L22,2 M8,11 L20,11", stroke=OUTLINE, sw=2.4)])


@sym("sparkles")
def _sparkles():
    out = []
    for (x, y, r) in ((-6, 2, 20), (16, -16, 10), (17, 16, 7)):
        out.append(path(star_d(x, y, r, r * 0.32, n=4, rot=-90, round_=False), fill="#ffffff",
                        stroke=OUTLINE, sw=3.2))
    return out


@sym("sound")
def _sound():
    return (bold_fill("M-24,-8 L-14,-8 L0,-20 L0,20 L-14,8 L-24,8 Z", 3.5)
            + [path("M8,-10 C13,-5 13,5 8,10", stroke=OUTLINE, sw=9),
               path("M8,-10 C13,-5 13,5 8,10", stroke="#ffffff", sw=5),
               path("M15,-18 C24,-8 24,8 15,18", stroke=OUTLINE, sw=9),
               path("M15,-18 C24,-8 24,8 15,18", stroke="#ffffff", sw=5)])


BUTTONS = {
    "pause": "#4aa8ff", "back": "#ff9f1c", "menu": "#4cc35a", "shelf": "#9b5de5",
    "up": "#22c3b1", "down": "#22c3b1", "prev": "#22c3b1", "next": "#22c3b1", "play": "#4cc35a", "quit": "#ff5a5f", "yes": "#4cc35a",
    "no": "#ff5a5f", "ok": "#4aa8ff", "close": "#ff6f91", "sparkles": "#ffbf1f", "sound": "#7d6bff",
}

FAMILY_BUTTONS = {"wrappers": "#7fd0ff", "characters": "#9ee89a", "plain": "#ffd27a"}

# ---------------------------------------------------------------- panels


def panel(doc, w, h, fill, border, radius=44, inset=14):
    """A rounded panel: soft shadow, coloured frame with a white inner line, light face."""
    face = doc.linear([(0, lighten(fill, 0.5)), (1, fill)], 0, inset, 0, h - inset)
    frame = doc.linear([(0, lighten(border, 0.25)), (1, lighten(border, -0.15))], 0, 0, 0, h)
    out = [
        rect(inset, inset + 10, w - 2 * inset, h - 2 * inset - 6, radius, fill=OUTLINE,
             opacity=0.22),
        rect(inset, inset, w - 2 * inset, h - 2 * inset - 10, radius, fill=frame, stroke=OUTLINE,
             sw=5),
        rect(inset + 16, inset + 16, w - 2 * inset - 32, h - 2 * inset - 42, radius - 14,
             fill=face),
        rect(inset + 24, inset + 24, w - 2 * inset - 48, h - 2 * inset - 58, radius - 20,
             stroke="#ffffff", sw=3, opacity=0.9, extra='stroke-dasharray="14 10"'),
        # A light reflection along the frame's top edge.
        path(f"M{f(inset + radius)},{f(inset + 7)} L{f(w - inset - radius)},{f(inset + 7)}",
             stroke="#ffffff", sw=4, opacity=0.6),
    ]
    return out


def corner_stars(w, h, inset, colours=("#ffe066", "#ff8fb8", "#8fd3ff", "#b9f18c")):
    out = []
    spots = [(inset + 40, inset + 40), (w - inset - 40, inset + 40), (inset + 40, h - inset - 52),
             (w - inset - 40, h - inset - 52)]
    for (x, y), col in zip(spots, colours):
        out.append(path(star_d(x, y, 14, 6.5), fill=col, stroke=OUTLINE, sw=2.5))
    return out


def header(doc, w, y, width, colour):
    """A ribbon band near the top of a panel where the game writes a title."""
    x0 = (w - width) / 2
    band = doc.linear([(0, lighten(colour, 0.2)), (1, lighten(colour, -0.1))], 0, y, 0, y + 64)
    out = []
    for side in (-1, 1):
        ex = x0 - 26 if side < 0 else x0 + width + 26
        inner = x0 + 10 if side < 0 else x0 + width - 10
        out.append(polygon([(inner, y + 16), (ex, y + 16), (ex + side * -1 + side * 18, y + 44),
                            (ex, y + 72), (inner, y + 72)], fill=lighten(colour, -0.25),
                           stroke=OUTLINE, sw=4))
    out.append(rect(x0, y, width, 64, 18, fill=band, stroke=OUTLINE, sw=4))
    out.append(path(f"M{f(x0 + 20)},{f(y + 12)} L{f(x0 + width - 20)},{f(y + 12)}",
                    stroke="#ffffff", sw=4, opacity=0.55))
    return out


def gift(doc, x, y, s):
    box = doc.linear([(0, "#ff8fb8"), (1, "#f0407a")], 0, y - s * 0.2, 0, y + s)
    return [rect(x - s * 0.5, y, s, s * 0.8, s * 0.1, fill=box, stroke=OUTLINE, sw=4),
            rect(x - s * 0.58, y - s * 0.22, s * 1.16, s * 0.28, s * 0.08, fill="#ff6fa0",
                 stroke=OUTLINE, sw=4),
            rect(x - s * 0.1, y - s * 0.22, s * 0.2, s * 1.02, 2, fill="#ffe066", stroke=OUTLINE,
                 sw=3),
            path(f"M{f(x)},{f(y - s * 0.22)} C{f(x - s * 0.5)},{f(y - s * 0.7)} {f(x - s * 0.55)},"
                 f"{f(y - s * 0.1)} {f(x)},{f(y - s * 0.22)} C{f(x + s * 0.55)},{f(y - s * 0.1)} "
                 f"{f(x + s * 0.5)},{f(y - s * 0.7)} {f(x)},{f(y - s * 0.22)} Z", fill="#ffe066",
                 stroke=OUTLINE, sw=3.5)]


def padlock(doc, cx, cy, s):
    """A golden padlock of height about s, centred on (cx, cy)."""
    body = doc.linear([(0, "#ffe680"), (0.5, "#ffc21f"), (1, "#e08e00")], 0, cy - s * 0.1, 0,
                      cy + s * 0.45)
    sh = f"M{f(cx - s * 0.24)},{f(cy)} L{f(cx - s * 0.24)},{f(cy - s * 0.2)} C{f(cx - s * 0.24)},{f(cy - s * 0.5)} " \
         f"{f(cx + s * 0.24)},{f(cy - s * 0.5)} {f(cx + s * 0.24)},{f(cy - s * 0.2)} L{f(cx + s * 0.24)},{f(cy)}"
    return [path(sh, stroke=OUTLINE, sw=s * 0.14), path(sh, stroke="#cfd3e6", sw=s * 0.08),
            rect(cx - s * 0.36, cy - s * 0.06, s * 0.72, s * 0.54, s * 0.1, fill=body,
                 stroke=OUTLINE, sw=s * 0.04),
            circle(cx, cy + s * 0.14, s * 0.07, fill=OUTLINE),
            path(f"M{f(cx)},{f(cy + s * 0.16)} L{f(cx)},{f(cy + s * 0.3)}", stroke=OUTLINE,
                 sw=s * 0.06),
            path(f"M{f(cx - s * 0.26)},{f(cy + s * 0.02)} L{f(cx + s * 0.1)},{f(cy + s * 0.02)}",
                 stroke="#ffffff", sw=s * 0.03, opacity=0.7)]


def pill(doc, x, y, w, h, colour, gloss=True):
    face = doc.linear([(0, lighten(colour, 0.3)), (1, lighten(colour, -0.1))], 0, y, 0, y + h)
    out = [rect(x, y + h * 0.08, w, h, h / 2, fill=OUTLINE, opacity=0.22),
           rect(x, y, w, h, h / 2, fill=face, stroke=OUTLINE, sw=max(3, h * 0.06))]
    if gloss:
        out.append(rect(x + h * 0.35, y + h * 0.12, w - h * 0.7, h * 0.28, h * 0.14,
                        fill="#ffffff", opacity=0.45))
    return out


def card_pack(doc):
    w, h = 180, 220
    body = doc.linear([(0, "#9b7bff"), (0.5, "#6a4de0"), (1, "#4a34b8")], 20, 20, 160, 200)
    top = [(24, 28)] + [(24 + i * 11, 18 if i % 2 else 28) for i in range(1, 13)] + [(156, 28)]
    bottom = [(156, 194)] + [(156 - i * 11, 204 if i % 2 else 194) for i in range(1, 13)] + [(24, 194)]
    out = [rect(28, 30, 132, 180, 8, fill=OUTLINE, opacity=0.2)]
    out.append(path(poly_d(top + bottom), fill=body, stroke=OUTLINE, sw=4, join="round"))
    out.append(rect(24, 40, 132, 10, 0, fill="#ffffff", opacity=0.25))
    out.append(rect(24, 172, 132, 10, 0, fill="#ffffff", opacity=0.25))
    out.append(circle(90, 110, 44, fill="#ffffff", opacity=0.18))
    out.append(path(star_d(90, 108, 40, 19), fill="#ffe066", stroke=OUTLINE, sw=4))
    out.append(path(star_d(90, 108, 20, 9.5), fill="#fff6b8"))
    for (x, y, r) in ((46, 70, 8), (138, 150, 9), (140, 68, 6), (48, 152, 6)):
        out.append(path(star_d(x, y, r, r * 0.32, n=4, round_=False), fill="#ffffff",
                        stroke=OUTLINE, sw=1.5))
    out.append(path("M40,60 L60,44", stroke="#ffffff", sw=4, opacity=0.5))
    return out


def title_logo(doc):
    w, h = 900, 500
    cx, cy = 450, 300
    out = []
    # Soft rays behind everything.
    rays = doc.radial([(0, "#fff3a0", 0.9), (1, "#fff3a0", 0)], cx, cy - 40, 330)
    for i in range(16):
        a = math.radians(i * 360 / 16)
        b = math.radians(i * 360 / 16 + 11)
        out.append(polygon([(cx, cy - 40), (cx + 420 * math.cos(a), cy - 40 + 420 * math.sin(a)),
                            (cx + 420 * math.cos(b), cy - 40 + 420 * math.sin(b))], fill=rays))
    egg = eggs.EggShape(cx, cy + 6, 214, 262)
    zig = egg.crack(egg.cy - 16, 11, 13, seed=31)
    shell = doc.rad_box([(0, "#8ee3ff"), (0.6, "#3fb6f5"), (1, "#1f86d0")], eggs.box_of(egg), 0.36,
                        0.3, 0.8)
    bottom = egg.bottom_piece(zig)
    top = egg.top_piece(zig)
    out += eggs.rays(doc, cx, zig[0][1] - 10, 300, count=9, spread=140, width=8)
    # Toys bursting out, behind the front rim.
    out.append(group([toys.toy(doc, 3, 0, 0, 1.4)], transform="translate(318,168) rotate(-24)"))
    out.append(group([toys.toy(doc, 1, 0, 0, 1.35)], transform="translate(596,150) rotate(12)"))
    out.append(toys.toy(doc, 2, 450, 110, 1.5))
    out.append(path(poly_d(bottom), fill=shell, stroke=OUTLINE, sw=7))
    out += eggs.glow_inside(doc, egg, zig, depth=34)
    for i, (dx, dy, r, col) in enumerate(((-60, 50, 16, "#ffe066"), (10, 85, 12, "#ff8fb8"),
                                           (70, 35, 14, "#ffffff"), (-30, 105, 10, "#b9f18c"),
                                           (55, 92, 11, "#ffe066"))):
        out.append(circle(cx + dx, egg.cy + dy, r, fill=col, stroke=OUTLINE, sw=3))
    out += eggs.gloss(doc, eggs.EggShape(cx, cy + 80, 214, 150), 0.6)
    cap = group([path(poly_d(top), fill=shell, stroke=OUTLINE, sw=7)]
                + eggs.gloss(doc, egg, 0.7),
                transform=f"translate(-215,-4) rotate(-38 {f(zig[0][0])} {f(zig[0][1])}) "
                f"translate({f(zig[0][0])},{f(zig[0][1])}) scale(0.8) "
                f"translate({f(-zig[0][0])},{f(-zig[0][1])})")
    out.append(cap)
    for (x, y, r, col) in ((150, 90, 34, "#ffe066"), (760, 80, 28, "#ff8fb8"), (800, 300, 22, "#8fd3ff"),
                           (110, 330, 24, "#b9f18c"), (690, 230, 18, "#ffe066"), (230, 250, 16, "#ffffff")):
        out.append(path(star_d(x, y, r, r * 0.48), fill=col, stroke=OUTLINE, sw=4))
    return out


def loading_back(doc):
    return [rect(6, 8, 588, 38, 19, fill=OUTLINE, opacity=0.2),
            rect(4, 4, 592, 40, 20, fill="#3b2a4d", opacity=0.45, stroke="#ffffff", sw=4),
            rect(14, 12, 572, 10, 5, fill=OUTLINE, opacity=0.25)]


def loading_fill(doc):
    face = doc.linear([(0, "#7ef08a"), (0.5, "#3fcf5a"), (1, "#20a848")], 0, 6, 0, 44)
    out = [rect(6, 6, 588, 38, 19, fill=face, stroke=OUTLINE, sw=3)]
    out.append(rect(22, 11, 556, 10, 5, fill="#ffffff", opacity=0.55))
    for x in range(40, 580, 60):
        out.append(circle(x, 32, 4, fill="#ffffff", opacity=0.5))
    return out


def option_bubble(doc):
    face = doc.radial([(0, "#ffffff"), (0.65, "#dff3ff"), (1, "#9ad6ff")], 68, 62, 80)
    return [circle(80, 86, 66, fill=OUTLINE, opacity=0.2),
            circle(80, 80, 66, fill=face, stroke="#3a8fd6", sw=6),
            circle(80, 80, 66, stroke=OUTLINE, sw=2.5),
            ellipse(58, 50, 22, 12, fill="#ffffff", opacity=0.9),
            circle(112, 112, 6, fill="#ffffff", opacity=0.8)]


def build(root):
    for name, colour in BUTTONS.items():
        size = 260 if name == "play" else 160
        doc = Doc(size, size)
        for e in round_base(doc, size, colour):
            doc.add(e)
        doc.add(symbol(size, SYMBOLS[name]()))
        doc.save(root, f"ui/btn_{name}")
    for family, colour in FAMILY_BUTTONS.items():
        doc = Doc(180, 180)
        for e in round_base(doc, 180, colour):
            doc.add(e)
        doc.add(eggs.mini_egg(doc, family, 90, 92, 0.6))
        doc.save(root, f"ui/btn_{family}")

    panels = {
        "panel_pause": (800, 560, "#d7ecff", "#4aa8ff", "header"),
        "dialog_quit": (820, 480, "#ffe6d4", "#ff9f1c", "stars"),
        "dialog_reward": (820, 480, "#fff2c4", "#ffbf1f", "gift"),
        "dialog_loop": (820, 480, "#d8f7e2", "#4cc35a", "stars"),
        "dialog_gate": (900, 640, "#ebe2ff", "#9b5de5", "lock"),
        "panel_privacy_list": (900, 700, "#e4f1ff", "#4aa8ff", "header"),
        "panel_privacy_read": (1000, 760, "#efeaff", "#7d6bff", "read"),
    }
    for name, (w, h, fill, border, extra) in panels.items():
        doc = Doc(w, h)
        for e in panel(doc, w, h, fill, border):
            doc.add(e)
        if extra == "header":
            for e in header(doc, w, 36, w * 0.5, border):
                doc.add(e)
        elif extra == "stars":
            for e in corner_stars(w, h, 14):
                doc.add(e)
        elif extra == "gift":
            for e in corner_stars(w, h, 14) + gift(doc, w / 2, 62, 54):
                doc.add(e)
        elif extra == "lock":
            for e in corner_stars(w, h, 14) + padlock(doc, w / 2, 78, 70):
                doc.add(e)
        elif extra == "read":
            for e in header(doc, w, 36, w * 0.46, border):
                doc.add(e)
            doc.add(rect(60, 130, w - 150, h - 210, 24, fill="#ffffff", stroke=lighten(border, 0.3),
                         sw=4))
            doc.add(rect(w - 78, 130, 22, h - 210, 11, fill=lighten(border, 0.6), stroke=OUTLINE,
                         sw=2.5))
        doc.save(root, f"ui/{name}")

    for name, size, fn in (("option_bubble", (160, 160), option_bubble),
                           ("card_pack", (180, 220), card_pack),
                           ("title_logo", (900, 500), title_logo),
                           ("loading_bar_back", (600, 50), loading_back),
                           ("loading_bar_fill", (600, 50), loading_fill)):
        doc = Doc(*size)
        for e in fn(doc):
            doc.add(e)
        doc.save(root, f"ui/{name}")

    doc = Doc(420, 120)
    for e in pill(doc, 14, 10, 392, 92, "#4cc35a"):
        doc.add(e)
    doc.save(root, "ui/button_wide")

    doc = Doc(140, 140)
    doc.add(circle(70, 74, 58, fill="#ffffff", opacity=0.5))
    for e in padlock(doc, 70, 74, 100):
        doc.add(e)
    doc.save(root, "ui/lock")

    # The cover a scene fades in from: a soft sky fading to cream.
    doc = Doc(320, 180)
    doc.add(rect(0, 0, 320, 180, 0, fill=doc.linear([(0, "#d9f0ff"), (1, "#fff3e3")], 0, 0, 0, 180)))
    doc.save(root, "ui/fade_cover")
