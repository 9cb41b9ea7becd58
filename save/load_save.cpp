#include "save/load_save.hpp"

#include <utility>

#include "battle/battle_ctr.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "save/save_format.hpp"
#include "shell/message.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
saved_game gather(runtime& rt) {
  saved_game game;
  if (const game_data* g = rt.find<game_data>()) {
    game.gold = g->gold[1];
    game.level = g->level;
  }
  if (const castle* c = rt.find<castle>()) {
    game.army_amount = c->army_amount;
    game.castle_slot_army_id = c->castle_slot_army_id;
    game.castle_slot_army_amount = c->castle_slot_army_amount;
    game.building = c->building;
  }
  if (const hero* h = rt.find<hero>()) {
    game.slot_army_id = h->slot_army_id;
    game.slot_army_amount = h->slot_army_amount;
    game.max_mana = h->max_mana;
    game.current_mana = h->current_mana;
  }
  return game;
}

void apply(runtime& rt, const saved_game& game) {
  if (game_data* g = rt.find<game_data>()) {
    g->gold[1] = game.gold;
    g->level = game.level;
  }
  if (castle* c = rt.find<castle>()) {
    c->army_amount = game.army_amount;
    c->castle_slot_army_id = game.castle_slot_army_id;
    c->castle_slot_army_amount = game.castle_slot_army_amount;
    c->building = game.building;
  }
  if (hero* h = rt.find<hero>()) {
    h->slot_army_id = game.slot_army_id;
    h->slot_army_amount = game.slot_army_amount;
    h->max_mana = game.max_mana;
    h->current_mana = game.current_mana;
  }
}
}  // namespace

std::string load_save::write_game() {
  ini_storage& file = rt().host().storage();
  // A fresh file replaces the old one only when it is closed, whole: a save interrupted at any moment
  // leaves the previous one in place, and a party beaten since then has no key in the new one.
  file.open(save_format::file_name, true);
  save_format::write_game(file, gather(rt()));
  for (const neutral& n : rt().all<neutral>()) save_format::write_party(file, n.neutralID);
  file.close();
  return file.write_failure();
}

std::string load_save::keep_progress() {
  kept_progress = false;
  if (load == 1 || rt().exists<battle_ctr>()) return "";
  std::string why = write_game();
  kept_progress = why.empty();
  return why;
}

void tell_save_failure(runtime& rt, const std::string& why) {
  show_text_toast(rt, "the game could not be saved:#" + why);
}

void load_save::on_step() {
  ini_storage& file = rt().host().storage();
  // The frame after the one that went to the background runs only once the app is in front again.
  if (!background_failure_.empty() && !rt().input().entering_background) {
    tell_save_failure(rt(), background_failure_);
    background_failure_.clear();
  }
  if (save == 1) {
    save = 0;
    // The old save is still whole on the device; the player hears of it at once, and the next save tries
    // again.
    if (const std::string why = write_game(); !why.empty()) tell_save_failure(rt(), why);
  }
  // A save that cannot be read is left alone, as if there were none.
  if (load == 1 && file.exists(save_format::file_name) && file.damage(save_format::file_name).empty()) {
    file.open(save_format::file_name);
    apply(rt(), save_format::read_game(file));
    rt().for_each<neutral>([&](neutral& n) {
      if (!save_format::party_listed(file, n.neutralID)) rt().destroy(n);
    });
    file.close();
    end_tutorial(rt());
    load = 0;
  }
  // After the load, so that a continued game is read before anything is written over it.
  if (rt().input().entering_background) {
    if (std::string why = keep_progress(); !why.empty()) background_failure_ = std::move(why);
  }
}

}  // namespace kingdom
