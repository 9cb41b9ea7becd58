/*
 * Adds the save agent, the adverts, the analytics events and the music state to the dump. It
 * writes keys straight away, so the caller must have an object open.
 */
#include "app/state_dump.hpp"
#include "save/load_save.hpp"

namespace kingdom {

void dump_services(json_writer& j, session& s) {
  const runtime& rt = s.rt();
  // Without a load_save object the save_agent key is left out altogether, while a missing banner
  // below is written as null.
  if (const load_save* agent = rt.find<load_save>())
    j.key("save_agent").begin_object().field("save", agent->save).field("load", agent->load).end_object();
  j.key("ads").begin_object();
  j.key("banner");
  if (s.adverts().banner())
    j.begin_object()
        .field("x", s.adverts().banner()->x)
        .field("y", s.adverts().banner()->y)
        .field("w", s.adverts().banner()->w)
        .field("h", s.adverts().banner()->h)
        .end_object();
  else
    j.null();
  j.field("interstitial_loads", s.adverts().interstitial_loads());
  j.field("interstitial_shows", s.adverts().interstitial_shows());
  j.end_object();
  j.key("analytics").begin_array();
  // An event becomes a pair of category and action, in the order the list holds them and with
  // repeats kept.
  for (const auto& [category, action] : s.analytics().events())
    j.begin_array().value(category).value(action).end_array();
  j.end_array();
  j.field("music_playing", s.host().audio().is_playing("music_bcg"));
}

}  // namespace kingdom
