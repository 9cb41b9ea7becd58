#include "platform/runtime/image_registry.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/runtime/plain_text.hpp"

namespace kingdom {

namespace {
// Reads a manifest line's fields in turn, each after the blanks before it. A number is read as far as it
// goes ("12px" gives 12 and leaves "px" for the next field), and one out of range fails.
class fields {
 public:
  explicit fields(std::string_view line) : text_(line) {}

  bool word(std::string& out) {
    skip_blanks();
    const std::size_t end = text_.find_first_of(blanks, at_);
    if (at_ == text_.size()) return false;
    out = std::string(text_.substr(at_, end - at_));
    at_ = end == std::string_view::npos ? text_.size() : end;
    return true;
  }

  bool whole(int& out) {
    skip_blanks();
    const std::string rest(text_.substr(at_));
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || errno != 0 || value < INT_MIN || value > INT_MAX) return false;
    at_ += static_cast<std::size_t>(end - rest.c_str());
    out = static_cast<int>(value);
    return true;
  }

  // A number is taken as far as its characters go (digits, one point, one exponent with its sign), and
  // fails unless all of them make one: "1e" is no number, nor "inf"; "12px" gives 12 and leaves "px".
  bool real(double& out) {
    skip_blanks();
    std::size_t end = at_;
    bool point = false, exponent = false;
    for (; end < text_.size(); ++end) {
      const char c = text_[end];
      if (c == '+' || c == '-') {
        if (end != at_ && !(text_[end - 1] == 'e' || text_[end - 1] == 'E')) break;
      } else if (c == '.') {
        if (point || exponent) break;
        point = true;
      } else if (c == 'e' || c == 'E') {
        if (exponent) break;
        exponent = true;
      } else if (c < '0' || c > '9') {
        break;
      }
    }
    const std::string number(text_.substr(at_, end - at_));
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(number.c_str(), &stop);
    if (number.empty() || *stop != '\0' || errno != 0) return false;
    at_ = end;
    out = value;
    return true;
  }

 private:
  static constexpr std::string_view blanks = " \t\n\v\f\r";
  void skip_blanks() {
    const std::size_t first = text_.find_first_not_of(blanks, at_);
    at_ = first == std::string_view::npos ? text_.size() : first;
  }
  std::string_view text_;
  std::size_t at_ = 0;
};
}  // namespace

bool image_registry::load_manifest(const std::string& path) {
  std::string text;
  if (!read_text_file(path, text)) return false;
  for (const std::string_view line : lines_of(text)) {
    if (line.empty() || line[0] == '#') continue;
    fields in(line);
    image_info info;
    if (!(in.word(info.name) && in.whole(info.width) && in.whole(info.height) && in.whole(info.frames) &&
          in.real(info.origin_x) && in.real(info.origin_y)))
      continue;
    if (!in.whole(info.density)) info.density = 1;
    if (info.width <= 0 || info.height <= 0 || info.frames <= 0 || info.density < 1 || info.density > 4)
      continue;
    add(std::move(info));
  }
  manifest_count_ = static_cast<image_id>(images_.size());
  return true;
}

void image_registry::add(image_info info) {
  auto found = by_name_.find(info.name);
  if (found != by_name_.end()) {
    images_[static_cast<std::size_t>(found->second)] = std::move(info);
    return;
  }
  const auto id = static_cast<image_id>(images_.size());
  // The name is copied into the map before info is moved from.
  by_name_.emplace(info.name, id);
  images_.push_back(std::move(info));
}

image_id image_registry::find(std::string_view name) {
  const image_id known = lookup(name);
  if (known != no_image) return known;
  add(image_info{std::string(name), 64, 64, 1, 32, 32});
  return static_cast<image_id>(images_.size() - 1);
}

image_id image_registry::lookup(std::string_view name) const {
  auto found = by_name_.find(std::string(name));
  return found == by_name_.end() ? no_image : found->second;
}

}  // namespace kingdom
