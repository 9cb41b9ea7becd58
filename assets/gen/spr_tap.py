"""The tap hint: a bright pointing hand with a ring where it presses."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

def tap():
    out = circle(19, 17, 13).el(fill='none', stroke=INK, stroke_width=5, opacity=0.55)
    out += circle(19, 17, 13).el(fill='none', stroke='#ffe35a', stroke_width=3)
    out += circle(19, 17, 7).el(fill='#ffe35a', opacity=0.45)
    # the hand: a raised index finger, the fist below it
    hand = path('M15,16 Q15,12 19.5,12 Q24,12 24,16 L24,27 Q27,25 30,26.5 Q34,27 35,31 Q38,31 39,35 '
                'Q40,42 36,46 L22,46 Q17,42 14,36 L10,31 Q8,28 11,27 Q14,26 15,29 Z')
    out += toon(hand, '#ffffff', 2.2, depth=3, hi_depth=1, shadow='#ffd9b8')
    out += stroke_path('M24,32 L24,36 M30,32 L30,37', '#e3b08a', 1.6)
    return out


save(doc(48, 48, tap()))
