#include "platform/sdl/sheet_loader.hpp"

#include <chrono>

#include <malloc.h>

namespace kingdom {

namespace {
// Decoded pixels wait for the renderer's thread to make textures of them; the worker stops ahead of it
// at this much, so that decoding ahead never doubles the memory of the art.
constexpr std::size_t waiting_bytes_limit = 8u << 20;
}  // namespace

sheet_loader::sheet_loader(bool threaded) : threaded_(threaded) {
  // Sheets are large and short-lived: mapped apart from the heap, their memory goes back at once.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  if (threaded_) worker_ = std::thread([this] { work(); });
}

sheet_loader::~sheet_loader() {
  stop();
}

void sheet_loader::stop() {
  if (!threaded_ || !worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_worker_.notify_all();
  worker_.join();
}

sheet_loader::decoded sheet_loader::decode_now(image_id id, const std::string& path, sheet_destination into) {
  decoded d;
  d.id = id;
  if (into.pixels)
    decode_sheet_into(path, d.header, into.pixels, into.size, d.error);
  else if (!decode_sheet(path, d.header, d.pixels, d.error))
    d.pixels.clear();
  return d;
}

void sheet_loader::request(image_id id, std::string path, bool urgent, sheet_destination into) {
  if (!threaded_) {
    finished_.push_back(decode_now(id, path, into));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (urgent)
      jobs_.push_front(job{id, std::move(path), into});
    else
      jobs_.push_back(job{id, std::move(path), into});
  }
  wake_worker_.notify_one();
}

void sheet_loader::take_finished(std::vector<decoded>& out) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (decoded& d : finished_) out.push_back(std::move(d));
    finished_.clear();
    finished_bytes_ = 0;
  }
  wake_worker_.notify_one();
}

void sheet_loader::wait_finished(int ms) {
  if (!threaded_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  wake_waiter_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !finished_.empty(); });
}

void sheet_loader::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_worker_.wait(
        lock, [this] { return stopping_ || (!jobs_.empty() && finished_bytes_ < waiting_bytes_limit); });
    if (stopping_) return;
    const job next = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    decoded d = decode_now(next.id, next.path, next.into);
    lock.lock();
    finished_bytes_ += d.pixels.size();
    finished_.push_back(std::move(d));
    wake_waiter_.notify_all();
  }
}

}  // namespace kingdom
