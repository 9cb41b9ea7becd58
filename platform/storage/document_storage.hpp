#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/services.hpp"
#include "platform/storage/ini_text.hpp"

namespace kingdom {

// An INI storage that holds its open file as a document: writes go into it and mark it changed, reads and
// sections come from it. A backend says only where a file is read from on open and written to on close.
class document_storage : public ini_storage {
 public:
  void write_real(std::string_view section, std::string_view key, double value) override {
    if (open_.empty()) return;
    document_.write_real(section, key, value);
    dirty_ = true;
  }
  double read_real(std::string_view section, std::string_view key, double fallback) override {
    return document_.read_real(section, key, fallback);
  }
  bool has_section(std::string_view section) override { return document_.has_section(section); }

 protected:
  std::string open_;  // where the open file is kept (its name, or its key); "" while none is open
  bool dirty_ = false;
  ini_document document_;
};

}  // namespace kingdom
