#pragma once

#include <cstddef>
#include <string>

namespace kingdom {

// Where the resume journal lives: one beside the saved game, in the data folder on a desktop and under
// the page's storage keys in a browser. The journal is written once whole (its head) and then only ever
// appended to; each append is on the device when it returns (fsync on a desktop), so a kill loses only
// what came after the last one.
class journal_store {
 public:
  // A journal is never read or written beyond this: a larger one is not ours, or outgrew its room.
  static constexpr std::size_t max_size = std::size_t{8} << 20;

  virtual ~journal_store() = default;
  // The stored journal's bytes. False when there is none (`why` empty) or when the one there must not be
  // read (`why` says why, after "its journal": "is a link", "is not a file"); such a one is set aside.
  virtual bool load(std::string& bytes, std::string& why) = 0;
  // A new journal of `bytes` replaces any stored one, whole or not at all. False with the reason.
  virtual bool start(const std::string& bytes, std::string& why) = 0;
  // Goes on with the stored journal from its first `size` bytes: what lies after them is cut off.
  virtual bool keep_first(std::size_t size, std::string& why) = 0;
  // Appends `bytes` to the journal started or kept; on the device when it returns. False with the reason.
  virtual bool append(const std::string& bytes, std::string& why) = 0;
  // The game ended normally: the journal goes.
  virtual void end() = 0;
  // A journal that cannot be trusted is moved out of the way (or removed), never followed or read again.
  virtual void set_aside() = 0;
};

}  // namespace kingdom
