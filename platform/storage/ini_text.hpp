#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kingdom {

// The text of an INI file and the values in it, with no file behind it: the desktop keeps the text in a
// file, the browser under a key of its storage, and both read and write it here, so a save reads the same
// wherever it was written.
class ini_document {
 public:
  // Looked up by views, so that reading a value makes no string.
  using keys = std::map<std::string, std::string, std::less<>>;
  using sections = std::map<std::string, keys, std::less<>>;

  // Reads INI text; lines that are not sections or key=value pairs are ignored.
  static sections parse(const std::string& text);
  // A whole number is written in full, anything else with all its digits, so reading gives it back.
  static std::string format(double value);

  void clear() { sections_.clear(); }
  void load(const std::string& text) { sections_ = parse(text); }
  std::string text() const;

  void write_real(std::string_view section, std::string_view key, double value);
  // The stored value, or `fallback` when the key is missing or does not hold a finite number.
  double read_real(std::string_view section, std::string_view key, double fallback) const;
  // Whether the text holds the section with a key in it.
  bool has_section(std::string_view section) const { return sections_.count(section) > 0; }

 private:
  sections sections_;
};

}  // namespace kingdom
