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

// Memory a request gives for a sheet's pixels (a locked texture's): the whole sheet, row after row.
struct sheet_destination {
  std::uint8_t* pixels = nullptr;
  std::size_t size = 0;
};

// Decodes image sheets from their files, on a worker thread of its own or on the caller's. Only reading
// and decoding move to the worker: textures are made on the renderer's thread from what it hands back.
class sheet_loader {
 public:
  struct decoded {
    image_id id = no_image;
    sheet_header header;
    std::vector<std::uint8_t> pixels;  // RGBA, unless decoded into the memory the request gave
    std::string error;                 // empty when decoded
  };

  explicit sheet_loader(bool threaded);
  ~sheet_loader();
  sheet_loader(const sheet_loader&) = delete;
  sheet_loader& operator=(const sheet_loader&) = delete;

  // Asks for the sheet at `path`; urgent ones go before any waiting prefetch. With `into`, the pixels are
  // decoded there, and that memory must stay until the sheet is taken back or the loader stopped.
  void request(image_id id, std::string path, bool urgent, sheet_destination into = {});
  // Moves what has finished into `out` (appended).
  void take_finished(std::vector<decoded>& out);
  // Sleeps until something has finished or `ms` milliseconds passed.
  void wait_finished(int ms);
  // Drops what waits and returns once the worker has finished the sheet in hand, so that no memory given
  // with a request is written after it.
  void stop();
  static decoded decode_now(image_id id, const std::string& path, sheet_destination into = {});

 private:
  struct job {
    image_id id;
    std::string path;
    sheet_destination into;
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
