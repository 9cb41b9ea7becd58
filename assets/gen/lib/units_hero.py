"""The hero on the map: a crowned chibi in a blue cape, seen from eight directions.

One model turned about its vertical axis: a part at (x, z), z pointing the way the hero faces
at 0 degrees (toward the viewer), lands on screen at x cos(t) + z sin(t), and parts nearer the
viewer are painted later.
"""

import math

from units_parts import BLUE, BOOT, GOLD, HAIR, LBLUE, LEATHER, SKIN, STEEL, eye
from units_svg import INK, Sheet, capsule, circle, ellipse, mix, rpoly

# frame = facing: down, down-right, right, up-right, up, up-left, left, down-left
FACINGS = [0, 45, 90, 135, 180, 225, 270, 315]

CX = 32.0
GROUND = 58.0
HEAD_Y = 21.5
HEAD_R = 10.5
TROUSERS = '#4a4f6a'


def _proj(theta, x, z):
    t = math.radians(theta)
    return x * math.cos(t) + z * math.sin(t), -x * math.sin(t) + z * math.cos(t)


def _cape(c, theta):
    def ring(y, r, rz, zc):
        xs = []
        for i in range(13):
            phi = math.radians(-90 + i * 15)
            xs.append(_proj(theta, r * math.sin(phi), zc - rz * math.cos(phi))[0])
        return min(xs), max(xs)
    t0, t1 = ring(33, 7.6, 4.0, -1.0)
    b0, b1 = ring(55, 11.0, 7.0, -3.0)
    sway = 1.2 * math.sin(math.radians(theta))
    pts = [(CX + t0, 32), (CX + t1, 32), (CX + b1 - sway, 55.5), (CX + (b0 + b1) / 2 - sway, 56.5),
           (CX + b0 - sway, 55.5)]
    c.shape(rpoly(pts, [3, 3, 2, 3, 2]), BLUE, hl='rim')
    c.shape(rpoly([(CX + b0 - sway + 0.8, 53.2), (CX + b1 - sway - 0.8, 53.2), (CX + b1 - sway, 55.5),
                   (CX + (b0 + b1) / 2 - sway, 56.5), (CX + b0 - sway, 55.5)], 1.5), GOLD, depth=0.6, sw=1.2)
    facing_away = math.cos(math.radians(theta))
    if facing_away < -0.3:
        # the royal crown stitched on the back of the cape
        ex = CX + (t0 + t1 + b0 + b1) / 4 - sway / 2
        w = 4.2 * min(1.0, -facing_away * 1.2)
        c.shape(rpoly([(ex - w, 46), (ex - w, 41), (ex - w / 2, 43.5), (ex, 40), (ex + w / 2, 43.5), (ex + w, 41),
                       (ex + w, 46)], 0.6), GOLD, shade=False, sw=1.0)


def _leg(c, theta, x):
    sx, _ = _proj(theta, x, 0)
    tx, _ = _proj(theta, x, 2.2)
    col = TROUSERS if _proj(theta, x, 0)[1] >= -0.5 else mix(TROUSERS, INK, 0.2)
    c.shape(capsule((CX + sx, 46), (CX + sx, 54), 2.8, 2.5), col)
    c.shape(ellipse(CX + tx, 56, 3.4 + 0.8 * abs(math.sin(math.radians(theta))), 2.4), BOOT, depth=0.8, sw=1.5)


def _arm(c, theta, x):
    shoulder, _ = _proj(theta, x, 0)
    hand_x, depth = _proj(theta, x * 1.12, 1.5)
    col = LBLUE if depth >= -0.5 else mix(LBLUE, INK, 0.2)
    c.shape(capsule((CX + shoulder, 36), (CX + hand_x, 45), 2.6, 2.3), col)
    c.shape(circle(CX + hand_x, 46, 2.5), SKIN, depth=0.8, sw=1.4)


def _sword(c, theta):
    top, _ = _proj(theta, 7.0, 1.0)
    bottom, _ = _proj(theta, 8.0, -7.0)
    c.shape(capsule((CX + top, 44), (CX + bottom, 53), 1.6, 1.3), LEATHER, depth=0.6, sw=1.4)
    c.shape(capsule((CX + top, 40.5), (CX + top, 44), 1.0), STEEL, shade=False, sw=1.2)
    c.shape(capsule((CX + top - 2.2, 43.6), (CX + top + 2.2, 43.6), 0.9), GOLD, shade=False, sw=1.1)
    c.shape(circle(CX + top, 40, 1.3), GOLD, shade=False, sw=1.0)


def _torso(c, theta):
    s = abs(math.sin(math.radians(theta)))
    w = 7.4 - 1.6 * s
    chest, _ = _proj(theta, 0, 1.5)
    pts = [(CX - w, 35), (CX - w * 0.6, 32.5), (CX + w * 0.6, 32.5), (CX + w, 35), (CX + w + 0.6, 47.5),
           (CX - w - 0.6, 47.5)]
    c.shape(rpoly(pts, [3, 2, 2, 3, 1.5, 1.5]), LBLUE, hl='rim')
    c.shape(rpoly([(CX - w - 0.4, 42.5), (CX + w + 0.4, 42.5), (CX + w + 0.5, 45.2), (CX - w - 0.5, 45.2)], 0.8), GOLD,
            depth=0.6, sw=1.2)
    if math.cos(math.radians(theta)) > 0.2:
        for sx in (-w * 0.75, w * 0.75):
            x, _ = _proj(theta, sx, 1.0)
            c.shape(circle(CX + x * 0.9, 34.2, 1.5), GOLD, shade=False, sw=1.0)
    if math.cos(math.radians(theta)) > -0.2:
        c.shape(rpoly([(CX + chest - 1.6, 42.3), (CX + chest + 1.6, 42.3), (CX + chest + 1.6, 45.4),
                       (CX + chest - 1.6, 45.4)], 0.5), mix(GOLD, INK, 0.2), shade=False, sw=0.9)


def _head(c, theta):
    t = math.radians(theta)
    hx, hy, r = CX + 0.0, HEAD_Y, HEAD_R
    # ears sit on the head's sides, showing when turned toward the viewer
    for ex in (-r * 0.95, r * 0.95):
        x, d = _proj(theta, ex, 0)
        if d >= -0.6:
            c.shape(ellipse(hx + x * 0.98, hy + 2, 2.1, 2.8), SKIN, depth=0.6, sw=1.4)
    head = circle(hx, hy, r)
    c.shape(head, HAIR, hl='rim')
    front = math.cos(t)
    if front > -0.85:
        side = abs(math.sin(t))
        off = math.sin(t) * r * (0.5 if front >= 0 else 0.5 + 0.45 * -front)
        rx = r * (0.74 - 0.26 * side) if front >= 0 else r * 0.45 * (1 + front) + 1.0
        with c.group(clip=head):
            c.shape(ellipse(hx + off, hy + 3, rx, r * 0.78), SKIN, stroke=False)
            c.shape(ellipse(hx + off * 0.9, hy - r * 0.55, rx * 1.15 + 1.5, r * 0.42), HAIR, stroke=False, shade=False)
        c.shape(head, 'none', shade=False)
    # features turn less than the skull would, the way drawn faces cheat, so both eyes stay on the face
    for exm in (-3.4, 3.4):
        x, _ = _proj(theta, exm, 4.6)
        if _proj(theta, exm, r * 0.66)[1] > 2.2:
            eye(c, hx + x, hy + 2, 0.9)
    nx, nd = _proj(theta, 0, 6.2)
    if nd > 0.5:
        if abs(math.sin(t)) > 0.9:
            c.shape(circle(hx + math.sin(t) * r * 0.98, hy + 4.2, 1.5), SKIN, depth=0.5, sw=1.2)
        else:
            c.shape(circle(hx + nx, hy + 4.6, 1.1), mix(SKIN, INK, 0.12), shade=False, stroke=False)
        mx, _ = _proj(theta, 0, 5.2)
        c.curve('M%.1f %.1f q1.3 1.2 2.6 0' % (hx + mx - 1.3, hy + 7), INK, 1.0)
    # the crown: a ring of gold, its jewel at the front
    cy = hy - r * 0.78
    pts = [(hx - 7.5, cy + 2.5), (hx - 8.2, cy - 5), (hx - 4.5, cy - 1.5), (hx - 2, cy - 7), (hx + 0.5, cy - 2),
           (hx + 3.5, cy - 7), (hx + 5.5, cy - 1.5), (hx + 8.2, cy - 5), (hx + 7.5, cy + 2.5)]
    c.shape(rpoly(pts, [1, 0.5, 1, 0.5, 1, 0.5, 1, 0.5, 1]), GOLD, hl='rim', sw=1.5)
    jx, jd = _proj(theta, 0, 7.5)
    if jd > 0:
        c.shape(circle(hx + jx * 0.9, cy, 1.6), '#c8283c', hl=True, sw=1.0)


def draw_hero(c, theta):
    c.shape(ellipse(CX, GROUND + 0.5, 12, 2.6), INK, shade=False, stroke=False, opacity=0.2)
    parts = [(-6 * math.cos(math.radians(theta)), lambda: _cape(c, theta))]
    for x in (-3.2, 3.2):
        parts.append((_proj(theta, x, 0)[1] - 0.5, lambda x=x: _leg(c, theta, x)))
    parts.append((0.0, lambda: _torso(c, theta)))
    for x in (-7.6, 7.6):
        parts.append((_proj(theta, x, 0)[1] + 0.1, lambda x=x: _arm(c, theta, x)))
    parts.append((_proj(theta, 7.0, 1.0)[1] + 0.2, lambda: _sword(c, theta)))
    for _, paint in sorted(parts, key=lambda p: p[0]):
        paint()
    _head(c, theta)


def write_hero(out):
    sheet = Sheet(64, 64, len(FACINGS))
    for theta in FACINGS:
        draw_hero(sheet.frame(outline=1.8), theta)
    sheet.write(out)
