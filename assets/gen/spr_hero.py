"""The hero on the map, frame = facing: down, down-right, right, up-right, up, up-left, left, down-left."""
import sys

sys.path.insert(0, 'lib')
import units_hero  # noqa: E402

units_hero.write_hero(sys.argv[1])
