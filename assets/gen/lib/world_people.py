"""Storybook people for the intro, the menu and the advisor: big round heads, simple robes, one prop.
A figure stands with its feet at (0, 0), 100 units tall, facing right; callers place, scale and mirror."""

from world_svg import *  # noqa: F401,F403

SKIN = '#f1c9a0'
BEARD_WHITE = '#f1efe8'


def head(cx, cy, r, skin=SKIN, sw=2.0, mood='calm', beard=None, brows=None, nose=True):
    """A round head looking right: eyes, brows, nose; mood 'calm', 'sad', 'angry' or 'stern'."""
    out = ''
    if beard:
        # hangs from the jaw, ear to chin, to a soft point, leaving the mouth free
        bd = path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
            cx - r * 0.78, cy + r * 0.1, cx - r * 0.72, cy + r * 1.3, cx + r * 0.15, cy + r * 1.9,
            cx + r * 0.78, cy + r * 1.3, cx + r * 0.92, cy + r * 0.42, cx + r * 0.55, cy + r * 0.78,
            cx + r * 0.12, cy + r * 0.62, cx - r * 0.35, cy + r * 0.5, cx - r * 0.78, cy + r * 0.1)))
    out += toon(circle(cx, cy, r), skin, sw, depth=r * 0.22, hi_depth=r * 0.08)
    if beard:
        out += toon(bd, beard, sw, depth=r * 0.2, hi_depth=r * 0.06)
    ex, ey = cx + r * 0.38, cy - r * 0.05
    out += ellipse(ex, ey, r * 0.1, r * 0.14).el(fill=INK)
    out += ellipse(ex - r * 0.36, ey, r * 0.09, r * 0.13).el(fill=INK)
    brow = brows or shade(skin, 0.5)
    bw = r * 0.12
    if mood == 'angry':
        out += line([(ex - r * 0.5, ey - r * 0.3), (ex + r * 0.15, ey - r * 0.15)], brow, bw * 1.6)
    elif mood == 'sad':
        out += line([(ex - r * 0.5, ey - r * 0.18), (ex + r * 0.15, ey - r * 0.32)], brow, bw * 1.6)
    elif mood == 'stern':
        out += line([(ex - r * 0.5, ey - r * 0.26), (ex + r * 0.18, ey - r * 0.26)], brow, bw * 1.8)
    else:
        out += stroke_path('M%s,%s q%s,%s %s,0' % tuple(fmt(float(v)) for v in (
            ex - r * 0.48, ey - r * 0.25, r * 0.3, -r * 0.14, r * 0.6)), brow, bw * 1.4)
    if beard:
        # the moustache under the nose
        out += toon(path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
            cx + r * 0.3, cy + r * 0.5, cx + r * 0.55, cy + r * 0.28, cx + r * 0.98, cy + r * 0.46,
            cx + r * 0.75, cy + r * 0.62, cx + r * 0.62, cy + r * 0.52, cx + r * 0.5, cy + r * 0.66,
            cx + r * 0.3, cy + r * 0.5))), beard, sw * 0.8, depth=r * 0.05, hi_depth=0)
    if nose:
        out += toon(ellipse(cx + r * 0.78, cy + r * 0.22, r * 0.22, r * 0.18), shade(skin, 0.08), sw * 0.7,
                    depth=r * 0.06, hi_depth=0)
    if not beard:
        if mood in ('sad', 'angry'):
            out += stroke_path('M%s,%s q%s,%s %s,0' % tuple(fmt(float(v)) for v in (
                cx + r * 0.2, cy + r * 0.62, r * 0.25, -r * 0.16, r * 0.45)), INK, sw * 0.8)
        else:
            out += stroke_path('M%s,%s q%s,%s %s,0' % tuple(fmt(float(v)) for v in (
                cx + r * 0.2, cy + r * 0.52, r * 0.25, r * 0.16, r * 0.45)), INK, sw * 0.8)
    return out


def robe(colour, sw=2.0, width=44, top=58, trim=None):
    """A long bell-shaped robe from the neck (y = -top) to the feet."""
    w = width
    d = 'M%s,%s Q%s,%s %s,%s L%s,0 Q0,4 %s,0 Z' % tuple(fmt(float(v)) for v in (
        -w * 0.28, -top, 0, -top - 4, w * 0.28, -top, w * 0.5, -w * 0.5))
    out = toon(path(d), colour, sw, depth=w * 0.16, hi_depth=w * 0.05)
    if trim:
        out += line([(-w * 0.48, -2), (w * 0.48, -2)], trim, sw * 1.6)
        out += line([(w * 0.05, -top + 2), (w * 0.12, -3)], trim, sw * 1.4)
    return out


def crown(cx, y, w, sw=2.0):
    d = 'M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        cx - w / 2, y, cx - w / 2, y - w * 0.55, cx - w * 0.25, y - w * 0.25, cx, y - w * 0.7, cx + w * 0.25,
        y - w * 0.25, cx + w / 2, y - w * 0.55, cx + w / 2, y, cx - w / 2, y))
    out = toon(path(d), GOLD, sw, depth=w * 0.1, hi_depth=w * 0.05)
    out += flat(circle(cx, y - w * 0.16, w * 0.08), BLOOD, sw * 0.5)
    return out


def hood(cx, cy, r, colour, sw=2.0):
    """A pointed hood drawn behind and around a head."""
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx - r * 1.2, cy + r * 0.9, cx - r * 1.5, cy - r * 1.0, cx - r * 0.6, cy - r * 1.6, cx + r * 0.6,
        cy - r * 1.45, cx + r * 1.25, cy - r * 0.2, cx + r * 0.3, cy + r * 1.1, cx - r * 1.2, cy + r * 0.9))
    return toon(path(d), colour, sw, depth=r * 0.25, hi_depth=r * 0.08)


def staff(x0, y0, x1, y1, sw=2.0, orb=None):
    out = line([(x0, y0), (x1, y1)], INK, sw * 3) + line([(x0, y0), (x1, y1)], '#8a6238', sw * 1.6)
    if orb:
        out += toon(circle(x1, y1 - 4, 6), orb, sw, depth=2, hi_depth=1)
    return out


def pitchfork(x0, y0, x1, y1, sw=2.0):
    out = line([(x0, y0), (x1, y1)], INK, sw * 3) + line([(x0, y0), (x1, y1)], '#8a6238', sw * 1.6)
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    px, py = -uy, ux
    for k in (-1, 0, 1):
        bx, by = x1 + px * k * 5, y1 + py * k * 5
        out += line([(x1, y1), (bx, by), (bx + ux * 12, by + uy * 12)], INK, sw * 2.4)
        out += line([(x1, y1), (bx, by), (bx + ux * 12, by + uy * 12)], '#c9c2b0', sw * 1.0)
    return out


def torch(x0, y0, x1, y1, sw=2.0, flame=1.0):
    out = line([(x0, y0), (x1, y1)], INK, sw * 3.2) + line([(x0, y0), (x1, y1)], '#6b4a2b', sw * 1.8)
    f = flame
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        x1 - 6 * f, y1, x1 - 8 * f, y1 - 10 * f, x1, y1 - 22 * f, x1 + 3 * f, y1 - 12 * f, x1 + 7 * f, y1 - 6 * f,
        x1 + 8 * f, y1 + 2 * f, x1 - 6 * f, y1))
    gid, g = radial([(0, '#ffd08a', 0.6), (1, '#ffd08a', 0)])
    out = '<defs>%s</defs>' % g + circle(x1, y1 - 8 * f, 24 * f).el(fill='url(#%s)' % gid) + out
    out += toon(path(d), '#f28a2e', sw, depth=2 * f, hi_depth=0)
    out += ellipse(x1, y1 - 5 * f, 3 * f, 5 * f).el(fill='#ffe27a')
    return out


def king(sw=2.0, mood='sad'):
    out = robe('#9b2f2f', sw, 50, 56, GOLD)
    # the ermine cape edge
    out += toon(path('M-16,-58 Q0,-50 16,-58 L18,-50 Q0,-42 -18,-50 Z'), '#f4f1ea', sw, depth=2, hi_depth=0)
    for x in (-9, 0, 9):
        out += circle(x, -51, 1.4).el(fill=INK)
    out += head(0, -76, 17, SKIN, sw, mood, beard='#b98a4a')
    out += crown(0, -89, 22, sw)
    # a sleeve with a hand raised to the brow or resting
    out += toon(path('M8,-50 Q22,-44 22,-30 L14,-30 Q14,-40 6,-44 Z'), '#9b2f2f', sw, depth=2, hi_depth=0)
    out += toon(circle(18, -28, 4.5), SKIN, sw * 0.8, depth=1, hi_depth=0)
    return out


def advisor(sw=2.0, mood='calm', pointing=False):
    out = robe('#4a3f8f', sw, 46, 56, GOLD)
    out += head(0, -74, 16, SKIN, sw, mood, beard=BEARD_WHITE, brows=BEARD_WHITE)
    # a tall scholar's cap
    out += toon(path('M-13,-84 Q-12,-104 2,-108 Q10,-104 13,-84 Q0,-80 -13,-84 Z'), '#4a3f8f', sw, depth=3,
                hi_depth=1)
    out += line([(-13, -84), (13, -84)], GOLD, sw * 1.4)
    if pointing:
        out += toon(path('M6,-52 Q24,-60 34,-66 L37,-60 Q26,-50 10,-44 Z'), '#4a3f8f', sw, depth=2, hi_depth=0)
        out += toon(circle(37, -65, 4), SKIN, sw * 0.8, depth=1, hi_depth=0)
        out += line([(39, -67), (45, -71)], INK, sw * 2.6) + line([(39, -67), (45, -71)], SKIN, sw * 1.2)
    out += staff(-20, 0, -18, -100, sw, orb='#8fd0ff')
    out += toon(circle(-18, -50, 4.5), SKIN, sw * 0.8, depth=1, hi_depth=0)
    return out


def rebel(sw=2.0, colour='#7a5a3a', prop='pitchfork', seed=1):
    r = rng(seed)
    out = ''
    if prop == 'pitchfork':
        out += pitchfork(-4, -20, 18, -104, sw)
    out += robe(colour, sw, 40, 50)
    out += line([(-14, -8), (14, -8)], shade(colour, 0.4), sw * 2)
    out += hood(0, -66, 14, shade(colour, 0.1), sw)
    out += head(1, -66, 13, r.choice([SKIN, '#e0b088', '#c99570']), sw, 'angry')
    out += toon(circle(10, -36, 4.5), SKIN, sw * 0.8, depth=1, hi_depth=0)
    if prop == 'torch':
        out += torch(10, -30, 14, -92, sw)
    return out


def witch(sw=2.0):
    out = '<defs></defs>'
    out += robe('#3a2650', sw, 46, 54)
    out += head(0, -70, 14, '#b7d39a', sw, 'angry', nose=True)
    hat = path('M-24,-76 Q0,-84 24,-76 Q14,-80 8,-86 Q4,-104 -10,-118 Q-4,-100 -8,-86 Q-16,-80 -24,-76 Z')
    out += toon(hat, WITCH, sw, depth=4, hi_depth=1)
    out += toon(circle(12, -44, 4), '#b7d39a', sw * 0.8, depth=1, hi_depth=0)
    out += staff(14, 0, 18, -96, sw, orb='#b8f06a')
    return out
