#pragma once

#include <string>

#include "platform/runtime/journal_store.hpp"

namespace kingdom {

// The resume journal as a file of the data folder, beside qor.dat. It is opened without following a link
// and read only when it is a plain file; a new one is written whole to a temporary and renamed into
// place, and each append is flushed to the disk before it returns. One set aside is kept under its own
// name, the one before it replaced. The data folder's lock keeps a second game from writing it too.
class journal_file : public journal_store {
 public:
  static constexpr const char* file_name = "resume.journal";
  static constexpr const char* aside_name = "resume.journal.aside";

  explicit journal_file(std::string folder);
  ~journal_file() override;
  journal_file(const journal_file&) = delete;
  journal_file& operator=(const journal_file&) = delete;

  bool load(std::string& bytes, std::string& why) override;
  bool start(const std::string& bytes, std::string& why) override;
  bool keep_first(std::size_t size, std::string& why) override;
  bool append(const std::string& bytes, std::string& why) override;
  void end() override;
  void set_aside() override;

 private:
  void close_file();

  std::string folder_, path_;
  int fd_ = -1;
};

}  // namespace kingdom
