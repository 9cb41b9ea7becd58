/*
 * Writes the map's side of the state dump: the game data, the hero, the castle, the neutrals and
 * locations, then the messages and the yes/no dialog. It adds its keys to an object the caller has
 * opened, and leaves that object open. What is missing shows in different ways: game_data, hero
 * and castle leave their key out, the lists become empty arrays, and the dialog becomes null.
 */
#include "app/state_dump.hpp"
#include "data/catalogue.hpp"
#include "data/game_data.hpp"
#include "shell/message.hpp"
#include "shell/message_yes_no.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
// Writes a reference as one string that reads without the runtime, such as "castle", "neutral:7"
// or "location:3". Any other entity gives the name of its kind, and a reference that finds no
// entity gives null.
void dump_target(json_writer& j, const runtime& rt, entity_ref target) {
  const entity* e = rt.get(target);
  if (!e) {
    j.null();
  } else if (runtime::is<castle>(e)) {
    // The literal needs value()'s const char* overload: without it the pointer would convert to
    // bool and the dump would say true.
    j.value("castle");
  } else if (runtime::is<neutral>(e)) {
    // The static_cast relies on the is<neutral> test just made, so the test and the cast must name
    // the same type.
    j.value("neutral:" + std::to_string(static_cast<const neutral*>(e)->neutralID));
  } else if (runtime::is<location>(e)) {
    j.value("location:" + std::to_string(static_cast<const location*>(e)->building));
  } else {
    j.value(kind_registry::name(e->kind()));
  }
}
}  // namespace

void dump_world(json_writer& j, const runtime& rt) {
  if (const game_data* g = rt.find<game_data>()) {
    j.key("game_data").begin_object();
    j.field("gold", g->gold[1]).field("level", g->level).field("neutral_nmb", g->neutral_nmb);
    j.field("interstitial_add_loading", g->interstitial_add_loading);
    j.end_object();
  }
  if (const hero* h = rt.find<hero>()) {
    j.key("hero").begin_object();
    j.field("x", h->x).field("y", h->y).field("target_x", h->target_x).field("target_y", h->target_y);
    j.key("target");
    dump_target(j, rt, h->target_id);
    j.field("draw_info", h->draw_info).field("frame", static_cast<int>(h->image.frame));
    j.field("max_mana", h->max_mana).field("current_mana", h->current_mana);
    j.key("slots");
    dump_slots(j, h->slot_army_id.data(), h->slot_army_amount.data());
    j.end_object();
  }
  if (const castle* c = rt.find<castle>()) {
    j.key("castle").begin_object();
    j.field("x", c->x).field("y", c->y).field("solid", c->solid);
    // Only whether the reference still finds an entity is written, as true or false, not which
    // entity it is.
    j.field("hero_in_castle", rt.get(c->hero_in_castle) != nullptr).field("castle_race", c->castle_race);
    j.key("garrison");
    dump_slots(j, c->castle_slot_army_id.data(), c->castle_slot_army_amount.data());
    j.key("building").begin_array();
    // The entries carry no names: a reader knows a dwelling by its place in all_dwellings(), so a
    // change of that order changes what the array means.
    for (dwelling_id d : all_dwellings()) j.value(c->building[d]);
    j.end_array();
    j.end_object();
  }
  j.key("neutrals").begin_array();
  // neutralID is the number dump_target() writes after "neutral:", so the hero's target can be
  // matched with its entry here. The building of a location serves the same way below.
  for (const neutral& n : rt.all<neutral>()) {
    j.begin_object();
    j.field("neutralID", n.neutralID)
        .field("x", n.x)
        .field("y", n.y)
        .field("level_required", n.level_required);
    j.field("prize", n.prize).field("rebels", n.rebels).field("army_id", n.army_id).field("solid", n.solid);
    j.key("slots");
    dump_slots(j, n.slot_army_id.data(), n.slot_army_amount.data());
    j.end_object();
  }
  j.end_array();
  j.key("locations").begin_array();
  for (const location& l : rt.all<location>()) {
    j.begin_object();
    j.field("building", l.building).field("level_required", l.level_required).field("x", l.x).field("y", l.y);
    j.field("solid", l.solid);
    j.end_object();
  }
  j.end_array();
  j.key("messages").begin_array();
  for (const message& m : rt.all<message>()) {
    j.begin_object();
    j.field("image", m.image_name).field("lvl", m.lvl).field("txt", m.txt);
    j.end_object();
  }
  j.end_array();
  // The key is out before the lookup, so both branches must write a value to keep the JSON well
  // formed.
  j.key("dialog");
  if (const message_yes_no* d = rt.find<message_yes_no>()) {
    j.begin_object();
    j.field("txt", d->txt).field("outcome", d->outcome);
    j.end_object();
  } else {
    j.null();
  }
}

}  // namespace kingdom
