/*
 * Keeps the journal as numbered texts with no stored count: readers walk up from 0 to the first
 * missing key, so the numbers must have no gaps. Loading does not open it; append needs an earlier
 * start or keep_first that succeeded.
 */
#include "platform/web/web_journal.hpp"

#include "platform/web/page_store.hpp"
#include "platform/web/web_storage.hpp"

namespace kingdom {

namespace {
bool get(int chunk, std::string& text) {
  return page_store::get(web_journal::key_of(chunk), text);
}
}  // namespace

std::string web_journal::key_of(int chunk) {
  return web_storage::key_of("resume.journal/" + std::to_string(chunk));
}

bool web_journal::load(std::string& bytes, std::string& why) {
  bytes.clear();
  why.clear();
  std::string chunk;
  for (int n = 0; get(n, chunk); ++n) {
    bytes += chunk;
    if (bytes.size() > max_size) {
      bytes.clear();
      why = "outgrew its room";
      return false;
    }
  }
  // With nothing kept this is false and `why` stays empty, unlike the refusal above.
  return !bytes.empty();
}

bool web_journal::put(int chunk, const std::string& bytes, std::string& why) {
  why = page_store::set(key_of(chunk), bytes);
  return why.empty();
}

void web_journal::remove_from(int chunk) {
  std::string ignored;
  for (int n = chunk; get(n, ignored); ++n) page_store::remove(key_of(n));
  next_chunk_ = -1;
}

bool web_journal::start(const std::string& bytes, std::string& why) {
  // The old journal's appends go first: a head with another journal's seconds after it would fail its
  // checks as damage.
  remove_from(1);
  if (!put(0, bytes, why)) {
    remove_from(0);
    return false;
  }
  next_chunk_ = 1;
  return true;
}

bool web_journal::keep_first(std::size_t size, std::string& why) {
  std::string chunk;
  std::size_t at = 0;
  int n = 0;
  for (; at < size && get(n, chunk); ++n) {
    // Only the chunk crossing `size` is rewritten: of 10, 4 and 4 bytes with size 12, chunk 1 is
    // cut to 2 and chunk 2 removed.
    if (at + chunk.size() > size && !put(n, chunk.substr(0, size - at), why)) return false;
    at += chunk.size();
  }
  remove_from(n);
  // Must follow remove_from, which sets this to -1.
  next_chunk_ = n;
  return true;
}

bool web_journal::append(const std::string& bytes, std::string& why) {
  if (next_chunk_ < 0) {
    why = "the journal is not open";
    return false;
  }
  if (!put(next_chunk_, bytes, why)) return false;
  // Moves on only after a successful put, so a refused append leaves no gap.
  ++next_chunk_;
  return true;
}

}  // namespace kingdom
