#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kingdom {

// The files a script writes (its dumps and pictures). A script may come from anyone, as a problem report
// does, so each file is written to a temporary made new beside it and then renamed into place: nothing
// at the name is ever written through, a link is refused, and a file that is already there is replaced
// only when this session made it.
class script_files {
 public:
  // Writes `path` through `fill`, which is given the temporary's path and says whether it wrote it; false
  // with the reason in `why`. A temporary left empty puts nothing in place.
  bool write(const std::string& path, const std::function<bool(const std::string& temporary)>& fill,
             std::string& why);
  // Writes `text` to `path` as above.
  bool write_text(const std::string& path, const std::string& text, std::string& why);

 private:
  bool made_here(dev_t device, ino_t inode) const;

  std::vector<std::pair<dev_t, ino_t>> made_;
  unsigned temporaries_made_ = 0;
};

}  // namespace kingdom
