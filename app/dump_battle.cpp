#include "app/state_dump.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_auto.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_speed.hpp"
#include "battle/defense.hpp"
#include "battle/menu_bot.hpp"
#include "data/catalogue.hpp"

namespace kingdom {

namespace {
// A stack by side and army slot ("1:4" is the enemy's slot 4), 0 for none, -1 once the battle is over.
void dump_stack_ref(json_writer& j, const runtime& rt, entity_ref r) {
  if (r == battle_over) {
    j.value(-1);
  } else if (const army_in_battle* s = rt.get<army_in_battle>(r)) {
    j.value(std::to_string(s->im_enemy) + ":" + std::to_string(s->army_slot));
  } else {
    j.value(0);
  }
}

void dump_place(json_writer& j, const char* name, double x, double y) {
  j.key(name).begin_object().field("x", x).field("y", y).end_object();
}

// Where a finger taps each button, from the battle's origin: the middle of its picture, while it is there.
template <class T>
void dump_button(json_writer& j, const runtime& rt, const battle_ctr& ctr, const char* name) {
  if (const T* button = rt.find<T>()) {
    const rect box = button->bounds();
    dump_place(j, name, (box.left + box.right) / 2 - ctr.x, (box.top + box.bottom) / 2 - ctr.y);
  }
}
}  // namespace

void dump_battle(json_writer& j, const runtime& rt) {
  j.key("battle");
  const battle_ctr* ctr = rt.find<battle_ctr>();
  if (!ctr) {
    j.null();
    return;
  }
  j.begin_object();
  // Where the battle's 640 x 480 stands in the scene: what a player taps is placed from it.
  j.field("x", ctr->x).field("y", ctr->y);
  j.key("active_army");
  dump_stack_ref(j, rt, ctr->active_army);
  j.key("opparmyID");
  dump_stack_ref(j, rt, ctr->opparmyID);
  j.key("turn_table").begin_array();
  for (int k = 1; k <= battle_ctr::turn_entries; ++k)
    dump_stack_ref(j, rt, ctr->active_army_table[static_cast<std::size_t>(k)]);
  j.end_array();
  j.field("my_army_amount", ctr->my_army_amount).field("opponent_army_amount", ctr->opponent_army_amount);
  j.field("prize", ctr->prize).field("current_mana", ctr->current_mana).field("max_mana", ctr->max_mana);
  j.field("speed", game_frames_per_shown_frame(rt));
  const battle_auto* autoplay = rt.find<battle_auto>();
  j.field("auto", autoplay && autoplay->on);
  // Where a finger taps it: there is none in the tutorial's battle.
  j.key("auto_button");
  if (autoplay) {
    j.begin_object().field("x", autoplay->x).field("y", autoplay->y).field("visible", autoplay->visible);
    j.end_object();
  } else {
    j.null();
  }
  // The magic button goes with the stacks when a victory turns to the prize count-up.
  const battle_magic* magic = rt.find<battle_magic>();
  j.key("spell_active");
  magic ? j.value(magic->spell_active) : j.null();
  j.key("magic_was_used");
  magic ? j.value(magic->magic_was_used) : j.null();
  j.key("stacks").begin_array();
  for (const army_in_battle& s : rt.all<army_in_battle>()) {
    j.begin_object();
    j.field("side", s.im_enemy).field("army_slot", s.army_slot).field("armyID", s.armyID);
    j.field("x", s.x).field("y", s.y).field("tomb", s.is_tomb());
    j.field("amout_of_army", s.amout_of_army).field("army_hth_left", s.army_hth_left);
    j.field("army_def", s.army_def).field("death", s.death);
    j.field("image",
            s.image.index == no_image ? std::string_view() : std::string_view(rt.info(s.image.index).name));
    j.end_object();
  }
  j.end_array();
  // What a script or the page taps, so that none of them keeps a copy of a place.
  j.key("places").begin_object();
  dump_button<attack>(j, rt, *ctr, "attack");
  dump_button<defense>(j, rt, *ctr, "defence");
  dump_button<battle_magic>(j, rt, *ctr, "spell_book");
  dump_button<menu_bot>(j, rt, *ctr, "retreat");
  dump_button<battle_speed>(j, rt, *ctr, "speed");
  dump_button<battle_auto>(j, rt, *ctr, "auto");
  j.key("spell_icons").begin_array();
  for (int id = 1; id <= spell_count; ++id) {
    const point icon = battle_place::spell_icon(id);
    j.begin_object().field("x", icon.x).field("y", icon.y).end_object();
  }
  j.end_array();
  j.end_object();
  j.key("banner");
  if (const battle_end* b = rt.find<battle_end>()) {
    j.begin_object().field("outcome", b->outcome).field("visible", b->visible).end_object();
  } else {
    j.null();
  }
  j.end_object();
}

}  // namespace kingdom
