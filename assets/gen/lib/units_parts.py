"""Body parts, props and the pose shared by every unit drawing.

Units stand facing right in a 96 x 96 frame with their feet on y = 82. A humanoid is seen in
three-quarter view: the near arm (drawn last) sits on the left of the torso, the far arm behind it.
"""

import math

from units_svg import INK, blob, capsule, circle, ellipse, mix, poly, rpoly

GROUND = 82

# the player's side
BLUE = '#2f5fa8'
LBLUE = '#6f9be0'
GOLD = '#e2b33c'
# earth and iron, for neutral and rebel armies
EARTH = '#7a5a3a'
IRON = '#5b6770'
MOSS = '#5f7a3a'
BLOOD = '#9b2f2f'
BONE = '#e8dcc0'
UNDEAD = '#9fc47a'
PURPLE = '#6a3f8f'
ROCK = '#8c8577'

SKIN = '#f2c29a'
SKIN_TAN = '#dca577'
HAIR = '#7a4a2a'
WOOD = '#a0703e'
DARK_WOOD = '#6b4a2b'
STEEL = '#b4bec6'
LEATHER = '#8a5a34'
BOOT = '#5a3a22'
CLOTH_BROWN = '#7a5a3a'
WHITE = '#fbf6e9'
STRAW = '#e2c170'


class Pose:
    """b and s: the idle loop's two out-of-step waves (-1..1); frame: the attack frame, which picks a
    row of the unit's attack table; hit: the frame the blow lands; since: frames after the blow."""

    def __init__(self, b=0.0, s=0.0, hit=False, since=-1, frame=0, attack=False):
        self.b, self.s = b, s
        self.hit, self.since, self.frame, self.attack = hit, since, frame, attack


def idle_poses():
    return [Pose(b=math.sin(i * math.pi / 2), s=math.cos(i * math.pi / 2), frame=i) for i in range(4)]


# Ready, wind-up, wind-up held, the blow, follow-through, back to ready.
ATTACK_FRAMES = 6
ATTACK_HIT = 3


def attack_poses():
    return [Pose(hit=(i == ATTACK_HIT), since=i - ATTACK_HIT, frame=i, attack=True) for i in range(ATTACK_FRAMES)]


def keyed(p, rest, frames=None):
    """The pose's values: the unit's rest pose when idle, or its row of the attack table."""
    if p.attack and frames:
        return dict(rest, **frames[p.frame])
    return dict(rest)


def lerp(a, b, t):
    return a + (b - a) * t


def rot(p, deg, about=(0.0, 0.0)):
    r = math.radians(deg)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(r) - y * math.sin(r), about[1] + x * math.sin(r) + y * math.cos(r))


def polar(origin, deg, length):
    r = math.radians(deg)
    return (origin[0] + math.cos(r) * length, origin[1] + math.sin(r) * length)


# ---------------------------------------------------------------- people


def boot(c, x, y, col=BOOT, size=1.0):
    c.shape(rpoly([(x - 4.2 * size, y + 2.2 * size), (x - 3.6 * size, y - 3 * size),
                   (x + 2 * size, y - 3 * size), (x + 5.6 * size, y + 0.2 * size),
                   (x + 5.6 * size, y + 2.2 * size)], 2.2 * size), col)


def leg(c, hip, ankle, col, boot_col=BOOT, r=3.6, size=1.0):
    c.shape(capsule(hip, ankle, r, r * 0.9), col)
    boot(c, ankle[0], ankle[1] + 1.4, boot_col, size)


def legs(c, x=48, hip_y=66, spread=5.0, col=CLOTH_BROWN, boot_col=BOOT, r=3.6, step=0.0):
    """Both legs, far one first; step moves the far foot forward (+) or back."""
    leg(c, (x + 2, hip_y), (x + spread + step, GROUND - 3), mix(col, INK, 0.18), mix(boot_col, INK, 0.15), r)
    leg(c, (x - 2, hip_y), (x - spread + 1, GROUND - 3), col, boot_col, r)


def hand(c, p, col=SKIN, r=3.3):
    c.shape(circle(p[0], p[1], r), col, depth=1.0)


def arm(c, shoulder, hnd, sleeve, skin=SKIN, r=3.5, glove=None, cuff=None):
    c.shape(capsule(shoulder, hnd, r + 0.4, r * 0.85), sleeve)
    if cuff:
        q = (lerp(shoulder[0], hnd[0], 0.78), lerp(shoulder[1], hnd[1], 0.78))
        c.shape(circle(q[0], q[1], r * 0.95), cuff, depth=0.8)
    hand(c, hnd, glove or skin)


def torso(c, x, top, bottom, w_top, w_bot, col, trim=None, belt=None, belt_y=None, hl=False):
    """A tunic: rounded shoulders, flaring a little to the hem."""
    pts = [(x - w_top * 0.5, top + 3), (x - w_top * 0.25, top), (x + w_top * 0.3, top),
           (x + w_top * 0.55, top + 4), (x + w_bot * 0.52, bottom - 1), (x + w_bot * 0.2, bottom + 0.8),
           (x - w_bot * 0.25, bottom + 0.8), (x - w_bot * 0.52, bottom - 1)]
    g = blob(pts, 0.7)
    c.shape(g, col, hl=hl)
    if trim:
        c.shape(rpoly([(x - w_bot * 0.5, bottom - 3.2), (x + w_bot * 0.5, bottom - 3.2),
                       (x + w_bot * 0.5, bottom + 0.6), (x - w_bot * 0.5, bottom + 0.6)], 1.5),
                trim, depth=0.8)
    if belt:
        by = belt_y if belt_y is not None else lerp(top, bottom, 0.62)
        wb = lerp(w_top, w_bot, 0.62)
        c.shape(rpoly([(x - wb * 0.52, by - 2), (x + wb * 0.54, by - 2), (x + wb * 0.54, by + 2),
                       (x - wb * 0.52, by + 2)], 1.2), belt, depth=0.8)
    return g


def eye(c, x, y, size=1.0, col=INK, glint=True):
    c.shape(ellipse(x, y, 1.5 * size, 2.1 * size), col, shade=False, stroke=False)
    if glint:
        c.shape(circle(x - 0.45 * size, y - 0.8 * size, 0.6 * size), WHITE, shade=False, stroke=False)


def glow_eye(c, x, y, col, size=1.0):
    c.glow(x, y, 4.5 * size, col, 0.9)
    c.shape(ellipse(x, y, 1.6 * size, 1.3 * size), mix(col, '#ffffff', 0.5), shade=False, stroke=False)


def face(c, x, y, r, skin, brow=None, mouth='smile', blush=True, eyes=True, nose=True):
    """Features for a head facing right in three-quarter view."""
    if eyes:
        eye(c, x + r * 0.22, y - r * 0.02, r / 12.0)
        eye(c, x + r * 0.68, y - r * 0.02, r / 14.0)
    if brow:
        c.line([(x + r * 0.05, y - r * 0.3), (x + r * 0.38, y - r * 0.36)], brow, 1.6)
        c.line([(x + r * 0.56, y - r * 0.36), (x + r * 0.82, y - r * 0.3)], brow, 1.4)
    if blush:
        c.shape(ellipse(x + r * 0.1, y + r * 0.38, r * 0.2, r * 0.12), mix(skin, '#e05a5a', 0.35),
                shade=False, stroke=False, opacity=0.7)
    if nose:
        c.shape(circle(x + r * 0.98, y + r * 0.15, r * 0.17), skin, depth=0.6, sw=1.5)
    if mouth == 'smile':
        c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (x + r * 0.42, y + r * 0.5, x + r * 0.62, y + r * 0.66,
                                                   x + r * 0.8, y + r * 0.46), INK, 1.3)
    elif mouth == 'grim':
        c.line([(x + r * 0.45, y + r * 0.56), (x + r * 0.8, y + r * 0.5)], INK, 1.3)
    elif mouth == 'open':
        c.shape(ellipse(x + r * 0.62, y + r * 0.55, r * 0.16, r * 0.13), '#7a2a24', shade=False, sw=1.2)


def head(c, x, y, r, skin=SKIN, ear=True, hair=None, **kw):
    """A big round head facing right; hair covers the back and crown, the ear sits at its edge."""
    c.shape(blob([(x - r, y - r * 0.05), (x - r * 0.7, y - r * 0.8), (x + r * 0.1, y - r * 1.02),
                  (x + r * 0.85, y - r * 0.65), (x + r * 1.02, y + r * 0.1), (x + r * 0.7, y + r * 0.82),
                  (x - r * 0.05, y + r * 0.98), (x - r * 0.8, y + r * 0.62)], 1.0), skin)
    if hair:
        c.shape(blob([(x - r * 1.08, y + r * 0.2), (x - r * 0.95, y - r * 0.6), (x - r * 0.2, y - r * 1.1),
                      (x + r * 0.7, y - r * 0.85), (x + r * 0.85, y - r * 0.45), (x + r * 0.2, y - r * 0.5),
                      (x - r * 0.25, y - r * 0.2), (x - r * 0.45, y + r * 0.45), (x - r * 0.8, y + r * 0.75)],
                     0.9), hair, hl='rim')
    if ear:
        ex, ey = x - r * 0.56, y + r * 0.2
        c.shape(ellipse(ex, ey, r * 0.16, r * 0.22), skin, depth=0.7, sw=1.4)
        c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (ex + r * 0.06, ey - r * 0.12, ex - r * 0.1, ey, ex + r * 0.04,
                                                   ey + r * 0.12), mix(skin, INK, 0.45), 1.1)
    face(c, x, y, r, skin, **kw)


def beard(c, x, y, r, col, length=1.0):
    """A full beard hanging from the jaw of a right-facing head centred at (x, y), ending in a point."""
    c.shape(blob([(x - r * 0.55, y + r * 0.05), (x + r * 0.15, y + r * 0.42), (x + r * 0.75, y + r * 0.38),
                  (x + r * 1.02, y + r * 0.55), (x + r * 0.95, y + r * (0.95 + 0.3 * length)),
                  (x + r * 0.55, y + r * (1.25 + 0.7 * length)), (x + r * 0.1, y + r * (1.15 + 0.45 * length)),
                  (x - r * 0.45, y + r * (0.85 + 0.2 * length))], 0.9), col, hl='rim')


def moustache(c, x, y, r, col):
    """Two drooping wings under the nose of a right-facing head."""
    nx, ny = x + r * 0.85, y + r * 0.42
    c.shape(blob([(nx - r * 0.1, ny - r * 0.12), (nx + r * 0.3, ny + r * 0.02), (nx + r * 0.22, ny + r * 0.35),
                  (nx + r * 0.02, ny + r * 0.15)], 0.9), col, depth=0.6, sw=1.2)
    c.shape(blob([(nx - r * 0.05, ny - r * 0.12), (nx - r * 0.5, ny - r * 0.02), (nx - r * 0.62, ny + r * 0.4),
                  (nx - r * 0.3, ny + r * 0.12)], 0.9), col, depth=0.6, sw=1.2)


# ---------------------------------------------------------------- props


def shaft(c, a, b, col=WOOD, r=1.7):
    c.shape(capsule(a, b, r), col, depth=0.9)


def shield_round(c, x, y, r, face_col, rim=IRON, boss=STEEL, band=None):
    c.shape(circle(x, y, r), rim, hl='rim')
    c.shape(circle(x, y, r * 0.8), face_col, hl='rim', sw=1.4)
    if band:
        c.shape(rpoly([(x - r * 0.2, y - r * 0.78), (x + r * 0.2, y - r * 0.78), (x + r * 0.2, y + r * 0.78),
                       (x - r * 0.2, y + r * 0.78)], 1), band, shade=False, sw=1.2)
    c.shape(circle(x, y, r * 0.3), boss, hl=True)


def spark(c, x, y, r, col='#fff3b0', points=8, inner=0.35, turn=0.0):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        pts.append(polar((x, y), turn + i * 180.0 / points, rr))
    c.shape(poly(pts), col, shade=False, sw=1.2)


def swoosh(c, centre, radius, a0, a1, col='#fff6d8', width=5.0, opacity=0.85):
    """The pale arc a weapon leaves as it swings from angle a0 to a1 (degrees)."""
    n = 10
    outer = [polar(centre, lerp(a0, a1, i / n), radius) for i in range(n + 1)]
    inner = [polar(centre, lerp(a0, a1, i / n), radius - width * math.sin(math.pi * i / n) - 0.3)
             for i in range(n, -1, -1)]
    c.shape(poly(outer + inner), col, shade=False, stroke=False, opacity=opacity)


def ground_shadow(c, x=48, w=22, y=GROUND + 1):
    c.shape(ellipse(x, y, w, 3.2), INK, shade=False, stroke=False, opacity=0.18)


# ---------------------------------------------------------------- registry

UNITS = {}


def unit(name, face_at, zoom=1.6):
    """Registers a unit drawing; face_at is the point the portrait centres on, zoom its scale."""
    def register(fn):
        UNITS[name] = (fn, face_at, zoom)
        return fn
    return register


def band(c, p0, ctrl, p1, t_end, t_mid, col, hl=False, n=12):
    """A curved strip along a quadratic curve, thin at the ends and t_mid thick at the middle (bows, horns)."""
    def at(t):
        u = 1 - t
        pt = (u * u * p0[0] + 2 * u * t * ctrl[0] + t * t * p1[0], u * u * p0[1] + 2 * u * t * ctrl[1] + t * t * p1[1])
        dx = 2 * u * (ctrl[0] - p0[0]) + 2 * t * (p1[0] - ctrl[0])
        dy = 2 * u * (ctrl[1] - p0[1]) + 2 * t * (p1[1] - ctrl[1])
        ln = math.hypot(dx, dy) or 1e-6
        return pt, (-dy / ln, dx / ln)
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        pt, nn = at(t)
        th = lerp(t_end, t_mid, math.sin(math.pi * t)) / 2
        left.append((pt[0] + nn[0] * th, pt[1] + nn[1] * th))
        right.append((pt[0] - nn[0] * th, pt[1] - nn[1] * th))
    c.shape(poly(left + right[::-1]), col, hl=hl)


def sword(c, grip, angle, blade=26, width=3.2, steel=STEEL, guard=None, pommel=None):
    """A sword held at grip, blade pointing along angle."""
    guard = guard or GOLD_TRIM
    with c.group(translate=grip, rotate=angle):
        c.shape(capsule((-7, 0), (2, 0), 1.6), LEATHER, depth=0.6)
        c.shape(circle(-7.5, 0, 2.3), pommel or guard, hl=True, depth=0.6)
        c.shape(rpoly([(4, -width * 0.5), (blade - 4, -width * 0.45), (blade + 1.5, 0), (blade - 4, width * 0.45),
                       (4, width * 0.5)], [0.5, 0.5, 0.3, 0.5, 0.5]), steel, hl='rim')
        c.line([(6, 0), (blade - 5, 0)], mix(steel, INK, 0.35), 0.9)
        c.shape(rpoly([(2.2, -6), (4.6, -6), (4.6, 6), (2.2, 6)], 1.1), guard, depth=0.7)


GOLD_TRIM = '#e2b33c'


def arrow(c, tail, angle, length=30, shaft_col=WOOD, fletch='#d8d0bc'):
    with c.group(translate=tail, rotate=angle):
        c.shape(poly([(-1, 0), (5, -0.1), (7, -3.2), (1, -3.2)]), fletch, shade=False, sw=1.1)
        c.shape(poly([(-1, 0), (5, 0.1), (7, 3.2), (1, 3.2)]), mix(fletch, INK, 0.2), shade=False, sw=1.1)
        c.shape(capsule((0, 0), (length - 4, 0), 0.9), shaft_col, shade=False, sw=1.1)
        c.shape(poly([(length - 5, -2.4), (length + 1, 0), (length - 5, 2.4)]), STEEL, shade=False, sw=1.1)


def longbow(c, grip, angle, bend=5.0, draw=7.0, half=25.0, nocked=True, wood=WOOD):
    """A longbow held at its grip, facing along angle; draw pulls the string back from the tips."""
    with c.group(translate=grip, rotate=angle):
        top, bot = (-bend, -half), (-bend, half)
        nock = (-bend - draw, 0)
        c.line([top, nock, bot], '#efe6cf', 1.0)
        band(c, top, (bend * 1.6, -half * 0.5), (0, 0), 1.6, 3.6, wood, hl='rim', n=8)
        band(c, (0, 0), (bend * 1.6, half * 0.5), bot, 1.6, 3.6, wood, hl='rim', n=8)
        c.shape(rpoly([(-1.8, -4), (2.2, -4), (2.2, 4), (-1.8, 4)], 1.2), LEATHER, depth=0.6, sw=1.3)
        if nocked:
            arrow(c, nock, 0, 30 if draw > 3 else 28)


def speed_lines(c, x, y, length, col='#fff6d8', n=3, gap=3.5):
    for i in range(n):
        off = (i - (n - 1) / 2) * gap
        c.line([(x - length + abs(off) * 1.5, y + off), (x - 2, y + off)], col, 1.6, opacity=0.85)
