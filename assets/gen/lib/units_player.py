"""The player's units, ids 1 to 7, in royal blue and gold. Each draws idle and attack frames."""

import math

from units_parts import (BLUE, BOOT, CLOTH_BROWN, DARK_WOOD, GOLD, GROUND, HAIR, IRON, LBLUE, LEATHER, SKIN, STEEL,
                         STRAW, WHITE, WOOD, arm, arrow, band, beard, boot, eye, ground_shadow, hand, head, keyed, legs,
                         longbow, moustache, polar, shaft, shield_round, spark, speed_lines, swoosh, sword, torso, unit)
from units_svg import INK, blob, capsule, circle, ellipse, mix, poly, rpoly


def pitchfork(c, grip, angle, back=22, ahead=26):
    """A pitchfork held at grip, pointing along angle; back and ahead measure the shaft from the hand."""
    butt = polar(grip, angle + 180, back)
    tip = polar(grip, angle, ahead)
    shaft(c, butt, tip, WOOD, 1.9)
    with c.group(translate=tip, rotate=angle + 90):
        # the crosspiece and three tines, drawn pointing up in the fork's own frame
        c.shape(rpoly([(-7, 1.8), (7, 1.8), (7.5, -2.6), (-7.5, -2.6)], 2), IRON)
        for x in (-5.8, 0, 5.8):
            c.shape(capsule((x, -1.5), (x * 1.1, -13), 1.6, 0.9), STEEL, depth=0.6)


PEASANT_REST = dict(angle=-78, gx=63, gy=61, lunge=0.0)
PEASANT_ATTACK = [
    dict(angle=-62, gx=60, gy=60, lunge=0),
    dict(angle=-26, gx=46, gy=58, lunge=-2),
    dict(angle=-20, gx=38, gy=57, lunge=-5),
    dict(angle=-8, gx=54, gy=58, lunge=6),
    dict(angle=-12, gx=51, gy=59, lunge=3),
    dict(angle=-50, gx=58, gy=60, lunge=1),
]


@unit('peasant', face_at=(50, 30), zoom=1.3)
def draw_peasant(c, p):
    k = keyed(p, PEASANT_REST, PEASANT_ATTACK)
    by = -1.0 * p.b
    x = 48 + k['lunge'] * 0.5
    ground_shadow(c)
    angle = k['angle'] + 2 * p.s
    grip = (k['gx'], k['gy'] + by)
    upper = polar(grip, angle, 11)
    arm(c, (x + 6, 50 + by), upper, mix(LBLUE, INK, 0.12))
    legs(c, 48, 64, 5, CLOTH_BROWN, BOOT, step=k['lunge'] * 0.8)
    torso(c, x + 1, 46 + by, 66, 20, 25, BLUE, belt=GOLD, belt_y=59 + by)
    # a patch on the tunic: a peasant's clothes have been mended
    c.shape(rpoly([(x - 6, 51 + by), (x - 1, 50 + by), (x - 1, 55 + by), (x - 6, 55.5 + by)], 1), LBLUE,
            shade=False, sw=1.2)
    hx, hy = x + 1, 33 + by * 1.3
    head(c, hx, hy, 12, SKIN, hair=HAIR, brow=HAIR)
    # straw hat with a blue band
    c.shape(ellipse(hx + 1, hy - 8, 19, 4.2, -4), STRAW, hl='rim')
    c.shape(blob([(hx - 9, hy - 9), (hx - 7, hy - 17), (hx + 1, hy - 20), (hx + 9, hy - 17), (hx + 10, hy - 10)],
                 0.9), STRAW, hl='rim')
    c.shape(rpoly([(hx - 9.6, hy - 13), (hx + 10.2, hy - 13.8), (hx + 10.4, hy - 10), (hx - 9.6, hy - 9.5)], 1.2),
            BLUE, depth=0.8, sw=1.4)
    pitchfork(c, grip, angle)
    hand(c, upper)
    if p.hit:
        spark(c, *polar(grip, angle, 40), 7)
    arm(c, (x - 4, 50 + by), grip, LBLUE, cuff=GOLD)


# ---------------------------------------------------------------- 2 arbalester


def crossbow(c, grip, angle, loaded=True, bend=1.0):
    """A crossbow held at the trigger hand, stock along angle; its prod bows at the front."""
    with c.group(translate=grip, rotate=angle):
        c.shape(rpoly([(-15, -3.4), (25, -2.2), (25, 1.6), (-4, 2.2), (-15, 5)], [2, 1, 1, 1, 2]), WOOD)
        nut = (3, -2.4) if loaded else (17, -2.4)
        tip_a, tip_b = (19 - 2 * bend, -15), (19 - 2 * bend, 11)
        c.line([tip_a, nut, tip_b], '#efe6cf', 1.1)
        band(c, tip_a, (31 + 2 * bend, -2), tip_b, 2.2, 4.2, STEEL, hl='rim')
        c.shape(rpoly([(21, -4.2), (26.5, -4.2), (26.5, 1.2), (21, 1.2)], 1), IRON, depth=0.8)
        if loaded:
            with c.group(translate=(0, -4.2)):
                c.shape(capsule((3, 0), (29, 0), 1), DARK_WOOD, shade=False, sw=1.1)
                c.shape(poly([(28, -2.3), (33, 0), (28, 2.3)]), STEEL, shade=False, sw=1.1)


def kettle_helm(c, hx, hy, r):
    c.shape(ellipse(hx + 1, hy - r * 0.55, r * 1.45, r * 0.3, -3), STEEL, hl='rim')
    c.shape(blob([(hx - r * 0.95, hy - r * 0.55), (hx - r * 0.7, hy - r * 1.1), (hx + r * 0.1, hy - r * 1.35),
                  (hx + r * 0.85, hy - r * 1.05), (hx + r * 1.0, hy - r * 0.6)], 0.9), STEEL, hl='rim')
    c.shape(rpoly([(hx - r * 0.95, hy - r * 0.72), (hx + r * 1.0, hy - r * 0.78), (hx + r * 1.0, hy - r * 0.56),
                   (hx - r * 0.95, hy - r * 0.5)], 1), GOLD, depth=0.7, sw=1.4)


ARBALESTER_REST = dict(gx=51, gy=58, ang=-4, loaded=True, lean=0.0)
ARBALESTER_ATTACK = [
    dict(gx=51, gy=58, ang=-4),
    dict(gx=52, gy=55, ang=-9, lean=-0.5),
    dict(gx=53, gy=54, ang=-7, lean=-1),
    dict(gx=49, gy=53, ang=-15, loaded=False, lean=-2.5),
    dict(gx=50, gy=54, ang=-10, loaded=False, lean=-1.5),
    dict(gx=51, gy=57, ang=-5, loaded=False, lean=-0.5),
]


@unit('arbalester', face_at=(49, 31), zoom=1.35)
def draw_arbalester(c, p):
    k = keyed(p, ARBALESTER_REST, ARBALESTER_ATTACK)
    by = -1.0 * p.b
    x = 48 + k['lean']
    ground_shadow(c)
    ang = k['ang'] + 1.5 * p.s
    grip = (k['gx'], k['gy'] + by)
    fore = polar(grip, ang, 15)
    arm(c, (x + 6, 50 + by), fore, mix(BLUE, INK, 0.15))
    legs(c, 48, 64, 5.5, CLOTH_BROWN, BOOT, step=2)
    torso(c, x + 1, 46 + by, 66, 21, 25, BLUE, trim=GOLD)
    # quilted gambeson: stitched rows over the blue
    for yy in (52, 57):
        c.line([(x - 8, yy + by), (x + 10, yy + by - 0.5)], mix(BLUE, INK, 0.35), 1.0)
    c.shape(rpoly([(x - 7, 46 + by), (x - 3, 46 + by), (x + 9, 64 + by), (x + 5, 64.5 + by)], 1), LEATHER,
            depth=0.8, sw=1.3)
    hx, hy = x + 2, 33 + by * 1.3
    head(c, hx, hy, 12, SKIN, hair=HAIR, brow=HAIR, mouth='grim')
    kettle_helm(c, hx, hy, 12)
    crossbow(c, grip, ang, k['loaded'])
    hand(c, fore)
    arm(c, (x - 4, 50 + by), (grip[0] - 1, grip[1] + 3), LBLUE, cuff=GOLD)
    if p.attack and p.since == 0:
        tip = polar(grip, ang, 33)
        with c.group(translate=tip, rotate=ang):
            speed_lines(c, 6, -4, 16)
            c.shape(capsule((6, -4), (26, -4), 1.1), DARK_WOOD, shade=False, sw=1.1)
            c.shape(poly([(25, -6.6), (31, -4), (25, -1.4)]), STEEL, shade=False, sw=1.1)
        spark(c, *polar(grip, ang, 29), 5, '#fff6d8', 6)


# ---------------------------------------------------------------- 3 henchman


def club(c, grip, angle, length=26, col=WOOD):
    """A knobbly wooden club, handle at the grip."""
    with c.group(translate=grip, rotate=angle):
        c.shape(blob([(-4, -1.8), (length * 0.55, -3.6), (length, -5.6), (length + 4, -1), (length + 2, 5),
                       (length * 0.55, 3.4), (-4, 1.8)], 0.9), col, hl='rim')
        c.shape(circle(length * 0.7, -3.2, 1.3), mix(col, INK, 0.35), shade=False, stroke=False)
        c.shape(circle(length * 0.9, 2.2, 1.2), mix(col, INK, 0.35), shade=False, stroke=False)


HENCHMAN_REST = dict(hx_=45, hy_=60, ang=-122, swing=None)
HENCHMAN_ATTACK = [
    dict(),
    dict(hx_=43, hy_=47, ang=-150),
    dict(hx_=41, hy_=43, ang=-172),
    dict(hx_=60, hy_=54, ang=8, swing=(-95, 2)),
    dict(hx_=58, hy_=61, ang=45),
    dict(hx_=48, hy_=60, ang=-95),
]


@unit('henchman', face_at=(49, 34), zoom=1.4)
def draw_henchman(c, p):
    k = keyed(p, HENCHMAN_REST, HENCHMAN_ATTACK)
    by = -1.0 * p.b
    x = 48 + (2 if p.hit else 0)
    ground_shadow(c, w=24)
    arm(c, (x + 7, 50 + by), (62, 58 + by), mix(LBLUE, INK, 0.12))
    legs(c, 48, 64, 6.5, CLOTH_BROWN, BOOT, r=4.0, step=1)
    torso(c, x + 1, 46 + by, 66, 24, 27, BLUE, belt=LEATHER, belt_y=60 + by)
    c.shape(circle(x + 3, 60 + by, 2), GOLD, depth=0.6, sw=1.2)
    hx, hy = x + 2, 34 + by * 1.3
    head(c, hx, hy, 12, SKIN_HENCH, brow=INK, mouth='grim')
    # a leather skullcap and a broad, broken nose
    c.shape(blob([(hx - 12.3, hy - 1), (hx - 10, hy - 10), (hx + 1, hy - 13.2), (hx + 10, hy - 9),
                  (hx + 11, hy - 5), (hx - 2, hy - 6.5), (hx - 10, hy - 3)], 0.9), LEATHER, hl='rim')
    c.shape(circle(hx + 1, hy - 12, 1.4), GOLD, depth=0.5, sw=1.1)
    # stubble
    for dx, dy in ((4, 7), (7, 6), (9, 8), (5, 9.5), (8, 10)):
        c.shape(circle(hx + dx, hy + dy, 0.5), mix(SKIN_HENCH, INK, 0.5), shade=False, stroke=False)
    shield_round(c, 62, 58 + by, 11.5, BLUE, rim=WOOD, boss=GOLD, band=LBLUE)
    grip = (k['hx_'], k['hy_'] + by)
    if k['swing']:
        swoosh(c, (x - 5, 50), 40, k['swing'][0], k['swing'][1], width=9)
    club(c, grip, k['ang'])
    arm(c, (x - 5, 50 + by), grip, LBLUE, cuff=GOLD)
    if p.hit:
        spark(c, *polar(grip, k['ang'], 30), 7)


SKIN_HENCH = '#e9b58a'


# ---------------------------------------------------------------- 4 archer


def hood(c, hx, hy, r, col, tail=1.0):
    """A pointed hood framing a right-facing face."""
    c.shape(rpoly([(hx - r * 1.15, hy + r * 0.95), (hx - r * 1.2, hy - r * 0.2), (hx - r * (1.5 + 0.3 * tail),
                   hy - r * 0.75), (hx - r * 0.5, hy - r * 1.15), (hx + r * 0.35, hy - r * 1.15),
                   (hx + r * 0.95, hy - r * 0.7), (hx + r * 0.6, hy - r * 0.55), (hx + r * 0.05, hy - r * 0.4),
                   (hx - r * 0.15, hy + r * 0.2), (hx + r * 0.2, hy + r * 0.95), (hx + r * 0.5, hy + r * 1.15),
                   (hx - r * 0.4, hy + r * 1.3)],
                  [4, 5, 1, 6, 6, 3, 3, 5, 5, 3, 2, 4]), col, hl='rim')


ARCHER_REST = dict(ang=-2, bend=5.0, draw=7.0, nocked=True, flying=False, gy=54)
ARCHER_ATTACK = [
    dict(),
    dict(ang=-5, bend=6.5, draw=14.0, gy=52),
    dict(ang=-8, bend=9.0, draw=21.0, gy=51),
    dict(ang=-8, bend=4.5, draw=0.0, nocked=False, flying=True, gy=51),
    dict(ang=-6, bend=5.0, draw=1.0, nocked=False, gy=52),
    dict(ang=-3, bend=5.0, draw=5.0, nocked=True, gy=54),
]


@unit('archer', face_at=(48, 33), zoom=1.4)
def draw_archer(c, p):
    k = keyed(p, ARCHER_REST, ARCHER_ATTACK)
    by = -1.0 * p.b
    x = 47
    ground_shadow(c)
    # quiver on the back, fletchings showing over the shoulder
    with c.group(rotate=(-24, 38, 56)):
        for i, col in enumerate(('#e9e2cf', '#c84a3a', '#e9e2cf')):
            c.shape(poly([(34 + i * 2.6, 41 + by), (36 + i * 2.6, 36 + by), (38 + i * 2.6, 41 + by)]), col,
                    shade=False, sw=1.1)
        c.shape(rpoly([(33, 42 + by), (43, 42 + by), (42, 66 + by), (34, 66 + by)], 2), LEATHER, hl='rim')
    ang = k['ang'] + 1.5 * p.s
    grip = (69, k['gy'] + by)
    arm(c, (x + 6, 49 + by), grip, mix(LBLUE, INK, 0.12), r=3.2)
    legs(c, 47, 64, 5.5, CLOTH_BROWN, BOOT, step=3)
    torso(c, x + 1, 46 + by, 66, 19, 23, LBLUE, belt=LEATHER, belt_y=59 + by)
    c.shape(poly([(x - 8, 61 + by), (x + 10, 61 + by), (x + 9, 66.5 + by), (x - 8, 66.5 + by)]), BLUE,
            shade=False, sw=1.2)
    hx, hy = x + 2, 33 + by * 1.3
    head(c, hx, hy, 12, SKIN, ear=False, brow=HAIR, mouth='grim' if p.attack else 'smile')
    c.shape(blob([(x - 12, 44 + by), (x + 11, 44 + by), (x + 13, 50 + by), (x + 2, 55 + by), (x - 11, 52 + by)],
                 0.9), BLUE, hl='rim')
    hood(c, hx, hy, 12, BLUE)
    c.shape(circle(hx + 4, 46 + by, 1.6), GOLD, depth=0.5, sw=1.1)
    longbow(c, grip, ang, k['bend'], k['draw'], nocked=k['nocked'])
    nock = polar(grip, ang + 180, k['bend'] + k['draw'])
    arm(c, (x - 4, 49 + by), (nock[0] - 1, nock[1] + 1), LBLUE, cuff=GOLD, r=3.2)
    if k['flying']:
        with c.group(translate=grip, rotate=ang):
            speed_lines(c, 18, 0, 16)
            arrow(c, (10, 0), 0, 28)


# ---------------------------------------------------------------- 5 knight


def great_helm(c, hx, hy, r, plume=BLUE, ps=1.0):
    c.shape(blob([(hx - r * 0.6, hy - r * 1.1), (hx - r * (0.6 + 1.1 * ps), hy - r * (1.1 + 0.8 * ps)),
                  (hx - r * (0.6 + 1.5 * ps), hy - r * (1.1 + 0.05 * ps)), (hx - r * 1.2, hy - r * 0.85)], 0.9), plume,
            hl='rim')
    c.shape(rpoly([(hx - r * 1.02, hy + r * 0.95), (hx - r * 1.08, hy - r * 0.6), (hx - r * 0.6, hy - r * 1.15),
                   (hx + r * 0.55, hy - r * 1.15), (hx + r * 1.05, hy - r * 0.7), (hx + r * 1.1, hy + r * 0.6),
                   (hx + r * 0.85, hy + r * 1.0)], [3, 5, 5, 5, 4, 3, 3]), STEEL, hl='rim')
    c.shape(rpoly([(hx - r * 0.05, hy - r * 0.32), (hx + r * 1.08, hy - r * 0.32), (hx + r * 1.09, hy - r * 0.08),
                   (hx - r * 0.05, hy - r * 0.08)], 1), INK, shade=False, stroke=False)
    c.shape(rpoly([(hx + r * 0.5, hy - r * 1.12), (hx + r * 0.72, hy - r * 1.05), (hx + r * 0.75, hy + r * 0.92),
                   (hx + r * 0.52, hy + r * 0.95)], 1), GOLD, depth=0.6, sw=1.3)
    c.shape(rpoly([(hx + r * 0.1, hy + r * 0.38), (hx + r * 1.0, hy + r * 0.38), (hx + r * 1.0, hy + r * 0.58),
                   (hx + r * 0.1, hy + r * 0.58)], 1), GOLD, depth=0.6, sw=1.3)
    for i in range(3):
        c.shape(circle(hx + r * (0.88 - i * 0.12), hy + r * (0.15 + i * 0.02), 0.7), INK, shade=False,
                stroke=False)


def kite_shield(c, x, y, face_col=BLUE, trim=GOLD, s=1.0):
    pts = [(x - 8 * s, y - 12 * s), (x + 8 * s, y - 12 * s), (x + 9 * s, y - 3 * s), (x + 0.5 * s, y + 17 * s),
           (x - 8.5 * s, y - 3 * s)]
    c.shape(rpoly(pts, [4, 4, 5, 2, 5]), trim, hl='rim')
    inner = [(px + (x - px) * 0.2, py + (y + 0.5 * s - py) * 0.2) for px, py in pts]
    c.shape(rpoly(inner, [3, 3, 4, 1.5, 4]), face_col, hl='rim', sw=1.3)
    c.shape(rpoly([(x - 1.3 * s, y - 8 * s), (x + 1.5 * s, y - 8 * s), (x + 1.2 * s, y + 9 * s), (x - 0.8 * s,
                                                                                                  y + 9 * s)],
                  0.8), trim, depth=0.6, sw=1.2)
    c.shape(rpoly([(x - 6 * s, y - 3.5 * s), (x + 6.5 * s, y - 3.5 * s), (x + 6.5 * s, y - 0.8 * s),
                   (x - 6 * s, y - 0.8 * s)], 0.8), trim, depth=0.6, sw=1.2)


KNIGHT_REST = dict(hx_=47, hy_=58, ang=-36, swing=None)
KNIGHT_ATTACK = [
    dict(),
    dict(hx_=44, hy_=47, ang=-125),
    dict(hx_=42, hy_=43, ang=-155),
    dict(hx_=61, hy_=53, ang=-5, swing=(-100, -3)),
    dict(hx_=60, hy_=60, ang=30),
    dict(hx_=47, hy_=59, ang=-30),
]


@unit('knight', face_at=(49, 30), zoom=1.3)
def draw_knight(c, p):
    k = keyed(p, KNIGHT_REST, KNIGHT_ATTACK)
    by = -1.0 * p.b
    x = 48 + (2 if p.hit else 0)
    ground_shadow(c, w=24)
    arm(c, (x + 7, 50 + by), (61, 58 + by), mix(STEEL, INK, 0.2), glove=IRON)
    legs(c, 48, 64, 6, STEEL, IRON, r=3.9, step=1)
    torso(c, x + 1, 46 + by, 67, 23, 26, STEEL, hl='rim')
    c.shape(blob([(x - 9, 48 + by), (x + 10, 48 + by), (x + 13, 67 + by), (x + 1, 69 + by), (x - 12, 67 + by)], 0.7),
            BLUE, hl='rim')
    c.shape(rpoly([(x - 11.5, 64 + by), (x + 12.5, 64 + by), (x + 13, 67.5 + by), (x - 12, 67.5 + by)], 1), GOLD,
            depth=0.7, sw=1.2)
    c.shape(rpoly([(x - 11, 57 + by), (x + 12, 57 + by), (x + 12, 60 + by), (x - 11, 60 + by)], 1), LEATHER,
            depth=0.7, sw=1.2)
    c.shape(blob([(x - 11, 45 + by), (x - 3, 44 + by), (x - 1, 50 + by), (x - 11, 52 + by)], 0.9), STEEL, hl='rim')
    hx, hy = x + 1, 33 + by * 1.3
    great_helm(c, hx, hy, 12)
    kite_shield(c, 62, 60 + by)
    grip = (k['hx_'], k['hy_'] + by)
    if k['swing']:
        swoosh(c, (x - 5, 50), 41, k['swing'][0], k['swing'][1], width=9)
    sword(c, grip, k['ang'], 28, 4.4)
    arm(c, (x - 5, 50 + by), grip, STEEL, glove=IRON)
    if p.hit:
        spark(c, *polar(grip, k['ang'], 29), 7)


# ---------------------------------------------------------------- 6 cavalry


HORSE = '#efe9dd'
HORSE_MANE = '#b9a98c'


def horse(c, p, dx=0.0, rear=0.0, head_dip=0.0):
    """A white horse under a blue caparison, facing right; its hooves stay on the ground."""
    nod = 1.2 * p.s + head_dip
    bx = 41 + dx
    # tail
    c.shape(blob([(bx - 20, 52), (bx - 27, 56 - 2 * p.b), (bx - 30, 68 - 2 * p.b), (bx - 26, 72), (bx - 22, 62)],
                 0.9), HORSE_MANE, hl='rim')
    # far legs
    for lx, off in ((bx - 14, 2), (bx + 14, -2)):
        c.shape(capsule((lx, 62), (lx + off + 1, 79), 3.2, 2.6), mix(HORSE, INK, 0.2))
        c.shape(rpoly([(lx + off - 2, 78), (lx + off + 4.5, 78), (lx + off + 5, 82), (lx + off - 2.5, 82)], 1.2),
                '#4a3b30', depth=0.7)
    # neck and head, a little large so the horse reads at a glance
    with c.group(translate=(bx + 16, 52), rotate=nod * 2 - rear, scale=1.15), c.group(translate=(-bx - 16, -52)):
        c.shape(blob([(bx + 12, 50), (bx + 22, 34), (bx + 30, 28), (bx + 34, 36), (bx + 26, 54)], 0.9), HORSE)
        c.shape(blob([(bx + 24, 30), (bx + 30, 25), (bx + 44, 34), (bx + 45, 40), (bx + 40, 42), (bx + 27, 38)],
                     0.9), HORSE)
        c.shape(ellipse(bx + 42, 37.5, 3.8, 4.2, 20), '#e9c9b9', depth=1)
        c.shape(circle(bx + 42.5, 36.5, 0.8), INK, shade=False, stroke=False)
        eye(c, bx + 32, 30.5, 0.8)
        c.shape(poly([(bx + 26, 27), (bx + 27, 19), (bx + 31, 26)]), HORSE, depth=0.8, sw=1.5)
        c.shape(blob([(bx + 13, 47), (bx + 19, 34), (bx + 27, 25), (bx + 25, 31), (bx + 21, 40), (bx + 17, 49)],
                     0.9), HORSE_MANE, hl='rim')
        # bridle
        c.line([(bx + 29, 27), (bx + 38, 39), (bx + 43, 34)], LEATHER, 1.4)
        c.line([(bx + 38, 39), (bx + 16, 44)], LEATHER, 1.2)
        # chanfron: the blue head cloth with a gold edge
        c.shape(rpoly([(bx + 27, 26.5), (bx + 33, 26), (bx + 40, 33), (bx + 36, 36)], 2), BLUE, depth=1, sw=1.4)
    # body
    with c.group(rotate=(-rear, bx + 16, 60)):
        c.shape(blob([(bx - 22, 56), (bx - 14, 47), (bx + 6, 46), (bx + 22, 48), (bx + 26, 58), (bx + 16, 67),
                       (bx - 6, 68), (bx - 20, 65)], 0.9), HORSE)
    # near legs
    for lx, off in ((bx - 18, 1), (bx + 18, 1)):
        c.shape(capsule((lx, 62), (lx + off, 79), 3.6, 2.8), HORSE)
        c.shape(rpoly([(lx + off - 3, 78), (lx + off + 4, 78), (lx + off + 4.5, 82.5), (lx + off - 3.5, 82.5)], 1.2),
                '#4a3b30', depth=0.7)
    # caparison: scalloped blue cloth over the back with a gold hem
    with c.group(rotate=(-rear, bx + 16, 60)):
        hem = []
        for i in range(7):
            hem.append((bx + 22 - i * 7.2, 66 + (2.2 if i % 2 == 0 else 0)))
        c.shape(blob([(bx - 22, 52), (bx - 13, 44), (bx + 6, 43), (bx + 21, 45), (bx + 25, 56)] + hem, 0.8), GOLD)
        c.shape(blob([(bx - 20, 52), (bx - 12, 45), (bx + 6, 44), (bx + 20, 46), (bx + 23, 55)] +
                     [(hx, hy - 3) for hx, hy in hem], 0.8), BLUE, hl='rim')
        c.shape(circle(bx + 1, 55, 4), GOLD, hl=True, sw=1.4)
        c.shape(poly([(bx - 2.2, 53), (bx - 1.6, 51), (bx + 1, 52.6), (bx + 3.6, 51), (bx + 4.2, 53), (bx + 1, 57.6)]),
                BLUE, shade=False, sw=0.9)


def lance(c, grip, angle, back=14, ahead=50):
    butt = polar(grip, angle + 180, back)
    tip = polar(grip, angle, ahead)
    with c.group(translate=grip, rotate=angle):
        # the pennant flies back from under the head
        c.shape(poly([(ahead - 16, -1), (ahead - 26, -9), (ahead - 22, -4.5), (ahead - 30, -4), (ahead - 25, -1)]),
                BLUE, shade=False, sw=1.2)
        c.shape(poly([(ahead - 16, -1), (ahead - 25, -1), (ahead - 21, -3)]), GOLD, shade=False, stroke=False)
    c.shape(capsule(butt, polar(grip, angle, ahead - 6), 2.3, 1.6), BLUE, depth=0.9)
    with c.group(translate=grip, rotate=angle):
        for sx in range(-10, ahead - 12, 7):
            c.line([(sx, -2), (sx + 3.5, 2)], GOLD, 1.4)
        c.shape(poly([(ahead - 8, -2.2), (ahead + 2, 0), (ahead - 8, 2.2)]), STEEL, hl='rim', sw=1.3)
        c.shape(rpoly([(-4, -3.8), (1, -3.8), (1, 3.8), (-4, 3.8)], 1.2), STEEL, depth=0.7, sw=1.3)
    return tip


CAVALRY_REST = dict(ang=-64, gx=50, gy=47, dx=0.0, rear=0.0, dip=0.0, reach=44)
CAVALRY_ATTACK = [
    dict(),
    dict(ang=-35, gx=47, gy=44, dx=-2, rear=4, dip=-2),
    dict(ang=-12, gx=44, gy=45, dx=-4, rear=6, dip=-3),
    dict(ang=-6, gx=52, gy=44, dx=3, rear=-2, dip=3, reach=40),
    dict(ang=-8, gx=50, gy=45, dx=2, rear=-1, dip=2, reach=40),
    dict(ang=-45, gx=50, gy=47, dx=0, rear=0, dip=0),
]


@unit('cavalry', face_at=(42, 24), zoom=1.3)
def draw_cavalry(c, p):
    k = keyed(p, CAVALRY_REST, CAVALRY_ATTACK)
    by = -0.8 * p.b
    dx = k['dx']
    ground_shadow(c, 43 + dx, 32)
    rx = 39 + dx
    ry = 3 + by
    # far arm on the reins
    arm(c, (rx + 5, 31 + ry), (rx + 13, 42 + ry), mix(STEEL, INK, 0.2), glove=IRON)
    horse(c, p, dx, k['rear'], k['dip'])
    # rider: leg down the horse's flank into the stirrup
    c.shape(capsule((rx, 45 + ry), (rx + 6, 53), 4.2, 3.6), STEEL)
    c.shape(capsule((rx + 6, 53), (rx + 4, 63), 3.6, 3), STEEL)
    boot(c, rx + 5, 64.5, IRON)
    c.line([(rx + 3, 50), (rx + 4, 66)], LEATHER, 1.2)
    torso(c, rx + 1, 27 + ry, 46 + ry, 19, 21, STEEL, hl='rim')
    c.shape(blob([(rx - 7, 29 + ry), (rx + 9, 29 + ry), (rx + 11, 46 + ry), (rx + 1, 48 + ry), (rx - 9, 46 + ry)], 0.7),
            BLUE, hl='rim')
    c.shape(rpoly([(rx - 3, 33 + ry), (rx + 5, 33 + ry), (rx + 5, 36 + ry), (rx - 3, 36 + ry)], 0.6), GOLD, depth=0.6,
            sw=1.1)
    c.shape(rpoly([(rx - 0.2, 30 + ry), (rx + 2.2, 30 + ry), (rx + 2.2, 41 + ry), (rx - 0.2, 41 + ry)], 0.6), GOLD,
            depth=0.6, sw=1.1)
    hx, hy = rx + 1, 17 + ry + by * 0.2
    great_helm(c, hx, hy, 10, ps=0.7)
    grip = (k['gx'] - 3 + dx, k['gy'] + by)
    tip = lance(c, grip, k['ang'] + 1.5 * p.s, ahead=k['reach'])
    arm(c, (rx - 4, 31 + ry), grip, STEEL, glove=IRON)
    if p.hit:
        spark(c, tip[0] - 3, tip[1], 7)


# ---------------------------------------------------------------- 7 mage


def wizard_hat(c, hx, hy, r, col=BLUE, trim=GOLD, flop=0.0):
    c.shape(ellipse(hx + 1, hy - r * 0.62, r * 1.5, r * 0.32, -4), col, hl='rim')
    c.shape(rpoly([(hx - r * 0.95, hy - r * 0.7), (hx - r * 0.45, hy - r * 1.7), (hx - r * (0.55 + flop),
                                                                                  hy - r * 2.45),
                   (hx - r * (1.35 + flop), hy - r * 2.75), (hx - r * (0.05 - flop * 0.5), hy - r * 2.55),
                   (hx + r * 0.5, hy - r * 1.6), (hx + r * 0.95, hy - r * 0.75)], [3, 6, 3, 1.2, 4, 6, 3]), col,
                   hl='rim')
    c.shape(rpoly([(hx - r * 0.92, hy - r * 0.98), (hx + r * 0.9, hy - r * 1.05), (hx + r * 0.95, hy - r * 0.72),
                   (hx - r * 0.95, hy - r * 0.68)], 1), trim, depth=0.7, sw=1.3)
    spark(c, hx + r * 0.05, hy - r * 1.55, r * 0.3, trim, 5, 0.45, -90)


def bell_sleeve(c, shoulder, hnd, col, cuff):
    """A wide robe sleeve flaring from the shoulder to the wrist, with a trimmed cuff."""
    dx, dy = hnd[0] - shoulder[0], hnd[1] - shoulder[1]
    ln = math.hypot(dx, dy) or 1
    nx, ny = -dy / ln, dx / ln
    w0, w1 = 4.2, 6.2
    wrist = (hnd[0] - dx / ln * 2.5, hnd[1] - dy / ln * 2.5)
    pts = [(shoulder[0] + nx * w0, shoulder[1] + ny * w0), (wrist[0] + nx * w1, wrist[1] + ny * w1),
           (wrist[0] - nx * w1 * 0.8, wrist[1] - ny * w1 * 0.8), (shoulder[0] - nx * w0, shoulder[1] - ny * w0)]
    hand(c, hnd)
    c.shape(rpoly(pts, [4, 2, 2, 4]), col, hl='rim')
    c.shape(capsule((wrist[0] + nx * w1, wrist[1] + ny * w1), (wrist[0] - nx * w1 * 0.8, wrist[1] - ny * w1 * 0.8),
                    1.5), cuff, depth=0.6, sw=1.2)


def orb_staff(c, foot, top, glow=1.0, orb='#bfe3ff'):
    shaft(c, foot, top, DARK_WOOD, 2.0)
    ox, oy = top[0], top[1] - 5
    c.glow(ox, oy, min(15.0, 9 + 5 * glow), '#9fd4ff', min(1.0, 0.55 + 0.3 * glow))
    c.shape(circle(ox, oy, 4.8), orb, hl=True, light='#ffffff')
    # a wooden claw holds the orb
    c.shape(poly([(ox - 4.5, oy - 1), (ox - 2.4, oy + 4.5), (ox, oy + 5.6), (ox - 1.6, oy + 3)]), DARK_WOOD,
            shade=False, sw=1.1)
    c.shape(poly([(ox + 4.5, oy - 1), (ox + 2.4, oy + 4.5), (ox, oy + 5.6), (ox + 1.6, oy + 3)]), DARK_WOOD,
            shade=False, sw=1.1)


MAGE_REST = dict(hx_=61, hy_=57, ang=-88, glow=0.6, bolt=None, charge=0)
MAGE_ATTACK = [
    dict(),
    dict(hx_=60, hy_=55, ang=-95, glow=1.0, charge=1),
    dict(hx_=58, hy_=54, ang=-100, glow=1.4, charge=2),
    dict(hx_=63, hy_=55, ang=-58, glow=1.2, bolt=0),
    dict(hx_=62, hy_=56, ang=-66, glow=0.9, bolt=1),
    dict(hx_=61, hy_=57, ang=-84, glow=0.7),
]


@unit('mage', face_at=(48, 28), zoom=1.25)
def draw_mage(c, p):
    k = keyed(p, MAGE_REST, MAGE_ATTACK)
    by = -1.0 * p.b
    x = 47
    ground_shadow(c)
    arm(c, (x + 6, 50 + by), (x + 13, 58 + by), mix(BLUE, INK, 0.2), r=3.8)
    # the robe falls to the ground, only the boot toes show
    boot(c, x + 7, GROUND - 1.6, BOOT, 0.9)
    boot(c, x - 3, GROUND - 1.2, BOOT, 0.9)
    robe = blob([(x - 9, 46 + by), (x + 9, 46 + by), (x + 14, 62), (x + 16, 79), (x + 4, 81), (x - 12, 80),
                 (x - 14, 66)], 0.8)
    c.shape(robe, BLUE, hl='rim')
    c.shape(blob([(x - 14.5, 76), (x + 4, 77.5), (x + 16.4, 75.5), (x + 16.4, 79.5), (x + 4, 81.8), (x - 13.5, 80.6)],
                 0.6), GOLD, depth=0.8, sw=1.3)
    c.shape(rpoly([(x + 1, 47 + by), (x + 4, 47 + by), (x + 6, 77), (x + 2, 77.4)], 1.2), GOLD, depth=0.7, sw=1.2)
    for sx, sy in ((x - 6, 66), (x + 9, 70), (x - 4, 74)):
        spark(c, sx, sy, 2.2, GOLD, 4, 0.4)
    hx, hy = x + 2, 35 + by * 1.3
    head(c, hx, hy, 11.5, SKIN, hair=WHITE, brow=WHITE, mouth=None)
    beard(c, hx + 0.5, hy + 1, 11.5, WHITE, 1.8)
    moustache(c, hx, hy, 11.5, WHITE)
    wizard_hat(c, hx, hy, 11.5)
    grip = (k['hx_'], k['hy_'] + by)
    ang = k['ang'] + 1.5 * p.s
    top = polar(grip, ang, 36)
    orb_staff(c, polar(grip, ang + 180, 24), top, k['glow'])
    bell_sleeve(c, (x - 4, 50 + by), grip, LBLUE, GOLD)
    orb = (top[0], top[1] - 5)
    for i in range(k['charge'] * 2):
        # motes of light gathering into the orb
        mx, my = polar(orb, 40 + i * 90 + k['charge'] * 25, 12 - 3 * k['charge'])
        spark(c, mx, my, 2.6, '#e6f5ff', 4, 0.4)
    if k['bolt'] is not None:
        bx = orb[0] + 13 + 11 * k['bolt']
        by_ = orb[1] + 4 + 6 * k['bolt']
        with c.group(translate=(bx, by_), rotate=24):
            speed_lines(c, -3, 0, 18, '#cfe9ff')
        c.glow(bx, by_, 12, '#9fd4ff', 0.95)
        spark(c, bx, by_, 7.5 - 1.5 * k['bolt'], '#e6f5ff', 6, 0.42, 15 * k['bolt'])
