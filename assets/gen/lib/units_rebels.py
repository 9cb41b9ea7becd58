"""Neutral and rebel units, ids 8 to 25, in earth and iron (and the witches' purple)."""

import math

from units_parts import (BLOOD, BONE, BOOT, DARK_WOOD, EARTH, GROUND, IRON, LEATHER, MOSS, PURPLE, ROCK, SKIN,
                         SKIN_TAN, STEEL, UNDEAD, WHITE, WOOD, arm, band, beard, boot, eye, glow_eye,
                         ground_shadow, hand, head, legs, longbow, moustache, polar, shaft,
                         shield_round, spark, sword, torso, unit)
from units_svg import INK, blob, capsule, circle, ellipse, mix, poly, rpoly

BRASS = '#c9a040'
GINGER = '#b5652f'
DARK_HAT = '#4a3626'
FUR = '#6b4a36'


# ---------------------------------------------------------------- 8 miner


def pickaxe(c, grip, angle, length=30):
    with c.group(translate=grip, rotate=angle):
        c.shape(capsule((-8, 0), (length, 0), 1.9), WOOD, depth=0.9)
        # the curved iron head, both points bent back toward the handle
        c.shape(blob([(length - 3, -2.5), (length - 8, -11), (length - 12, -17), (length - 6, -12),
                       (length + 3, -3), (length + 3, 3), (length - 6, 12), (length - 12, 17), (length - 8, 11),
                       (length - 3, 2.5)], 0.7), STEEL, hl='rim')
        c.shape(rpoly([(length - 4, -3.6), (length + 3.5, -3.6), (length + 3.5, 3.6), (length - 4, 3.6)], 1.2), IRON,
                depth=0.8, sw=1.4)


@unit('miner', face_at=(50, 40), zoom=1.35)
def draw_miner(c, p):
    by = -1.0 * p.b
    x = 47
    ground_shadow(c, w=24)
    ang = -58 + 2.5 * p.s
    grip = (58, 65 + by)
    upper = polar(grip, ang, 11)
    arm(c, (x + 9, 54 + by), upper, mix(MOSS, INK, 0.2), SKIN_TAN, r=4)
    legs(c, 47, 71, 6, IRON, BOOT, r=4.2)
    torso(c, x + 1, 51 + by, 73, 27, 30, EARTH, belt=LEATHER, belt_y=66 + by)
    c.shape(rpoly([(x - 1, 63.5 + by), (x + 5, 63.5 + by), (x + 5, 68.5 + by), (x - 1, 68.5 + by)], 1), BRASS,
            depth=0.7, sw=1.3)
    hx, hy = x + 2, 40 + by * 1.2
    head(c, hx, hy, 12.5, SKIN_TAN, brow=GINGER, mouth=None)
    beard(c, hx, hy, 12.5, GINGER, 1.1)
    moustache(c, hx, hy, 12.5, mix(GINGER, INK, 0.1))
    # iron helmet with a brass lamp
    c.shape(ellipse(hx, hy - 6.5, 15, 3.4, -3), IRON, hl='rim')
    c.shape(blob([(hx - 12, hy - 7), (hx - 9, hy - 15), (hx + 1, hy - 18), (hx + 10, hy - 15), (hx + 12, hy - 8)],
                 0.9), IRON, hl='rim')
    c.glow(hx + 10, hy - 12, 9, '#ffe9a0', 0.8)
    c.shape(rpoly([(hx + 5, hy - 15), (hx + 11, hy - 15), (hx + 11, hy - 9), (hx + 5, hy - 9)], 1.5), BRASS, depth=0.8,
            sw=1.3)
    c.shape(circle(hx + 10.5, hy - 12, 2.2), '#fff3c0', shade=False, sw=1.1)
    pickaxe(c, grip, ang, 30)
    hand(c, upper, SKIN_TAN)
    arm(c, (x - 5, 55 + by), grip, mix(MOSS, INK, 0.05), SKIN_TAN, r=4.2)


# ---------------------------------------------------------------- 9 marksman


def musket(c, butt, angle, length=52, bayonet=False):
    with c.group(translate=butt, rotate=angle):
        c.shape(rpoly([(0, -3.6), (14, -2.2), (length * 0.72, -1.8), (length * 0.72, 1.8), (16, 2.4), (0, 4.8)],
                      [1.5, 1, 1, 1, 1, 2]), WOOD, hl='rim')
        c.shape(capsule((12, -2.2), (length, -2.2), 1.4), IRON, depth=0.7)
        c.shape(rpoly([(17, -0.2), (22, -0.2), (22, 2.6), (17, 2.6)], 0.6), BRASS, shade=False, sw=1.1)
        for bx in (length * 0.45, length * 0.68):
            c.shape(rpoly([(bx - 1, -4), (bx + 1, -4), (bx + 1, 2.2), (bx - 1, 2.2)], 0.5), BRASS, shade=False,
                    sw=1.0)
        if bayonet:
            c.shape(rpoly([(length - 3, -5.2), (length + 1, -5.2), (length + 1, -1.4), (length - 3, -1.4)], 0.6),
                    IRON, shade=False, sw=1.1)
            c.shape(poly([(length, -4.6), (length + 16, -3.4), (length, -2.4)]), STEEL, hl='rim', sw=1.2)


def tricorn(c, hx, hy, r, col=DARK_HAT, trim=BONE):
    c.shape(blob([(hx - r * 1.3, hy - r * 0.55), (hx - r * 0.6, hy - r * 1.35), (hx + r * 0.2, hy - r * 1.15),
                  (hx + r * 0.9, hy - r * 1.4), (hx + r * 1.45, hy - r * 0.45), (hx + r * 0.1, hy - r * 0.72)], 0.8),
            col, hl='rim')
    c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (hx - r * 1.15, hy - r * 0.62, hx + r * 0.1, hy - r * 0.85,
                                               hx + r * 1.3, hy - r * 0.52), trim, 1.4)
    c.shape(circle(hx + r * 0.25, hy - r * 0.9, r * 0.16), BLOOD, depth=0.5, sw=1.1)


@unit('marksman', face_at=(49, 32), zoom=1.4)
def draw_marksman(c, p):
    by = -1.0 * p.b
    x = 47
    coat = MOSS
    ground_shadow(c)
    far = (59, 49 + by)
    arm(c, (x + 7, 50 + by), far, mix(coat, INK, 0.2))
    legs(c, 47, 66, 5.5, BONE, BOOT, step=1)
    # long coat with tails to the knee
    c.shape(blob([(x - 10, 48 + by), (x + 10, 47 + by), (x + 13, 64), (x + 12, 72), (x + 2, 70), (x - 9, 73),
                  (x - 13, 64)], 0.8), coat, hl='rim')
    c.shape(rpoly([(x + 2, 48 + by), (x + 6, 48 + by), (x + 6, 69), (x + 2, 69)], 1), mix(coat, BONE, 0.6), depth=0.6,
            sw=1.2)
    for yy in (52, 57, 62):
        c.shape(circle(x + 7.5, yy + by, 1.2), BRASS, shade=False, sw=0.9)
    c.shape(rpoly([(x - 11, 59 + by), (x + 12, 59 + by), (x + 12, 62 + by), (x - 11, 62 + by)], 1), LEATHER, depth=0.7,
            sw=1.2)
    # powder horn on the hip
    c.shape(band_horn(x - 12, 62 + by), BONE, hl='rim', sw=1.4)
    hx, hy = x + 2, 34 + by * 1.3
    head(c, hx, hy, 12, SKIN, hair=DARK_HAT, brow=DARK_HAT, mouth='grim')
    moustache(c, hx, hy, 12, DARK_HAT)
    tricorn(c, hx, hy, 12)
    musket(c, (40, 71 + by), -55 + 1.5 * p.s)
    hand(c, far)
    arm(c, (x - 4, 51 + by), (49, 61 + by), coat, cuff=BONE)


def band_horn(x, y):
    return blob([(x, y), (x + 5, y - 3), (x + 9, y - 2), (x + 7, y + 1), (x + 2, y + 4)], 0.8)


# ---------------------------------------------------------------- 10 boar


@unit('boar', face_at=(72, 52), zoom=1.3)
def draw_boar(c, p):
    br = 0.8 * p.b
    nod = 1.5 * p.s
    ground_shadow(c, 48, 32)
    dark = mix(FUR, INK, 0.25)
    for lx in (24, 64):
        c.shape(capsule((lx, 66), (lx + 2, 78), 3.6, 3), dark)
        c.shape(rpoly([(lx - 1.5, 77), (lx + 5, 77), (lx + 5, 81.5), (lx - 2, 81.5)], 1), '#3a2a20', depth=0.6)
    # tail curl
    c.curve('M18 52 q-6 -2 -5 4 q1 4 4 1', INK, 3.2)
    c.curve('M18 52 q-6 -2 -5 4 q1 4 4 1', FUR, 1.4)
    body = blob([(16, 58), (20, 46 - br), (38, 38 - br), (58, 38 - br), (72, 44), (78, 56), (72, 69), (46, 72),
                 (24, 70)], 0.9)
    c.shape(body, FUR, hl='rim')
    # bristling ridge along the spine
    ridge, base = [], []
    for i in range(9):
        t = i / 8
        bx, by = 22 + t * 46, 47 - math.sin(t * math.pi) * 9 - br
        ridge.append((bx, by + 1))
        ridge.append((bx + 2.5, by - 5 - (i % 2) * 2))
        base.append((bx + 1, by + 5 + math.sin(t * math.pi) * 1.5))
    c.shape(poly(ridge + [(70, 48)] + base[::-1]), dark, shade=False, sw=1.4)
    c.shape(blob([(30, 66), (46, 69), (62, 66), (46, 71)], 0.9), mix(FUR, BONE, 0.35), shade=False, stroke=False,
            opacity=0.7)
    for lx in (30, 70):
        c.shape(capsule((lx, 66), (lx + 1, 79), 4, 3.2), FUR)
        c.shape(rpoly([(lx - 2.5, 78), (lx + 4.5, 78), (lx + 4.5, 82.5), (lx - 3, 82.5)], 1), '#3a2a20', depth=0.6)
    with c.group(rotate=(nod, 72, 52)):
        c.shape(blob([(66, 44), (76, 42), (86, 50), (91, 58), (86, 64), (74, 64), (66, 58)], 0.9), FUR, hl='rim')
        c.shape(poly([(70, 44), (68, 35), (76, 42)]), FUR, depth=0.8, sw=1.6)
        c.shape(ellipse(90, 58, 3.6, 5, 10), '#c98f7e', depth=1)
        c.shape(circle(90.5, 56.6, 0.9), INK, shade=False, stroke=False)
        c.shape(circle(90.5, 59.6, 0.9), INK, shade=False, stroke=False)
        glow_eye(c, 79, 50, '#ff6a3a', 0.6)
        c.shape(circle(79, 50, 1.4), INK, shade=False, stroke=False)
        c.line([(75, 46.5), (82, 48.5)], INK, 1.8)
        band(c, (83, 62), (89, 62), (89, 52), 3.4, 3.0, BONE, hl='rim', n=8)
        c.shape(blob([(76, 60), (88, 60), (86, 64), (78, 64)], 0.9), mix(FUR, INK, 0.35), shade=False, sw=1.2)


# ---------------------------------------------------------------- 11 hammerman


def warhammer(c, head_at, top, col=IRON):
    shaft(c, head_at, top, WOOD, 2.1)
    c.shape(circle(top[0], top[1], 2.6), col, depth=0.8)
    hx, hy = head_at
    c.shape(rpoly([(hx - 11, hy - 8), (hx + 11, hy - 8), (hx + 12, hy + 6), (hx - 12, hy + 6)], 3), col, hl='rim')
    c.shape(rpoly([(hx - 13, hy - 5), (hx - 10, hy - 5), (hx - 10, hy + 3), (hx - 13, hy + 3)], 1), STEEL, depth=0.6,
            sw=1.3)
    c.shape(rpoly([(hx + 10, hy - 5), (hx + 13, hy - 5), (hx + 13, hy + 3), (hx + 10, hy + 3)], 1), STEEL, depth=0.6,
            sw=1.3)
    c.shape(rpoly([(hx - 3, hy - 9), (hx + 3, hy - 9), (hx + 3, hy + 7), (hx - 3, hy + 7)], 1), BRASS, depth=0.6,
            sw=1.3)


@unit('hammerman', face_at=(47, 32), zoom=1.4)
def draw_hammerman(c, p):
    by = -1.0 * p.b
    x = 45
    ground_shadow(c, 50, 28)
    # leaning on the great hammer, its head resting on the ground
    top = (60 + 0.8 * p.s, 47 + by)
    head_at = (69, 74)
    legs(c, 45, 65, 6.5, EARTH, BOOT, r=4.4)
    arm(c, (x + 9, 48 + by), (top[0] + 1, top[1] + 3), mix(SKIN_TAN, INK, 0.15), SKIN_TAN, r=4.6)
    torso(c, x + 1, 44 + by, 66, 29, 29, LEATHER, belt=IRON, belt_y=59 + by)
    c.shape(rpoly([(x - 1, 57 + by), (x + 5, 57 + by), (x + 5, 61 + by), (x - 1, 61 + by)], 1), BRASS, depth=0.6,
            sw=1.2)
    # a bare chest under crossed straps
    c.shape(blob([(x - 6, 45 + by), (x + 8, 45 + by), (x + 6, 54 + by), (x - 4, 54 + by)], 0.9), SKIN_TAN,
            shade=False, sw=1.3)
    c.line([(x - 10, 46 + by), (x + 10, 58 + by)], DARK_WOOD, 2.6)
    # iron pauldron
    c.shape(blob([(x - 14, 49 + by), (x - 9, 42 + by), (x + 0, 44 + by), (x + 1, 51 + by), (x - 11, 54 + by)], 0.9),
            IRON, hl='rim')
    hx, hy = x + 2, 32 + by * 1.3
    head(c, hx, hy, 12, SKIN_TAN, brow=INK, mouth='grim')
    c.shape(rpoly([(hx - 12.4, hy - 6), (hx + 11.6, hy - 7.5), (hx + 11.8, hy - 4.2), (hx - 12.3, hy - 2.8)], 1.2),
            BLOOD, depth=0.7, sw=1.4)
    c.shape(poly([(hx - 12, hy - 4), (hx - 17, hy - 1 + p.s), (hx - 15, hy + 3 + p.s), (hx - 11.5, hy - 2)]), BLOOD,
            shade=False, sw=1.2)
    moustache(c, hx, hy, 12, HAIR_BLACK)
    warhammer(c, head_at, top)
    arm(c, (x - 6, 49 + by), top, SKIN_TAN, SKIN_TAN, r=4.8)
    c.shape(rpoly([(top[0] - 7, top[1] - 1), (top[0] - 3, top[1] - 1), (top[0] - 3, top[1] + 5), (top[0] - 7,
                   top[1] + 5)], 1), LEATHER, shade=False, sw=1.2)


# ---------------------------------------------------------------- 12 riffleman


def shako(c, hx, hy, r):
    c.shape(rpoly([(hx - r * 0.85, hy - r * 0.5), (hx - r * 0.75, hy - r * 1.95), (hx + r * 0.75, hy - r * 1.85),
                   (hx + r * 0.9, hy - r * 0.52)], [2, 2, 2, 2]), '#2f3336', hl='rim')
    c.shape(rpoly([(hx - r * 0.2, hy - r * 0.55), (hx + r * 1.35, hy - r * 0.5), (hx + r * 0.9, hy - r * 0.2),
                   (hx - r * 0.2, hy - r * 0.35)], 1), '#2f3336', depth=0.6, sw=1.3)
    c.shape(poly([(hx + r * 0.35, hy - r * 1.55), (hx + r * 0.7, hy - r * 1.1), (hx + r * 0.35, hy - r * 0.7),
                  (hx + r * 0.0, hy - r * 1.1)]), BRASS, hl=True, sw=1.2)
    c.shape(blob([(hx - r * 0.55, hy - r * 1.9), (hx - r * 0.8, hy - r * 2.5), (hx - r * 0.45, hy - r * 2.85),
                  (hx - r * 0.2, hy - r * 2.4)], 0.9), BONE, hl='rim', sw=1.4)
    c.line([(hx - r * 0.8, hy - r * 0.75), (hx + r * 0.85, hy - r * 0.72)], BONE, 1.4)


@unit('riffleman', face_at=(48, 30), zoom=1.3)
def draw_riffleman(c, p):
    by = -1.0 * p.b
    x = 46
    ground_shadow(c)
    legs(c, 46, 65, 5, BONE, BOOT)
    torso(c, x + 1, 46 + by, 66, 20, 23, BLOOD, trim=BONE)
    c.line([(x - 8, 47 + by), (x + 9, 64 + by)], BONE, 2.4)
    c.line([(x + 8, 47 + by), (x - 7, 64 + by)], BONE, 2.4)
    c.shape(circle(x + 1, 55.5 + by, 1.8), BRASS, depth=0.6, sw=1.1)
    for sx in (x - 9, x + 8):
        c.shape(ellipse(sx, 47 + by, 4.5, 2.2), BRASS, shade=False, sw=1.2)
    hx, hy = x + 2, 35 + by * 1.3
    head(c, hx, hy, 11.5, SKIN, hair=HAIR_BLACK, brow=HAIR_BLACK, mouth='grim')
    shako(c, hx, hy, 11.5)
    # shoulder arms: the rifle stands upright at the near side, bayonet fixed
    musket(c, (63, 82 + by * 0.3), -90 + 1.2 * p.s, 54, bayonet=True)
    arm(c, (x + 7, 50 + by), (61, 50 + by), mix(BLOOD, INK, 0.2), cuff=BONE)
    arm(c, (x - 4, 50 + by), (60, 62 + by), BLOOD, cuff=BONE)


HAIR_BLACK = '#3a2a22'


# ---------------------------------------------------------------- 13 axeman


def axe(c, grip, angle, length=34, blade=STEEL):
    with c.group(translate=grip, rotate=angle):
        c.shape(capsule((-6, 0), (length + 2, 0), 2), WOOD, depth=0.9)
        for lx in (-2, 4):
            c.line([(lx, -2), (lx + 2.5, 2)], LEATHER, 1.3)
        # a broad bearded blade, its edge facing the foe
        L = length
        c.shape(rpoly([(L - 5, 2), (L - 12, 9), (L - 17, 17), (L - 6, 19.5), (L + 4, 18.5), (L + 9, 14),
                       (L + 4, 9), (L + 3, 2)], [1, 3, 1, 5, 5, 1, 3, 1]), blade, hl='rim')
        c.shape(poly([(L - 2, -3), (L - 4, -8), (L + 1, -3)]), IRON, shade=False, sw=1.2)
        c.shape(rpoly([(length - 3, -3.5), (length + 3.5, -3.5), (length + 3.5, 3.5), (length - 3, 3.5)], 1), IRON,
                depth=0.7, sw=1.3)


@unit('axeman', face_at=(48, 33), zoom=1.4)
def draw_axeman(c, p):
    by = -1.0 * p.b
    x = 47
    ground_shadow(c)
    arm(c, (x + 8, 50 + by), (59, 60 + by), mix(SKIN, INK, 0.15), r=4)
    legs(c, 47, 65, 6, EARTH, BOOT, r=4)
    torso(c, x + 1, 46 + by, 66, 23, 26, MOSS, belt=LEATHER, belt_y=60 + by)
    c.shape(rpoly([(x - 1, 58 + by), (x + 4, 58 + by), (x + 4, 62 + by), (x - 1, 62 + by)], 1), IRON, depth=0.6, sw=1.1)
    # fur over the shoulders
    fur = []
    for i in range(9):
        t = i / 8
        fur.append((x - 14 + t * 28, 50 + by + (2.5 if i % 2 else 0)))
    c.shape(blob([(x - 13, 46 + by), (x, 42 + by), (x + 13, 46 + by)] + fur[::-1], 0.7), BONE_FUR, hl='rim')
    hx, hy = x + 2, 33 + by * 1.3
    head(c, hx, hy, 12, SKIN, brow=BLOND, mouth=None)
    beard(c, hx, hy, 12, BLOND, 1.0)
    for bx_ in (hx + 2, hx + 7):
        c.shape(capsule((bx_, hy + 14), (bx_ + 1, hy + 21), 1.6), BLOND, depth=0.6, sw=1.2)
        c.shape(circle(bx_ + 1, hy + 21.5, 1.4), BRASS, shade=False, sw=1.0)
    moustache(c, hx, hy, 12, mix(BLOND, INK, 0.15))
    # round iron helm with a nose guard
    c.shape(blob([(hx - 12.5, hy - 1), (hx - 10.5, hy - 10), (hx, hy - 14), (hx + 10, hy - 10), (hx + 12, hy - 3),
                  (hx - 1, hy - 4.5)], 0.9), IRON, hl='rim')
    c.shape(rpoly([(hx + 8.6, hy - 6), (hx + 11.4, hy - 6), (hx + 11.8, hy + 2), (hx + 9.4, hy + 2)], 1), IRON,
            depth=0.6,
            sw=1.3)
    c.line([(hx - 12, hy - 2.5), (hx + 11.5, hy - 4)], BRASS, 1.6)
    grip = (48, 61 + by)
    axe(c, grip, -62 + 2 * p.s)
    arm(c, (x - 5, 50 + by), grip, SKIN, r=4.2)
    c.shape(rpoly([(grip[0] - 6, grip[1] - 3), (grip[0] - 2, grip[1] - 4), (grip[0] - 1, grip[1] + 1),
                   (grip[0] - 5, grip[1] + 2)], 1), LEATHER, shade=False, sw=1.1)


BONE_FUR = '#cdbb98'
BLOND = '#d9b25a'


# ---------------------------------------------------------------- 14 cleaver


def cleaver_blade(c, grip, angle, length=12):
    with c.group(translate=grip, rotate=angle):
        c.shape(capsule((-5, 0), (5, 0), 2.1), DARK_WOOD, depth=0.7)
        c.shape(rpoly([(5, -3), (length + 14, -3), (length + 15, 13), (length + 1, 12.5), (5, 3)], [1, 2, 3, 2, 1]),
                STEEL,
                hl='rim')
        c.line([(length + 13.5, -1.5), (length + 14.2, 11.5)], WHITE, 1.0, opacity=0.8)
        c.shape(circle(length + 10, 1.5, 1.6), INK, shade=False, stroke=False)
        c.shape(circle(length + 7, 9, 1.6), BLOOD, shade=False, stroke=False, opacity=0.9)


@unit('cleaver', face_at=(47, 33), zoom=1.4)
def draw_cleaver(c, p):
    by = -1.0 * p.b
    x = 46
    ground_shadow(c, w=25)
    arm(c, (x + 9, 50 + by), (62, 60 + by), mix(SKIN, INK, 0.15), r=4.4)
    legs(c, 46, 68, 6.5, IRON, BOOT, r=4.2)
    # a round belly under a stained apron
    c.shape(blob([(x - 12, 48 + by), (x + 8, 45 + by), (x + 16, 56 + by), (x + 14, 68), (x, 72), (x - 13, 68),
                  (x - 15, 57 + by)], 0.9), BLOOD_SHIRT, hl='rim')
    apron = blob([(x - 4, 50 + by), (x + 8, 49 + by), (x + 15, 60 + by), (x + 13, 72), (x + 1, 74), (x - 8, 71),
                  (x - 8, 58 + by)], 0.8)
    c.shape(apron, BONE, hl='rim')
    for sx, sy, r in ((x + 8, 60, 2.2), (x + 4, 66, 1.5), (x + 11, 67, 1.2), (x + 2, 56, 1.0)):
        c.shape(circle(sx, sy + by, r), BLOOD, shade=False, stroke=False, opacity=0.9)
    c.line([(x - 4, 50 + by), (x + 2, 44 + by), (x + 8, 49 + by)], mix(BONE, INK, 0.3), 1.2)
    hx, hy = x + 2, 34 + by * 1.2
    head(c, hx, hy, 12.5, SKIN, brow=INK, mouth='grim')
    # a white butcher's cap and a stubbled chin
    c.shape(rpoly([(hx - 12, hy - 5), (hx - 10, hy - 15), (hx + 9, hy - 16), (hx + 12, hy - 7)], [2, 4, 4, 2]), WHITE,
            hl='rim')
    c.shape(rpoly([(hx - 12.8, hy - 7.5), (hx + 12.6, hy - 9.5), (hx + 12.8, hy - 5.5), (hx - 12.6, hy - 4)], 1.5),
            BONE,
            depth=0.7, sw=1.3)
    c.shape(ellipse(hx + 5, hy + 8, 5.5, 3), mix(SKIN, INK, 0.2), shade=False, stroke=False, opacity=0.4)
    grip = (57, 55 + by)
    cleaver_blade(c, grip, -58 + 3 * p.s)
    arm(c, (x - 7, 51 + by), grip, SKIN, r=4.6)


BLOOD_SHIRT = '#7e4b3a'


# ---------------------------------------------------------------- 15 assasin


def dagger(c, grip, angle, length=13):
    with c.group(translate=grip, rotate=angle):
        c.shape(capsule((-4, 0), (1, 0), 1.3), DARK_WOOD, shade=False, sw=1.1)
        c.shape(rpoly([(2.5, -1.8), (length - 2, -1.2), (length + 2, 0), (length - 2, 1.2), (2.5, 1.8)], 0.4), STEEL,
                hl='rim', sw=1.3)
        c.shape(rpoly([(1.2, -4), (2.8, -4), (2.8, 4), (1.2, 4)], 0.6), IRON, shade=False, sw=1.1)


@unit('assasin', face_at=(50, 38), zoom=1.4)
def draw_assasin(c, p):
    by = -1.0 * p.b
    x = 47
    cloak = '#45484d'
    ground_shadow(c)
    # the far hand, dagger held low and forward
    far = (64, 60 + by)
    c.shape(capsule((x + 6, 54 + by), far, 3.6, 3), mix(cloak, INK, 0.25))
    dagger(c, far, 10 + 2 * p.s)
    hand(c, far, '#3a3330')
    # crouched legs
    leg_col = mix(cloak, INK, 0.2)
    c.shape(capsule((x + 3, 66), (x + 10, 72), 3.8), leg_col)
    c.shape(capsule((x + 10, 72), (x + 9, 79), 3.4), leg_col)
    boot(c, x + 9, 80.5, '#2f2a28')
    c.shape(capsule((x - 3, 66), (x - 9, 73), 3.8), cloak)
    c.shape(capsule((x - 9, 73), (x - 7, 79), 3.4), cloak)
    boot(c, x - 7, 80.5, '#2f2a28')
    # the cloak sweeps back
    c.shape(blob([(x - 8, 49 + by), (x + 9, 49 + by), (x + 12, 62 + by), (x + 4, 70), (x - 16, 72 + p.s),
                  (x - 13, 58 + by)], 0.8), cloak, hl='rim')
    c.shape(rpoly([(x - 11, 61 + by), (x + 12, 61 + by), (x + 12, 64 + by), (x - 11, 64 + by)], 1), BLOOD, depth=0.6,
            sw=1.2)
    c.shape(poly([(x - 10, 62 + by), (x - 17, 66 + p.s), (x - 15, 69 + p.s), (x - 9, 64 + by)]), BLOOD, shade=False,
            sw=1.1)
    hx, hy = x + 3, 38 + by * 1.3
    # a deep hood: only two bright eyes show in the shadow
    c.shape(blob([(hx - 13, hy + 8), (hx - 14, hy - 4), (hx - 8, hy - 12), (hx + 3, hy - 14), (hx + 11, hy - 8),
                  (hx + 13, hy + 2), (hx + 8, hy + 11), (hx - 4, hy + 13)], 0.9), cloak, hl='rim')
    c.shape(blob([(hx - 2, hy + 9), (hx - 3, hy - 3), (hx + 3, hy - 8), (hx + 10, hy - 5), (hx + 11, hy + 3),
                  (hx + 7, hy + 9)], 0.9), '#1f1c1c', shade=False, sw=1.2)
    c.shape(rpoly([(hx - 2.5, hy + 3), (hx + 11.5, hy + 2), (hx + 10, hy + 9), (hx - 1.5, hy + 9.5)], 2), BLOOD,
            depth=0.8, sw=1.2)
    for ex in (hx + 3, hx + 8):
        c.shape(ellipse(ex, hy - 1.5, 1.5, 1.0), '#f5e6a8', shade=False, stroke=False)
    near = (58, 57 + by)
    dagger(c, near, 105 + 2 * p.s)
    c.shape(capsule((x - 4, 53 + by), near, 3.8, 3.2), cloak)
    hand(c, near, '#3a3330')


# ---------------------------------------------------------------- 16 killer


def hand_crossbow(c, grip, angle):
    with c.group(translate=grip, rotate=angle):
        c.shape(rpoly([(-4, -2.5), (20, -1.8), (20, 1.6), (-2, 2), (-4, 5)], [1, 1, 1, 1, 1]), DARK_WOOD, hl='rim')
        tip_a, tip_b = (15, -11), (15, 8)
        c.line([tip_a, (4, -2), tip_b], BONE, 1.0)
        band(c, tip_a, (24, -1.5), tip_b, 2, 3.6, IRON, hl='rim')
        c.shape(capsule((4, -3.4), (24, -3.4), 0.9), BONE, shade=False, sw=1.0)
        c.shape(poly([(23, -5.4), (27, -3.4), (23, -1.4)]), STEEL, shade=False, sw=1.0)


@unit('killer', face_at=(49, 33), zoom=1.4)
def draw_killer(c, p):
    by = -1.0 * p.b
    x = 47
    coat = '#4a3a32'
    ground_shadow(c)
    far = (70, 52 + by)
    arm(c, (x + 7, 49 + by), far, mix(coat, INK, 0.25), '#2f2a28')
    legs(c, 47, 65, 6, IRON, '#2f2a28', step=2)
    c.shape(blob([(x - 10, 47 + by), (x + 10, 46 + by), (x + 12, 62), (x + 10, 72), (x - 2, 70), (x - 14, 73 + p.s),
                  (x - 13, 60)], 0.8), coat, hl='rim')
    c.line([(x - 9, 48 + by), (x + 9, 64 + by)], LEATHER, 2.4)
    for i in range(3):
        c.shape(rpoly([(x - 5 + i * 4.5, 50.5 + i * 4 + by), (x - 2 + i * 4.5, 50.5 + i * 4 + by),
                       (x - 2 + i * 4.5, 54 + i * 4 + by), (x - 5 + i * 4.5, 54 + i * 4 + by)], 0.5), BONE, shade=False,
                sw=1.0)
    hx, hy = x + 2, 33 + by * 1.3
    head(c, hx, hy, 12, SKIN, ear=False, eyes=False, nose=False, mouth=None, blush=False)
    # shaggy dark hair over a pale bone mask with hollow eyes
    c.shape(blob([(hx - 13, hy + 6), (hx - 14, hy - 6), (hx - 6, hy - 14), (hx + 5, hy - 14), (hx + 12, hy - 8),
                  (hx + 8, hy - 6), (hx + 2, hy - 8), (hx - 4, hy - 2), (hx - 6, hy + 8)], 0.9), HAIR_BLACK, hl='rim')
    c.shape(blob([(hx - 2, hy - 7), (hx + 8, hy - 9), (hx + 13, hy - 2), (hx + 12, hy + 6), (hx + 6, hy + 11),
                  (hx - 1, hy + 8), (hx - 4, hy)], 0.9), BONE, hl='rim')
    for ex, s in ((hx + 2.5, 1.0), (hx + 8.5, 0.85)):
        c.shape(ellipse(ex, hy - 1, 2.3 * s, 1.6 * s, -12), INK, shade=False, stroke=False)
        c.shape(circle(ex + 0.4, hy - 1.1, 0.7 * s), '#ff5a3a', shade=False, stroke=False)
    c.line([(hx + 2, hy + 5), (hx + 10, hy + 4.2)], INK, 1.1)
    c.line([(hx + 4, hy + 3.5), (hx + 4, hy + 6.2)], INK, 0.8)
    c.line([(hx + 7, hy + 3.3), (hx + 7, hy + 6)], INK, 0.8)
    c.shape(rpoly([(hx + 4, hy - 8.5), (hx + 6, hy - 8.5), (hx + 5.5, hy - 4.5), (hx + 4.5, hy - 4.5)], 0.5), BLOOD,
            shade=False, stroke=False)
    grip = (58, 54 + by)
    hand_crossbow(c, grip, -4 + 1.5 * p.s)
    hand(c, far, '#2f2a28')
    arm(c, (x - 4, 49 + by), (grip[0] + 1, grip[1] + 2), coat, '#2f2a28')


# ---------------------------------------------------------------- 17 demon


@unit('demon', face_at=(52, 28), zoom=1.2)
def draw_demon(c, p):
    by = -1.2 * p.b
    flap = 3 * p.s
    skin = BLOOD
    dark = mix(BLOOD, INK, 0.45)
    ground_shadow(c, 48, 26)
    # bat wings behind
    for side, base, span in ((-1, (40, 44 + by), 30), (1, (56, 42 + by), 26)):
        bx, bt = base
        tipx = bx + side * span
        pts = [(bx, bt), (bx + side * span * 0.45, bt - 20 - flap), (tipx, bt - 26 - flap), (tipx - side * 2, bt - 8),
               (tipx - side * 6, bt + 4), (bx + side * span * 0.6, bt - 1), (bx + side * span * 0.45, bt + 8),
               (bx + side * span * 0.25, bt + 2), (bx + side * 2, bt + 10)]
        c.shape(rpoly(pts, [2, 3, 1, 3, 1, 3, 1, 3, 2]), mix(dark, PURPLE, 0.15) if side > 0 else dark, hl='rim')
        c.line([(bx, bt), (tipx, bt - 26 - flap)], mix(dark, INK, 0.4), 1.5)
        c.line([(bx + side * span * 0.45, bt - 20 - flap), (bx + side * span * 0.6, bt - 1)], mix(dark, INK, 0.4), 1.2)
    # tail
    c.curve('M38 68 Q18 74 16 62 Q15 54 22 52', INK, 4.6)
    c.curve('M38 68 Q18 74 16 62 Q15 54 22 52', skin, 2.4)
    c.shape(poly([(22, 47), (27, 53), (19, 55)]), skin, depth=0.8, sw=1.6)
    far = (66, 56 + by)
    arm(c, (56, 48 + by), far, mix(skin, INK, 0.25), mix(skin, INK, 0.25), r=4.4)
    # goat legs ending in hooves
    for lx, col in ((52, mix(skin, INK, 0.25)), (42, skin)):
        c.shape(capsule((lx, 64), (lx + 4, 72), 5), col)
        c.shape(capsule((lx + 4, 72), (lx + 1, 79), 3.6, 3), col)
        c.shape(rpoly([(lx - 3, 78), (lx + 5, 78), (lx + 5, 82.5), (lx - 3.5, 82.5)], 1.2), INK, shade=False, sw=1.2)
    c.shape(blob([(38, 46 + by), (50, 42 + by), (61, 46 + by), (60, 60 + by), (54, 68), (42, 68), (36, 58 + by)], 0.9),
            skin, hl='rim')
    c.shape(blob([(43, 52 + by), (55, 51 + by), (55, 58 + by), (44, 59 + by)], 0.8), mix(skin, INK, 0.2), shade=False,
            stroke=False, opacity=0.5)
    c.shape(rpoly([(37, 62), (60, 61), (61, 67), (37, 68)], 2), '#3a2222', depth=0.8, sw=1.3)
    hx, hy = 51, 30 + by * 1.2
    # horns, curling up and back
    band(c, (hx - 7, hy - 7), (hx - 20, hy - 14), (hx - 14, hy - 27), 5, 5.5, BONE, hl='rim')
    band(c, (hx + 4, hy - 9), (hx + 4, hy - 20), (hx + 14, hy - 25), 4.6, 5, mix(BONE, INK, 0.1), hl='rim')
    c.shape(blob([(hx - 11, hy - 1), (hx - 8, hy - 10), (hx + 2, hy - 12), (hx + 11, hy - 6), (hx + 13, hy + 3),
                  (hx + 8, hy + 10), (hx - 2, hy + 11), (hx - 9, hy + 7)], 0.9), skin, hl='rim')
    c.shape(poly([(hx - 10, hy - 1), (hx - 17, hy - 5), (hx - 11, hy + 4)]), skin, depth=0.8, sw=1.5)
    glow_eye(c, hx + 4, hy - 1, '#ffd23a', 0.9)
    glow_eye(c, hx + 10, hy - 1, '#ffd23a', 0.75)
    c.line([(hx + 1, hy - 5), (hx + 7, hy - 2.5)], INK, 1.8)
    c.line([(hx + 8, hy - 3), (hx + 12.5, hy - 5)], INK, 1.6)
    c.shape(blob([(hx + 3, hy + 5), (hx + 12, hy + 4), (hx + 10, hy + 8), (hx + 5, hy + 8)], 0.8), '#3a1414',
            shade=False, sw=1.2)
    c.shape(poly([(hx + 5, hy + 5), (hx + 6, hy + 7.5), (hx + 7, hy + 5)]), WHITE, shade=False, stroke=False)
    c.shape(poly([(hx + 9, hy + 4.6), (hx + 10, hy + 7), (hx + 11, hy + 4.4)]), WHITE, shade=False, stroke=False)
    near = (62, 62 + by)
    arm(c, (42, 49 + by), near, skin, skin, r=4.8)
    for i in range(3):
        c.shape(poly([(near[0] + 1 + i * 1.5, near[1] + 1.5), (near[0] + 4 + i * 1.8, near[1] + 6),
                      (near[0] + 2.5 + i * 1.2,
                       near[1] + 1)]), BONE, shade=False, sw=1.0)


# ---------------------------------------------------------------- 18 ent


BARK = '#7a5a3a'
LEAF = '#5f7a3a'


@unit('ent', face_at=(50, 36), zoom=1.1)
def draw_ent(c, p):
    sway = 1.5 * p.s
    by = -0.8 * p.b
    ground_shadow(c, 48, 26)
    # roots for feet
    for pts in ([(40, 70), (30, 80), (24, 83), (34, 82), (42, 78)], [(54, 70), (62, 79), (70, 83), (60, 82), (50, 77)],
                [(46, 72), (46, 83), (51, 82)]):
        c.shape(blob(pts, 0.8), mix(BARK, INK, 0.2), hl='rim', sw=1.8)
    # far branch arm
    c.shape(blob([(56, 42 + by), (70, 38 + by + sway), (78, 30 + sway), (80, 34 + sway), (72, 44 + by + sway),
                  (58, 50 + by)], 0.8), mix(BARK, INK, 0.25), hl='rim')
    for tip in ((84, 26 + sway), (83, 38 + sway)):
        c.line([(78, 32 + sway), tip], INK, 3.2)
        c.line([(78, 32 + sway), tip], mix(BARK, INK, 0.25), 1.4)
    c.shape(blob([(80, 22 + sway), (88, 22 + sway), (88, 30 + sway), (81, 30 + sway)], 1), LEAF, hl='rim', sw=1.6)
    trunk = blob([(36, 74), (34, 54), (36, 34 + by), (44, 26 + by), (56, 26 + by), (62, 36 + by), (62, 56), (58, 74),
                  (48, 76)], 0.8)
    c.shape(trunk, BARK, hl='rim')
    for x0, y0, x1, y1 in ((40, 40, 39, 66), (46, 60, 47, 73), (57, 42, 58, 68), (52, 30, 51, 38)):
        c.curve('M%d %d Q%d %d %d %d' % (x0, y0, x0 + 2, (y0 + y1) // 2, x1, y1), mix(BARK, INK, 0.45), 1.3)
    # leafy crown, swaying
    crown = [(34, 24), (42, 14), (52, 10), (62, 16), (66, 26), (58, 30), (48, 28), (38, 31)]
    for i, (lx, ly) in enumerate(crown):
        c.shape(circle(lx + sway * 0.6, ly + by, 8 + (i % 3)), LEAF if i % 2 else mix(LEAF, '#8fb14a', 0.4), hl='rim')
    c.shape(circle(50 + sway * 0.6, 20 + by, 9), mix(LEAF, '#8fb14a', 0.25), hl='rim')
    # a face in the bark
    fy = 44 + by
    c.shape(ellipse(47, fy, 3.2, 2.6), '#2a1a10', shade=False, sw=1.3)
    c.shape(ellipse(56, fy, 2.6, 2.3), '#2a1a10', shade=False, sw=1.3)
    glow_eye(c, 47, fy, '#e7f59a', 0.55)
    glow_eye(c, 56, fy, '#e7f59a', 0.5)
    c.line([(43, fy - 4.5), (50, fy - 3)], INK, 1.8)
    c.line([(54, fy - 3), (59, fy - 4.3)], INK, 1.6)
    c.shape(blob([(47, fy + 7), (57, fy + 6), (55, fy + 9), (49, fy + 10)], 0.8), '#2a1a10', shade=False, sw=1.3)
    # near branch arm, reaching down with twig fingers
    c.shape(blob([(38, 42 + by), (28, 50 + by), (22, 60 - sway), (26, 62 - sway), (32, 54 + by), (42, 50 + by)], 0.8),
            BARK, hl='rim')
    for tip in ((18, 66 - sway), (24, 68 - sway), (17, 58 - sway)):
        c.line([(23, 61 - sway), tip], INK, 3.2)
        c.line([(23, 61 - sway), tip], BARK, 1.4)
    c.shape(circle(20, 55 - sway, 4), LEAF, hl='rim', sw=1.5)


# ---------------------------------------------------------------- 19 golem


@unit('golem', face_at=(50, 34), zoom=1.25)
def draw_golem(c, p):
    by = -1.0 * p.b
    dark = mix(ROCK, INK, 0.25)
    ground_shadow(c, 48, 28)
    # far fist
    c.shape(blob([(60, 40 + by), (72, 44 + by), (74, 58 + by), (66, 62 + by), (58, 52 + by)], 0.8), dark, hl='rim')
    c.shape(blob([(64, 58 + by), (76, 58 + by), (78, 68 + by), (70, 72 + by), (62, 68 + by)], 0.8), dark, hl='rim')
    # stubby legs
    for lx, col in ((54, dark), (38, ROCK)):
        c.shape(rpoly([(lx - 6, 64), (lx + 7, 64), (lx + 8, 82), (lx - 7, 82)], 3), col, hl='rim')
    body = rpoly([(30, 44 + by), (40, 34 + by), (60, 34 + by), (66, 46 + by), (64, 64), (50, 70), (34, 66)],
                 [6, 6, 6, 6, 6, 6, 6])
    c.shape(body, ROCK, hl='rim')
    c.curve('M44 40 L48 48 L45 54 L49 60', mix(ROCK, INK, 0.5), 1.3)
    c.curve('M58 50 L54 56', mix(ROCK, INK, 0.5), 1.2)
    for mx, my, r in ((36, 42, 4), (40, 40, 3.2), (58, 62, 3)):
        c.shape(circle(mx, my + by, r), MOSS, hl='rim', sw=1.3)
    # a glowing rune on the chest
    c.glow(51, 52 + by, 8, UNDEAD, 0.7)
    c.shape(poly([(51, 47 + by), (54, 52 + by), (51, 57 + by), (48, 52 + by)]), mix(UNDEAD, '#ffffff', 0.3),
            shade=False,
            sw=1.1)
    hx, hy = 50, 27 + by * 1.3
    c.shape(rpoly([(hx - 10, hy - 6), (hx + 8, hy - 9), (hx + 12, hy + 2), (hx + 9, hy + 9), (hx - 9, hy + 9)],
                  [4, 4, 4, 3, 3]), ROCK, hl='rim')
    c.shape(rpoly([(hx - 2, hy - 2), (hx + 12, hy - 3), (hx + 12, hy + 2), (hx - 2, hy + 3)], 1), '#3a3632',
            shade=False, sw=1.2)
    glow_eye(c, hx + 3, hy, UNDEAD, 0.9)
    glow_eye(c, hx + 9, hy - 0.4, UNDEAD, 0.8)
    c.shape(circle(hx - 6, hy - 6, 2.8), MOSS, hl='rim', sw=1.2)
    # near arm: boulders down to a huge fist
    c.shape(blob([(28, 42 + by), (38, 40 + by), (40, 52 + by), (32, 58 + by), (24, 52 + by)], 0.8), ROCK, hl='rim')
    c.shape(blob([(24, 56 + by), (36, 56 + by), (38, 70 + by), (30, 75 + by), (20, 70 + by)], 0.8), ROCK, hl='rim')
    c.curve('M26 64 L30 66', mix(ROCK, INK, 0.5), 1.2)


# ---------------------------------------------------------------- skeletons


def skull(c, x, y, r, eyes=UNDEAD):
    c.shape(blob([(x - r, y), (x - r * 0.7, y - r * 0.85), (x + r * 0.2, y - r * 1.05), (x + r * 0.95, y - r * 0.55),
                  (x + r * 1.0, y + r * 0.25), (x + r * 0.7, y + r * 0.55), (x + r * 0.75, y + r * 0.95),
                  (x + r * 0.05, y + r * 1.0), (x - r * 0.55, y + r * 0.7)], 0.9), BONE, hl='rim')
    c.shape(ellipse(x + r * 0.22, y - r * 0.02, r * 0.34, r * 0.36), '#2b2118', shade=False, stroke=False)
    c.shape(ellipse(x + r * 0.74, y - r * 0.02, r * 0.24, r * 0.33), '#2b2118', shade=False, stroke=False)
    glow_eye(c, x + r * 0.22, y - r * 0.02, eyes, 0.75)
    glow_eye(c, x + r * 0.73, y - r * 0.02, eyes, 0.6)
    c.shape(poly([(x + r * 0.85, y + r * 0.22), (x + r * 0.98, y + r * 0.45), (x + r * 0.75, y + r * 0.45)]), INK,
            shade=False, stroke=False)
    for i in range(4):
        tx = x + r * (0.15 + i * 0.18)
        c.line([(tx, y + r * 0.62), (tx, y + r * 0.9)], INK, 0.9)
    c.line([(x + r * 0.05, y + r * 0.76), (x + r * 0.82, y + r * 0.76)], INK, 0.9)


def bone(c, a, b, r=1.7, col=BONE):
    c.shape(capsule(a, b, r), col, depth=0.6, sw=1.5)
    for q in (a, b):
        c.shape(circle(q[0], q[1], r * 1.35), col, depth=0.5, sw=1.4)


def skeleton_body(c, x, by, far_hand, near_hand, rag=MOSS):
    """Bones from hip to neck; the far arm is drawn first, the near arm is left to the caller."""
    bone(c, (x + 6, 49 + by), far_hand, 1.5, mix(BONE, INK, 0.2))
    for hip, foot, col in (((x + 3, 65), (x + 6, 79), mix(BONE, INK, 0.2)), ((x - 2, 65), (x - 5, 79), BONE)):
        bone(c, hip, ((hip[0] + foot[0]) / 2 + 1, 72), 1.7, col)
        bone(c, ((hip[0] + foot[0]) / 2 + 1, 72), foot, 1.5, col)
        c.shape(rpoly([(foot[0] - 2.5, foot[1] + 0.5), (foot[0] + 5, foot[1] + 1), (foot[0] + 5, foot[1] + 3.5),
                       (foot[0] - 2.5, foot[1] + 3.5)], 1.2), col, depth=0.6, sw=1.4)
    c.shape(blob([(x - 6, 62 + by * 0.5), (x + 6, 62 + by * 0.5), (x + 7, 67), (x, 68), (x - 7, 67)], 0.8), BONE,
            hl='rim', sw=1.6)
    c.shape(capsule((x, 47 + by), (x, 63), 1.6), BONE, depth=0.5, sw=1.4)
    c.shape(blob([(x - 8, 47 + by), (x + 7, 46 + by), (x + 9, 54 + by), (x + 3, 59 + by), (x - 6, 58 + by),
                  (x - 9, 53 + by)], 0.9), BONE, hl='rim')
    for i in range(3):
        c.line([(x - 7 + i * 0.5, 50 + i * 3 + by), (x + 7 - i * 0.5, 50 + i * 3 + by)], INK, 1.1)
    # a rag of old cloth at the hip
    c.shape(poly([(x - 7, 61 + by * 0.5), (x + 8, 61 + by * 0.5), (x + 6, 69), (x + 3, 66), (x, 71), (x - 3, 66),
                  (x - 7, 70)]), rag, hl='rim', sw=1.6)


@unit('skeleton_arch', face_at=(49, 35), zoom=1.45)
def draw_skeleton_arch(c, p):
    by = -1.0 * p.b
    x = 47
    ground_shadow(c)
    grip = (68, 53 + by)
    skeleton_body(c, x, by, grip, None, IRON)
    hx, hy = x + 2, 35 + by * 1.3
    skull(c, hx, hy, 11)
    # a tattered hood
    c.shape(rpoly([(hx - 12, hy + 9), (hx - 13, hy - 3), (hx - 8, hy - 11), (hx + 2, hy - 14), (hx + 10, hy - 10),
                   (hx + 4, hy - 8), (hx - 3, hy - 6), (hx - 5, hy + 4), (hx - 7, hy + 8), (hx - 9, hy + 6)],
                  [2, 4, 4, 4, 2, 2, 3, 2, 1, 1]), mix(IRON, MOSS, 0.3), hl='rim')
    longbow(c, grip, -2 + 1.5 * p.s, 5, 4, nocked=False, wood=DARK_WOOD)
    bone(c, (x - 3, 49 + by), (grip[0] - 12, grip[1] + 1), 1.7)


@unit('skeleton', face_at=(49, 35), zoom=1.45)
def draw_skeleton(c, p):
    by = -1.0 * p.b
    x = 47
    ground_shadow(c)
    skeleton_body(c, x, by, (62, 58 + by), None, BLOOD)
    hx, hy = x + 2, 35 + by * 1.3
    skull(c, hx, hy, 11)
    # a dented, rusty helm
    c.shape(blob([(hx - 12, hy - 1), (hx - 9.5, hy - 10), (hx + 1, hy - 13), (hx + 10, hy - 9), (hx + 12, hy - 4),
                  (hx - 1, hy - 5)], 0.9), RUST, hl='rim')
    c.shape(circle(hx - 3, hy - 8, 1.2), mix(RUST, INK, 0.4), shade=False, stroke=False)
    shield_round(c, 63, 59 + by, 10, mix(WOOD, IRON, 0.3), rim=RUST, boss=IRON)
    c.line([(56, 55 + by), (70, 62 + by)], mix(WOOD, INK, 0.5), 1.0)
    grip = (45, 59 + by)
    sword(c, grip, -55 + 2 * p.s, 22, 3.6, mix(STEEL, RUST, 0.35), guard=IRON, pommel=IRON)
    bone(c, (x - 3, 49 + by), grip, 1.7)


RUST = '#8a5a3c'


# ---------------------------------------------------------------- 22 troll


TROLL = '#7d9a62'


@unit('troll', face_at=(46, 30), zoom=1.25)
def draw_troll(c, p):
    by = -1.2 * p.b
    dark = mix(TROLL, INK, 0.3)
    ground_shadow(c, 48, 28)
    far = (66, 60 + by)
    c.shape(capsule((56, 44 + by), far, 5.4, 4.6), dark)
    c.shape(circle(far[0], far[1], 5.4), dark, hl='rim')
    for lx, col in ((52, dark), (38, TROLL)):
        c.shape(capsule((lx, 64), (lx + 1, 77), 6.4, 5.4), col)
        c.shape(blob([(lx - 6, 82.5), (lx - 5, 76), (lx + 6, 76), (lx + 10, 82.5)], 0.8), col, hl='rim', sw=1.8)
    # a hunched, pot-bellied body
    c.shape(blob([(28, 42 + by), (42, 30 + by), (58, 34 + by), (64, 50 + by), (60, 68), (44, 72), (30, 64)], 0.9),
            TROLL,
            hl='rim')
    c.shape(blob([(40, 52 + by), (56, 50 + by), (60, 62), (48, 68), (38, 62)], 0.9), mix(TROLL, BONE, 0.35),
            shade=False, sw=1.3)
    c.shape(poly([(32, 62), (60, 62), (58, 70), (52, 67), (46, 72), (40, 67), (33, 70)]), EARTH, hl='rim', sw=1.6)
    c.line([(32, 62.5), (60, 62.5)], DARK_WOOD, 2.2)
    hx, hy = 52, 30 + by * 1.3
    c.shape(blob([(hx - 10, hy - 2), (hx - 6, hy - 10), (hx + 4, hy - 11), (hx + 12, hy - 4), (hx + 13, hy + 6),
                  (hx + 6, hy + 11), (hx - 4, hy + 10), (hx - 10, hy + 5)], 0.9), TROLL, hl='rim')
    c.shape(poly([(hx - 7, hy - 4), (hx - 15, hy - 9), (hx - 9, hy + 1)]), TROLL, depth=0.8, sw=1.6)
    # tufts of hair
    c.shape(poly([(hx - 4, hy - 9), (hx - 2, hy - 16), (hx + 1, hy - 10), (hx + 4, hy - 15), (hx + 5, hy - 9)]),
            '#4f3a2a', shade=False, sw=1.3)
    eye(c, hx + 5, hy - 2, 0.8)
    eye(c, hx + 10, hy - 2.4, 0.7)
    c.line([(hx + 2, hy - 5.5), (hx + 7.5, hy - 4)], INK, 2)
    c.shape(blob([(hx + 9, hy - 1), (hx + 16, hy + 2), (hx + 15, hy + 6), (hx + 9, hy + 5)], 0.9), TROLL, hl=True,
            sw=1.6)
    c.line([(hx + 3, hy + 7.5), (hx + 12, hy + 7)], INK, 1.4)
    c.shape(poly([(hx + 5, hy + 7.5), (hx + 6, hy + 4), (hx + 7.5, hy + 7.5)]), BONE, shade=False, sw=1.0)
    c.shape(poly([(hx + 10, hy + 7.2), (hx + 11, hy + 3.8), (hx + 12, hy + 7.1)]), BONE, shade=False, sw=1.0)
    # the club: a young tree trunk over the shoulder
    grip = (40, 54 + by)
    with c.group(translate=grip, rotate=-125 + 2 * p.s):
        c.shape(blob([(-6, -2.6), (18, -4.5), (36, -8), (42, -2), (38, 7), (18, 4.5), (-6, 2.6)], 0.9), WOOD, hl='rim')
        for kx, ky in ((22, -3), (30, 3), (36, -4)):
            c.shape(circle(kx, ky, 1.5), mix(WOOD, INK, 0.4), shade=False, stroke=False)
    c.shape(capsule((34, 42 + by), grip, 6, 5), TROLL)
    c.shape(circle(grip[0], grip[1], 5.6), TROLL, hl='rim')


# ---------------------------------------------------------------- 23 wolf


WOLF = '#6f7a82'


@unit('wolf', face_at=(72, 44), zoom=1.35)
def draw_wolf(c, p):
    br = 0.8 * p.b
    light = mix(WOLF, BONE, 0.55)
    dark = mix(WOLF, INK, 0.3)
    ground_shadow(c, 50, 30)
    # far legs: a bent hind leg and a straight foreleg
    c.shape(capsule((25, 70), (29, 79), 3, 2.5), dark)
    c.shape(capsule((30, 60), (25, 70), 4.2, 3.2), dark)
    c.shape(ellipse(31, 80.4, 4, 2.3), dark, depth=0.6, sw=1.5)
    c.shape(capsule((66, 60), (68, 79), 3.6, 2.6), dark)
    c.shape(ellipse(70, 80.4, 4, 2.3), dark, depth=0.6, sw=1.5)
    # bushy tail, swaying
    tail = 2 * p.s
    c.shape(blob([(26, 48), (14, 50 + tail), (6, 60 + tail), (9, 66 + tail), (16, 62 + tail), (26, 56)], 0.9), WOLF,
            hl='rim')
    c.shape(blob([(6, 60 + tail), (9, 66.5 + tail), (12, 61 + tail)], 0.9), light, shade=False, sw=1.2)
    # lean waist between a deep chest and strong haunches
    c.shape(blob([(22, 54), (26, 45 - br), (40, 46 - br), (54, 42 - br), (66, 40), (74, 50), (70, 62), (56, 62),
                  (44, 58), (32, 64), (22, 62)], 0.9), WOLF, hl='rim')
    c.shape(blob([(56, 56), (68, 54), (70, 61), (58, 62)], 0.9), light, shade=False, stroke=False, opacity=0.85)
    # ruff of fur at the neck
    ruff = [(60, 40), (64, 36), (66, 40), (70, 36), (71, 41), (75, 40), (74, 46), (77, 50), (72, 54), (74, 58),
            (68, 60), (62, 52)]
    c.shape(rpoly(ruff, 1.2), WOLF, hl='rim')
    c.shape(capsule((28, 70), (32, 79), 3.4, 2.8), WOLF)
    c.shape(capsule((34, 58), (28, 70), 4.8, 3.6), WOLF)
    c.shape(ellipse(34.5, 80.6, 4.4, 2.4), WOLF, depth=0.6, sw=1.5)
    c.shape(capsule((70, 58), (72, 79), 4, 2.9), WOLF)
    c.shape(ellipse(74.5, 80.6, 4.4, 2.4), WOLF, depth=0.6, sw=1.5)
    with c.group(rotate=(1.5 * p.s, 70, 48)):
        for ex in (68, 74):
            c.shape(poly([(ex - 3, 38), (ex - 1, 26), (ex + 4, 36)]), WOLF, depth=1, sw=1.6)
        c.shape(poly([(73, 35), (73.8, 29), (76.4, 35)]), '#c9a7a0', shade=False, stroke=False)
        c.shape(blob([(64, 44), (68, 35), (78, 34), (84, 40), (93, 44), (93, 50), (86, 54), (74, 56), (66, 52)], 0.8),
                WOLF, hl='rim')
        c.shape(blob([(78, 49), (93, 50), (91, 54.5), (80, 56)], 0.8), light, shade=False, sw=1.3)
        c.shape(ellipse(92.5, 44.6, 2.1, 1.7), INK, shade=False, stroke=False)
        # snarl: teeth bared under the muzzle
        c.line([(80, 50), (92, 50)], INK, 1.4)
        for tx in (84, 88):
            c.shape(poly([(tx, 50), (tx + 1, 53), (tx + 2, 50)]), WHITE, shade=False, sw=0.8)
        glow_eye(c, 77, 40.5, '#ffd23a', 0.7)
        c.shape(circle(77.5, 40.5, 1), INK, shade=False, stroke=False)
        c.line([(73, 38), (81, 40)], INK, 1.8)


# ---------------------------------------------------------------- witches


HAG = '#a8b98a'


def witch_hat(c, hx, hy, r, col=PURPLE, band_col=BLOOD, tilt=0.0):
    c.shape(ellipse(hx + 1, hy - r * 0.55, r * 1.6, r * 0.3, -6), col, hl='rim')
    c.shape(rpoly([(hx - r * 0.9, hy - r * 0.65), (hx - r * 0.3, hy - r * 1.7), (hx - r * (0.4 + tilt), hy - r * 2.5),
                   (hx - r * (1.3 + tilt), hy - r * 3.0), (hx + r * (0.1 - tilt), hy - r * 2.5),
                   (hx + r * 0.55, hy - r * 1.6), (hx + r * 0.95, hy - r * 0.72)], [3, 6, 3, 1, 4, 6, 3]), col,
            hl='rim')
    c.shape(rpoly([(hx - r * 0.85, hy - r * 0.95), (hx + r * 0.88, hy - r * 1.05), (hx + r * 0.95, hy - r * 0.72),
                   (hx - r * 0.9, hy - r * 0.66)], 1), band_col, depth=0.7, sw=1.3)
    c.shape(rpoly([(hx - r * 0.05, hy - r * 1.02), (hx + r * 0.3, hy - r * 1.04), (hx + r * 0.32, hy - r * 0.7),
                   (hx - r * 0.05, hy - r * 0.68)], 0.5), BRASS, shade=False, sw=1.0)


def hag_face(c, hx, hy, r, skin=HAG, eyes='#ffe36a'):
    c.shape(blob([(hx - r, hy - r * 0.05), (hx - r * 0.7, hy - r * 0.8), (hx + r * 0.1, hy - r * 1.0),
                  (hx + r * 0.85, hy - r * 0.6), (hx + r * 0.95, hy + r * 0.2), (hx + r * 0.75, hy + r * 0.9),
                  (hx + r * 0.1, hy + r * 0.98), (hx - r * 0.7, hy + r * 0.62)], 1.0), skin, hl='rim')
    # hooked nose with a wart, pointed chin
    c.shape(blob([(hx + r * 0.6, hy - r * 0.2), (hx + r * 1.25, hy + r * 0.35), (hx + r * 1.15, hy + r * 0.55),
                  (hx + r * 0.65, hy + r * 0.3)], 0.8), skin, depth=1, sw=1.5)
    c.shape(circle(hx + r * 0.95, hy + r * 0.15, r * 0.09), mix(skin, INK, 0.4), shade=False, stroke=False)
    c.shape(poly([(hx + r * 0.3, hy + r * 0.85), (hx + r * 0.9, hy + r * 0.75), (hx + r * 0.6, hy + r * 1.25)]), skin,
            depth=0.8, sw=1.5)
    glow_eye(c, hx + r * 0.25, hy - r * 0.08, eyes, 0.55)
    c.shape(circle(hx + r * 0.28, hy - r * 0.08, r * 0.09), INK, shade=False, stroke=False)
    c.line([(hx - r * 0.05, hy - r * 0.38), (hx + r * 0.5, hy - r * 0.22)], INK, 1.5)
    c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (hx + r * 0.3, hy + r * 0.62, hx + r * 0.55, hy + r * 0.5,
                                               hx + r * 0.82, hy + r * 0.62), INK, 1.2)


def crooked_staff(c, foot, top, col=DARK_WOOD):
    mid = ((foot[0] + top[0]) / 2 + 3, (foot[1] + top[1]) / 2)
    c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (foot[0], foot[1], mid[0], mid[1], top[0], top[1]), INK, 5)
    c.curve('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (foot[0], foot[1], mid[0], mid[1], top[0], top[1]), col, 2.6)
    # the head curls over like a fern
    d = 'M%.1f %.1f q-1 -7 5 -8 q6 0 5 6 q-1 3 -4 2' % top
    c.curve(d, INK, 5)
    c.curve(d, col, 2.6)


@unit('witch', face_at=(48, 32), zoom=1.3)
def draw_witch(c, p):
    by = -1.0 * p.b
    x = 46
    ground_shadow(c)
    boot(c, x + 8, GROUND - 1.6, '#2f2a28', 0.9)
    # a hunched, ragged robe
    c.shape(poly([(x - 8, 48 + by), (x + 8, 46 + by), (x + 14, 60), (x + 15, 80), (x + 10, 77), (x + 6, 81), (x + 1,
                                                                                                              77),
                  (x - 4, 81), (x - 8, 77), (x - 13, 80), (x - 14, 62)]), PURPLE, hl='rim')
    c.shape(blob([(x - 14, 47 + by), (x - 4, 42 + by), (x + 9, 44 + by), (x + 10, 52 + by), (x - 2, 56 + by),
                  (x - 14, 55 + by)], 0.9), mix(PURPLE, INK, 0.25), hl='rim')
    hx, hy = x + 3, 38 + by * 1.3
    # stringy grey hair down the back
    c.shape(blob([(hx - 11, hy - 6), (hx - 15, hy + 6), (hx - 13, hy + 16), (hx - 6, hy + 10), (hx - 4, hy)], 0.9),
            '#b7b3a8', hl='rim')
    hag_face(c, hx, hy, 11)
    witch_hat(c, hx, hy, 11, tilt=0.3 * p.s)
    top = (63, 28 + by)
    crooked_staff(c, (60 + 0.5 * p.s, 82), top)
    c.glow(top[0] + 3, top[1] - 3, 8, UNDEAD, 0.6)
    grip = (61, 55 + by)
    c.shape(capsule((x - 3, 50 + by), grip, 4.2, 3.6), PURPLE)
    hand(c, grip, HAG)
    for i in range(3):
        c.line([(grip[0] + 2, grip[1] - 2 + i * 2), (grip[0] + 5, grip[1] - 3 + i * 2.6)], INK, 1.0)


@unit('witch_boss', face_at=(50, 24), zoom=1.1)
def draw_witch_boss(c, p):
    """The great witch fills her frame: wide floating gown, crown, both hands full of magic."""
    y0 = -1.5 * p.b
    c.glow(48, 46, 50, '#9a5ad0', 0.75 + 0.1 * p.s)
    c.glow(48, 50, 30, '#d6b0f5', 0.45)
    c.shape(ellipse(48, GROUND + 2, 28, 4), PURPLE, shade=False, stroke=False, opacity=0.4)
    for i in range(6):
        a = i * 60 + 20 * p.frame
        spark(c, *polar((48, 48), a, 40 + 3 * (i % 2)), 2.2 + (i % 2), '#e6cfff', 4, 0.4)
    # far arm raised high, a ball of witchfire over the palm
    far = (78, 34 + y0)
    c.shape(blob([(60, 34 + y0), (74, 30 + y0), (82, 36 + y0), (70, 44 + y0), (60, 42 + y0)], 0.8), mix(PURPLE, INK,
                                                                                                        0.3),
            hl='rim')
    hand(c, far, HAG_BOSS, 3.8)
    c.glow(far[0] + 2, far[1] - 10, 13, UNDEAD, 0.9)
    c.shape(circle(far[0] + 2, far[1] - 10, 5 + 0.6 * p.s), mix(UNDEAD, '#ffffff', 0.35), hl=True, light='#ffffff',
            sw=1.4)
    # long black hair streaming behind
    hx, hy = 50, 22 + y0
    c.shape(blob([(hx - 11, hy - 10), (hx - 22, hy + 6), (hx - 26, hy + 30 + p.s), (hx - 14, hy + 26),
                  (hx - 6, hy + 6)], 0.9), '#2f2338', hl='rim')
    # the gown sweeps out into tatters, floating above the ground
    gown = [(34, 32 + y0), (64, 31 + y0), (72, 52 + y0), (82, 80 + y0)]
    for i in range(9):
        gown.append((82 - i * 8.2, 82 + y0 + (4 if i % 2 == 0 else 0) + (p.s if i % 3 == 0 else 0)))
    gown += [(12, 80 + y0), (24, 52 + y0)]
    c.shape(rpoly(gown, 3), PURPLE, hl='rim')
    c.shape(rpoly([(45, 34 + y0), (55, 34 + y0), (62, 82 + y0), (38, 82 + y0)], 2), mix(PURPLE, INK, 0.38), hl='rim',
            sw=1.6)
    c.shape(rpoly([(41, 46 + y0), (59, 46 + y0), (59, 50 + y0), (41, 50 + y0)], 1), BRASS, depth=0.7, sw=1.3)
    c.shape(poly([(50, 44 + y0), (54, 48 + y0), (50, 53 + y0), (46, 48 + y0)]), UNDEAD, hl=True, sw=1.2)
    for sx, sy in ((26, 70), (70, 66), (34, 58), (64, 56), (30, 80), (68, 80)):
        spark(c, sx, sy + y0, 2.6, '#d9b8f5', 4, 0.4)
    # a high collar framing the head
    c.shape(poly([(30, 38 + y0), (34, 14 + y0), (44, 30 + y0), (56, 30 + y0), (66, 14 + y0), (70, 38 + y0)]),
            mix(PURPLE, INK, 0.45), hl='rim')
    hag_face(c, hx, hy, 13, HAG_BOSS, '#e0a6ff')
    cr = [(hx - 12, hy - 9), (hx - 13, hy - 20), (hx - 7, hy - 14), (hx - 2, hy - 24), (hx + 3, hy - 15),
          (hx + 8, hy - 23), (hx + 10, hy - 14), (hx + 15, hy - 19), (hx + 13, hy - 9)]
    c.shape(rpoly(cr, [1.5, 0.6, 1.5, 0.6, 1.5, 0.6, 1.5, 0.6, 1.5]), '#e2b33c', hl='rim')
    for gx, gy, col in ((hx - 7, hy - 12, '#b46ad8'), (hx + 1.5, hy - 12.5, UNDEAD), (hx + 9, hy - 12, '#b46ad8')):
        c.shape(circle(gx, gy, 2), col, hl=True, sw=1.1)
    # staff of power with a green flame, held out in the near hand
    top = (20, 16 + y0)
    shaft(c, (18, 86), top, DARK_WOOD, 2.4)
    c.glow(top[0], top[1] - 4, 15, UNDEAD, 0.85)
    c.shape(blob([(top[0] - 4.5, top[1]), (top[0] - 3.5, top[1] - 7), (top[0], top[1] - 14 + p.s), (top[0] + 3.5,
                                                                                                    top[1] - 7),
                  (top[0] + 4.5, top[1])], 0.8), UNDEAD, hl=True, light='#f4ffd8', sw=1.4)
    c.shape(circle(top[0], top[1] + 1, 3.6), BONE, hl='rim', sw=1.4)
    near = (21, 44 + y0)
    c.shape(blob([(40, 34 + y0), (30, 38 + y0), (20, 40 + y0), (19, 48 + y0), (30, 47 + y0), (42, 42 + y0)], 0.8),
            PURPLE,
            hl='rim')
    hand(c, near, HAG_BOSS, 4)


HAG_BOSS = '#b8c69a'
