"""The end-of-battle banner: frame 0 "VICTORY" on a royal-blue banner with laurels and crossed swords,
frame 1 "DEFEAT" on a torn dark-red banner over a broken sword."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403


def victory():
    out = ''
    out += group(crossed_swords(3.0, 96), 210, 66, scale=1.0)
    out += ribbon(210, 92, 410, 92, ROYAL, 3.0)
    out += line([(98, 60), (322, 60)], GOLD, 3) + line([(98, 124), (322, 124)], GOLD, 3)
    out += text(210, 92 + 50 * 0.36, 'VICTORY', 50, '#fff3c4', INK, 4.5, width=224)
    for x, y, s in ((62, 36, 12), (358, 36, 12), (210, 140, 10), (120, 146, 7), (300, 146, 7)):
        out += toon(poly(star_points(x, y, s, s * 0.45)), GOLD, 2, depth=s * 0.25, hi_depth=s * 0.1)
    return out


def defeat():
    out = ''
    # a broken sword: blade snapped in two behind the banner
    out += group(group(sword(3.0, 96), rotate=-25), 190, 60)
    out += toon(poly([(232, 20), (248, 26), (262, 62), (250, 64)]), '#dfe6ea', 3, depth=3, hi_depth=1)
    dull = '#6e2a2a'
    out += ribbon(210, 96, 400, 88, dull, 3.0)
    out += text(210, 96 + 48 * 0.36, 'DEFEAT', 48, '#e8dcc0', INK, 4.5, width=224)
    return out


save(sheet(420, 160, 2, lambda i: victory() if i == 0 else defeat()))
