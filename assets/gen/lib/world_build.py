"""Building parts shared by the map castle, the castle view, the build cards and the front end.

All parts take their base line (the ground they stand on) and an outline width, so the same tower can be
drawn as a 40 px map piece or a 200 px castle-view keep.
"""

from world_svg import *  # noqa: F401,F403

STONE = '#cfc6b0'
STONE_DARK = '#a89f8a'
THATCH = '#d2a84e'
TIMBER = '#5e4128'
PLASTER = '#f1e6c8'
ROOF_RED = '#b2553a'
WINDOW = '#2f3346'
DOOR = '#7a5230'


def bricks(x, y, w, h, sw, colour=None, rows=None, seed=3):
    """Faint mortar lines on a wall face."""
    colour = colour or shade(STONE, 0.3)
    r = rng(seed)
    rows = rows or max(2, int(h / (sw * 6)))
    rh = h / rows
    out = []
    for i in range(1, rows):
        yy = y + i * rh
        out.append(line([(x + sw, yy), (x + w - sw, yy)], colour, sw * 0.45, 0.7))
    for i in range(rows):
        off = (i % 2) * 0.5
        n = max(1, int(w / (rh * 2)))
        for k in range(n):
            xx = x + (k + off + 0.5) * w / n + r.uniform(-1, 1) * sw * 0.3
            if x + sw < xx < x + w - sw:
                out.append(line([(xx, y + i * rh + sw * 0.4), (xx, y + (i + 1) * rh - sw * 0.4)], colour,
                                sw * 0.45, 0.7))
    return ''.join(out)


def crenels(x, y, w, sw, colour=STONE, n=None, mh=None):
    """A row of merlons standing on the line y."""
    n = n or max(2, int(round(w / (sw * 7))))
    mh = mh or w / n * 0.7
    out = ''
    mw = w / (2 * n - 1)
    for i in range(n):
        out += toon(rect(x + i * 2 * mw, y - mh, mw, mh + sw, sw * 0.5), colour, sw, depth=sw * 0.8,
                    hi_depth=sw * 0.4)
    return out


def cone_roof(cx, y, w, h, colour, sw, trim=None):
    """A pointed tower roof whose rim sits on the line y."""
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx - w / 2, y, cx - w * 0.18, y - h * 0.45, cx, y - h, cx + w * 0.18, y - h * 0.45, cx + w / 2, y,
        cx, y + h * 0.08, cx - w / 2, y))
    out = toon(path(d), colour, sw, depth=w * 0.22, hi_depth=w * 0.06)
    if trim:
        out += stroke_path('M%s,%s Q%s,%s %s,%s' % tuple(fmt(float(v)) for v in (
            cx - w / 2 + sw, y, cx, y + h * 0.08, cx + w / 2 - sw, y)), trim, sw * 1.4)
    return out


def flag(x, y, h, colour, sw, wave=0.0, trim=GOLD, right=True):
    """A pole with a swallow-tailed pennant; y is the pole's foot."""
    out = line([(x, y), (x, y - h)], INK, sw * 1.6) + line([(x, y), (x, y - h)], '#8a6a44', sw * 0.7)
    fw, fh = h * 0.7, h * 0.36
    s = 1 if right else -1
    top = y - h + sw
    d = 'M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        x, top, x + s * fw * 0.5, top - fh * (0.2 + wave), x + s * fw, top + fh * 0.1, x + s * fw * 0.78,
        top + fh * 0.5, x + s * fw, top + fh * 0.95, x + s * fw * 0.5, top + fh * (0.8 - wave), x, top + fh))
    out += toon(path(d), colour, sw * 0.8, depth=fh * 0.2, hi_depth=fh * 0.08)
    if trim:
        out += line([(x + s * sw, top + fh * 0.5), (x + s * fw * 0.55, top + fh * 0.45)], trim, sw * 0.8)
    out += circle(x, y - h, sw * 1.2).el(fill=GOLD, stroke=INK, stroke_width=sw * 0.5)
    return out


def window(x, y, w, h, sw, lit=False):
    """An arched window, top-left corner (x, y)."""
    d = 'M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        x, y + h, x, y + w / 2, w / 2, w / 2, x + w, y + w / 2, x + w, y + h))
    fill = '#f3c85a' if lit else WINDOW
    out = flat(path(d), fill, sw * 0.8)
    if not lit:
        out += line([(x + w * 0.3, y + h * 0.35), (x + w * 0.3, y + h * 0.8)], light(WINDOW, 0.3), sw * 0.5)
    return out


def door(x, y, w, h, sw, colour=DOOR, studs=True):
    """An arched plank door, top-left corner (x, y)."""
    d = 'M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        x, y + h, x, y + w / 2, w / 2, w / 2, x + w, y + w / 2, x + w, y + h))
    out = toon(path(d), colour, sw, depth=w * 0.18, hi_depth=w * 0.06)
    for k in (1, 2):
        xx = x + w * k / 3
        out += line([(xx, y + w * 0.25), (xx, y + h - sw)], shade(colour, 0.35), sw * 0.5)
    if studs:
        out += line([(x + sw, y + h * 0.45), (x + w - sw, y + h * 0.45)], IRON, sw * 0.8)
        out += line([(x + sw, y + h * 0.78), (x + w - sw, y + h * 0.78)], IRON, sw * 0.8)
    return out


def gate(x, y, w, h, sw):
    """A dark gateway with a raised portcullis."""
    d = 'M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        x, y + h, x, y + w / 2, w / 2, w / 2, x + w, y + w / 2, x + w, y + h))
    out = flat(path(d), '#231b16', sw)
    n = 4
    for k in range(1, n):
        xx = x + w * k / n
        out += line([(xx, y + w * 0.12), (xx, y + h * 0.35)], '#6b6b6b', sw * 0.7)
    out += line([(x + sw, y + h * 0.35), (x + w - sw, y + h * 0.35)], '#6b6b6b', sw * 0.7)
    return out


def tower(cx, base, w, h, sw, wall=STONE, roof=ROYAL, roof_h=None, top='cone', windows=1, trim=GOLD,
          banner=None, seed=1, lit=False):
    """A round-cornered tower standing on base; top 'cone' for a pointed roof, 'crenel' for battlements."""
    x, y = cx - w / 2, base - h
    out = toon(rect(x, y, w, h, sw), wall, sw, depth=w * 0.16, hi_depth=w * 0.05)
    out += bricks(x, y + sw, w, h - sw * 2, sw, seed=seed)
    ww = w * 0.28
    for i in range(windows):
        wy = y + h * (0.18 + 0.36 * i)
        out += window(cx - ww / 2, wy, ww, ww * 1.5, sw, lit)
    if top == 'cone':
        rh = roof_h or w * 1.1
        if banner:
            out += flag(cx, y - rh * 0.85, rh * 0.6, banner, sw * 0.8)
        out += cone_roof(cx, y + sw, w * 1.22, rh, roof, sw, trim)
    elif top == 'crenel':
        out += crenels(x - sw, y + sw, w + sw * 2, sw, wall)
        if banner:
            out += flag(cx, y - w * 0.3, w * 0.9, banner, sw * 0.8)
    return out


def wall(x, base, w, h, sw, colour=STONE, top=True, seed=2):
    """A straight curtain wall with battlements."""
    y = base - h
    out = ''
    if top:
        out += crenels(x, y + sw, w, sw, colour)
    out += toon(rect(x, y, w, h, sw * 0.6), colour, sw, depth=h * 0.14, hi_depth=sw * 0.6)
    out += bricks(x, y + sw, w, h - sw * 2, sw, seed=seed)
    return out


def gable_house(x, base, w, h, roof_h, sw, walls=PLASTER, roof=THATCH, timber=True, door_at=0.5,
                window_at=None, chimney=False, ruined=False, seed=4):
    """A cottage: plastered walls, an overhanging roof, a door; (x, base) is the left foot."""
    y = base - h
    out = ''
    if chimney and not ruined:
        out += toon(rect(x + w * 0.68, y - roof_h * 0.8, w * 0.12, roof_h * 0.6, sw * 0.4), ROCK, sw,
                    depth=sw, hi_depth=0)
    out += toon(rect(x, y, w, h, sw * 0.5), walls, sw, depth=w * 0.1, hi_depth=sw * 0.6)
    if timber:
        out += line([(x + sw, y + h * 0.1), (x + w - sw, y + h * 0.1)], TIMBER, sw * 0.9)
        out += line([(x + w * 0.22, y + h * 0.1), (x + w * 0.22, base - sw)], TIMBER, sw * 0.8)
        out += line([(x + w * 0.78, y + h * 0.1), (x + w * 0.78, base - sw)], TIMBER, sw * 0.8)
    dw = w * 0.24
    out += door(x + w * door_at - dw / 2, base - h * 0.62, dw, h * 0.62, sw * 0.8, studs=False)
    if window_at is not None:
        ww = w * 0.16
        out += window(x + w * window_at - ww / 2, y + h * 0.28, ww, ww * 1.2, sw * 0.8, lit=not ruined)
    ov = w * 0.1
    if ruined:
        # the roof has fallen in: a few rafters over a broken ridge
        rp = [(x - ov * 0.3, y + sw), (x + w * 0.3, y - roof_h * 0.7), (x + w * 0.45, y - roof_h * 0.35),
              (x + w * 0.6, y - roof_h * 0.55), (x + w * 0.72, y + sw)]
        out += toon(poly(rp), shade(roof, 0.25), sw, depth=sw, hi_depth=0)
        for k in range(3):
            xx = x + w * (0.76 + k * 0.08)
            out += line([(xx, y + sw), (xx - w * 0.12, y - roof_h * (0.5 - k * 0.12))], TIMBER, sw * 0.9)
    else:
        rp = 'M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
            x - ov, y + sw * 1.5, x + w * 0.5 - sw, y - roof_h, x + w * 0.5, y - roof_h - sw * 0.8,
            x + w * 0.5 + sw, y - roof_h, x + w + ov, y + sw * 1.5, x + w * 0.5, y + sw * 3, x - ov, y + sw * 1.5))
        out += toon(path(rp), roof, sw, depth=roof_h * 0.2, hi_depth=sw * 0.8)
        if roof == THATCH:
            r = rng(seed)
            for k in range(4):
                t = 0.25 + k * 0.17
                xx = x - ov + (w + 2 * ov) * t
                out += line([(xx, y + sw * 2), (xx + r.uniform(-1, 1) * sw, y + sw * 2 - roof_h * 0.35)],
                            shade(roof, 0.3), sw * 0.6, 0.8)
    return out


def rubble(cx, base, w, sw, seed=5, colour=STONE):
    """A heap of fallen stones and a broken beam."""
    r = rng(seed)
    out = ''
    out += ellipse(cx, base, w * 0.55, w * 0.1).el(fill=shade(EARTH, 0.2), opacity=0.5)
    stones = []
    for i in range(9):
        sx = cx + r.uniform(-0.45, 0.45) * w
        sy = base - r.uniform(0.0, 0.16) * w * (1 - abs(sx - cx) / w)
        s = r.uniform(0.06, 0.12) * w
        stones.append((sy, sx, s))
    stones.sort()
    out += line([(cx - w * 0.35, base - w * 0.02), (cx + w * 0.1, base - w * 0.22)], INK, sw * 3)
    out += line([(cx - w * 0.35, base - w * 0.02), (cx + w * 0.1, base - w * 0.22)], TIMBER, sw * 1.6)
    for sy, sx, s in stones:
        p = blob_points(sx, sy - s * 0.5, s, s * 0.7, 6, 0.2, r)
        out += toon(path(smooth_closed(p)), colour, sw * 0.8, depth=s * 0.3, hi_depth=s * 0.1)
    return out


def human_castle(sw=2.0):
    """The human castle in a 220 x 190 box: curtain wall, gate, keep and four blue-roofed towers."""
    out = ellipse(112, 178, 104, 12).el(fill='#2b2118', opacity=0.22)
    # the keep behind the wall
    out += tower(110, 128, 54, 66, sw, roof=ROYAL, roof_h=52, windows=1, banner=None, seed=3)
    # back corner towers
    for cx in (52, 168):
        out += tower(cx, 132, 32, 62, sw, roof=ROYAL, roof_h=38, windows=1, seed=cx)
    # curtain wall with the gate
    out += wall(34, 176, 152, 52, sw, seed=9)
    out += toon(rect(88, 106, 44, 70, sw), STONE, sw, depth=6, hi_depth=2)
    out += crenels(86, 108, 48, sw, STONE, n=3)
    out += gate(96, 134, 28, 42, sw)
    out += toon(poly([(102, 116), (118, 116), (118, 128), (110, 124), (102, 128)]), ROYAL, 1.5, depth=2,
                hi_depth=0)
    out += circle(110, 120, 2.5).el(fill=GOLD, stroke=INK, stroke_width=1)
    # front towers with banners
    for cx, right in ((26, False), (194, True)):
        out += tower(cx, 184, 40, 84, sw, roof=ROYAL, roof_h=44, windows=2, banner=None, seed=cx + 1)
        out += flag(cx, 62, 26, ROYAL, sw * 0.8, right=right)
    # the keep's banner over everything
    out += flag(110, 26, 24, ROYAL, sw * 0.8)
    return out


def dwarf_fortress(sw=2.0):
    """The dwarf fortress in a 220 x 190 box: a hall front carved into a snow-capped rock."""
    out = ellipse(112, 180, 106, 11).el(fill='#2b2118', opacity=0.22)
    # the rock the hall is cut into
    p = [(2, 186), (6, 120), (22, 84), (44, 70), (58, 40), (84, 22), (108, 10), (134, 20), (156, 44),
         (178, 52), (200, 86), (214, 124), (218, 186)]
    out += toon(path(smooth_closed(p)), ROCK, sw, depth=14, hi_depth=4)
    for a, b in (((30, 110), (44, 96)), ((168, 80), (184, 100)), ((70, 52), (86, 40)), ((150, 60), (160, 74))):
        out += line([a, b], shade(ROCK, 0.45), 2)
    # snow on the crown of the rock
    out += path('M84,24 Q108,4 134,22 Q124,30 114,24 Q104,32 96,26 Q90,32 84,24 Z').el(
        fill='#f4f1ea', stroke=INK, stroke_width=1.5)
    # carved facade: a flat-topped hall front with pillars
    out += toon(rect(46, 86, 128, 96, 2), '#a79f8e', sw, depth=8, hi_depth=2)
    out += toon(poly([(40, 92), (110, 58), (180, 92)]), '#b7af9c', sw, depth=5, hi_depth=2)
    out += poly([(64, 86), (110, 66), (156, 86)]).el(fill=shade('#b7af9c', 0.25), stroke=INK, stroke_width=1.5)
    # a gold rune in the gable
    out += stroke_path('M104,72 L110,82 L116,72 M110,70 L110,84', GOLD, 2.4)
    for x in (52, 78, 136, 162):
        out += toon(rect(x, 98, 12, 84, 2), '#bdb5a2', 1.6, depth=3, hi_depth=1.5)
        out += flat(rect(x - 3, 94, 18, 6, 1), '#c9c2b0', 1.6)
    # the great door, square-topped and iron-banded
    out += flat(rect(90, 112, 40, 70, 1), '#231b16', sw)
    out += toon(rect(93, 116, 34, 66, 1), '#6e4a2c', 1.6, depth=5, hi_depth=1.5)
    for y in (128, 150, 170):
        out += line([(94, y), (126, y)], IRON, 2.4)
    out += circle(110, 140, 4).el(fill=GOLD, stroke=INK, stroke_width=1.2)
    # squat watch towers either side with crenels and red banners
    for cx in (24, 196):
        out += toon(rect(cx - 18, 112, 36, 72, 2), '#9a927f', sw, depth=6, hi_depth=2)
        out += bricks(cx - 18, 114, 36, 68, sw, seed=cx)
        out += crenels(cx - 20, 114, 40, sw, '#9a927f', n=3)
        out += window(cx - 5, 126, 10, 14, sw, lit=True)
        out += toon(poly([(cx - 9, 146), (cx + 9, 146), (cx + 9, 172), (cx, 165), (cx - 9, 172)]), BLOOD, 1.5,
                    depth=3, hi_depth=1)
        out += stroke_path('M%d,152 l4,5 l4,-5' % (cx - 4), GOLD, 1.8)
    # braziers by the door
    for cx in (84, 136):
        out += flat(rect(cx - 4, 168, 8, 14, 1), IRON, 1.5)
        out += path('M%d,168 Q%d,156 %d,150 Q%d,158 %d,168 Z' % (cx - 5, cx - 4, cx, cx + 5, cx + 5)).el(
            fill='#f2a03a', stroke=INK, stroke_width=1.2)
        out += path('M%d,168 Q%d,162 %d,158 Q%d,163 %d,168 Z' % (cx - 2, cx - 2, cx, cx + 2, cx + 2)).el(
            fill='#ffe27a')
    return out
