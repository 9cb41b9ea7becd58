/*
 * Builds indented JSON text in one string as the calls come in. A stack with one flag per open
 * container decides on commas and indentation, and a flag set by a key makes the next value follow
 * on the same line. Calls must nest properly: a begin needs its matching end, and a key needs one
 * value, since nothing here checks it.
 */
#include "app/json_writer.hpp"

#include <cmath>
#include <cstdio>

namespace kingdom {

void json_writer::newline() {
  out_ += '\n';
  out_.append(first_.size() * 2, ' ');
}

// Runs before whatever is written: nothing after a key or at the top level, otherwise a new line,
// with a comma unless it is the container's first entry.
void json_writer::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) out_ += ',';
  first_.back() = false;
  newline();
}

json_writer& json_writer::begin_object() {
  separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

json_writer& json_writer::end_object() {
  const bool empty = first_.back();
  // Popped before the new line, so the closing bracket stands at the parent's indentation. An
  // empty container stays on one line as {}.
  first_.pop_back();
  if (!empty) newline();
  out_ += '}';
  return *this;
}

json_writer& json_writer::begin_array() {
  separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

json_writer& json_writer::end_array() {
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) newline();
  out_ += ']';
  return *this;
}

json_writer& json_writer::key(std::string_view k) {
  separate();
  quote(k);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

json_writer& json_writer::value(std::string_view s) {
  separate();
  quote(s);
  return *this;
}

void json_writer::quote(std::string_view s) {
  out_ += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      default:
        // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative; without the
        // cast they would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out_ += esc;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

json_writer& json_writer::value(double d) {
  separate();
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(d)) {
    out_ += "null";
    return *this;
  }
  char text[40];
  // Whole numbers below 1e15 print without a point or exponent, so 3.0 gives 3; others keep ten
  // significant digits, so 0.1 gives 0.1.
  if (d == std::floor(d) && std::fabs(d) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", d);
  else
    std::snprintf(text, sizeof text, "%.10g", d);
  out_ += text;
  return *this;
}

json_writer& json_writer::value(long long n) {
  separate();
  out_ += std::to_string(n);
  return *this;
}

json_writer& json_writer::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

json_writer& json_writer::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace kingdom
