"""The parents' corner: a quiet corner button, the parents' panel, its rows and their icons."""

import ui
from svg import OUTLINE, Doc, circle, lighten, path, rect, star_d

# Muted on purpose: the corner button is for grown-ups and should not draw a child's eye.
CORNER = "#a9a3b8"


def corner_button(doc, size):
    c = size / 2
    out = [circle(c, c + 3, c - 8, fill=OUTLINE, opacity=0.18),
           circle(c, c, c - 8, fill=lighten(CORNER, 0.3), stroke=lighten(CORNER, -0.25), sw=4)]
    # Two figures, a grown-up and a child, drawn small and flat.
    ink = lighten(CORNER, -0.4)
    out += [circle(c - 14, c - 22, 10, fill=ink),
            path(f"M{c - 32},{c + 30} C{c - 32},{c - 6} {c + 4},{c - 6} {c + 4},{c + 30} Z", fill=ink),
            circle(c + 18, c - 6, 7.5, fill=ink),
            path(f"M{c + 5},{c + 30} C{c + 5},{c + 6} {c + 31},{c + 6} {c + 31},{c + 30} Z", fill=ink)]
    return out


def row_button(doc, w, h):
    face = doc.linear([(0, "#ffffff"), (1, "#e3ecff")], 0, 6, 0, h - 6)
    return [rect(8, 12, w - 16, h - 16, (h - 16) / 2, fill=OUTLINE, opacity=0.16),
            rect(8, 6, w - 16, h - 16, (h - 16) / 2, fill=face, stroke="#7d9be0", sw=4),
            rect(8 + h * 0.4, 14, w - 16 - h * 0.8, h * 0.18, h * 0.09, fill="#ffffff", opacity=0.8)]


def icon_lists(doc):
    shield = doc.linear([(0, "#8fd3ff"), (1, "#3a8fd6")], 0, 6, 0, 58)
    return [path("M32,6 L54,14 C54,36 46,50 32,58 C18,50 10,36 10,14 Z", fill=shield,
                 stroke=OUTLINE, sw=3.5),
            path("M22,31 L29,38 L43,23", stroke="#ffffff", sw=5)]


def icon_policy(doc):
    return [rect(14, 6, 36, 52, 6, fill="#ffffff", stroke=OUTLINE, sw=3.5),
            path("M21,18 L43,18 M21,27 L43,27 M21,36 L43,36 M21,45 L35,45", stroke="#7d6bff",
                 sw=3.5)]


def icon_games(doc):
    out = []
    for (x, y, col) in ((8, 8, "#ff8fb8"), (34, 8, "#ffe066"), (8, 34, "#9ee89a"),
                        (34, 34, "#8fd3ff")):
        out.append(rect(x, y, 22, 22, 6, fill=col, stroke=OUTLINE, sw=3))
    return out


def icon_rate(doc):
    return [path(star_d(32, 34, 27, 12.5), fill="#ffd23f", stroke=OUTLINE, sw=3.5)]


def icon_more(doc):
    return ui.gift(doc, 32, 24, 38)


# The switches show their state in the icon as well as in the label: the sound's waves or the
# music's note in colour when on, greyed and struck through when off.
SWITCH_ON = "#ff9f43"
SWITCH_OFF = "#b9b4c4"


def speaker(col):
    return [path("M10,25 L20,25 L33,13 L33,51 L20,39 L10,39 Z", fill=col, stroke=OUTLINE, sw=3.5)]


def note(col):
    return [path("M24,14 L50,8 L50,42", stroke=OUTLINE, sw=4, fill="none"),
            path("M24,14 L24,48", stroke=OUTLINE, sw=4),
            circle(18, 48, 8, fill=col, stroke=OUTLINE, sw=3.5),
            circle(44, 42, 8, fill=col, stroke=OUTLINE, sw=3.5)]


def struck():
    return [path("M12,54 L52,10", stroke="#ffffff", sw=9), path("M12,54 L52,10", stroke="#e5484d", sw=5)]


def icon_sound_on(doc):
    return speaker(SWITCH_ON) + [path("M40,24 C44,28 44,36 40,40", stroke=OUTLINE, sw=3.5, fill="none"),
                                 path("M46,18 C54,26 54,38 46,46", stroke=OUTLINE, sw=3.5, fill="none")]


def icon_sound_off(doc):
    return speaker(SWITCH_OFF) + struck()


def icon_music_on(doc):
    return note(SWITCH_ON)


def icon_music_off(doc):
    return note(SWITCH_OFF) + struck()


ICONS = {"lists": icon_lists, "policy": icon_policy, "games": icon_games, "rate": icon_rate,
         "more": icon_more, "sound_on": icon_sound_on, "sound_off": icon_sound_off,
         "music_on": icon_music_on, "music_off": icon_music_off}


def build(root):
    doc = Doc(120, 120)
    for e in corner_button(doc, 120):
        doc.add(e)
    doc.save(root, "ui/btn_parents")

    w, h = 900, 680
    doc = Doc(w, h)
    for e in ui.panel(doc, w, h, "#eef3ff", "#7d9be0") + ui.header(doc, w, 36, w * 0.46, "#7d9be0"):
        doc.add(e)
    doc.save(root, "ui/panel_parents")

    doc = Doc(640, 100)
    for e in row_button(doc, 640, 100):
        doc.add(e)
    doc.save(root, "ui/button_row")

    # Half a row: the two switches of sound and music share one row.
    doc = Doc(320, 100)
    for e in row_button(doc, 320, 100):
        doc.add(e)
    doc.save(root, "ui/button_half_row")

    for name, fn in ICONS.items():
        doc = Doc(64, 64)
        for e in fn(doc):
            doc.add(e)
        doc.save(root, f"ui/icon_{name}")
