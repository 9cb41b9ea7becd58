#include "save/load_save.hpp"

#include <utility>

#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_sum.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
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
  if (const tutorial* t = rt.find<tutorial>()) game.tutorial_step = t->i;
  return game;
}

// The game as the release of the standing banner will leave it: the battle is over and its result
// fixed, so a save made now keeps it, just once: the release pays from the game in memory, which this
// leaves as it is. Returns the party the victory removes.
entity_ref settle_as_released(runtime& rt, const battle_end& banner, saved_game& game) {
  const battle_payout pay = payout_of(rt, banner);
  if (const battle_ctr* ctr = rt.find<battle_ctr>()) game.current_mana = ctr->current_mana;
  game.gold = game_data::gold_after_prize(game.gold, pay.gold);
  game.level += pay.levels;
  if (pay.hero_falls) {
    hero::give_new_army(game.slot_army_id, game.slot_army_amount);
    game.max_mana = hero::new_max_mana;
    game.current_mana = hero::new_current_mana;
  }
  // Either end of the first battle ends the tutorial.
  game.tutorial_step = saved_game::no_tutorial;
  return pay.beaten_party;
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
  saved_game game = gather(rt());
  entity_ref beaten;
  if (const battle_end* banner = rt().find<battle_end>(); banner && rt().exists<battle_ctr>())
    beaten = settle_as_released(rt(), *banner, game);
  // A fresh file replaces the old one only when it is closed, whole: a save interrupted at any moment
  // leaves the previous one in place, and a party beaten since then has no key in the new one.
  file.open(save_format::file_name, true);
  save_format::write_game(file, game);
  for (const neutral& n : rt().all<neutral>())
    if (n.ref() != beaten) save_format::write_party(file, n.neutralID);
  file.close();
  std::string why = file.write_failure();
  if (!why.empty() && first_failure_.empty()) first_failure_ = why;
  return why;
}

std::string load_save::keep_progress() {
  kept_progress = false;
  if (load == 1) return "";
  // A battle being fought is not written (its losses reach the slots blow by blow): the file keeps the
  // game as the battle began. Once it is decided, its banner and count-up save its result.
  if (rt().exists<battle_ctr>() && !rt().exists<battle_end>() && !rt().exists<battle_sum>()) return "";
  std::string why = write_game();
  kept_progress = why.empty();
  return why;
}

std::string load_save::save_before_battle() {
  if (load == 1 || rt().exists<battle_ctr>()) return "";
  return write_game();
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
  // A save the storage took and then could not commit: the one before stands, and the player hears of it.
  if (const std::string late = file.late_write_failure(); !late.empty()) tell_save_failure(rt(), late);
  if (save == 1) {
    save = 0;
    // The old save is still whole on the device; the player hears of it at once, and the next save tries
    // again.
    if (const std::string why = write_game(); !why.empty()) tell_save_failure(rt(), why);
  }
  // A file that cannot be read, or that holds no saved game, is left alone, as if there were none.
  if (load == 1 && save_format::open_continued(file)) {
    const saved_game game = save_format::read_game(file);
    apply(rt(), game);
    rt().for_each<neutral>([&](neutral& n) {
      if (!save_format::party_listed(file, n.neutralID)) rt().destroy(n);
    });
    file.close();
    end_tutorial(rt());
    if (game.tutorial_step != saved_game::no_tutorial) resume_tutorial(rt(), game.tutorial_step);
    load = 0;
  }
  // After the load, so that a continued game is read before anything is written over it.
  if (rt().input().entering_background) {
    if (std::string why = keep_progress(); !why.empty()) background_failure_ = std::move(why);
  }
}

}  // namespace kingdom
