"""Army label portraits: a head-and-shoulders card per unit, frame = unit id - 1."""
import sys

sys.path.insert(0, 'lib')
import units  # noqa: E402

units.write_labels(sys.argv[1])
