"""Eight toys, 100 x 100, side or front views whose outlines read well as silhouettes."""

from svg import (OUTLINE, Doc, circle, ellipse, f, group, line, path, rect, star_d)

SW = 3.2  # outline width at 100 px


def shine(x, y, rx, ry, a=-30, o=0.7):
    return group([ellipse(0, 0, rx, ry, fill="#ffffff", opacity=o)],
                 transform=f"translate({f(x)},{f(y)}) rotate({a})")


def eye(x, y, r=4.2):
    return [circle(x, y, r, fill=OUTLINE), circle(x + r * 0.35, y - r * 0.4, r * 0.38, fill="#ffffff")]


def duck(doc):
    body = doc.radial([(0, "#fff27a"), (0.7, "#ffd21f"), (1, "#f5a300")], 42, 52, 50)
    out = [ellipse(50, 91, 30, 4, fill=OUTLINE, opacity=0.15)]
    out.append(path("M14,58 C10,48 14,40 22,44 C30,48 36,50 44,48 C40,40 38,32 42,24 "
                    "C48,12 66,10 74,20 C82,30 78,42 70,48 C80,52 88,58 86,70 "
                    "C84,84 68,90 50,90 C30,90 16,80 14,58 Z", fill=body, stroke=OUTLINE, sw=SW))
    out.append(path("M74,30 C82,28 92,30 94,34 C92,40 82,42 74,40 Z", fill="#ff8a1f", stroke=OUTLINE,
                    sw=SW))
    out.append(path("M75,35 L90,35", stroke="#c85a00", sw=1.5))
    out += eye(64, 28)
    out.append(path("M34,62 C40,54 56,54 62,62 C58,72 42,74 34,62 Z", fill="#ffc21a", stroke=OUTLINE,
                    sw=2.4))
    out.append(ellipse(72, 38, 5, 3, fill="#ff9fb4", opacity=0.8))
    out.append(shine(52, 20, 6, 3.5))
    out.append(shine(28, 66, 5, 3, 40, 0.5))
    return out


def teddy(doc):
    fur = doc.radial([(0, "#d9a06a"), (0.7, "#b87a45"), (1, "#8f5a2e")], 46, 40, 52)
    out = [ellipse(50, 93, 30, 4, fill=OUTLINE, opacity=0.15)]
    # Body, legs and arms first so the head overlaps them.
    out.append(ellipse(50, 68, 24, 22, fill=fur, stroke=OUTLINE, sw=SW))
    out.append(ellipse(50, 70, 13, 13, fill="#f0cfa6"))
    for side in (-1, 1):
        out.append(ellipse(50 + side * 16, 86, 11, 8, fill=fur, stroke=OUTLINE, sw=SW))
        out.append(ellipse(50 + side * 16, 87, 6, 4.5, fill="#f0cfa6"))
        out.append(group([ellipse(0, 0, 8, 13, fill=fur, stroke=OUTLINE, sw=SW)],
                         transform=f"translate({50 + side * 26},64) rotate({side * -35})"))
    for side in (-1, 1):
        out.append(circle(50 + side * 20, 14, 10, fill=fur, stroke=OUTLINE, sw=SW))
        out.append(circle(50 + side * 20, 14, 5, fill="#f0cfa6"))
    out.append(circle(50, 34, 24, fill=fur, stroke=OUTLINE, sw=SW))
    out.append(ellipse(50, 42, 11, 8.5, fill="#f0cfa6", stroke=OUTLINE, sw=2))
    out.append(ellipse(50, 38.5, 4.5, 3.2, fill=OUTLINE))
    out.append(path("M46,45 Q50,48 54,45", stroke=OUTLINE, sw=2))
    out += eye(40, 30, 3.6) + eye(60, 30, 3.6)
    out.append(path("M42,58 L50,62 L58,58 L58,66 L50,62 L42,66 Z", fill="#ff5d8f", stroke=OUTLINE,
                    sw=2))
    out.append(shine(38, 18, 5, 3))
    return out


def rocket(doc):
    hull = doc.linear([(0, "#d9dcef"), (0.35, "#ffffff"), (1, "#b7bbd6")], 34, 0, 66, 0)
    out = []
    flame = doc.linear([(0, "#fff36b"), (0.5, "#ffae1f"), (1, "#ff5a36")], 0, 74, 0, 98)
    out.append(path("M40,74 C40,84 46,90 50,98 C54,90 60,84 60,74 Z", fill=flame, stroke=OUTLINE,
                    sw=2.4))
    out.append(path("M45,74 C45,80 48,84 50,89 C52,84 55,80 55,74 Z", fill="#fff8c2"))
    for side in (-1, 1):
        out.append(path(f"M{50 + side * 14},50 C{50 + side * 28},58 {50 + side * 30},70 "
                        f"{50 + side * 28},82 L{50 + side * 14},74 Z", fill="#ff4f5e",
                        stroke=OUTLINE, sw=SW))
    out.append(path("M50,4 C64,16 68,34 66,54 C66,64 64,72 62,76 L38,76 C36,72 34,64 34,54 "
                    "C32,34 36,16 50,4 Z", fill=hull, stroke=OUTLINE, sw=SW))
    out.append(path("M50,4 C58,10 62,17 64,24 L36,24 C38,17 42,10 50,4 Z", fill="#ff4f5e",
                    stroke=OUTLINE, sw=SW))
    out.append(circle(50, 42, 9, fill="#4fc3ff", stroke=OUTLINE, sw=SW))
    out.append(path("M45,39 Q47,35 52,36", stroke="#ffffff", sw=2.2))
    out.append(rect(46, 58, 8, 18, 3, fill="#ff4f5e", stroke=OUTLINE, sw=2))
    out.append(shine(41, 30, 2.5, 8, 0, 0.8))
    return out


def robot(doc):
    metal = doc.linear([(0, "#a8e6ff"), (0.5, "#5cbcf0"), (1, "#2f8fd0")], 20, 20, 80, 80)
    out = [ellipse(50, 94, 28, 4, fill=OUTLINE, opacity=0.15)]
    out.append(line(50, 14, 50, 6, stroke=OUTLINE, sw=3))
    out.append(circle(50, 6, 4.5, fill="#ff5d8f", stroke=OUTLINE, sw=2.4))
    for side in (-1, 1):
        out.append(rect(50 + side * 30 - 5, 58, 10, 20, 5, fill="#9aa6c8", stroke=OUTLINE, sw=SW))
        out.append(circle(50 + side * 30, 80, 6, fill="#ffd23f", stroke=OUTLINE, sw=2.4))
        out.append(rect(50 + side * 11 - 6, 80, 12, 12, 3, fill="#9aa6c8", stroke=OUTLINE, sw=SW))
    out.append(rect(26, 52, 48, 32, 9, fill=metal, stroke=OUTLINE, sw=SW))
    out.append(rect(40, 60, 20, 13, 4, fill="#e9f7ff", stroke=OUTLINE, sw=2))
    for i, col in enumerate(("#ff5d8f", "#ffd23f", "#7bd389")):
        out.append(circle(45 + i * 5, 66.5, 2.2, fill=col))
    for side in (-1, 1):
        out.append(rect(50 + side * 26 - 4, 26, 8, 14, 3, fill="#ffd23f", stroke=OUTLINE, sw=2.4))
    out.append(rect(24, 14, 52, 38, 12, fill=metal, stroke=OUTLINE, sw=SW))
    out.append(rect(31, 22, 38, 22, 8, fill="#1f3350"))
    for side in (-1, 1):
        out.append(circle(50 + side * 9, 32, 5, fill="#7ff0ff"))
        out.append(circle(50 + side * 9 + 1.5, 30.5, 1.8, fill="#ffffff"))
    out.append(path("M44,39.5 Q50,43 56,39.5", stroke="#7ff0ff", sw=2))
    out.append(shine(32, 19, 5, 2.5, -20, 0.7))
    return out


def dino(doc):
    skin = doc.radial([(0, "#a6ef7a"), (0.7, "#5fcf4a"), (1, "#38a23a")], 46, 46, 50)
    out = [ellipse(48, 92, 34, 4, fill=OUTLINE, opacity=0.15)]
    # Back plates.
    for (x, y, a) in ((30, 40, -35), (42, 33, -12), (55, 32, 10), (20, 52, -60)):
        out.append(group([path("M-7,4 Q0,-14 7,4 Z", fill="#ffa43a", stroke=OUTLINE, sw=2.4)],
                         transform=f"translate({x},{y}) rotate({a})"))
    out.append(path("M6,74 C14,70 20,62 22,54 C26,40 40,34 54,38 C60,26 66,14 78,14 "
                    "C90,14 96,24 94,32 C92,40 84,42 76,42 C74,48 72,54 72,60 "
                    "C74,70 70,80 64,82 L64,90 L54,90 L54,84 L40,84 L40,90 L30,90 L30,82 "
                    "C22,80 12,78 6,74 Z", fill=skin, stroke=OUTLINE, sw=SW))
    out.append(path("M40,58 C44,70 58,72 64,62", stroke="#c8f7a6", sw=3.5))
    out.append(path("M62,46 C66,50 68,54 66,58", stroke=OUTLINE, sw=2.2))
    out += eye(80, 24, 4)
    out.append(path("M84,34 Q88,36 92,33", stroke=OUTLINE, sw=2))
    out.append(circle(90, 27, 1.5, fill=OUTLINE))
    out.append(ellipse(74, 32, 4, 2.5, fill="#ff9fb4", opacity=0.8))
    out.append(shine(68, 20, 5, 2.5, -20, 0.6))
    return out


def car(doc):
    paint = doc.linear([(0, "#ff8a8a"), (0.5, "#f23c4f"), (1, "#b81f3a")], 0, 34, 0, 80)
    out = [ellipse(50, 88, 42, 4, fill=OUTLINE, opacity=0.15)]
    out.append(path("M10,74 C6,74 4,70 5,64 C6,56 12,54 20,52 L30,50 C36,38 44,32 56,32 "
                    "C68,32 74,38 80,48 C88,50 94,54 95,62 C96,70 94,74 90,74 Z", fill=paint,
                    stroke=OUTLINE, sw=SW))
    out.append(path("M34,50 C38,42 44,38 52,38 L52,50 Z", fill="#bfeaff", stroke=OUTLINE, sw=2.4))
    out.append(path("M57,38 C66,38 70,42 75,50 L57,50 Z", fill="#bfeaff", stroke=OUTLINE, sw=2.4))
    out.append(path("M38,48 L44,41", stroke="#ffffff", sw=2))
    out.append(rect(86, 58, 8, 5, 2.5, fill="#fff36b", stroke=OUTLINE, sw=1.6))
    out.append(line(54, 56, 60, 56, stroke=OUTLINE, sw=2.2))
    out.append(path("M14,60 L80,60", stroke="#ffffff", sw=2.2, opacity=0.55))
    for x in (27, 74):
        out.append(circle(x, 74, 12, fill="#3a3550", stroke=OUTLINE, sw=SW))
        out.append(circle(x, 74, 5.5, fill="#d6d9ea"))
        out.append(circle(x, 74, 2, fill="#8f93ad"))
    out.append(path("M16,58 C18,54 24,53 28,53", stroke="#ffffff", sw=2.2, opacity=0.7))
    return out


def fish(doc):
    scales = doc.linear([(0, "#ffd26b"), (0.5, "#ff9a2e"), (1, "#ff6b3d")], 0, 22, 0, 80)
    out = []
    out.append(path("M70,50 L94,30 C98,40 98,60 94,70 Z", fill="#5ad1e6", stroke=OUTLINE, sw=SW))
    out.append(path("M38,26 C44,14 58,14 64,24 Z", fill="#5ad1e6", stroke=OUTLINE, sw=SW))
    out.append(path("M44,74 C46,84 54,86 58,78 Z", fill="#5ad1e6", stroke=OUTLINE, sw=SW))
    out.append(path("M6,50 C8,32 26,22 44,22 C62,22 76,36 78,50 C76,64 62,78 44,78 "
                    "C26,78 8,68 6,50 Z", fill=scales, stroke=OUTLINE, sw=SW))
    for x in (46, 58):
        out.append(path(f"M{x},26 C{x + 6},40 {x + 6},60 {x},74", stroke="#ffffff", sw=4,
                        opacity=0.8))
    out.append(path("M40,44 C44,50 44,56 40,62 C36,56 36,50 40,44 Z", fill="#ff7f3a",
                    stroke=OUTLINE, sw=2))
    out += eye(24, 44, 5)
    out.append(path("M9,56 Q13,60 17,58", stroke=OUTLINE, sw=2.2))
    out.append(ellipse(26, 58, 4, 2.5, fill="#ff9fb4", opacity=0.8))
    out.append(shine(30, 30, 7, 3, -20, 0.7))
    for (x, y, r) in ((8, 22, 3.5), (14, 12, 2.5)):
        out.append(circle(x, y, r, fill="#dff7ff", stroke="#5ad1e6", sw=1.5))
    return out


def unicorn(doc):
    coat = doc.radial([(0, "#ffffff"), (0.75, "#f6efff"), (1, "#dccbf5")], 52, 48, 48)
    out = [ellipse(52, 93, 28, 4, fill=OUTLINE, opacity=0.15)]
    horn = doc.linear([(0, "#fff4b0"), (1, "#ffc22e")], 60, 4, 66, 28)
    # Mane behind the head: pink, purple and blue locks.
    out.append(path("M40,14 C28,16 20,28 22,42 C14,50 16,62 22,70 C18,78 22,88 32,90 "
                    "L44,62 Z", fill="#ff7ab8", stroke=OUTLINE, sw=SW))
    out.append(path("M44,20 C34,26 30,38 34,48 C28,56 30,66 36,72 L48,54 Z", fill="#b58cff",
                    stroke=OUTLINE, sw=2.4))
    out.append(path("M36,90 C40,80 44,70 48,64 L72,64 C74,74 76,84 74,90 Z", fill=coat,
                    stroke=OUTLINE, sw=SW))
    out.append(path("M44,18 C52,12 64,14 70,22 C78,30 88,40 90,52 C92,60 86,66 78,64 "
                    "C72,62 68,60 62,60 C54,62 44,60 40,50 C36,40 38,26 44,18 Z", fill=coat,
                    stroke=OUTLINE, sw=SW))
    out.append(path("M56,18 L66,0 L68,22 Z", fill=horn, stroke=OUTLINE, sw=2.4))
    out.append(path("M59,13 L66,11 M61,7 L66,6", stroke="#e0a020", sw=1.6))
    out.append(path("M46,20 L44,6 L54,16 Z", fill=coat, stroke=OUTLINE, sw=2.4))
    out.append(path("M47,17 L46,10 L51,15 Z", fill="#ffb3d1"))
    out.append(path("M44,18 C48,24 46,30 42,34", fill="#ff7ab8", stroke=OUTLINE, sw=2.4))
    out += eye(62, 34, 4.2)
    out.append(path("M56,30 Q58,27 61,28", stroke=OUTLINE, sw=1.6))
    out.append(ellipse(84, 54, 2, 1.5, fill=OUTLINE))
    out.append(ellipse(70, 46, 5, 3, fill="#ff9fcb", opacity=0.8))
    out.append(path(star_d(84, 84, 7, 3.2), fill="#ffe066", stroke=OUTLINE, sw=1.6))
    return out


TOYS = [("duck", duck), ("teddy bear", teddy), ("rocket", rocket), ("robot", robot),
        ("dinosaur", dino), ("car", car), ("fish", fish), ("unicorn", unicorn)]


def toy(doc, index, x, y, scale):
    """Toy number index (1-based) centred on (x, y) at the given scale, for other pictures."""
    items = TOYS[index - 1][1](doc)
    if index == 8:
        items = [group(items, transform="translate(3,5) scale(0.94)")]
    return group(items, transform=f"translate({f(x)},{f(y)}) scale({scale}) translate(-50,-50)")


def build(root):
    for i, (name, fn) in enumerate(TOYS, start=1):
        doc = Doc(100, 100)
        items = fn(doc)
        if fn is unicorn:
            # The horn reaches the top edge; shrink the head a little to keep a margin.
            items = [group(items, transform="translate(3,5) scale(0.94)")]
        for e in items:
            doc.add(e)
        doc.save(root, f"toys/toy_{i}")
    lines = ["# Toys", "", "Each toy is a 100 x 100 picture; the shelf shows toys not yet found as",
             "black silhouettes, so each outline alone says what the toy is.", "",
             "| picture | toy |", "|---|---|"]
    for i, (name, _) in enumerate(TOYS, start=1):
        lines.append(f"| toy_{i} | {name} |")
    with open(f"{root}/toys/README.md", "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
