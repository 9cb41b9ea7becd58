#pragma once

#include <cstddef>
#include <string>

#include "platform/runtime/journal_store.hpp"

namespace kingdom {

// The resume journal under the page's storage keys, through the same bridge as the saves: its head under
// "small-kingdom/resume.journal/0" and each append under the next number, so that a flush writes only its
// own second and never the whole journal again. Reading joins the keys from 0 until one is missing.
class web_journal : public journal_store {
 public:
  static std::string key_of(int chunk);

  bool load(std::string& bytes, std::string& why) override;
  bool start(const std::string& bytes, std::string& why) override;
  bool keep_first(std::size_t size, std::string& why) override;
  bool append(const std::string& bytes, std::string& why) override;
  void end() override { remove_from(0); }
  void set_aside() override { remove_from(0); }

 private:
  // Removes the keys from `chunk` on.
  void remove_from(int chunk);
  bool put(int chunk, const std::string& bytes, std::string& why);

  int next_chunk_ = -1;  // the key the next append takes; -1 while none is open
};

}  // namespace kingdom
