"""Small helpers that write SVG restricted to what SDL2_image's rasteriser reads:
shapes, groups with transforms, solid fills and strokes, linear and radial gradients."""

import math
import os

OUTLINE = "#3b2a4d"  # the shared dark outline colour, a deep plum rather than black


def f(v):
    """Formats a number compactly."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class Doc:
    """One SVG picture being built: defs (gradients) and a body of elements. A soft picture
    (a glow, a blurred shadow: nothing sharp in it) says so on its root, and the game draws it
    large from a small raster, smoothly stretched."""

    def __init__(self, width, height, soft=False):
        self.width = width
        self.height = height
        self.soft = soft
        self.defs = []
        self.body = []
        self.ids = 0

    def add(self, text):
        self.body.append(text)
        return self

    def uid(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    # Gradients are always written in user space: SDL2_image's rasteriser paints a
    # bounding-box gradient in a single colour (its last stop), but user-space ones correctly.
    def linear(self, stops, x1, y1, x2, y2):
        """Adds a linear gradient between two points; stops are (offset, colour[, opacity])."""
        gid = self.uid("lg")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'gradientUnits="userSpaceOnUse">' + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, rx, ry=None):
        """Adds a radial gradient centred on (cx, cy), elliptical when ry differs from rx."""
        gid = self.uid("rg")
        if ry is None or abs(ry - rx) < 1e-6:
            self.defs.append(
                f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(rx)}" '
                f'gradientUnits="userSpaceOnUse">' + _stops(stops) + "</radialGradient>")
        else:
            self.defs.append(
                f'<radialGradient id="{gid}" cx="0" cy="0" r="1" gradientUnits="userSpaceOnUse" '
                f'gradientTransform="translate({f(cx)} {f(cy)}) scale({f(rx)} {f(ry)})">'
                + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def lin_box(self, stops, box, fx1=0.0, fy1=0.0, fx2=0.0, fy2=1.0):
        """A linear gradient given in fractions of a box (x, y, w, h)."""
        x, y, w, h = box
        return self.linear(stops, x + fx1 * w, y + fy1 * h, x + fx2 * w, y + fy2 * h)

    def rad_box(self, stops, box, fcx=0.5, fcy=0.5, fr=0.5):
        """A radial gradient given in fractions of a box, stretched to the box's shape."""
        x, y, w, h = box
        return self.radial(stops, x + fcx * w, y + fcy * h, fr * w, fr * h)

    def text(self):
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        soft = ' data-soft="true"' if self.soft else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}"{soft}>\n'
                + defs + "\n" + "\n".join(self.body) + "\n</svg>\n")

    def save(self, root, name):
        path = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(self.text())


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = f' stop-opacity="{f(s[2]) if s[2] >= 0.1 else round(s[2], 3)}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{round(off, 3)}" stop-color="{col}"{op}/>')
    return "".join(out)


def attrs(fill=None, stroke=None, sw=None, opacity=None, join="round", cap="round",
          fill_opacity=None, extra=""):
    a = []
    a.append(f'fill="{fill if fill else "none"}"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        if sw is not None:
            a.append(f'stroke-width="{f(sw)}"')
        a.append(f'stroke-linejoin="{join}" stroke-linecap="{cap}"')
    if opacity is not None:
        a.append(f'opacity="{f(opacity) if opacity >= 0.1 else round(opacity, 3)}"')
    if fill_opacity is not None:
        a.append(f'fill-opacity="{round(fill_opacity, 3)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {attrs(**kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def polyline(points, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polyline points="{pts}" {attrs(**kw)}/>'


def group(children, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f"<g{t}{o}>" + "".join(children) + "</g>"


def poly_d(points, close=True):
    """A path through the points with straight segments."""
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth_d(points, close=True, tension=1.0):
    """A smooth path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    d = f"M{f(points[0][0])},{f(points[0][1])}"
    count = n if close else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if close or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if close or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + (" Z" if close else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_d(cx, cy, r_out, r_in=None, n=5, rot=-90, round_=True):
    """A star; with round_ its points are softened by small curves."""
    r_in = r_in if r_in is not None else r_out * 0.5
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    if not round_:
        return poly_d(pts)
    # Pull each outer point back a little and join the neighbours with a curve through it.
    d = ""
    m = len(pts)
    for i in range(m):
        p = pts[i]
        if i % 2 == 0:
            prev, nxt = pts[i - 1], pts[(i + 1) % m]
            a = (p[0] + (prev[0] - p[0]) * 0.12, p[1] + (prev[1] - p[1]) * 0.12)
            b = (p[0] + (nxt[0] - p[0]) * 0.12, p[1] + (nxt[1] - p[1]) * 0.12)
            d += ("M" if i == 0 else " L") + f"{f(a[0])},{f(a[1])}"
            d += f" Q{f(p[0])},{f(p[1])} {f(b[0])},{f(b[1])}"
        else:
            d += f" L{f(p[0])},{f(p[1])}"
    return d + " Z"


def lighten(hexcol, amount):
    """Mixes a colour towards white (amount > 0) or black (amount < 0)."""
    r, g, b = int(hexcol[1:3], 16), int(hexcol[3:5], 16), int(hexcol[5:7], 16)
    if amount >= 0:
        r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + amount)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def rot(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
