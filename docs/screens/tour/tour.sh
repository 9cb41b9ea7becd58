#!/bin/sh
# Plays the screenshot tour headless and writes one PNG per screen and display size:
#   docs/screens/tour/tour.sh BUILD_DIR [OUT_DIR]
# OUT_DIR defaults to docs/screens. Each screen is reached by a scripted session of its own, from a
# fixed seed, so the shots come out the same on every run. The continued games start from the saved
# game beside this script (level 8, five dwellings of the castle built, a full army of the player's
# seven units and 35 of 80 mana); the menu, the intro and the tutorial start from an empty save folder.
# The 1280x720 display is a desktop's (density 1); the 2340x1080 one a phone's of density 2, which sizes
# the advert banner.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: tour.sh BUILD_DIR [OUT_DIR]}" && pwd)
out=${2:-$here/..}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d /tmp/kingdom-tour-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"

# play NAME START SAVED DISPLAY: runs $work/NAME.txt in a fresh save folder, with the tour's saved
# game in it when SAVED is 1.
play() {
  saves="$work/saves-$1-$4"
  mkdir -p "$saves"
  if [ "$3" = 1 ]; then cp "$here/qor.dat" "$saves/"; fi
  "$build/kingdom" --headless --display "$4" --density "$density" --start "$2" --seed 3 --save-dir "$saves" \
    --script "$work/$1.txt"
}

# battle_place DUMP NAME [INDEX]: the x and y of the battle's place NAME in a state dump (item INDEX of
# a list of places, such as the spell icons).
battle_place() {
  python3 -c 'import json, sys
p = json.load(open(sys.argv[1]))["battle"]["places"][sys.argv[2]]
if len(sys.argv) > 3: p = p[int(sys.argv[3])]
print(p["x"], p["y"])' "$@"
}

for display in 1280x720 2340x1080; do
  w=${display%x*}
  h=${display#*x}
  density=1
  if [ "$display" = 2340x1080 ]; then density=2; fi
  # The menu's buttons stand at the view's horizontal centre, 70 % and 90 % down.
  new_game_y=$((h * 9 / 10))
  # Each shot is taken new in the tour's own folder (a script's shot never writes over a file it did not
  # make) and put in place at the end.
  at() { echo "$work/shots/$1-$display.png"; }

  cat >"$work/menu.txt" <<EOF
frames 5
shot $(at menu)
EOF
  play menu menu 1 "$display"

  # No save: the new game button starts the intro at once; the third framing stands from 6 s on.
  cat >"$work/intro.txt" <<EOF
frames 2
tap $((w / 2)) $new_game_y
ms 6500
shot $(at intro)
EOF
  play intro menu 0 "$display"

  # The hero walks from (300, 300) toward the castle at the world origin.
  cat >"$work/map.txt" <<EOF
frames 3
camera 0 0
scene_tap 100 100
frames 8
shot $(at map)
EOF
  play map continue 1 "$display"

  # A press held over the hero for two frames opens its overlay, which stays after the release.
  cat >"$work/overlay.txt" <<EOF
frames 3
camera 0 0
scene_press 300 300
frames 2
release
frames 2
shot $(at hero_overlay)
EOF
  play overlay continue 1 "$display"

  # The mystery hut asks for level 13.
  cat >"$work/toast.txt" <<EOF
frames 3
camera 0 0
scene_tap 990 510
frames 6
shot $(at level_required)
EOF
  play toast continue 1 "$display"

  # The castle view, the peasants' dwelling's recruitment panel, then the build screen with the
  # information panel of the unbuilt fifth dwelling.
  cat >"$work/castle.txt" <<EOF
frames 3
camera 0 0
scene_tap 100 100
frames 40
shot $(at castle)
scene_tap 190 311
frames 5
shot $(at recruitment)
scene_tap 490 310
frames 2
scene_tap 600 390
frames 3
scene_press 120 350
frames 3
shot $(at build_info)
EOF
  play castle continue 1 "$display"

  # Party 10, a stack of miners in slot 4: the knight of slot 1 acts first and strikes them.
  cat >"$work/battle.txt" <<EOF
frames 3
camera 0 0
scene_tap 690 580
frames 100
scene_tap 590 217
frames 2
scene_tap 280 340
frames 12
shot $(at battle)
EOF
  play battle continue 1 "$display"

  # On the knight's first turn against party 1: the spell book, then aiming the ice. The battle's state
  # dump says where its book button and the ice icon stand (the battle stands at the world's origin).
  cat >"$work/places.txt" <<EOF
frames 3
camera 0 0
scene_tap 500 230
frames 60
dump $work/places-$display.json
EOF
  play places continue 1 "$display"
  book=$(battle_place "$work/places-$display.json" spell_book)
  ice=$(battle_place "$work/places-$display.json" spell_icons 0)
  cat >"$work/magic.txt" <<EOF
frames 3
camera 0 0
scene_tap 500 230
frames 60
scene_tap $book
frames 3
shot $(at spell_book)
scene_tap $ice
frames 3
shot $(at aiming)
EOF
  play magic continue 1 "$display"

  # The knight beats party 1's peasants in one blow: the victory banner with its level-up toast, and
  # after the release the prize count-up, a third of the way up.
  cat >"$work/victory.txt" <<EOF
frames 3
camera 0 0
scene_tap 500 230
frames 60
scene_tap 590 217
frames 2
scene_tap 280 340
frames 70
shot $(at victory)
scene_tap 320 240
frames 16
shot $(at count_up)
EOF
  play victory continue 1 "$display"

  # A new game: the advisor's first words on the map's bottom band, then the top band in the castle.
  cat >"$work/tutorial.txt" <<EOF
frames 80
shot $(at tutorial)
camera 0 0
scene_tap 100 100
frames 40
ms 2500
shot $(at tutorial_castle)
EOF
  play tutorial new 0 "$display"
done
mv -f "$work"/shots/*.png "$out"/
