/*
 * Turns an errno value into a short phrase that callers append after a colon, falling back on the
 * system's own text.
 */
#include "platform/storage/file_error.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace kingdom {

std::string file_error_text(int error_number) {
  switch (error_number) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EFBIG:
      return "the file is too large for the disk";
    case EIO:
      return "the disk reported an error";
    case ENOENT:
      return "no such file or folder";
    default: {
      std::string text = std::strerror(error_number);
      // Lowered to read on mid-sentence. The cast matters because tolower is undefined for
      // negative char values.
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

}  // namespace kingdom
