"""Attack of the unit, six frames; the blow lands on the middle frame."""
import sys

sys.path.insert(0, 'lib')
import units  # noqa: E402

units.write_attack('henchman', sys.argv[1])
