"""The soft shadow under a stack's feet."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

gid, g = radial([(0, INK, 0.5), (0.7, INK, 0.35), (1, INK, 0)])
save(doc(64, 20, '<defs>%s</defs>%s' % (g, ellipse(32, 9, 31, 9).el(fill='url(#%s)' % gid))))
