#include "battle/battle_speed.hpp"

#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "data/catalogue.hpp"
#include "frontend/tutorial.hpp"

namespace kingdom {

namespace {
// Beside the game's save, never in it: qor.dat holds the game alone.
constexpr const char* settings_file = "settings.dat";
constexpr const char* settings_section = "settings";
constexpr const char* speed_key = "battle_speed";
}  // namespace

int stored_battle_speed(ini_storage& storage) {
  constexpr int first = battle_speeds[0];
  if (!storage.exists(settings_file) || !storage.damage(settings_file).empty()) return first;
  storage.open(settings_file);
  const double stored = storage.read_real(settings_section, speed_key, first);
  storage.close();
  for (int speed : battle_speeds)
    if (stored == speed) return speed;
  return first;
}

void store_battle_speed(ini_storage& storage, int speed) {
  storage.open(settings_file, true);
  storage.write_real(settings_section, speed_key, speed);
  // A setting that cannot be written is only lost: the storage has said why on stderr.
  storage.close();
}

int game_frames_per_shown_frame(const runtime& rt) {
  const battle_speed* button = rt.find<battle_speed>();
  return button ? button->speed : 1;
}

void battle_speed::on_create() {
  depth = battle_depth::button;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_battle_speed");
  image.speed = 0;
  // A new player's first battle is the tutorial's: it plays at the pace its hints are timed for.
  speed = rt().exists<tutorial>() || battle_speed_index(rt().battle_speed()) < 0 ? battle_speeds[0]
                                                                                 : rt().battle_speed();
  image.frame = battle_speed_index(speed);
}

void battle_speed::on_step() {
  // Once the banner stands, a tap anywhere closes the battle: the button steps aside for it.
  const battle_end* banner = rt().find<battle_end>();
  visible = !banner || !banner->visible;
}

void battle_speed::on_release() {
  // The open spell book reaches over the button's lower edge: a tap on the book is the book's.
  if (!press_began_here() || !rt().front_most(*this)) return;
  speed = next_battle_speed(speed);
  image.frame = battle_speed_index(speed);
  rt().set_battle_speed(speed);
  store_battle_speed(rt().host().storage(), speed);
}

}  // namespace kingdom
