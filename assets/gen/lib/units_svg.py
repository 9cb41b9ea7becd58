"""Drawing kit for the units: shaded, outlined shapes on frame canvases laid out as sheets.

Every filled shape gets the house look: a flat base colour, one darker crescent on the side away
from the light (upper left, whatever the group's rotation or mirroring), an optional highlight,
and the warm ink outline at a constant drawn width.
"""

import math
from contextlib import contextmanager

INK = '#2b2118'
LIGHT_DIR = (-1.0, -1.0)


def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shadow_of(c):
    # A slightly cool, violet shadow keeps the painted look instead of muddy brown.
    return mix(c, '#2c2240', 0.42)


def light_of(c):
    return mix(c, '#fffbe6', 0.42)


def _f(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts_bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


class Geom:
    """One outline: an SVG element name, its geometry attributes and its bounding box."""

    def __init__(self, tag, attrs, bbox, transform=''):
        self.tag = tag
        self.attrs = attrs
        self.bbox = bbox
        self.transform = transform

    def element(self, extra='', shift=None):
        tr = self.transform
        if shift is not None:
            tr = 'translate(%s %s) %s' % (_f(shift[0]), _f(shift[1]), tr)
        a = ' '.join('%s="%s"' % (k, v) for k, v in self.attrs.items())
        if tr.strip():
            a += ' transform="%s"' % tr.strip()
        return '<%s %s %s/>' % (self.tag, a, extra)


def circle(cx, cy, r):
    return Geom('circle', {'cx': _f(cx), 'cy': _f(cy), 'r': _f(r)}, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, rot=0.0):
    tr = 'rotate(%s %s %s)' % (_f(rot), _f(cx), _f(cy)) if rot else ''
    box = (cx - rx, cy - ry, cx + rx, cy + ry)
    if rot:
        # A rotated ellipse: size the shading by its short axis, centred the same.
        r = min(rx, ry)
        box = (cx - r, cy - r, cx + r, cy + r)
    return Geom('ellipse', {'cx': _f(cx), 'cy': _f(cy), 'rx': _f(rx), 'ry': _f(ry)}, box, tr)


def path(d, pts):
    return Geom('path', {'d': d}, pts_bbox(pts))


def poly(pts):
    d = 'M' + ' L'.join('%s %s' % (_f(x), _f(y)) for x, y in pts) + ' Z'
    return path(d, pts)


def blob(pts, tension=1.0):
    """A smooth closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(pts)
    d = 'M%s %s' % (_f(pts[0][0]), _f(pts[0][1]))
    k = tension / 6.0
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += ' C%s %s %s %s %s %s' % tuple(_f(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return path(d + ' Z', pts)


def rpoly(pts, r):
    """A polygon whose corners are rounded off by about r (per-corner radii may be a list)."""
    n = len(pts)
    radii = r if isinstance(r, (list, tuple)) else [r] * n
    d = ''
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*v0), math.hypot(*v2)
        rr = min(radii[i], l0 * 0.45, l2 * 0.45)
        a = (p1[0] + v0[0] / l0 * rr, p1[1] + v0[1] / l0 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d += ('M' if i == 0 else ' L') + '%s %s' % (_f(a[0]), _f(a[1]))
        d += ' Q%s %s %s %s' % (_f(p1[0]), _f(p1[1]), _f(b[0]), _f(b[1]))
    return path(d + ' Z', pts)


def capsule(p1, p2, r1, r2=None):
    """A limb or shaft from p1 to p2, r1 thick at p1 and r2 at p2, with round ends."""
    r2 = r1 if r2 is None else r2
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    ln = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / ln, dx / ln
    a = (p1[0] + nx * r1, p1[1] + ny * r1)
    b = (p2[0] + nx * r2, p2[1] + ny * r2)
    c = (p2[0] - nx * r2, p2[1] - ny * r2)
    e = (p1[0] - nx * r1, p1[1] - ny * r1)
    d = 'M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s Z' % tuple(
        _f(v) for v in (a[0], a[1], b[0], b[1], r2, r2, c[0], c[1], e[0], e[1], r1, r1, a[0], a[1]))
    rmin = min(r1, r2)
    xs = [p1[0], p2[0]]
    ys = [p1[1], p2[1]]
    box = (min(xs) - rmin, min(ys) - rmin, max(xs) + rmin, max(ys) + rmin)
    return Geom('path', {'d': d}, box)


class _Mat:
    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.v = (a, b, c, d, e, f)

    def mul(self, o):
        a, b, c, d, e, f = self.v
        A, B, C, D, E, F = o.v
        return _Mat(a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)

    def det(self):
        a, b, c, d = self.v[:4]
        return a * d - b * c

    def inv_vec(self, x, y):
        a, b, c, d = self.v[:4]
        k = self.det()
        return ((d * x - c * y) / k, (-b * x + a * y) / k)


def _translate(x, y):
    return _Mat(1, 0, 0, 1, x, y)


def _rotate(deg, cx=0.0, cy=0.0):
    r = math.radians(deg)
    co, si = math.cos(r), math.sin(r)
    return _translate(cx, cy).mul(_Mat(co, si, -si, co, 0, 0)).mul(_translate(-cx, -cy))


def _scale(sx, sy=None):
    return _Mat(sx, 0, 0, sx if sy is None else sy, 0, 0)


class Canvas:
    """One frame's drawing. Shapes are appended in painting order, back to front."""

    def __init__(self, sheet, outline=2.0):
        self.sheet = sheet
        self.out = []
        self.m = [_Mat()]
        self.outline = outline

    def _scale_now(self):
        return math.sqrt(abs(self.m[-1].det()))

    @contextmanager
    def group(self, translate=None, rotate=None, scale=None, opacity=None, clip=None):
        """Transforms apply in the order translate, rotate (deg, cx, cy), scale, like SVG."""
        m = _Mat()
        tr = []
        if translate:
            m = m.mul(_translate(*translate))
            tr.append('translate(%s %s)' % (_f(translate[0]), _f(translate[1])))
        if rotate:
            rot = rotate if isinstance(rotate, (tuple, list)) else (rotate, 0, 0)
            m = m.mul(_rotate(*rot))
            tr.append('rotate(%s %s %s)' % tuple(_f(v) for v in rot))
        if scale:
            sc = scale if isinstance(scale, (tuple, list)) else (scale, scale)
            m = m.mul(_scale(*sc))
            tr.append('scale(%s %s)' % (_f(sc[0]), _f(sc[1])))
        attrs = ''
        if tr:
            attrs += ' transform="%s"' % ' '.join(tr)
        if opacity is not None:
            attrs += ' opacity="%s"' % _f(opacity)
        if clip is not None:
            cid = self.sheet.uid('k')
            self.sheet.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, clip.element()))
            self.out.append('<g clip-path="url(#%s)">' % cid)
        self.out.append('<g%s>' % attrs)
        self.m.append(self.m[-1].mul(m))
        try:
            yield self
        finally:
            self.m.pop()
            self.out.append('</g>')
            if clip is not None:
                self.out.append('</g>')

    def sw(self, w=None):
        return (self.outline if w is None else w) / self._scale_now()

    def shape(self, g, fill, shade=True, hl=False, stroke=True, sw=None, shadow=None, light=None,
              opacity=None, depth=None):
        """Paint one shape: base, shadow crescent, highlight, outline."""
        x0, y0, x1, y1 = g.bbox
        w, h = max(x1 - x0, 0.1), max(y1 - y0, 0.1)
        op = ' opacity="%s"' % _f(opacity) if opacity is not None else ''
        if not shade and not hl:
            st = ''
            if stroke:
                st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, _f(self.sw(sw)))
            self.out.append(g.element('fill="%s"%s%s' % (fill, st, op)))
            return
        ux, uy = self.m[-1].inv_vec(*LIGHT_DIR)
        ul = math.hypot(ux, uy) or 1
        ux, uy = ux / ul, uy / ul
        d = depth if depth is not None else max(1.0, min(6.5, 0.3 * min(w, h)))
        cid = self.sheet.uid('c')
        self.sheet.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, g.element()))
        self.out.append('<g clip-path="url(#%s)"%s>' % (cid, op))
        if shade:
            self.out.append(g.element('fill="%s"' % (shadow or shadow_of(fill))))
            self.out.append(g.element('fill="%s"' % fill, shift=(ux * d, uy * d)))
        else:
            d = 0
            self.out.append(g.element('fill="%s"' % fill))
        if hl == 'rim':
            # The rim is the band of the shape left uncovered when a copy slides away from the light.
            hd = max(0.7, d * 0.4)
            cid2 = self.sheet.uid('c')
            self.sheet.defs.append('<clipPath id="%s">%s</clipPath>' % (cid2, g.element(shift=(-ux * hd, -uy * hd))))
            self.out.append(g.element('fill="%s"' % (light or light_of(fill)), shift=(ux * d, uy * d)))
            base = g.element('fill="%s"' % fill, shift=(ux * d, uy * d))
            self.out.append('<g clip-path="url(#%s)">%s</g>' % (cid2, base))
        elif hl:
            cx, cy = (x0 + x1) / 2 + ux * w * 0.22, (y0 + y1) / 2 + uy * h * 0.24
            rx, ry = max(0.8, w * 0.16), max(0.6, h * 0.11)
            self.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.8" '
                            'transform="rotate(-35 %s %s)"/>' % (_f(cx), _f(cy), _f(rx), _f(ry),
                                                                light or light_of(fill), _f(cx), _f(cy)))
        self.out.append('</g>')
        if stroke:
            self.out.append(g.element('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s'
                                      % (INK, _f(self.sw(sw)), op)))

    def line(self, pts, color=INK, width=None, opacity=None, cap='round', dash=None):
        d = 'M' + ' L'.join('%s %s' % (_f(x), _f(y)) for x, y in pts)
        extra = ' opacity="%s"' % _f(opacity) if opacity is not None else ''
        if dash:
            extra += ' stroke-dasharray="%s"' % dash
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                        'stroke-linejoin="round"%s/>' % (d, color, _f(self.sw(width)), cap, extra))

    def curve(self, d, color=INK, width=None, opacity=None):
        extra = ' opacity="%s"' % _f(opacity) if opacity is not None else ''
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                        'stroke-linejoin="round"%s/>' % (d, color, _f(self.sw(width)), extra))

    def glow(self, cx, cy, r, color, opacity=0.8):
        """A soft radial glow (orbs, eyes, auras)."""
        gid = self.sheet.uid('g')
        self.sheet.defs.append(
            '<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="0.45" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (gid, color, _f(opacity), color, _f(opacity * 0.45), color))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (_f(cx), _f(cy), _f(r), gid))


class Sheet:
    """Frames of one image laid left to right, each clipped to its own cell."""

    def __init__(self, frame_w, frame_h, frames):
        self.fw, self.fh, self.n = frame_w, frame_h, frames
        self.defs = []
        self.frames = []
        self._uid = 0

    def uid(self, prefix):
        self._uid += 1
        return '%s%d' % (prefix, self._uid)

    def frame(self, outline=2.0):
        c = Canvas(self, outline)
        self.frames.append(c)
        return c

    def svg(self):
        assert len(self.frames) == self.n, 'sheet wants %d frames, got %d' % (self.n, len(self.frames))
        w, h = self.fw * self.n, self.fh
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                 % (w, h, w, h), '<defs>']
        for i in range(self.n):
            parts.append('<clipPath id="cell%d"><rect x="0" y="0" width="%d" height="%d"/></clipPath>'
                         % (i, self.fw, self.fh))
        parts += self.defs
        parts.append('</defs>')
        for i, c in enumerate(self.frames):
            parts.append('<g transform="translate(%d 0)"><g clip-path="url(#cell%d)">' % (i * self.fw, i))
            parts += c.out
            parts.append('</g></g>')
        parts.append('</svg>')
        return '\n'.join(parts) + '\n'

    def write(self, filename):
        with open(filename, 'w') as f:
            f.write(self.svg())
