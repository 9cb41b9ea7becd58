#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/geometry.hpp"

namespace kingdom {

// Device storage of INI files: sections of keys holding real numbers. A file is opened, read or written,
// and closed; closing writes it out whole, so a reader never sees half a file.
class ini_storage {
 public:
  virtual ~ini_storage() = default;
  virtual bool exists(std::string_view file) = 0;
  virtual void remove(std::string_view file) = 0;
  // Opens a file for reading and writing. `fresh` starts from an empty file whatever is stored.
  virtual void open(std::string_view file, bool fresh = false) = 0;
  virtual void write_real(std::string_view section, std::string_view key, double value) = 0;
  // The stored value, or `fallback` when the key is missing or does not hold a finite number.
  virtual double read_real(std::string_view section, std::string_view key, double fallback) = 0;
  // Whether the open file holds the section with a key in it.
  virtual bool has_section(std::string_view section) = 0;
  virtual void close() = 0;
  // Why a stored file cannot be read, or "" when it can or is not there. Opening a damaged file reads
  // nothing from it, and it stays as it is until a fresh file is closed over it.
  virtual std::string damage(std::string_view file) = 0;
  // The stored file's text as it is, for a problem report to carry; false when there is none to read.
  virtual bool stored_text(std::string_view file, std::string& text) = 0;
  // Why the last close could not write its file out, or "" when it did or had nothing to write. A failed
  // write leaves the stored file as it was.
  virtual std::string write_failure() const = 0;
  // Why a write that close took failed later, on its way to the disk (a page's storage commits after the
  // frame); said once, then "". The stored file is then the one before that write.
  virtual std::string late_write_failure() { return ""; }
};

class audio_service {
 public:
  virtual ~audio_service() = default;
  virtual bool music_exists(std::string_view name) = 0;
  virtual void play_looping(std::string_view name) = 0;  // from its start
  virtual void stop(std::string_view name) = 0;
  virtual bool is_playing(std::string_view name) = 0;
};

class advert_service {
 public:
  virtual ~advert_service() = default;
  virtual void initialise(std::string_view unit_id) = 0;
  virtual void place_banner(std::string_view unit_id, int size_code, int x, int y) = 0;
  // The height in display pixels of the banner of size code 1 on this display.
  virtual int banner_height() const = 0;
  virtual void remove_banner() = 0;
  // What the banner placed now covers of the display, in display pixels; empty when none stands.
  virtual rect banner_area() const = 0;
  virtual void load_interstitial() = 0;
  virtual std::string interstitial_status() = 0;
  virtual void show_interstitial() = 0;
};

class analytics_service {
 public:
  virtual ~analytics_service() = default;
  virtual void initialise(std::string_view tracking_id, int value) = 0;
  virtual void send_event(std::string_view category, std::string_view action) = 0;
};

}  // namespace kingdom
