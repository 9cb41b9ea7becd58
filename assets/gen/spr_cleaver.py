"""Idle loop of the unit: four frames of breathing and weapon sway."""
import sys

sys.path.insert(0, 'lib')
import units  # noqa: E402

units.write_idle('cleaver', sys.argv[1])
