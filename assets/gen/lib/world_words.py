"""Word images: toasts on parchment ribbons, word buttons and banners. Words are dark ink on light bands,
or light letters with a dark outline on coloured art."""

from world_svg import *  # noqa: F401,F403

WARN = '#7a2420'


def toast(word, band=PARCHMENT, ink=WARN, stars=False):
    w, h = 304, 64
    out = ellipse(160, 94, 120, 7).el(fill=INK, opacity=0.18)
    out += ribbon(160, 52, w, h, band, 2.5)
    size = 34
    room = w - 2 * h * 0.55 * 0.9 - 20
    out += text(160, 52 + size * 0.36, word, size, ink, None, 0, width=room)
    if stars:
        for x, y, s in ((38, 18, 9), (282, 16, 11), (60, 96, 6), (262, 98, 7), (160, 10, 7)):
            out += toon(poly(star_points(x, y, s, s * 0.45)), GOLD, 1.6, depth=s * 0.25, hi_depth=s * 0.1)
    return doc(320, 110, out)


def word_button(word, face, w=320, h=90):
    bw, bh = w * 0.94, h * 0.85
    return doc(w, h, plaque_button(w / 2, h / 2 - 2, bw, bh, face, word, bh * 0.48))
