"""The castle view's army strip: a wooden board with two rows of seven parchment cells (the garrison on
top, the hero's army below) and, in the last column, the castle that opens the build screen over the
exit door."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

SW = 2.0


def tower_mark(cx, cy):
    """A faint keep outline for an empty garrison cell."""
    d = ('M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z' % tuple(
        fmt(float(v)) for v in (cx - 12, cy + 14, cx - 12, cy - 8, cx - 7, cy - 8, cx - 7, cy - 3, cx - 2, cy - 3,
                                cx - 2, cy - 14, cx + 2, cy - 14, cx + 2, cy - 3, cx + 7, cy - 3, cx + 12, cy - 8,
                                cx + 12, cy + 14)))
    return path(d).el(fill=shade(PARCHMENT, 0.12))


def helmet_mark(cx, cy):
    """A faint helmet for an empty cell of the hero's army."""
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        cx - 12, cy + 10, cx - 13, cy - 13, cx, cy - 13, cx + 13, cy - 13, cx + 12, cy + 10, cx + 4, cy + 10,
        cx + 4, cy, cx - 4, cy, cx - 4, cy + 10))
    return path(d).el(fill=shade(PARCHMENT, 0.12))


def strip():
    # The board runs on into the pictures beside the view, so it has no outline at its left and right
    # ends: its wood runs past the picture's edges, where a line would show as a seam.
    out = wood_plank(-4, 0, 648, 120, SW, r=0, grain=False)
    r = rng(3)
    for i in range(14):
        y = r.uniform(4, 116)
        x0 = r.uniform(0, 560)
        out += line([(x0, y), (x0 + r.uniform(40, 120), y)], shade(WOOD, 0.3), 1.2, 0.7)
    for row in range(2):
        for col in range(7):
            x, y = col * 80, row * 60
            out += parchment_band(x + 4, y + 4, 72, 52, 1.6, r=6)
            cx, cy = x + 40, y + 30
            out += tower_mark(cx, cy) if row == 0 else helmet_mark(cx, cy)
    # a gold rail between the rows, and the column of tools at the right
    out += line([(2, 60), (558, 60)], INK, 3) + line([(2, 60), (558, 60)], GOLD, 1.5)
    out += toon(rect(560, 0, 84, 120, 0), shade(WOOD, 0.15), SW, depth=0, hi_depth=2)
    # the build area: the castle the tutorial asks the player to click, on a meadow green face
    out += round_button(600, 30, 25, MEADOW_DARK)
    out += group(castle_keep(2.0, 0.95), 600, 30)
    out += round_button(600, 90, 25, BLOOD)
    out += group(door_exit(2.0, 0.8), 600, 90)
    return out


save(doc(640, 120, strip()))
