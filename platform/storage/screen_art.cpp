/*
 * Turns a text list of screens into tables that tell which screen a drawn frame shows and which
 * pictures to have ready for it. read_screen_list parses the lines and expands the picture groups.
 * load resolves the names to image ids and fills one table by image id and two by screen number.
 * screen_of then looks up a frame's images in the first, and its answer indexes the other two. A
 * screen is recognised by its first known picture.
 */
#include "platform/storage/screen_art.hpp"

#include <algorithm>

#include "platform/runtime/plain_text.hpp"

namespace kingdom {

screen_list read_screen_list(const std::string& path) {
  screen_list list;
  std::string text;
  // An unreadable file gives an empty list, not an error.
  if (!read_text_file(path, text)) text.clear();
  for (const std::string_view line : lines_of(text)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = words_of(line);
    if (fields.empty()) continue;
    const std::string& name = fields[0];
    if (name[0] == '@') {
      // A group: "@name" and its pictures.
      std::vector<std::string>& group = list.groups[name.substr(1)];
      // A group written on several lines gathers the pictures of all of them.
      group.insert(group.end(), fields.begin() + 1, fields.end());
      continue;
    }
    if (fields.size() < 2) continue;
    screen_list::screen s;
    s.name = name;
    // The screens that may follow, split on commas; a last empty name is no name.
    std::string_view next = fields[1];
    while (!next.empty()) {
      const std::size_t comma = next.find(',');
      s.next.emplace_back(next.substr(0, comma));
      if (comma == std::string_view::npos) break;
      next.remove_prefix(comma + 1);
    }
    s.pictures.assign(fields.begin() + 2, fields.end());
    list.screens.push_back(std::move(s));
  }
  // Groups may be written after the screens that name them.
  for (screen_list::screen& s : list.screens) {
    std::vector<std::string> pictures;
    for (const std::string& picture : s.pictures) {
      // Members of a group go in as written and are not looked up again, so a group named inside a
      // group stays a plain name.
      const auto group = picture[0] == '@' ? list.groups.find(picture.substr(1)) : list.groups.end();
      if (group == list.groups.end())
        pictures.push_back(picture);
      else
        pictures.insert(pictures.end(), group->second.begin(), group->second.end());
    }
    s.pictures = std::move(pictures);
  }
  return list;
}

void screen_art::load(const std::string& path, image_registry& images) {
  struct row {
    std::string name;
    std::vector<std::string> next;
    std::vector<image_id> pictures;
  };
  std::vector<row> rows;
  for (const screen_list::screen& s : read_screen_list(path).screens) {
    row r{s.name, s.next, {}};
    for (const std::string& picture : s.pictures) {
      const image_id id = images.lookup(picture);
      if (id != no_image) r.pictures.push_back(id);
    }
    // A screen with no known picture is dropped, so front() below has an element to return.
    if (!r.pictures.empty()) rows.push_back(std::move(r));
  }
  screen_of_key_.assign(images.size(), -1);
  // When two rows begin with the same picture, the later one owns it.
  for (std::size_t s = 0; s < rows.size(); ++s)
    screen_of_key_[static_cast<std::size_t>(rows[s].pictures.front())] = static_cast<int>(s);
  wanted_.assign(rows.size(), {});
  kept_.assign(rows.size(), std::vector<bool>(images.size(), false));
  for (std::size_t s = 0; s < rows.size(); ++s) {
    auto add = [&](const row& r) {
      for (image_id id : r.pictures) {
        // kept_ doubles as the "already listed" mark, so a picture shared by several screens
        // enters wanted_ once.
        if (kept_[s][static_cast<std::size_t>(id)]) continue;
        kept_[s][static_cast<std::size_t>(id)] = true;
        wanted_[s].push_back(id);
      }
    };
    // The screen's own pictures first: they are wanted soonest.
    add(rows[s]);
    for (const std::string& n : rows[s].next)
      for (const row& r : rows)
        if (r.name == n) add(r);
  }
}

int screen_art::screen_of(const draw_list& frame) const {
  int screen = -1;
  // Commands run back to front: the last key drawn is the front-most screen.
  for (const draw_command& c : frame.commands()) {
    if (c.what != draw_command::type::image && c.what != draw_command::type::stretched) continue;
    // An id past the table load() sized cannot mark a screen.
    if (c.image < 0 || static_cast<std::size_t>(c.image) >= screen_of_key_.size()) continue;
    const int s = screen_of_key_[static_cast<std::size_t>(c.image)];
    if (s >= 0) screen = s;
  }
  return screen;
}

}  // namespace kingdom
