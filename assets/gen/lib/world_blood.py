"""Hit splashes: a burst of drops flung out from the wound, then falling and fading. Each splash has its
own shape of burst."""

from world_fx import *  # noqa: F401,F403

N = 7
RED = '#b8322e'


def splash(i, seed, spread, drops, core):
    t = i / (N - 1)
    r = rng(seed)
    out = ''
    burst = ease_out(span(t, 0, 0.5))
    fade = span(t, 0.55, 1)
    if core and t < 0.5:
        s = bell(t, 0, 0.5)
        p = blob_points(48, 48, 14 * s + 4, 12 * s + 4, 9, 0.3, rng(seed))
        out += toon(path(smooth_closed(p)), RED, 2, depth=3, hi_depth=1)
    for k in range(drops):
        a = r.uniform(spread[0], spread[1])
        v = r.uniform(18, 40)
        size = r.uniform(3, 6.5)
        x = 48 + math.cos(math.radians(a)) * v * burst
        y = 48 + math.sin(math.radians(a)) * v * burst + 26 * fade * fade
        stretch = 1.6 * (1 - burst) + 0.3
        out += group(droplet(x, y, size * (1 - 0.4 * fade), a, stretch, RED), opacity=1 - fade)
    return out
