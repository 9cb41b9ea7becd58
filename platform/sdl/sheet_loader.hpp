#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/image_registry.hpp"
#include "platform/storage/sheet_file.hpp"

namespace kingdom {

// Decodes image sheets from their files, on a worker thread of its own or on the caller's. Only reading
// and decoding move to the worker: textures are made on the renderer's thread from what it hands back.
class sheet_loader {
 public:
  struct decoded {
    image_id id = no_image;
    sheet_header header;
    std::vector<std::uint8_t> pixels;  // RGBA
    std::string error;                 // empty when decoded
  };

  explicit sheet_loader(bool threaded);
  ~sheet_loader();
  sheet_loader(const sheet_loader&) = delete;
  sheet_loader& operator=(const sheet_loader&) = delete;

  // Asks for the sheet at `path`; urgent ones go before any waiting prefetch.
  void request(image_id id, std::string path, bool urgent);
  // Moves what has finished into `out` (appended).
  void take_finished(std::vector<decoded>& out);
  // Sleeps until something has finished or `ms` milliseconds passed.
  void wait_finished(int ms);
  static decoded decode_now(image_id id, const std::string& path);

 private:
  struct job {
    image_id id;
    std::string path;
  };
  void work();

  std::mutex mutex_;
  std::condition_variable wake_worker_, wake_waiter_;
  std::deque<job> jobs_;
  std::vector<decoded> finished_;
  std::size_t finished_bytes_ = 0;
  bool stopping_ = false;
  bool threaded_;
  std::thread worker_;
};

}  // namespace kingdom
