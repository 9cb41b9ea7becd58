"""Helpers for the battle's effect animations: easing and scattered particles, all on transparent
ground. Every effect is one drawing moved along its time t from 0 (first frame) to 1 (last)."""

from world_svg import *  # noqa: F401,F403


def ease_out(t):
    return 1 - (1 - t) ** 2


def ease_in(t):
    return t * t


def span(t, a, b):
    """Where t lies between a and b, clamped to 0..1."""
    if b <= a:
        return 1.0 if t >= b else 0.0
    return max(0.0, min(1.0, (t - a) / (b - a)))


def bell(t, a, b):
    """0 at a, 1 halfway, 0 again at b."""
    u = span(t, a, b)
    return math.sin(math.pi * u)


def glow(cx, cy, r, colour, opacity):
    gid, g = radial([(0, colour, opacity), (1, colour, 0)])
    return '<defs>%s</defs>%s' % (g, circle(cx, cy, r).el(fill='url(#%s)' % gid))


def puff(cx, cy, r, colour, opacity, seed, sw=2.0):
    """A round cloud of smoke or dust."""
    rr = rng(seed)
    parts = [(rr.uniform(-0.5, 0.5) * r, rr.uniform(-0.35, 0.35) * r, r * rr.uniform(0.45, 0.7)) for _ in range(5)]
    body = ''.join(circle(cx + dx, cy + dy, s).el(fill=INK, stroke=INK, stroke_width=sw * 2) for dx, dy, s in parts)
    body += ''.join(circle(cx + dx, cy + dy, s).el(fill=shade(colour, 0.2)) for dx, dy, s in parts)
    body += ''.join(circle(cx + dx - s * 0.15, cy + dy - s * 0.2, s * 0.78).el(fill=colour) for dx, dy, s in parts)
    return group(body, opacity=opacity)


def droplet(x, y, r, angle, stretch, colour, sw=1.5):
    """A liquid drop flying along angle (degrees, 0 = right): a round head with a tail drawn out behind
    it by its speed."""
    L = r * (1 + stretch)
    d = 'M%s,0 Q%s,%s 0,%s A%s,%s 0 0 1 0,%s Q%s,%s %s,0 Z' % tuple(fmt(float(v)) for v in (
        -L, -r * 0.3, -r, -r, r, r, r, -r * 0.3, r, -L))
    return group(toon(path(d), colour, sw, depth=r * 0.35, hi_depth=r * 0.15), x, y, rotate=angle)


def rays(cx, cy, r0, r1, n, colour, width, opacity, rot=0):
    out = ''
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        out += line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a))],
                    colour, width, opacity)
    return out
