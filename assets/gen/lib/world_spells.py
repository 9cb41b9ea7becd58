"""The four spells' symbols (ice shards, rocks, a storm cloud, a fire ball), shared by the spell book
icons and the spell animations, each drawn around (0, 0)."""

from world_svg import *  # noqa: F401,F403

ICE = '#9fe0ff'
ICE_DARK = '#4aa6de'
FIRE = '#f28a2e'
FIRE_HOT = '#ffd65a'
FIRE_RED = '#d2452b'
STORM = '#5f6a86'
BOLT = '#ffe45a'
BOULDER = '#9a8670'


def shard(x, y, length, width, angle, sw=2.0, colour=ICE):
    """One ice crystal: a long six-sided gem pointing along angle (degrees, 0 = up)."""
    L, w = length, width
    p = [(0, -L / 2), (w / 2, -L / 2 + w * 0.7), (w / 2, L / 2 - w * 0.4), (0, L / 2), (-w / 2, L / 2 - w * 0.4),
         (-w / 2, -L / 2 + w * 0.7)]
    g = toon(poly(p), colour, sw, depth=w * 0.35, hi_depth=w * 0.12, shadow=ICE_DARK)
    g += line([(0, -L / 2 + 2), (0, L / 2 - 2)], '#ffffff', max(1, w * 0.12), 0.7)
    return group(g, x, y, rotate=angle)


def ice_cluster(sw=2.0, s=1.0):
    out = ''
    for x, y, L, w, a in ((-16, 6, 30, 10, -30), (16, 6, 30, 10, 30), (-7, 0, 38, 12, -10), (8, 2, 34, 11, 14),
                          (0, -2, 46, 14, 0)):
        out += shard(x * s, y * s, L * s, w * s, a, sw)
    return out


def boulder(x, y, r, seed, sw=2.0, colour=BOULDER):
    rr = rng(seed)
    p = blob_points(x, y, r, r * 0.86, 7, 0.14, rr)
    out = toon(path(smooth_closed(p)), colour, sw, depth=r * 0.32, hi_depth=r * 0.12)
    out += stroke_path('M%s,%s l%s,%s l%s,%s' % tuple(fmt(float(v)) for v in (
        x - r * 0.3, y - r * 0.1, r * 0.2, r * 0.25, r * 0.25, -r * 0.05)), shade(colour, 0.4), max(1, sw * 0.7))
    return out


def rock_pile(sw=2.0, s=1.0):
    return (boulder(-14 * s, 10 * s, 13 * s, 1, sw) + boulder(14 * s, 11 * s, 12 * s, 2, sw) +
            boulder(0, -8 * s, 16 * s, 3, sw))


def cloud(x, y, s, colour=STORM, sw=2.0):
    parts = ((-16, 4, 11), (-4, -6, 14), (12, -2, 12), (22, 6, 8), (2, 8, 12), (-22, 10, 7))
    out = ''.join(circle(x + dx * s, y + dy * s, r * s).el(fill=INK, stroke=INK, stroke_width=sw * 2)
                  for dx, dy, r in parts)
    out += ''.join(circle(x + dx * s, y + dy * s, r * s).el(fill=shade(colour, 0.25)) for dx, dy, r in parts)
    out += ''.join(circle(x + dx * s - r * s * 0.12, y + dy * s - r * s * 0.18, r * s * 0.82).el(fill=colour)
                   for dx, dy, r in parts)
    out += ''.join(circle(x + dx * s - r * s * 0.35, y + dy * s - r * s * 0.4, r * s * 0.3).el(
        fill=light(colour, 0.25)) for dx, dy, r in parts[:3])
    return out


def bolt(x, y, s, sw=2.0, colour=BOLT):
    """A zigzag lightning bolt hanging down from (x, y)."""
    p = [(0, 0), (8, 0), (3, 12), (10, 12), (-4, 34), (0, 18), (-7, 18)]
    return group(toon(poly(p), colour, sw / s, depth=1.5, hi_depth=0.8, shadow='#f0a020'), x, y, s)


def storm(sw=2.0, s=1.0):
    out = bolt(-2 * s, 2 * s, 1.05 * s, sw) + bolt(-18 * s, 6 * s, 0.7 * s, sw) + bolt(14 * s, 6 * s, 0.75 * s, sw)
    return out + cloud(0, -8 * s, s, STORM, sw)


def fireball(r, sw=2.0, flicker=0.0, seed=1):
    """A round blaze: a flame-tongued outer fire, a hot core, a white heart."""
    rr = rng(seed)
    n = 9
    p = []
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2) - math.pi / 2
        k = (1.35 + rr.uniform(-0.1, 0.15) + flicker * rr.uniform(-0.1, 0.1)) if i % 2 == 0 else 0.92
        # tongues lick upward: stretch the upper half
        up = 1 + 0.35 * max(0, -math.sin(a))
        p.append((r * k * math.cos(a), r * k * math.sin(a) * up))
    out = toon(path(smooth_closed(p)), FIRE_RED, sw, depth=r * 0.2, hi_depth=0)
    inner = [(x * 0.72, y * 0.72 + r * 0.12) for x, y in p]
    out += path(smooth_closed(inner)).el(fill=FIRE)
    core = [(x * 0.45, y * 0.45 + r * 0.2) for x, y in p]
    out += path(smooth_closed(core)).el(fill=FIRE_HOT)
    out += ellipse(-r * 0.1, r * 0.25, r * 0.22, r * 0.18).el(fill='#fffbe0')
    return out
