/*
 * Writes the front end's part of the state dump: the menu, the map's sound button and the
 * tutorial, in that order. Each function adds one key to the object the caller has open and only
 * reads the runtime. Where the thing itself is absent the key still appears, with null, so a
 * reader finds the same three keys in every dump.
 */
#include "app/state_dump.hpp"
#include "frontend/continue_button.hpp"
#include "frontend/intro.hpp"
#include "frontend/menu.hpp"
#include "frontend/new_game.hpp"
#include "frontend/sound.hpp"
#include "frontend/tutorial.hpp"
#include "frontend/update_offer.hpp"

namespace kingdom {

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points at a new
// band left without a name.
const char* band_name(tutorial::band b) {
  switch (b) {
    case tutorial::band::top:
      return "top";
    case tutorial::band::bottom:
      return "bottom";
    case tutorial::band::battle:
      return "battle";
    case tutorial::band::none:
      break;
  }
  return "none";
}

// The menu entity decides whether there is anything to write. Its buttons are then looked up one
// by one, since each may be missing while the menu stands.
void dump_menu(json_writer& j, const runtime& rt) {
  j.key("menu");
  if (!rt.exists<menu>()) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("continue");
  if (const continue_button* c = rt.find<continue_button>())
    j.begin_object()
        .field("alpha", c->image.alpha)
        .field("visible", c->visible)
        .field("unreadable", c->unreadable())
        .field("storage_note", c->storage_note())
        .end_object();
  else
    j.null();
  j.field("new_game", rt.exists<new_game>());
  j.key("update");
  if (const update_offer* u = rt.find<update_offer>())
    j.begin_object().field("visible", u->visible).field("x", u->x).field("y", u->y).end_object();
  else
    j.null();
  j.key("sound");
  if (const sound* s = rt.find<sound>())
    j.value(static_cast<int>(s->image.frame));
  else
    j.null();
  j.key("intro");
  if (const intro* in = rt.find<intro>()) {
    // The cast picks the whole-number overload of value(). An integer type with no overload of its
    // own, such as long, would make the call ambiguous.
    j.begin_object().field("i", in->i).field("timer", static_cast<long long>(in->timer));
    j.field("magnitude", in->magnitude).field("streach", in->streach);
    j.field("x", in->x).field("y", in->y).field("scale", in->image.xscale).end_object();
  } else {
    j.null();
  }
  j.end_object();
}

void dump_tutorial(json_writer& j, const runtime& rt) {
  j.key("tutorial");
  const tutorial* t = rt.find<tutorial>();
  if (!t) {
    j.null();
    return;
  }
  // One step indexes txt, tap_x and tap_y alike, so i must be a valid index in all three whenever
  // a dump is taken.
  const auto step = static_cast<std::size_t>(t->i);
  j.begin_object().field("i", t->i).field("txt", t->txt[step]);
  j.key("hint").begin_object().field("x", t->tap_x[step]).field("y", t->tap_y[step]).end_object();
  j.field("band", band_name(t->showing()));
  j.field("timer", static_cast<long long>(t->timer)).field("timer2", static_cast<long long>(t->timer2));
  j.field("alph", t->alph);
  j.key("advisor").begin_object().field("x", t->x).field("y", t->y);
  j.field("xscale", t->image.xscale).field("yscale", t->image.yscale).end_object();
  j.end_object();
}

// The map's sound button: where it stands, whether it shows, and its frame (0: the music plays).
void dump_map_sound(json_writer& j, const runtime& rt) {
  j.key("map_sound");
  for (const sound& s : rt.all<sound>()) {
    // The first sound on the map ends the search: the key has room for one value, and the null
    // below is reached only when no sound is on the map.
    if (!s.on_map) continue;
    j.begin_object().field("x", s.x).field("y", s.y).field("visible", s.visible);
    j.field("frame", static_cast<int>(s.image.frame)).end_object();
    return;
  }
  j.null();
}
}  // namespace

void dump_frontend(json_writer& j, const runtime& rt) {
  dump_menu(j, rt);
  dump_map_sound(j, rt);
  dump_tutorial(j, rt);
}

}  // namespace kingdom
