"""The castle view: one courtyard scene drawn in screen coordinates (640 x 480), cut into the backdrop, the
keep and the seven dwellings. The build screen's cards reuse the same dwellings, ruined or restored.

Each dwelling's image starts at its place in the view; a dwelling drawn later may stand in front of an
earlier one, so those that overlap are placed so the later one also stands nearer (lower base line).
"""

from world_build import *  # noqa: F401,F403

SW = 2.0

# number: (image top-left in the view, image size, content box x0, y0, x1, y1)
PLACES = {
    8: ((193, 137), (180, 150), (220, 140, 372, 283)),
    1: ((109, 258), (150, 100), (110, 262, 257, 356)),
    2: ((467, 174), (170, 130), (469, 178, 635, 301)),
    3: ((182, 127), (105, 160), (184, 156, 276, 286)),
    4: ((328, 184), (135, 120), (336, 186, 461, 302)),
    5: ((320, 24), (150, 140), (321, 26, 469, 163)),
    6: ((89, 178), (100, 88), (90, 182, 185, 264)),
    7: ((187, 15), (70, 125), (196, 16, 248, 139)),
}


# ---- the keep ------------------------------------------------------------------------------------------


def keep():
    out = ellipse(296, 281, 84, 8).el(fill=INK, opacity=0.2)
    # side towers
    out += tower(240, 276, 32, 88, SW, roof=ROYAL, roof_h=38, windows=2, seed=11)
    out += tower(350, 276, 32, 88, SW, roof=ROYAL, roof_h=38, windows=2, seed=12)
    # walls joining them to the great tower
    out += wall(252, 280, 88, 62, SW, seed=13)
    # the great tower
    out += toon(rect(262, 192, 72, 90, SW), STONE, SW, depth=10, hi_depth=3)
    out += bricks(262, 196, 72, 84, SW, seed=14)
    out += window(276, 204, 12, 18, SW, lit=True) + window(308, 204, 12, 18, SW, lit=True)
    out += gate(283, 240, 30, 42, SW)
    out += toon(poly([(274, 232), (322, 232), (322, 238), (274, 238)]), GOLD, 1.5, depth=2, hi_depth=0.5)
    # the royal shield between the windows
    out += toon(path('M290,208 L306,208 L306,216 Q306,224 298,227 Q290,224 290,216 Z'), ROYAL, 1.5, depth=3,
                hi_depth=1)
    out += toon(poly(star_points(298, 216, 4.5, 2)), GOLD, 1, depth=0, hi_depth=0)
    # the high roof with a gold finial
    out += cone_roof(298, 194, 88, 50, ROYAL, SW, GOLD)
    out += flat(circle(298, 143, 3.5), GOLD, 1.5)
    return out


# ---- the seven dwellings -------------------------------------------------------------------------------


def huts():
    out = ellipse(186, 352, 74, 7).el(fill=INK, opacity=0.18)
    out += gable_house(116, 344, 42, 30, 30, SW, window_at=0.74, door_at=0.38, chimney=True, seed=21)
    for x in range(114, 162, 7):
        out += line([(x, 354), (x, 346)], INK, 3) + line([(x, 354), (x, 346)], '#a57a4a', 1.4)
    out += line([(112, 349), (162, 349)], INK, 3) + line([(112, 349), (162, 349)], '#a57a4a', 1.4)
    out += gable_house(218, 348, 36, 24, 24, SW, window_at=0.26, door_at=0.64, roof=ROOF_RED, seed=22)
    # the middle cottage, nearest of the three
    out += gable_house(168, 356, 44, 26, 24, SW, window_at=0.78, door_at=0.36, seed=23)
    return out


def crossbow_range():
    out = ellipse(552, 298, 82, 7).el(fill=INK, opacity=0.18)
    # an open-fronted shed with a rack of crossbows
    out += toon(rect(474, 226, 76, 70, 2), '#a57a4a', SW, depth=6, hi_depth=2)
    for x in range(480, 548, 10):
        out += line([(x, 230), (x, 292)], shade('#a57a4a', 0.3), 1.2)
    out += flat(rect(484, 240, 56, 48, 1), '#3a2a1e', SW)
    for x in (492, 508, 524):
        out += line([(x + 4, 246), (x + 4, 282)], '#8a6238', 3)
        out += stroke_path('M%s,254 Q%s,250 %s,254' % (x - 4, x + 4, x + 12), '#c9c2b0', 2.4)
        out += line([(x - 4, 254), (x + 12, 254)], '#efe3c2', 0.8)
    out += line([(482, 288), (544, 288)], '#8a6238', 3)
    out += path('M468,232 L512,198 L556,232 Z').el(fill=INK)
    out += toon(path('M466,233 L512,196 L558,233 Q512,228 466,233 Z'), ROYAL, SW, depth=6, hi_depth=2)
    out += flag(512, 196, 20, ROYAL, SW * 0.7)
    # straw butts with round targets down the range
    for cx, base, s in ((578, 296, 1.0), (616, 290, 0.82)):
        out += toon(rect(cx - 18 * s, base - 16 * s, 36 * s, 16 * s, 3), THATCH, SW, depth=3, hi_depth=1)
        out += line([(cx - 12 * s, base - 8 * s), (cx + 12 * s, base - 8 * s)], shade(THATCH, 0.3), 1.2)
        out += line([(cx - 10 * s, base - 16 * s), (cx - 14 * s, base - 40 * s)], INK, 3)
        out += line([(cx + 10 * s, base - 16 * s), (cx + 14 * s, base - 40 * s)], INK, 3)
        for k, col in enumerate(('#f4f1ea', BLOOD, '#f4f1ea', BLOOD)):
            out += flat(circle(cx, base - 38 * s, (18 - k * 4.5) * s), col, SW if k == 0 else 1)
        out += line([(cx + 2, base - 38 * s), (cx + 14 * s, base - 46 * s)], INK, 2.2)
        out += line([(cx + 12 * s, base - 48 * s), (cx + 16 * s, base - 44 * s)], '#efe3c2', 2)
    for x in range(560, 634, 12):
        out += line([(x, 300), (x, 290)], INK, 3) + line([(x, 300), (x, 290)], '#a57a4a', 1.4)
    return out


def barracks():
    out = ellipse(236, 284, 54, 6).el(fill=INK, opacity=0.2)
    # the square guard tower at the west end
    out += toon(rect(187, 160, 30, 124, 2), STONE, SW, depth=6, hi_depth=2)
    out += bricks(187, 162, 30, 120, SW, seed=31)
    out += crenels(185, 162, 34, SW, STONE, n=3)
    out += window(197, 176, 10, 16, SW) + window(197, 212, 10, 16, SW)
    # the long hall
    out += toon(rect(213, 232, 56, 52, 2), PLASTER, SW, depth=6, hi_depth=2)
    for x in (220, 241, 262):
        out += line([(x, 234), (x, 282)], TIMBER, 2)
    out += line([(215, 246), (267, 246)], TIMBER, 2)
    out += door(233, 252, 16, 32, SW)
    out += window(222, 256, 8, 12, SW, lit=True) + window(252, 256, 8, 12, SW, lit=True)
    out += toon(path('M207,236 L218,208 L264,208 L275,236 Q241,232 207,236 Z'), ROYAL, SW, depth=6, hi_depth=2)
    out += line([(219, 209), (263, 209)], GOLD, 2)
    # shields hung along the eaves
    for x in (226, 241, 256):
        out += toon(path('M%s,222 L%s,222 L%s,228 Q%s,234 %s,236 Q%s,234 %s,228 Z' % (
            x - 5, x + 5, x + 5, x + 5, x, x - 5, x - 5)), BLOOD if x == 250 else '#e8dcc0', 1.2, depth=1.5,
                    hi_depth=0.5)
    return out


def archery_tower():
    out = ellipse(398, 300, 60, 6).el(fill=INK, opacity=0.2)
    # a low practice wall with a target
    out += wall(402, 300, 58, 26, SW, seed=41)
    for k, col in enumerate(('#f4f1ea', BLOOD, '#f4f1ea', BLOOD)):
        out += flat(circle(438, 262, 14 - k * 3.5), col, SW if k == 0 else 1)
    out += line([(438, 276), (438, 282)], INK, 3)
    # the tall round tower with a timber hoarding and arrow slits
    out += toon(rect(352, 214, 44, 88, 6), STONE, SW, depth=9, hi_depth=3)
    out += bricks(352, 216, 44, 84, SW, seed=42)
    for y in (232, 262):
        out += flat(rect(371, y, 5, 16, 2), '#231b16', 1.5)
    out += door(364, 280, 20, 22, SW)
    out += toon(rect(344, 204, 60, 16, 2), '#8a6238', SW, depth=3, hi_depth=1)
    for x in range(350, 402, 9):
        out += flat(rect(x, 208, 4, 8, 1), '#3a2a1e', 1)
    out += cone_roof(374, 206, 72, 24, ROYAL, SW, GOLD)
    out += line([(374, 184), (374, 188)], INK, 2)
    out += flat(circle(374, 186, 3), GOLD, 1.5)
    # a sheaf of arrows in a barrel
    out += toon(rect(400, 284, 14, 16, 3), '#8a6238', SW, depth=2, hi_depth=1)
    for dx in (-3, 0, 3):
        out += line([(407 + dx, 285), (407 + dx * 2, 270)], '#efe3c2', 1.5)
        out += line([(406 + dx * 2, 270), (408 + dx * 2, 270)], BLOOD, 2.5)
    return out


def knights_hall():
    out = ellipse(396, 161, 74, 6).el(fill=INK, opacity=0.18)
    # the tower at the east end
    out += tower(446, 160, 30, 88, SW, roof=ROYAL, roof_h=42, windows=2, seed=51)
    out += flag(446, 36, 22, ROYAL, SW * 0.7)
    # the great hall with its tall windows
    out += toon(rect(328, 94, 106, 68, 2), STONE, SW, depth=8, hi_depth=2)
    out += bricks(328, 96, 106, 64, SW, seed=52)
    for x in (338, 356, 398, 416):
        out += window(x, 108, 10, 22, SW, lit=True)
    out += door(372, 120, 20, 42, SW, colour='#7a3a2a')
    # a heraldic shield with crossed lances over the door
    out += line([(366, 100), (398, 124)], INK, 3) + line([(398, 100), (366, 124)], INK, 3)
    out += toon(path('M374,100 L390,100 L390,108 Q390,115 382,118 Q374,115 374,108 Z'), ROYAL, 1.5, depth=2,
                hi_depth=1)
    out += flat(poly(star_points(382, 108, 4, 1.8)), GOLD, 0.8)
    roof = path('M322,96 L346,50 L418,50 L440,96 Q381,90 322,96 Z')
    out += toon(roof, ROYAL, SW, depth=8, hi_depth=2)
    out += line([(347, 51), (417, 51)], GOLD, 2.4)
    for x in (352, 370, 394, 412):
        out += flat(circle(x, 72, 3), GOLD, 1.2)
    out += flag(382, 50, 22, ROYAL, SW * 0.7)
    return out


def stables():
    out = ellipse(138, 262, 48, 5).el(fill=INK, opacity=0.18)
    barn = poly([(100, 262), (100, 218), (138, 196), (176, 218), (176, 262)])
    out += toon(barn, '#9b4f36', SW, depth=7, hi_depth=2)
    for x in range(106, 174, 8):
        out += line([(x, 222), (x, 260)], shade('#9b4f36', 0.3), 1.2)
    out += flat(rect(124, 228, 28, 34, 1), '#3a2a1e', SW)
    out += toon(rect(124, 228, 13, 34, 1), '#c9a66b', 1.5, depth=2, hi_depth=0.5)
    out += line([(124, 228), (137, 262)], '#8a6238', 1.5) + line([(124, 262), (137, 228)], '#8a6238', 1.5)
    # a horse looking out of the open half
    out += toon(path('M144,262 L144,244 Q146,236 152,236 L152,262 Z'), '#8a5a34', 1.5, depth=2, hi_depth=0.5)
    out += flat(path('M142,240 Q146,232 152,236 Q147,240 142,240 Z'), '#3a2a1e', 1)
    out += flat(rect(132, 206, 12, 12, 1), '#3a2a1e', 1.5)
    out += toon(path('M92,222 L138,190 L184,222 L178,226 L138,198 L98,226 Z'), THATCH, SW, depth=3, hi_depth=1)
    # horseshoe over the door, hay bales
    out += stroke_path('M134,212 q0,-6 4,-6 q4,0 4,6', '#c9c2b0', 2.2)
    for x, y in ((158, 262), (170, 262), (164, 252)):
        out += toon(rect(x - 6, y - 10, 12, 10, 2), THATCH, 1.5, depth=2, hi_depth=0.5)
    out += line([(92, 262), (100, 262)], INK, 2)
    for x in (92, 98):
        out += line([(x, 262), (x, 246)], INK, 3) + line([(x, 262), (x, 246)], '#a57a4a', 1.4)
    out += line([(90, 250), (100, 250)], INK, 3) + line([(90, 250), (100, 250)], '#a57a4a', 1.4)
    return out


def mage_tower():
    out = ellipse(222, 137, 26, 4).el(fill=INK, opacity=0.2)
    out += toon(path('M206,138 Q204,90 208,62 L236,62 Q240,90 238,138 Z'), '#d9d2c4', SW, depth=6, hi_depth=2)
    out += bricks(207, 64, 30, 72, SW, seed=71)
    out += window(216, 74, 12, 18, SW, lit=True)
    out += window(217, 104, 10, 14, SW, lit=True)
    out += door(214, 122, 16, 16, SW, colour='#4f3a6e')
    out += toon(rect(202, 58, 40, 8, 2), '#d9d2c4', SW, depth=2, hi_depth=1)
    roof = path('M198,60 Q212,50 218,36 Q220,30 226,26 Q224,36 230,44 Q236,54 246,60 Q222,55 198,60 Z')
    out += toon(roof, '#4a3f8f', SW, depth=6, hi_depth=2)
    for x, y, s in ((214, 52, 2.6), (229, 49, 2), (222, 41, 1.8)):
        out += poly(star_points(x, y, s, s * 0.45)).el(fill=GOLD)
    # the orb at the tip, glowing
    gid, g = radial([(0, '#bfe3ff', 0.9), (1, '#6fb6ff', 0)])
    out += '<defs>%s</defs>' % g + circle(226, 26, 9).el(fill='url(#%s)' % gid)
    out += toon(circle(226, 25, 4.5), '#8fd0ff', 1.5, depth=1.5, hi_depth=1)
    return out


DRAW = {8: keep, 1: huts, 2: crossbow_range, 3: barracks, 4: archery_tower, 5: knights_hall, 6: stables,
        7: mage_tower}


def ruined(k):
    """Dwelling k fallen to ruin: its upper part gone along a jagged line, the colours faded, rubble and
    broken beams at its foot."""
    x0, y0, x1, y1 = PLACES[k][2]
    r = rng(100 + k)
    h = y1 - y0
    cut = []
    n = 9
    for i in range(n + 1):
        cut.append((x0 - 4 + (x1 - x0 + 8) * i / n, y1 - h * r.uniform(0.42, 0.72)))
    clip = [(x0 - 10, y1 + 20)] + cut + [(x1 + 10, y1 + 20)]
    cid, fid = uid('c'), uid('f')
    # faded colours, and an ink edge drawn round what is left so the broken tops read as outlines
    out = ('<clipPath id="%s"><polygon points="%s"/></clipPath>'
           '<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
           '<feColorMatrix in="SourceGraphic" type="saturate" values="0.35" result="faded"/>'
           '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="grown"/>'
           '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in" result="edge"/>'
           '<feMerge><feMergeNode in="edge"/><feMergeNode in="faded"/></feMerge></filter>') % (
               cid, pts(clip), fid, fmt(SW * 0.6), INK)
    out += '<g filter="url(#%s)"><g clip-path="url(#%s)">%s</g></g>' % (fid, cid, DRAW[k]())
    # beams sticking out and heaps of stones
    for i in range(2):
        bx = x0 + (x1 - x0) * (0.25 + 0.45 * i)
        by = y1 - h * 0.45
        out += line([(bx, by + 10), (bx + r.uniform(-16, 16), by - 18)], INK, 6)
        out += line([(bx, by + 10), (bx + r.uniform(-16, 16), by - 18)], TIMBER, 3)
    w = x1 - x0
    out += rubble(x0 + w * 0.3, y1, w * 0.42, SW, seed=k * 3)
    out += rubble(x0 + w * 0.72, y1 + 1, w * 0.36, SW, seed=k * 3 + 1)
    return out


def view_image(k):
    """The view's image of building k, cut to its own frame."""
    (px, py), (fw, fh), _ = PLACES[k]
    return doc(fw, fh, group(DRAW[k](), -px, -py))


# ---- the courtyard backdrop ----------------------------------------------------------------------------


def backdrop():
    r = rng(61)
    defs, out = [], []
    sky, g = linear([(0, '#8fc3e8'), (0.6, '#cde6f2'), (1, '#f2ead2')])
    defs.append(g)
    out.append(rect(0, 0, 640, 200).el(fill='url(#%s)' % sky))
    # clouds
    for cx, cy, s in ((80, 40, 1.0), (470, 28, 0.8), (600, 70, 0.7), (300, 20, 0.6)):
        blob = ''.join(circle(cx + dx * s, cy + dy * s, rr * s).el(fill='#ffffff') for dx, dy, rr in (
            (-26, 2, 14), (-8, -6, 20), (14, -2, 16), (30, 4, 11)))
        out.append(group(blob, opacity=0.9))
    # far blue hills
    far = path('M0,150 Q60,100 130,122 Q190,80 260,110 Q340,70 420,104 Q500,78 560,106 Q610,92 640,110 '
               'L640,220 L0,220 Z')
    out.append(far.el(fill='#9dbfb8'))
    mid = path('M0,170 Q80,130 160,150 Q250,120 330,150 Q420,120 500,146 Q580,128 640,140 L640,240 L0,240 Z')
    out.append(toon(mid, '#86b06a', 0, depth=0, hi_depth=0))
    # the crag the mage tower stands on, at the back left
    crag = path('M150,210 Q160,170 184,150 Q196,138 222,137 Q248,138 262,152 Q282,176 290,210 Z')
    out.append(toon(crag, ROCK, SW, depth=10, hi_depth=3))
    out.append(line([(180, 176), (190, 166)], shade(ROCK, 0.45), 2) + line([(250, 160), (262, 176)],
                                                                          shade(ROCK, 0.45), 2))
    # the green knoll behind the knights' hall
    knoll = path('M300,210 Q310,170 340,163 L460,161 Q490,166 500,210 Z')
    out.append(toon(knoll, '#78ad55', SW, depth=8, hi_depth=2))
    # the back curtain wall at either side of the courtyard
    out.append(wall(0, 214, 180, 38, SW, seed=62))
    out.append(tower(14, 220, 30, 70, SW, roof=ROYAL, roof_h=34, windows=1, seed=63))
    out.append(wall(470, 206, 170, 36, SW, seed=64))
    out.append(tower(628, 214, 30, 66, SW, roof=ROYAL, roof_h=34, windows=1, seed=65))
    out.append(flag(14, 116, 20, ROYAL, 1.6))
    out.append(flag(628, 114, 20, ROYAL, 1.6, right=False))
    # the courtyard ground
    ground, g2 = linear([(0, '#8cc063'), (0.5, MEADOW), (1, MEADOW_DARK)])
    defs.append(g2)
    out.append(path('M0,212 Q160,200 320,206 Q480,200 640,204 L640,480 L0,480 Z').el(
        fill='url(#%s)' % ground))
    out.append(stroke_path('M0,212 Q160,200 320,206 Q480,200 640,204', INK, 2, 0.5))
    # the cobbled yard and paths between the dwellings
    yard = path('M196,300 Q286,284 380,300 Q450,316 430,360 Q330,392 210,370 Q150,340 196,300 Z')
    out.append(toon(yard, '#cbbf9f', SW, depth=6, hi_depth=2))
    for i in range(46):
        x = r.uniform(200, 420)
        y = r.uniform(300, 372)
        if ((x - 310) / 120) ** 2 + ((y - 336) / 40) ** 2 < 1:
            out.append(ellipse(x, y, r.uniform(4, 7), r.uniform(2.5, 4)).el(
                fill='none', stroke=shade('#cbbf9f', 0.25), stroke_width=1.2))
    for d in ('M420,330 Q480,310 552,302', 'M200,320 Q160,300 138,266', 'M386,296 Q392,250 396,168',
              'M300,372 Q300,420 296,480'):
        out.append(stroke_path(d, shade(ROAD, 0.25), 22, 0.6))
        out.append(stroke_path(d, ROAD, 16))
    # bare foundations where ruined dwellings once stood
    for k in range(1, 8):
        x0, y0, x1, y1 = PLACES[k][2]
        out.append(ellipse((x0 + x1) / 2, y1 - 3, (x1 - x0) * 0.46, 8).el(fill=shade(ROAD, 0.2), opacity=0.5))
    # grass tufts and a few flowers on the lower meadow
    for i in range(60):
        x, y = r.uniform(10, 630), r.uniform(230, 470)
        if ((x - 310) / 140) ** 2 + ((y - 336) / 56) ** 2 < 1:
            continue
        out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
            fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.8))
    # trees framing the scene at the edges
    for cx, base, s in ((30, 300, 26), (600, 340, 30), (40, 420, 22), (620, 440, 24)):
        out.append(ellipse(cx + 6, base, s, s * 0.3).el(fill=INK, opacity=0.2))
        out.append(toon(rect(cx - s * 0.15, base - s * 0.9, s * 0.3, s * 0.9, 2), '#6b4a2b', SW, depth=3,
                        hi_depth=1))
        crown = ''.join(circle(cx + dx * s, base - s * 1.3 + dy * s, rr * s).el(fill=INK, stroke=INK, stroke_width=4)
                        for dx, dy, rr in ((0, -0.3, 0.8), (-0.5, 0.1, 0.6), (0.5, 0.1, 0.6)))
        crown += ''.join(circle(cx + dx * s, base - s * 1.3 + dy * s, rr * s).el(fill=shade(FOREST, 0.25))
                         for dx, dy, rr in ((0, -0.3, 0.8), (-0.5, 0.1, 0.6), (0.5, 0.1, 0.6)))
        crown += ''.join(circle(cx + dx * s - 3, base - s * 1.3 + dy * s - 4, rr * s * 0.82).el(fill='#4f8440')
                         for dx, dy, rr in ((0, -0.3, 0.8), (-0.5, 0.1, 0.6), (0.5, 0.1, 0.6)))
        out.append(crown)
    return doc(640, 480, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


# ---- the build screen's cards --------------------------------------------------------------------------


def card(k, built):
    """Dwelling k on a wooden-framed card: ruined (faded, rubble) until bought, then restored with a
    green check."""
    x0, y0, x1, y1 = PLACES[k][2]
    w, h = x1 - x0, y1 - y0
    s = min(92.0 / w, 84.0 / h, 1.3) * (1 if built else 1.1)
    defs, out = [], []
    out.append(toon(rect(2, 2, 106, 126, 10), WOOD, SW, depth=4, hi_depth=2))
    top, bot = ('#cfe6f0', '#9cc972') if built else ('#d9d3c4', '#a9a77f')
    gid, g = linear([(0, top), (0.7, light(top, 0.2)), (0.71, bot), (1, shade(bot, 0.15))])
    defs.append(g)
    window = rect(8, 8, 94, 114, 6)
    out.append(window.el(fill='url(#%s)' % gid))
    cid = uid('c')
    art = DRAW[k]() if built else ruined(k)
    placed = group(group(art, -(x0 + x1) / 2, -y1), 55, 112, scale=s)
    out.append('<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">%s</g>' % (cid, window.el(), cid, placed))
    out.append(window.el(fill='none', stroke=INK, stroke_width=1.6))
    out.append(rect(5, 5, 100, 120, 8).el(fill='none', stroke=GOLD if built else shade(GOLD, 0.35),
                                          stroke_width=2))
    if built:
        out.append(check_mark(88, 20, 13, SW))
    return doc(110, 130, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))
