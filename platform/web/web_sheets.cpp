#include "platform/web/web_sheets.hpp"

#include <emscripten.h>

namespace kingdom {

namespace {
// clang-format off
EM_JS(void, web_request_image, (int id, const char* name), {
  KingdomWeb.requestImage(id, UTF8ToString(name));
});
EM_JS(void, web_prefetch, (const char* names), {
  KingdomWeb.prefetch(UTF8ToString(names));
});
EM_JS(void, web_free_sheet, (int texture), {
  KingdomWeb.freeTexture(texture);
});
// clang-format on

// A sheet no near screen draws goes after this many shown frames unused (about 10 s).
constexpr std::uint64_t unused_ticks = 300;
}  // namespace

web_sheets::web_sheets(const image_registry& images) : images_(images) {}

web_sheets::slot& web_sheets::slot_of(image_id id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= slots_.size()) slots_.resize(images_.size() > index ? images_.size() : index + 1);
  return slots_[index];
}

int web_sheets::texture_for(image_id id, bool* on_its_way) {
  *on_its_way = false;
  if (id < 0 || !images_.from_manifest(id)) return 0;
  slot& s = slot_of(id);
  s.last_drawn = tick_;
  if (s.now == slot::state::none) ask(id);
  *on_its_way = s.now == slot::state::asked;
  return s.now == slot::state::ready ? s.texture : 0;
}

bool web_sheets::could_not_load(image_id id) {
  return id >= 0 && images_.from_manifest(id) && slot_of(id).now == slot::state::failed;
}

bool web_sheets::all_there(const draw_list& frame) {
  auto drawn = [](const draw_command& c) {
    return c.what == draw_command::type::image || c.what == draw_command::type::stretched;
  };
  // Every picture of the frame counts as drawn before any is asked for, so that making room for one
  // never lets go of another this frame draws.
  for (const draw_command& c : frame.commands())
    if (drawn(c) && c.image >= 0 && images_.from_manifest(c.image)) slot_of(c.image).last_drawn = tick_;
  bool all = true;
  for (const draw_command& c : frame.commands()) {
    if (!drawn(c)) continue;
    // A picture still faded out is about to show: it is waited for too.
    bool on_its_way = false;
    texture_for(c.image, &on_its_way);
    if (on_its_way) all = false;
  }
  return all;
}

std::size_t web_sheets::expected_bytes(image_id id) const {
  const image_info& info = images_.info(id);
  const auto d = static_cast<std::size_t>(info.density);
  return static_cast<std::size_t>(info.width) * info.frames * d * static_cast<std::size_t>(info.height) * d *
         4;
}

void web_sheets::ask(image_id id) {
  slot& s = slot_of(id);
  s.bytes = expected_bytes(id);
  make_room(s.bytes);
  bytes_ += s.bytes;
  s.now = slot::state::asked;
  web_request_image(id, images_.info(id).name.c_str());
}

void web_sheets::ready(int id, int texture, std::size_t bytes) {
  if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return;
  slot& s = slots_[static_cast<std::size_t>(id)];
  if (s.now != slot::state::asked) return;
  bytes_ -= s.bytes;
  if (texture == 0) {
    s.now = slot::state::failed;
    s.bytes = 0;
    return;
  }
  s.now = slot::state::ready;
  s.texture = texture;
  s.bytes = bytes;
  bytes_ += bytes;
}

void web_sheets::release(slot& s) {
  web_free_sheet(s.texture);
  bytes_ -= s.bytes;
  s = slot{};
}

void web_sheets::make_room(std::size_t more) {
  while (bytes_ + more > budget_bytes) {
    slot* oldest = nullptr;
    for (slot& s : slots_)
      if (s.now == slot::state::ready && s.last_drawn < tick_ &&
          (!oldest || s.last_drawn < oldest->last_drawn))
        oldest = &s;
    // Everything is on show: the frame takes what it draws.
    if (!oldest) return;
    release(*oldest);
  }
}

void web_sheets::after_frame(const draw_list& shown) {
  const int screen = screens_.screen_of(shown);
  if (screen != screen_) {
    screen_ = screen;
    // A new screen tries again what could not load before (the page may have been offline).
    for (slot& s : slots_)
      if (s.now == slot::state::failed) s.now = slot::state::none;
    if (screen >= 0) {
      std::string names;
      for (image_id id : screens_.wanted(screen))
        if (slot_of(id).now != slot::state::ready) names += images_.info(id).name + ' ';
      web_prefetch(names.c_str());
    }
  }
  if (tick_ % 30 == 0) {
    const std::vector<bool>* kept = screen_ >= 0 ? &screens_.kept(screen_) : nullptr;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      slot& s = slots_[i];
      const bool near = kept && i < kept->size() && (*kept)[i];
      if (s.now == slot::state::ready && !near && tick_ - s.last_drawn > unused_ticks) release(s);
    }
  }
  ++tick_;
}

}  // namespace kingdom
