"""Shared drawing kit for the world, castle, battle and front-end art.

Everything is drawn in the storybook look: flat fills, one darker step on the side away from a light in
the upper left, one highlight rim, and a warm ink outline. Shapes are (tag, attributes) pairs so one shape
can be filled, shaded, highlighted and outlined from the same geometry.
"""

import math
import random
import sys

INK = '#2b2118'
PARCHMENT = '#efe3c2'
WOOD = '#6b4a2b'
MANA = '#3f8fe0'
HEALTH = '#4caf50'
ROYAL = '#2f5fa8'
LIGHT_BLUE = '#6f9be0'
GOLD = '#e2b33c'
MEADOW = '#7fb45a'
MEADOW_DARK = '#5d9440'
ROAD = '#c9a66b'
FOREST = '#3f6b34'
WATER = '#3f7fbf'
WATER_DARK = '#2f5f94'
ROCK = '#8c8577'
EARTH = '#7a5a3a'
IRON = '#5b6770'
MOSS = '#5f7a3a'
BLOOD = '#9b2f2f'
BONE = '#e8dcc0'
UNDEAD = '#9fc47a'
WITCH = '#6a3f8f'
FONT = "'DejaVu Sans', sans-serif"

_next_id = [0]


def uid(prefix='w'):
    _next_id[0] += 1
    return '%s%d' % (prefix, _next_id[0])


def _hex(c):
    c = c.lstrip('#')
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """Colour t of the way from a to b."""
    ca, cb = _hex(a), _hex(b)
    return '#%02x%02x%02x' % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade(c, t=0.28):
    """The one shading step: darker and a little warmer, towards the ink."""
    return mix(c, '#2b1a2e', t)


def light(c, t=0.35):
    return mix(c, '#fff8e0', t)


def fmt(v):
    if isinstance(v, float):
        s = '%.2f' % v
        s = s.rstrip('0').rstrip('.')
        return s if s not in ('-0', '') else '0'
    return str(v)


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip('_').replace('_', '-'), fmt(v)))
    return ' '.join(out)


class Shape:
    """One piece of geometry that can be drawn several times with different paint."""

    def __init__(self, tag, **a):
        self.tag = tag
        self.a = a

    def el(self, **paint):
        merged = dict(self.a)
        merged.update(paint)
        # librsvg paints an element's opacity through a scratch surface as large as the whole picture; a
        # shape with only a fill or only a stroke looks the same with that paint's own opacity, for free.
        if merged.get('opacity') is not None:
            stroked = merged.get('stroke') not in (None, 'none')
            filled = merged.get('fill') != 'none'
            if not (stroked and filled):
                merged['stroke_opacity' if stroked else 'fill_opacity'] = merged.pop('opacity')
        return '<%s %s/>' % (self.tag, attrs(merged))


def circle(cx, cy, r):
    return Shape('circle', cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry):
    return Shape('ellipse', cx=cx, cy=cy, rx=rx, ry=ry)


def rect(x, y, w, h, r=0):
    return Shape('rect', x=x, y=y, width=w, height=h, rx=r if r else None)


def path(d):
    return Shape('path', d=d)


def poly(points):
    return Shape('polygon', points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in points))


def pts(points):
    return ' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in points)


def outline_d(shape):
    """The shape as path data, or None for a kind that has no simple outline."""
    a = {k: float(v) for k, v in shape.a.items() if v is not None and k != 'd' and k != 'points'}
    if shape.tag == 'path':
        return shape.a['d']
    if shape.tag == 'polygon':
        return 'M%sZ' % shape.a['points']
    if shape.tag in ('circle', 'ellipse'):
        rx = a.get('r', a.get('rx'))
        ry = a.get('r', a.get('ry'))
        cx, cy = a['cx'], a['cy']
        return 'M%s,%s A%s,%s 0 1,0 %s,%s A%s,%s 0 1,0 %s,%s Z' % tuple(fmt(v) for v in (
            cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy))
    if shape.tag == 'rect':
        x, y, w, h = a['x'], a['y'], a['width'], a['height']
        r = min(a.get('rx', 0.0), w / 2, h / 2)
        if r <= 0:
            return 'M%s,%s h%s v%s h%s Z' % tuple(fmt(v) for v in (x, y, w, h, -w))
        return ('M%s,%s h%s a%s,%s 0 0,1 %s,%s v%s a%s,%s 0 0,1 %s,%s h%s a%s,%s 0 0,1 %s,%s v%s '
                'a%s,%s 0 0,1 %s,%s Z') % tuple(fmt(v) for v in (
                    x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r,
                    -(h - 2 * r), r, r, r, -r))
    return None


def crescent(shape, colour, dx, dy, opacity=1.0, extra=''):
    """The part of the shape that its copy moved by (dx, dy) does not cover, painted in colour.

    Drawn through two clips: the shape, and everything but its moved copy (an even-odd hole in a huge
    square). librsvg paints a mask on a surface as large as the whole picture, which made the big map
    ground take most of a build; a clip costs next to nothing and gives the same pixels."""
    d = outline_d(shape)
    paint = shape.el(fill=colour, opacity=opacity if opacity < 1 else None)
    if d is None:
        mid = uid('m')
        return ('<mask id="%s">%s<g transform="translate(%s,%s)">%s</g></mask><g mask="url(#%s)"%s>%s</g>') % (
            mid, shape.el(fill='#fff'), fmt(float(dx)), fmt(float(dy)), shape.el(fill='#000'), mid, extra, paint)
    inside, outside = uid('ci'), uid('co')
    return ('<clipPath id="%s">%s</clipPath>'
            '<clipPath id="%s"><path d="M-99999,-99999 H99999 V99999 H-99999 Z %s" clip-rule="evenodd" '
            'transform="translate(%s,%s)"/></clipPath>'
            '<g clip-path="url(#%s)"%s><g clip-path="url(#%s)">%s</g></g>') % (
                inside, shape.el(), outside, d, fmt(float(dx)), fmt(float(dy)), inside, extra, outside, paint)


def toon(shape, fill, sw=2.0, shadow=None, hi=None, depth=None, hi_depth=None, outline=INK, shade_t=0.28,
         hi_t=0.35):
    """A shape painted in the house style. depth is the width of the shadow rim (bottom right), hi_depth of
    the highlight rim (top left); both default to a fraction of the outline width."""
    if depth is None:
        depth = sw * 2.2
    if hi_depth is None:
        hi_depth = sw * 0.9
    out = [shape.el(fill=fill)]
    if depth:
        out.append(crescent(shape, shadow or shade(fill, shade_t), -depth * 0.75, -depth))
    if hi_depth:
        out.append(crescent(shape, hi or light(fill, hi_t), hi_depth * 0.8, hi_depth, 0.9))
    if sw:
        out.append(shape.el(fill='none', stroke=outline, stroke_width=sw, stroke_linejoin='round',
                            stroke_linecap='round'))
    return ''.join(out)


def flat(shape, fill, sw=2.0, outline=INK, opacity=None):
    """A shape with a plain fill and outline only (small parts where shading would be noise)."""
    out = shape.el(fill=fill, opacity=opacity)
    if sw:
        out += shape.el(fill='none', stroke=outline, stroke_width=sw, stroke_linejoin='round',
                        stroke_linecap='round', opacity=opacity)
    return out


def line(points, colour=INK, sw=2.0, opacity=None, cap='round'):
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" ' \
           'stroke-linejoin="round"%s/>' % (pts(points), colour, fmt(float(sw)), cap,
                                            ' stroke-opacity="%s"' % fmt(opacity) if opacity is not None else '')


def stroke_path(d, colour=INK, sw=2.0, opacity=None, extra=''):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" ' \
           'stroke-linejoin="round"%s%s/>' % (d, colour, fmt(float(sw)),
                                              ' stroke-opacity="%s"' % fmt(opacity) if opacity is not None else '',
                                              extra)


def group(body, x=0, y=0, scale=1, rotate=0, opacity=None, extra=''):
    t = []
    if x or y:
        t.append('translate(%s,%s)' % (fmt(float(x)), fmt(float(y))))
    if rotate:
        t.append('rotate(%s)' % fmt(float(rotate)))
    if scale != 1:
        if isinstance(scale, tuple):
            t.append('scale(%s,%s)' % (fmt(float(scale[0])), fmt(float(scale[1]))))
        else:
            t.append('scale(%s)' % fmt(float(scale)))
    a = ''
    if t:
        a += ' transform="%s"' % ' '.join(t)
    if opacity is not None:
        a += ' opacity="%s"' % fmt(float(opacity))
    return '<g%s%s>%s</g>' % (a, extra, body)


def linear(stops, x1=0, y1=0, x2=0, y2=1, units=None):
    """A linear gradient definition; returns (id, markup)."""
    gid = uid('g')
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(float(o)), c, ' stop-opacity="%s"' % fmt(float(op)) if op is not None else '')
        for o, c, op in [(st + (None,))[:3] for st in stops])
    u = ' gradientUnits="userSpaceOnUse"' if units else ''
    return gid, '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
        gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, s)


def radial(stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
    gid = uid('g')
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(float(o)), c, ' stop-opacity="%s"' % fmt(float(op)) if op is not None else '')
        for o, c, op in [(st + (None,))[:3] for st in stops])
    u = ' gradientUnits="userSpaceOnUse"' if units else ''
    f = ''
    if fx is not None:
        f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
    return gid, '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
        gid, fmt(cx), fmt(cy), fmt(r), f, u, s)


# Advance widths of DejaVu Sans Bold, in em, for the characters our words use.
_ADVANCE = dict(zip('ABCDEFGHIJKLMNOPQRSTUVWXYZ', (
    0.774, 0.762, 0.734, 0.830, 0.683, 0.683, 0.821, 0.837, 0.372, 0.372, 0.775, 0.637, 0.995, 0.837, 0.850,
    0.733, 0.850, 0.770, 0.720, 0.682, 0.812, 0.774, 1.103, 0.771, 0.724, 0.725)))
_ADVANCE.update({' ': 0.348, '!': 0.438, '?': 0.580, '.': 0.380})


def text_width(s, size):
    return sum(_ADVANCE.get(c, 0.696) for c in s) * size


def text(x, y, s, size, fill='#fff', outline=INK, sw=None, anchor='middle', weight='bold', width=None,
         family=FONT, spacing=None):
    """A word drawn with a round outline under its fill so it reads on any ground. A word wider than
    width is set smaller, staying centred on the same middle line (y is taken as the baseline for
    the full size, 0.36 of the size below the middle)."""
    natural = text_width(s, size)
    if width and natural > width:
        small = size * width / natural
        y -= (size - small) * 0.36
        if sw is not None:
            sw *= small / size
        size = small
    if sw is None:
        sw = size * 0.16
    a = 'x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s"' % (
        fmt(float(x)), fmt(float(y)), family, fmt(float(size)), weight, anchor)
    if spacing:
        a += ' letter-spacing="%s"' % fmt(float(spacing))
    out = ''
    if outline and sw:
        out += '<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
            a, outline, outline, fmt(float(sw * 2)), s)
    out += '<text %s fill="%s">%s</text>' % (a, fill, s)
    return out


def doc(w, h, body, vw=None, vh=None):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n') % (
                fmt(w), fmt(h), fmt(vw or w), fmt(vh or h), body)


def sheet(frame_w, frame_h, frames, body):
    """Frames laid left to right; body(i) draws frame i in its own 0..frame_w, 0..frame_h box, clipped."""
    out = []
    for i in range(frames):
        cid = uid('f')
        out.append('<clipPath id="%s"><rect x="0" y="0" width="%s" height="%s"/></clipPath>'
                   '<g transform="translate(%s,0)"><g clip-path="url(#%s)">%s</g></g>' % (
                       cid, frame_w, frame_h, frame_w * i, cid, body(i)))
    return doc(frame_w * frames, frame_h, ''.join(out))


def save(svg):
    with open(sys.argv[1], 'w') as f:
        f.write(svg)


def rng(seed):
    return random.Random(seed)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def blob_points(cx, cy, rx, ry, n, wobble, r):
    """A rounded irregular outline (clouds, bushes, splashes) as a closed smooth path."""
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + r.uniform(-wobble, wobble)
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return p


def smooth_closed(p):
    """A closed Catmull-Rom curve through the points, as path data."""
    n = len(p)
    d = 'M%s,%s' % (fmt(float(p[0][0])), fmt(float(p[0][1])))
    for i in range(n):
        p0, p1, p2, p3 = p[(i - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += 'C%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d + 'Z'


def smooth_open(p):
    d = 'M%s,%s' % (fmt(float(p[0][0])), fmt(float(p[0][1])))
    n = len(p)
    for i in range(n - 1):
        p0, p1, p2 = p[max(i - 1, 0)], p[i], p[i + 1]
        p3 = p[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += 'C%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d


# ---- common interface pieces -------------------------------------------------------------------------


def coin(cx, cy, r, sw=2.0):
    """A gold coin with a crown stamp."""
    out = toon(circle(cx, cy, r), GOLD, sw, depth=r * 0.22, hi_depth=r * 0.12)
    out += circle(cx, cy, r * 0.68).el(fill='none', stroke=shade(GOLD, 0.35), stroke_width=max(1, r * 0.09))
    k = r * 0.34
    out += poly([(cx - k, cy + k * 0.6), (cx - k, cy - k * 0.5), (cx - k * 0.5, cy), (cx, cy - k * 0.8),
                 (cx + k * 0.5, cy), (cx + k, cy - k * 0.5), (cx + k, cy + k * 0.6)]).el(
                     fill=shade(GOLD, 0.4))
    return out


def parchment_band(x, y, w, h, sw=2.0, r=None):
    """A parchment plate with a soft shaded lower rim."""
    return toon(rect(x, y, w, h, r if r is not None else h * 0.18), PARCHMENT, sw, depth=sw * 2,
                hi_depth=sw)


def wood_plank(x, y, w, h, sw=2.0, r=4, grain=True, seed=1):
    out = toon(rect(x, y, w, h, r), WOOD, sw, depth=sw * 1.8, hi_depth=sw * 0.9)
    if grain:
        rr = rng(seed)
        for i in range(max(1, int(h // 9))):
            gy = y + h * (i + 1) / (int(h // 9) + 1) + rr.uniform(-2, 2)
            x0 = x + rr.uniform(4, w * 0.3)
            x1 = x0 + rr.uniform(w * 0.2, w * 0.6)
            out += line([(x0, gy), (min(x1, x + w - 4), gy)], shade(WOOD, 0.3), max(1, sw * 0.6), 0.8)
    return out


def ribbon(cx, cy, w, h, colour=PARCHMENT, sw=2.5):
    """A banner ribbon with folded swallow-tail ends, centred on (cx, cy); w is the whole width."""
    tail = h * 0.55
    body_w = w - 2 * tail * 0.9
    x0, x1 = cx - body_w / 2, cx + body_w / 2
    top, bot = cy - h / 2, cy + h / 2
    drop = h * 0.22
    back = shade(colour, 0.22)
    out = ''
    for side in (-1, 1):
        xe = cx + side * w / 2
        xi = x0 if side < 0 else x1
        xt = xi - side * tail * 0.1
        tail_shape = poly([(xt, top + drop), (xe, top + drop), (xe - side * tail * 0.45, cy + drop / 2),
                           (xe, bot + drop), (xt, bot + drop)])
        out += toon(tail_shape, back, sw, depth=0, hi_depth=0)
        fold = poly([(xi, bot), (xi + side * tail * 0.55, bot + drop), (xi, bot + drop)])
        out += flat(fold, shade(colour, 0.45), sw)
    body = path('M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        x0, top, cx, top - h * 0.12, x1, top, x1, bot, cx, bot - h * 0.12, x0, bot)))
    out += toon(body, colour, sw, depth=h * 0.12, hi_depth=h * 0.06)
    return out


def round_button(cx, cy, r, face, rim=GOLD, sw=2.0):
    """A round button: a gold rim around a coloured face."""
    out = toon(circle(cx, cy + r * 0.06, r), shade(rim, 0.45), sw, depth=0, hi_depth=0)
    out += toon(circle(cx, cy, r), rim, sw, depth=r * 0.12, hi_depth=r * 0.06)
    out += toon(circle(cx, cy, r * 0.8), face, sw * 0.8, depth=r * 0.14, hi_depth=r * 0.08)
    gid, g = radial([(0, '#ffffff', 0.5), (1, '#ffffff', 0)], 0.35, 0.3, 0.5)
    out += '<defs>%s</defs>' % g + ellipse(cx - r * 0.2, cy - r * 0.35, r * 0.45, r * 0.25).el(
        fill='url(#%s)' % gid)
    return out


def plaque_button(cx, cy, w, h, face, label=None, size=None, sw=2.5, text_fill='#fff8e0'):
    """A wide word button: a gold-edged rounded plaque with the word in light letters."""
    r = h * 0.38
    out = toon(rect(cx - w / 2, cy - h / 2 + h * 0.08, w, h, r), shade(GOLD, 0.5), sw, depth=0, hi_depth=0)
    out += toon(rect(cx - w / 2, cy - h / 2, w, h - h * 0.06, r), GOLD, sw, depth=h * 0.08, hi_depth=h * 0.05)
    inset = h * 0.12
    gid, g = linear([(0, light(face, 0.18)), (0.55, face), (1, shade(face, 0.22))])
    inner = rect(cx - w / 2 + inset, cy - h / 2 + inset, w - 2 * inset, h - 2 * inset - h * 0.06, r - inset)
    out += '<defs>%s</defs>' % g + inner.el(fill='url(#%s)' % gid)
    out += crescent(inner, light(face, 0.4), h * 0.04, h * 0.06, 0.9)
    out += inner.el(fill='none', stroke=INK, stroke_width=sw * 0.8)
    if label:
        fs = size or h * 0.42
        out += text(cx, cy + fs * 0.33, label, fs, text_fill, INK, fs * 0.12, width=w - h * 0.9)
    return out


def check_mark(cx, cy, s, sw=2.0):
    """A green check mark on a round badge."""
    out = toon(circle(cx, cy, s), HEALTH, sw, depth=s * 0.2, hi_depth=s * 0.1)
    d = 'M%s,%s L%s,%s L%s,%s' % tuple(fmt(float(v)) for v in (
        cx - s * 0.5, cy + s * 0.02, cx - s * 0.12, cy + s * 0.42, cx + s * 0.55, cy - s * 0.4))
    out += stroke_path(d, INK, s * 0.42)
    out += stroke_path(d, '#ffffff', s * 0.24)
    return out


def cross(cx, cy, s, colour='#ffffff', sw=2.0):
    """An X of two rounded bars with ink edges."""
    d = 'M%s,%s L%s,%s M%s,%s L%s,%s' % tuple(fmt(float(v)) for v in (
        cx - s, cy - s, cx + s, cy + s, cx + s, cy - s, cx - s, cy + s))
    return stroke_path(d, INK, s * 0.62 + sw * 1.5) + stroke_path(d, colour, s * 0.62)


def spark(cx, cy, r, colour='#fffbe8', opacity=1.0):
    """A four-pointed glint."""
    k = r * 0.22
    p = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r), (cx - k, cy + k),
         (cx - r, cy), (cx - k, cy - k)]
    return poly(p).el(fill=colour, opacity=opacity if opacity < 1 else None)


def book_closed(cx, cy, w, h, cover=WITCH, sw=2.0):
    """A closed spell book seen from the front, a little turned."""
    x, y = cx - w / 2, cy - h / 2
    out = toon(rect(x + w * 0.1, y + h * 0.06, w * 0.9, h * 0.94, w * 0.06), PARCHMENT, sw, depth=0,
               hi_depth=0)
    for i in range(3):
        ly = y + h * (0.3 + 0.25 * i)
        out += line([(x + w * 0.9, ly), (x + w * 0.98, ly)], shade(PARCHMENT, 0.3), sw * 0.5)
    out += toon(rect(x, y, w * 0.88, h * 0.92, w * 0.08), cover, sw, depth=w * 0.1, hi_depth=w * 0.05)
    out += toon(rect(x, y, w * 0.16, h * 0.92, w * 0.06), shade(cover, 0.2), sw * 0.8, depth=0,
                hi_depth=w * 0.03)
    out += line([(x + w * 0.2, y + h * 0.12), (x + w * 0.2, y + h * 0.8)], GOLD, sw * 0.8)
    out += line([(x + w * 0.78, y + h * 0.12), (x + w * 0.78, y + h * 0.8)], GOLD, sw * 0.8)
    sx, sy = x + w * 0.5, y + h * 0.45
    out += toon(poly(star_points(sx, sy, w * 0.22, w * 0.09)), GOLD, sw * 0.7, depth=w * 0.03,
                hi_depth=0)
    return out


def beside_the_view(defs, out, x0, w, h, left):
    """Finishes a frame of the art beside a 640 x 480 view, drawn at x0 to x0 + w: quieter the farther out,
    under a veil of ink that deepens toward the display's edge, and moved to the frame's own origin."""
    a, b = (1, 0) if left else (0, 1)
    gv, g3 = linear([(0, INK, 0.28), (0.75, INK, 0.55), (1, INK, 0.7)], a, 0, b, 0)
    defs.append(g3)
    out.append(rect(x0, 0, w, h).el(fill='url(#%s)' % gv))
    return '<defs>%s</defs>%s' % (''.join(defs), group(''.join(out), -x0, 0))
