#pragma once

#include <map>
#include <string>

#include "platform/storage/document_storage.hpp"

namespace kingdom {

// INI files held in memory only: what a replayed session saves, so that a replay never writes the
// player's files. A file is read on open and kept whole on close, as on the device.
class memory_storage : public document_storage {
 public:
  // The files as they stand, by name.
  std::map<std::string, std::string>& files() { return files_; }

  bool exists(std::string_view file) override { return files_.count(std::string(file)) != 0; }
  void remove(std::string_view file) override { files_.erase(std::string(file)); }
  void open(std::string_view file, bool fresh = false) override;
  void close() override;
  std::string damage(std::string_view) override { return ""; }
  bool stored_text(std::string_view file, std::string& text) override;
  std::string write_failure() const override { return ""; }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace kingdom
