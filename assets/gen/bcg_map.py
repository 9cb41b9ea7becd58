"""The whole world's ground: meadows, roads between every place, forests, two lakes with rivers, and
mountains along the edges. Every place (parties, locations, the castle) keeps open ground around it.
The world is 2200 px wide; the ground runs on to 2560 px in a range of mountains, because the map is as
wide as the display and phones are wider than the world."""

import math
import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

WORLD_W, H = 2200, 2000
W = 2560  # the ground's width
CASTLE = (0, 0, 220, 190)
HERO_START = (300, 300)
PARTIES = [(500, 230), (331, 416), (690, 240), (640, 420), (920, 260), (823, 144), (430, 526), (1015, 420),
           (1190, 350), (690, 580), (440, 700), (320, 800), (160, 800), (530, 800), (750, 820), (1100, 900),
           (430, 1000), (680, 1020), (240, 1120), (510, 1150), (795, 1165), (115, 1260), (1100, 1080),
           (1465, 1130), (1585, 1155), (1860, 1215), (1720, 1050), (1830, 940), (1900, 835), (1780, 705),
           (1665, 1350), (1390, 1430), (1130, 1355), (1020, 1462), (615, 1525), (725, 1630), (430, 1750),
           (960, 1795), (1200, 1840), (1500, 1840)]
# Top-left corners and drawn sizes (the images are drawn at double size; the mill is larger).
LOCATIONS = [(761, 311, 160, 120), (1186, 160, 120, 100), (0, 500, 120, 100), (937, 466, 120, 100),
             (135, 864, 120, 100), (1774, 835, 120, 100), (1209, 0, 120, 100), (325, 1309, 120, 100),
             (950, 1502, 120, 100), (1414, 1373, 120, 100)]
BOAT = LOCATIONS[7]
WITCH_TOWER = LOCATIONS[9]
FEET = 30  # a party's feet lie this far below its point

R = rng(7)


# ---- where things may go -------------------------------------------------------------------------------


def dist_seg(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def place_clearance(x, y):
    """Distance from (x, y) to the nearest place's footprint."""
    best = 1e9
    for px, py in PARTIES + [HERO_START]:
        # a party stands about 86 px tall around its point: measure to that box
        ddx = max(0, abs(x - px) - 40)
        ddy = max(0, (py - 50) - y, y - (py + 42))
        best = min(best, math.hypot(ddx, ddy))
    for lx, ly, lw, lh in LOCATIONS + [CASTLE]:
        ddx = max(0, lx - x, x - (lx + lw))
        ddy = max(0, ly - y, y - (ly + lh))
        best = min(best, math.hypot(ddx, ddy))
    return best


# ---- water ---------------------------------------------------------------------------------------------

LAKES = [
    # (centre x, centre y, rx, ry, seed)
    (1530, 560, 180, 105, 3),
    (345, 1505, 160, 92, 5),
]
RIVERS = [
    [(1690, 520), (1820, 470), (1960, 430), (2080, 360), (2210, 330), (2340, 300), (2450, 250), (2570, 230)],
    [(230, 1560), (160, 1640), (170, 1760), (120, 1880), (140, 2010)],
    [(1400, 600), (1330, 700), (1350, 790), (1290, 880), (1300, 980), (1250, 1080), (1290, 1200),
     (1255, 1300), (1275, 1480), (1330, 1640), (1345, 1800), (1370, 2010)],
]


def lake_outline(lake):
    cx, cy, rx, ry, seed = lake
    r = rng(seed)
    return blob_points(cx, cy, rx, ry, 12, 0.08, r)


def in_lake(x, y, margin=0):
    for cx, cy, rx, ry, _ in LAKES:
        if ((x - cx) / (rx + margin)) ** 2 + ((y - cy) / (ry + margin)) ** 2 < 1.15:
            return True
    return False


def river_dist(x, y):
    best = 1e9
    for rv in RIVERS:
        for a, b in zip(rv, rv[1:]):
            best = min(best, dist_seg((x, y), a, b))
    return best


def water(body):
    defs = []
    shores = []
    for lake in LAKES:
        shores.append(smooth_closed(lake_outline(lake)))
    rivers = [smooth_open(rv) for rv in RIVERS]
    # the soft wet bank under everything
    for d in shores:
        body.append('<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-opacity="0.35"/>' % (
            d, MEADOW_DARK))
    for d in rivers:
        body.append(stroke_path(d, MEADOW_DARK, 64, 0.35))
    # ink edge, then deep water, then the lighter shallows
    for d in shores:
        body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (d, INK, INK))
    for d in rivers:
        body.append(stroke_path(d, INK, 40))
    for d in shores:
        body.append('<path d="%s" fill="%s"/>' % (d, WATER_DARK))
    for d in rivers:
        body.append(stroke_path(d, WATER_DARK, 35))
    for lake in LAKES:
        cx, cy, rx, ry, seed = lake
        r = rng(seed)
        inner = blob_points(cx - rx * 0.06, cy - ry * 0.08, rx * 0.86, ry * 0.8, 14, 0.1, r)
        gid, g = radial([(0, light(WATER, 0.15)), (0.7, WATER), (1, WATER)], 0.42, 0.4, 0.6)
        defs.append(g)
        body.append('<path d="%s" fill="url(#%s)"/>' % (smooth_closed(inner), gid))
    for d in rivers:
        body.append(stroke_path(d, WATER, 25))
    # ripples: a few light strokes, sparse so the ground stays calm
    for cx, cy, rx, ry, seed in LAKES:
        r = rng(seed + 10)
        for i in range(7):
            x = cx + r.uniform(-0.6, 0.6) * rx
            y = cy + r.uniform(-0.55, 0.55) * ry
            w = r.uniform(14, 30)
            body.append(stroke_path('M%s,%s q%s,-5 %s,0' % (fmt(x), fmt(y), fmt(w / 2), fmt(w)),
                                    light(WATER, 0.55), 3, 0.8))
    for rv in RIVERS:
        for a, b in zip(rv, rv[1:]):
            if R.random() < 0.6:
                mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
                ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
                body.append(group(stroke_path('M-9,0 q5,-4 9,0 q5,4 9,0', light(WATER, 0.55), 2.5, 0.8),
                                  mx, my, rotate=ang))
    return defs


# ---- roads ---------------------------------------------------------------------------------------------


def road_nodes():
    nodes = [(112, 196)]  # the castle gate
    nodes.append((HERO_START[0], HERO_START[1] + FEET))
    for px, py in PARTIES:
        nodes.append((px, py + FEET))
    for lx, ly, lw, lh in LOCATIONS:
        if (lx, ly) == (1209, 0):
            nodes.append((lx + lw / 2, ly + lh + 6))
        elif (lx, ly) == BOAT[:2]:
            # the jetty reaches into the lake below: the road comes in from the side
            nodes.append((lx - 4, ly + lh * 0.6))
        elif (lx, ly) == (0, 500):
            nodes.append((lx + lw + 6, ly + lh * 0.75))
        else:
            nodes.append((lx + lw / 2, ly + lh + 4))
    return nodes


def crosses_lake(a, b):
    for i in range(1, 20):
        t = i / 20
        if in_lake(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 20):
            return True
    return False


def road_edges(nodes):
    """A spanning tree of the nearest links, plus a few short extra links so roads form loops."""
    n = len(nodes)
    cost = {}
    for i in range(n):
        for j in range(i + 1, n):
            d = math.hypot(nodes[i][0] - nodes[j][0], nodes[i][1] - nodes[j][1])
            if crosses_lake(nodes[i], nodes[j]):
                d *= 10
            cost[(i, j)] = d
    inside = {0}
    edges = []
    while len(inside) < n:
        best = None
        for (i, j), d in cost.items():
            if (i in inside) != (j in inside) and (best is None or d < best[0]):
                best = (d, i, j)
        edges.append((best[1], best[2]))
        inside.add(best[1])
        inside.add(best[2])
    have = set(edges)
    deg = [0] * n
    for i, j in edges:
        deg[i] += 1
        deg[j] += 1
    extra = sorted(((d, i, j) for (i, j), d in cost.items() if (i, j) not in have and d < 300))
    for d, i, j in extra:
        if deg[i] >= 3 or deg[j] >= 3:
            continue
        # skip links that run almost alongside an existing road
        a, b = nodes[i], nodes[j]
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        near = min(dist_seg(mid, nodes[p], nodes[q]) for p, q in edges)
        if near < 90:
            continue
        edges.append((i, j))
        deg[i] += 1
        deg[j] += 1
        if len(edges) > n + 9:
            break
    return edges


def road_curve(a, b, r):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy)
    off = r.uniform(-0.12, 0.12) * L
    c = ((a[0] + b[0]) / 2 - dy / L * off, (a[1] + b[1]) / 2 + dx / L * off)
    return a, c, b


def bez(a, c, b, t):
    u = 1 - t
    return (u * u * a[0] + 2 * u * t * c[0] + t * t * b[0], u * u * a[1] + 2 * u * t * c[1] + t * t * b[1])


def roads(body, curves):
    ds = ['M%s,%s Q%s,%s %s,%s' % tuple(fmt(float(v)) for v in (a[0], a[1], c[0], c[1], b[0], b[1]))
          for a, c, b in curves]
    for d in ds:
        body.append(stroke_path(d, shade(ROAD, 0.3), 24, 0.55))
    for d in ds:
        body.append(stroke_path(d, ROAD, 17))
    for d in ds:
        body.append(stroke_path(d, light(ROAD, 0.3), 5, 0.6, ' stroke-dasharray="14 22"'))
    # a worn patch of road where each party stands, so the road visibly arrives
    nodes = road_nodes()
    for x, y in nodes[1:]:
        body.append(ellipse(x, y, 30, 12).el(fill=shade(ROAD, 0.3), opacity=0.55))
        body.append(ellipse(x, y - 1, 26, 9).el(fill=ROAD))


def bridges(body, curves):
    """A plank bridge wherever a road meets a river."""
    for a, c, b in curves:
        prev = None
        for i in range(0, 61):
            p = bez(a, c, b, i / 60)
            wet = river_dist(*p) < 14
            if wet and not prev:
                q = bez(a, c, b, min(1, i / 60 + 0.01))
                ang = math.degrees(math.atan2(q[1] - p[1], q[0] - p[0]))
                # centre the bridge on the river: walk on until the road is past the water
                j = i
                while j < 60 and river_dist(*bez(a, c, b, j / 60)) < 14:
                    j += 1
                m = bez(a, c, b, (i + j) / 2 / 60)
                g = toon(rect(-32, -13, 64, 26, 3), '#8a6238', 2, depth=4, hi_depth=2)
                for k in range(-24, 32, 10):
                    g += line([(k, -12), (k, 12)], shade('#8a6238', 0.35), 1.5)
                g += line([(-30, -14), (30, -14)], INK, 4) + line([(-30, -14), (30, -14)], '#a57a4a', 2)
                g += line([(-30, 14), (30, 14)], INK, 4) + line([(-30, 14), (30, 14)], '#a57a4a', 2)
                body.append(group(g, m[0], m[1], rotate=ang))
            prev = wet


# ---- forests and mountains -----------------------------------------------------------------------------


def free_for(x, y, clear, curves_pts, road_gap):
    if x < 10 or y < 10 or x > W - 10 or y > H - 10:
        return False
    if place_clearance(x, y) < clear:
        return False
    if in_lake(x, y, 35) or river_dist(x, y) < 40:
        return False
    for p in curves_pts:
        if abs(p[0] - x) < road_gap and abs(p[1] - y) < road_gap and math.hypot(p[0] - x, p[1] - y) < road_gap:
            return False
    return True


def mountain_zone(x, y):
    """Mountains crowd the map's far edges (east and south) and the rocky north above the mine."""
    if x > WORLD_W - 150 or y > H - 110:
        return True
    if y < 120 and x > 1380:
        return True
    if y < 70 and 1000 < x < 1200:
        return True
    return False


def tree(cx, cy, s, r):
    """One round-topped tree: returns (outline, shadow, body, highlight) layers so a clump unites."""
    parts = [(cx, cy - s * 0.9, s)]
    for k in range(r.randint(1, 2)):
        parts.append((cx + r.uniform(-0.6, 0.6) * s, cy - s * 0.9 + r.uniform(-0.5, 0.1) * s,
                      s * r.uniform(0.65, 0.85)))
    ink, dark, body, hi = [], [], [], []
    trunk = rect(cx - s * 0.16, cy - s * 0.5, s * 0.32, s * 0.55, 2)
    ink.append(trunk.el(fill=INK, stroke=INK, stroke_width=4))
    dark.append(trunk.el(fill='#5a3c22'))
    for x, y, rr in parts:
        ink.append(circle(x, y, rr).el(fill=INK, stroke=INK, stroke_width=4))
        dark.append(circle(x, y, rr).el(fill=shade(FOREST, 0.3)))
        body.append(circle(x - rr * 0.16, y - rr * 0.2, rr * 0.8).el(fill=FOREST))
        hi.append(circle(x - rr * 0.38, y - rr * 0.42, rr * 0.3).el(fill=light(FOREST, 0.22)))
    return ink, dark, body, hi


def forests(body, curves_pts):
    seeds = []
    r = rng(11)
    # clump centres on a loose grid, kept where there is room
    for gy in range(40, H, 95):
        for gx in range(40, WORLD_W, 95):
            x = gx + r.uniform(-40, 40)
            y = gy + r.uniform(-40, 40)
            if mountain_zone(x, y):
                continue
            if free_for(x, y, 70, curves_pts, 42) and r.random() < 0.55:
                seeds.append((x, y))
    trees = []
    for x, y in seeds:
        for k in range(r.randint(3, 7)):
            tx = x + r.uniform(-38, 38)
            ty = y + r.uniform(-30, 30)
            if free_for(tx, ty, 48, curves_pts, 30) and not mountain_zone(tx, ty):
                trees.append((tx, ty, r.uniform(13, 19)))
    trees.sort(key=lambda t: t[1])
    # back to front, each tree's layers as one group so the nearer one overlaps
    ground = []
    for x, y, s in trees:
        ground.append(ellipse(x + 4, y + 2, s * 1.05, s * 0.35).el(fill=shade(MEADOW_DARK, 0.2), opacity=0.45))
    body.append(''.join(ground))
    for x, y, s in trees:
        ink, dark, bd, hi = tree(x, y, s, r)
        body.append(''.join(ink + dark + bd + hi))


def mountain(cx, base, w, h, r, snow):
    """A round-shouldered storybook peak; the face away from the light is split off along the ridge."""
    half = w / 2
    px = cx + r.uniform(-0.12, 0.12) * w
    top = base - h
    d = ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx - half, base,
        cx - half * 0.7, base - h * 0.35, px - w * 0.22, top + h * 0.18, px - w * 0.06, top + h * 0.03,
        px - w * 0.02, top - h * 0.01, px + w * 0.03, top - h * 0.01, px + w * 0.07, top + h * 0.04,
        px + w * 0.25, top + h * 0.25, cx + half * 0.75, base - h * 0.3, cx + half, base)))
    shape = path(d)
    cid = uid('c')
    out = shape.el(fill=ROCK)
    ridge = 'M%s,%s C%s,%s %s,%s %s,%s L%s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (
        px, top, px + w * 0.1, top + h * 0.4, px - w * 0.04, base - h * 0.25, px + w * 0.1, base,
        cx + w, base, cx + w, top - 10))
    out += '<clipPath id="%s">%s</clipPath><path d="%s" fill="%s" clip-path="url(#%s)"/>' % (
        cid, shape.el(), ridge, shade(ROCK, 0.3), cid)
    out += crescent(shape, light(ROCK, 0.28), 4, 5, 0.9)
    if snow:
        sd = 'M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
            px - w * 0.3, top + h * 0.3, px, top - 10, px + w * 0.35, top + h * 0.32,
            px + w * 0.18, top + h * 0.26, px + w * 0.08, top + h * 0.34, px - w * 0.02, top + h * 0.24,
            px - w * 0.12, top + h * 0.36, px - w * 0.3, top + h * 0.3))
        out += '<path d="%s" fill="#f4f1ea" clip-path="url(#%s)"/>' % (sd, cid)
        out += '<path d="%s" fill="#d9d6e0" clip-path="url(#%s)" fill-opacity="0.9"/>' % (ridge, cid)
    out += shape.el(fill='none', stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    out += stroke_path('M%s,%s q%s,%s %s,%s' % tuple(fmt(float(v)) for v in (
        cx - half * 0.45, base - h * 0.18, w * 0.06, -h * 0.1, w * 0.1, -h * 0.2)), shade(ROCK, 0.4), 2)
    return out


def peak_free(px, py, curves_pts):
    if place_clearance(px, py - 40) < 50 or place_clearance(px, py) < 35:
        return False
    if in_lake(px, py, 30) or river_dist(px, py) < 45:
        return False
    return not any(math.hypot(p[0] - px, p[1] - py) < 40 for p in curves_pts)


def mountains(body, curves_pts):
    r = rng(23)
    peaks = []
    for y in range(20, H + 80, 52):
        for x in range(0, WORLD_W + 80, 68):
            px = x + r.uniform(-24, 24) + (34 if (y // 52) % 2 else 0)
            py = y + r.uniform(-16, 16)
            if not mountain_zone(px, py - 30):
                continue
            if not peak_free(px, py, curves_pts):
                continue
            edge = min(WORLD_W - px, H - py, py if px > 1380 else 999)
            w = r.uniform(120, 170) if edge < 80 else r.uniform(85, 125)
            h = w * r.uniform(0.62, 0.8)
            peaks.append((px, py, w, h, w > 118 and r.random() < 0.75))
    # the range beyond the world's right edge: high, mostly snowy peaks
    r = rng(29)
    for y in range(20, H + 80, 56):
        for x in range(WORLD_W + 80, W + 80, 74):
            px = x + r.uniform(-24, 24) + (37 if (y // 56) % 2 else 0)
            py = y + r.uniform(-16, 16)
            if not peak_free(px, py, curves_pts):
                continue
            w = r.uniform(130, 180)
            peaks.append((px, py, w, w * r.uniform(0.62, 0.8), r.random() < 0.8))
    peaks.sort(key=lambda p: p[1])
    for px, py, w, h, snow in peaks:
        body.append(ellipse(px + 8, py + 2, w * 0.5, 9).el(fill=shade(MEADOW_DARK, 0.25), opacity=0.45))
        body.append(mountain(px, py, w, h, r, snow))


# ---- the ground itself ---------------------------------------------------------------------------------


def meadow(body, defs):
    body.append(rect(0, 0, W, H).el(fill=MEADOW))
    r = rng(5)
    # broad soft patches of the darker meadow and of sunlit grass
    gd, g = radial([(0, MEADOW_DARK, 0.55), (0.6, MEADOW_DARK, 0.3), (1, MEADOW_DARK, 0)])
    gl, g2 = radial([(0, '#93c56a', 0.6), (1, '#93c56a', 0)])
    defs += [g, g2]
    for i in range(46):
        x, y = r.uniform(0, WORLD_W), r.uniform(0, H)
        rx = r.uniform(120, 300)
        body.append(ellipse(x, y, rx, rx * r.uniform(0.5, 0.8)).el(fill='url(#%s)' % (gd if i % 3 else gl)))
    # the dark hollow around the witch's tower
    lx, ly, lw, lh = WITCH_TOWER
    gw, g3 = radial([(0, '#4a4a3a', 0.55), (0.55, '#4f5a3a', 0.35), (1, '#4f5a3a', 0)])
    defs.append(g3)
    body.append(ellipse(lx + lw / 2, ly + lh * 0.7, 230, 170).el(fill='url(#%s)' % gw))


def tufts(body, curves_pts):
    r = rng(31)
    out = []
    for i in range(520):
        x, y = r.uniform(20, WORLD_W - 20), r.uniform(20, H - 20)
        if mountain_zone(x, y) or in_lake(x, y, 15) or river_dist(x, y) < 28:
            continue
        if any(abs(p[0] - x) < 16 and abs(p[1] - y) < 16 for p in curves_pts):
            continue
        if r.random() < 0.8:
            out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
                fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.8))
        else:
            col = r.choice(['#f6efd9', '#f2d04a', '#e98aa6'])
            for k in range(3):
                fx, fy = x + r.uniform(-8, 8), y + r.uniform(-5, 5)
                out.append(circle(fx, fy, 2.6).el(fill=col, stroke=shade(MEADOW_DARK, 0.2), stroke_width=1))
    body.append(''.join(out))


def castle_ground(body):
    # a trodden yard in front of the castle gate
    body.append(ellipse(112, 192, 70, 22).el(fill=shade(ROAD, 0.25), opacity=0.5))
    body.append(ellipse(112, 190, 60, 17).el(fill=ROAD))


def build():
    body, defs = [], []
    meadow(body, defs)
    nodes = road_nodes()
    edges = road_edges(nodes)
    r = rng(17)
    curves = [road_curve(nodes[i], nodes[j], r) for i, j in edges]
    curves_pts = [bez(a, c, b, t / 24) for a, c, b in curves for t in range(25)]
    tufts(body, curves_pts)
    defs += water(body)
    castle_ground(body)
    roads(body, curves)
    bridges(body, curves)
    forests(body, curves_pts)
    mountains(body, curves_pts)
    return doc(W, H, '<defs>%s</defs>%s' % (''.join(defs), ''.join(body)))


save(build())
