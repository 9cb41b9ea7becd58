"""Sheets for the units: idle loops, attacks and the army label portraits, all from one drawing each."""

from units_parts import UNITS, attack_poses, idle_poses
from units_svg import INK, Sheet, mix, rpoly
import units_player  # noqa: F401  (registers units 1 to 7)
import units_rebels  # noqa: F401  (registers units 8 to 25)

ORDER = ['peasant', 'arbalester', 'henchman', 'archer', 'knight', 'cavalry', 'mage', 'miner', 'marksman',
         'boar', 'hammerman', 'riffleman', 'axeman', 'cleaver', 'assasin', 'killer', 'demon', 'ent', 'golem',
         'skeleton_arch', 'skeleton', 'troll', 'wolf', 'witch', 'witch_boss']

PARCHMENT = '#efe3c2'
WOOD_FRAME = '#6b4a2b'


def _sheet(name, poses, out):
    draw = UNITS[name][0]
    sheet = Sheet(96, 96, len(poses))
    for p in poses:
        draw(sheet.frame(), p)
    sheet.write(out)


def write_idle(name, out):
    _sheet(name, idle_poses(), out)


def write_attack(name, out):
    _sheet(name, attack_poses(), out)


def write_labels(out):
    """Head-and-shoulders cards, 80 x 60, one per unit in id order."""
    sheet = Sheet(80, 60, len(ORDER))
    rest = idle_poses()[0]
    for name in ORDER:
        draw, (fx, fy), zoom = UNITS[name]
        c = sheet.frame(outline=1.6)
        c.shape(rpoly([(0.8, 0.8), (79.2, 0.8), (79.2, 59.2), (0.8, 59.2)], 5), WOOD_FRAME, shade=False,
                sw=1.2)
        card = rpoly([(3, 3), (77, 3), (77, 57), (3, 57)], 3.5)
        c.shape(card, PARCHMENT, shade=False, stroke=False)
        # a soft vignette behind the bust, kept clear of the amount bar on the left
        c.glow(48, 30, 34, mix(PARCHMENT, '#ffffff', 0.5), 0.9)
        with c.group(clip=rpoly([(9, 3), (77, 3), (77, 57), (9, 57)], 3.5)):
            with c.group(translate=(46 - fx * zoom, 31 - fy * zoom), scale=zoom):
                c.outline = 1.6
                draw(c, rest)
        c.shape(card, 'none', shade=False, sw=1.2)
        c.line([(9, 6), (9, 54)], mix(PARCHMENT, INK, 0.18), 0.8)
    sheet.write(out)
