"""The ring under the feet of the stack whose turn it is: a gold ring around where its shadow lies."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

gid, g = radial([(0, GOLD, 0.0), (0.75, GOLD, 0.25), (1, GOLD, 0.45)])
out = '<defs>%s</defs>' % g
out += ellipse(40, 14, 36, 11).el(fill='url(#%s)' % gid)
out += ellipse(40, 14, 36, 11).el(fill='none', stroke=INK, stroke_width=6.5)
out += ellipse(40, 14, 36, 11).el(fill='none', stroke=GOLD, stroke_width=3.5)
out += ellipse(40, 12.5, 33, 9).el(fill='none', stroke=light(GOLD, 0.5), stroke_width=1, opacity=0.8)
save(doc(80, 28, out))
