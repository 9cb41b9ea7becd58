"""Small icons shared by buttons, the battle panel and the spell book: swords, bow, shield, star, flag,
arrows and the like, each drawn around (0, 0) at a unit size so callers place and scale them."""

from world_svg import *  # noqa: F401,F403

STEEL = '#dfe6ea'


def sword(sw=2.0, length=44):
    """A sword pointing up, its grip's end at (0, length / 2)."""
    L = length
    blade = path('M-4,%s L-4,%s L0,%s L4,%s L4,%s Z' % (fmt(L * 0.16), fmt(-L * 0.38), fmt(-L * 0.5),
                                                        fmt(-L * 0.38), fmt(L * 0.16)))
    out = toon(blade, STEEL, sw, depth=3, hi_depth=1)
    out += line([(0, L * 0.12), (0, -L * 0.4)], shade(STEEL, 0.25), 1.2)
    out += toon(rect(-11, L * 0.14, 22, 5, 2.5), GOLD, sw, depth=1.5, hi_depth=0.8)
    out += toon(rect(-2.8, L * 0.14 + 5, 5.6, L * 0.22, 1.5), '#6b4a2b', sw, depth=1.2, hi_depth=0)
    out += toon(circle(0, L * 0.5 - 1, 4), GOLD, sw, depth=1.4, hi_depth=0.8)
    return out


def crossed_swords(sw=2.0, length=44):
    return group(sword(sw, length), rotate=-40) + group(sword(sw, length), rotate=40)


def bow_and_arrow(sw=2.0, s=1.0):
    out = ''
    arc = 'M-14,-20 Q12,-14 14,0 Q12,14 -14,20'
    out += stroke_path(arc, INK, 7 * s) + stroke_path(arc, '#a5733e', 4 * s)
    out += stroke_path('M-12,-18 Q8,-12 10,-2', light('#a5733e', 0.35), 1.4 * s)
    out += line([(-14, -20), (-14, 20)], INK, 1.6 * s)
    out += line([(-14, -20), (-14, 20)], '#f1e6c8', 0.8 * s)
    # the arrow nocked across, pointing up-right
    out += line([(-18, 16), (18, -16)], INK, 4.5 * s) + line([(-18, 16), (18, -16)], '#d8c08a', 2.2 * s)
    out += toon(poly([(22, -20), (12, -16), (18, -10)]), STEEL, sw * 0.8, depth=1, hi_depth=0.5)
    for k in (0, 4):
        out += toon(poly([(-18 + k, 16 - k), (-24 + k, 14 - k), (-20 + k, 20 - k)]), BLOOD, sw * 0.6, depth=0,
                    hi_depth=0)
        out += toon(poly([(-18 + k, 16 - k), (-16 + k, 22 - k), (-20 + k, 20 - k)]), BLOOD, sw * 0.6, depth=0,
                    hi_depth=0)
    return out


def shield(sw=2.0, s=1.0, face=ROYAL, emblem=True):
    d = 'M-18,-20 Q0,-26 18,-20 L18,-4 Q18,16 0,24 Q-18,16 -18,-4 Z'
    out = group(toon(path(d), GOLD, sw / s, depth=3, hi_depth=1.5), scale=s)
    inner = 'M-13,-16 Q0,-20 13,-16 L13,-4 Q13,12 0,18 Q-13,12 -13,-4 Z'
    out += group(toon(path(inner), face, sw / s, depth=4, hi_depth=1.5), scale=s)
    if emblem:
        out += group(toon(poly(star_points(0, -1, 8, 3.4)), GOLD, 1.2 / s, depth=1.5, hi_depth=0), scale=s)
    return out


def star_medallion(sw=2.0, r=26):
    out = toon(circle(0, 0, r), GOLD, sw, depth=r * 0.14, hi_depth=r * 0.07)
    out += circle(0, 0, r * 0.8).el(fill='none', stroke=shade(GOLD, 0.3), stroke_width=1.6)
    for i in range(12):
        a = math.radians(i * 30)
        out += circle(r * 0.9 * math.cos(a), r * 0.9 * math.sin(a), 1.3).el(fill=shade(GOLD, 0.35))
    out += toon(poly(star_points(0, 1, r * 0.62, r * 0.27)), '#f6d66a', sw, depth=r * 0.08, hi_depth=r * 0.04)
    return out


def white_flag(sw=2.0, s=1.0, wave=0.0):
    out = line([(-14 * s, 22 * s), (-14 * s, -22 * s)], INK, 5 * s)
    out += line([(-14 * s, 22 * s), (-14 * s, -22 * s)], '#a5733e', 2.6 * s)
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v * s)) for v in (
        -13, -20, -2, -26 - wave * 4, 8, -20, 14, -16, 20, -20,
        20, 2, 14, 6, 8, 2, -2, -4 + wave * 4, -13, 2))
    out += toon(path(d), '#f8f6f0', sw, depth=3 * s, hi_depth=1 * s)
    out += flat(circle(-14 * s, -23 * s, 3 * s), GOLD, sw * 0.7)
    return out


def right_arrow(sw=2.0, s=1.0, fill=GOLD):
    d = 'M-18,-7 L2,-7 L2,-17 L20,0 L2,17 L2,7 L-18,7 Z'
    return group(toon(path(d), fill, sw / s, depth=3, hi_depth=1.5), scale=s)


def back_arrow(sw=2.0, s=1.0, fill='#f1e6c8'):
    """A curved arrow turning back to the left."""
    d = 'M16,14 Q18,-10 -4,-10 L-4,-19 L-21,-4 L-4,11 L-4,2 Q8,2 6,14 Z'
    return group(toon(path(d), fill, sw / s, depth=3, hi_depth=1.5), scale=s)


def castle_keep(sw=2.0, s=1.0):
    """The castle as the map shows it, small: a crenellated keep with its gate between two towers under
    blue pointed roofs, a pennant over the keep; about 42 x 44 around (0, 0)."""
    stone, roof = '#e9e2d2', ROYAL
    out = line([(0, -12), (0, -24)], INK, 2.4) + line([(0, -12), (0, -24)], '#a5733e', 1.2)
    out += flat(path('M0,-24 L9,-21 L0,-18 Z'), GOLD, sw * 0.6)
    # the keep, its battlements and its gate
    out += toon(rect(-10, -10, 20, 30, 1), stone, sw, depth=4, hi_depth=1)
    for x in (-10, -3, 4):
        out += toon(rect(x, -15, 6, 6, 0.5), stone, sw * 0.8, depth=1, hi_depth=0)
    out += flat(path('M-5,20 L-5,8 A5,5 0 0 1 5,8 L5,20 Z'), '#3a2a20', sw * 0.7)
    # the towers on either side, each with a window and a pointed roof
    for cx in (-15, 15):
        out += toon(rect(cx - 6, -4, 12, 24, 1), stone, sw, depth=3, hi_depth=1)
        out += flat(rect(cx - 1.6, 2, 3.2, 6, 1.6), '#3a2a20', sw * 0.4)
        d = 'M%s,-4 Q%s,-12 %s,-20 Q%s,-12 %s,-4 Z' % tuple(fmt(float(v)) for v in (
            cx - 8.5, cx - 3, cx, cx + 3, cx + 8.5))
        out += toon(path(d), roof, sw, depth=2.5, hi_depth=1)
    return group(out, scale=s)


def door_exit(sw=2.0, s=1.0):
    out = toon(rect(-16, -20, 22, 40, 2), '#5a3c22', sw, depth=2, hi_depth=0)
    out += toon(path('M-14,20 L-14,-17 L4,-20 L4,22 Z'), '#8a5a34', sw, depth=3, hi_depth=1)
    out += flat(circle(0, 2, 2), GOLD, 1)
    out += group(right_arrow(sw, 0.55, '#f1e6c8'), 12, 4)
    return group(out, scale=s)


def coin_plus(sw=2.0):
    out = coin(-4, 2, 15, sw)
    out += toon(circle(12, -12, 9), HEALTH, sw, depth=2, hi_depth=1)
    out += stroke_path('M7,-12 L17,-12 M12,-17 L12,-7', '#ffffff', 3.2)
    return out


def speaker(sw=2.0, muted=False):
    out = toon(path('M-16,-6 L-8,-6 L2,-15 L2,15 L-8,6 L-16,6 Z'), '#f1e6c8', sw, depth=2, hi_depth=1)
    if muted:
        out += cross(11, 0, 6, '#e06a5a', sw * 0.8)
    else:
        out += stroke_path('M7,-6 Q11,0 7,6', INK, 4.4) + stroke_path('M7,-6 Q11,0 7,6', '#f1e6c8', 2.2)
        out += stroke_path('M11,-11 Q18,0 11,11', INK, 4.4) + stroke_path('M11,-11 Q18,0 11,11', '#f1e6c8', 2.2)
    return out


def drop(cx, cy, r, colour=MANA, sw=2.0):
    """A mana drop, its round belly centred at (cx, cy)."""
    d = 'M%s,%s Q%s,%s %s,%s A%s,%s 0 1 1 %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx, cy - r * 1.7, cx + r * 0.3, cy - r * 1.1, cx + r * 0.92, cy - r * 0.4, r, r, cx - r * 0.92,
        cy - r * 0.4, cx - r * 0.3, cy - r * 1.1, cx, cy - r * 1.7))
    return toon(path(d), colour, sw, depth=r * 0.3, hi_depth=r * 0.12)
