/*
 * Reads and writes pictures stored as a fixed header, a table of block sizes, and blocks of 4-byte
 * pixels each deflated on its own. Every read begins in open_checked, which tests the header and
 * the file's length. decode_sheet and decode_sheet_into then load the whole body and inflate all
 * of it, while sheet_reader checks the body in pieces at open, keeps only the block offsets, and
 * later seeks to the blocks asked for. write_sheet lays down the same layout, so a change to it
 * must be made on both sides.
 */
#include "platform/storage/sheet_file.hpp"

#include <libdeflate.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kingdom {

namespace {
constexpr char tag[4] = {'K', 'S', 'H', '3'};
// No sheet of the game comes near this; a larger header is damage, not a picture to allocate for.
constexpr std::uint64_t largest_pixels = 16384ULL * 16384ULL;

// unique_ptr calls this only for a non-null pointer, so a failed fopen needs no test here.
struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Builds the value low byte first, whatever the machine's byte order or the pointer's alignment:
// bytes 0, 1, 0, 0 read as 256.
std::uint32_t read_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_u32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// On success the file stands at the first byte of the body, where inflate_body and
// sheet_reader::open go on reading. On failure `out` may already hold refused values, so a caller
// must stop at false.
bool open_checked(const std::string& path, file_ptr& file, sheet_header& out, std::string& error) {
  file.reset(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "no " + path;
    return false;
  }
  unsigned char head[sheet_header_size];
  struct stat st {};
  if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || std::memcmp(head, tag, 4) != 0 ||
      ::fstat(fileno(file.get()), &st) != 0) {
    error = path + " is not a picture of the game";
    return false;
  }
  out.width = read_u32(head + 4);
  out.height = read_u32(head + 8);
  out.packed_size = read_u32(head + 12);
  out.packed_crc = read_u32(head + 16);
  // The product is taken in 64 bits: in 32 bits, 65536 x 65536 would wrap to 0 and pass the limit.
  // With neither side zero, the limit also keeps each side small enough for the casts to int
  // further on.
  if (out.width == 0 || out.height == 0 ||
      static_cast<std::uint64_t>(out.width) * out.height > largest_pixels) {
    error = path + " is not a picture of the game";
    return false;
  }
  // The body must end exactly where the file does; a byte missing or left over is refused. This
  // also ties the later allocation for the body to the file's real length.
  if (static_cast<std::uint64_t>(st.st_size) != sheet_header_size + out.packed_size) {
    error = path + " is cut short or damaged";
    return false;
  }
  return true;
}
}  // namespace

bool read_sheet_header(const std::string& path, sheet_header& out, std::string& error) {
  file_ptr file;
  return open_checked(path, file, out, error);
}

// Rounds up, so a partial block at the right edge counts: a width of 2 * sheet_block + 1 gives 3.
int sheet_blocks_across(const sheet_header& h) {
  return static_cast<int>((h.width + sheet_block - 1) / sheet_block);
}
int sheet_blocks_down(const sheet_header& h) {
  return static_cast<int>((h.height + sheet_block - 1) / sheet_block);
}

namespace {
// A block's place in pixels of the whole sheet; w and h may be less than sheet_block at the right
// and bottom edges.
struct block_area {
  int x, y, w, h;
};

struct decompressor_deleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

std::size_t block_count(const sheet_header& h) {
  return static_cast<std::size_t>(sheet_blocks_across(h)) * static_cast<std::size_t>(sheet_blocks_down(h));
}

// Where each block's bytes begin in the body, and the body's end, from the table at its start; false
// when the table does not add up to the body.
bool read_table(const std::uint8_t* table, const sheet_header& h, std::vector<std::uint64_t>& offsets) {
  const std::size_t n = block_count(h);
  // Tested before the first entry is read, so that the loop stays inside the body.
  if (h.packed_size < n * 4) return false;
  offsets.resize(n + 1);
  // Offsets count from the start of the body, table included. Two blocks of 10 and 20 bytes have a
  // table of 8, so the offsets are 8, 18 and 38, and packed_size must be 38.
  std::uint64_t at = n * 4;
  for (std::size_t i = 0; i < n; ++i) {
    offsets[i] = at;
    at += read_u32(table + i * 4);
  }
  // The extra entry lets offsets[i + 1] - offsets[i] give the size of the last block too.
  offsets[n] = at;
  return at == h.packed_size;
}

// The place of block `i` in the sheet.
block_area block_rect(const sheet_header& h, std::size_t i) {
  const auto across = static_cast<std::size_t>(sheet_blocks_across(h));
  // Blocks are numbered row by row: with 3 across, block 4 is the second of the second row, at x =
  // y = sheet_block.
  const int x = static_cast<int>(i % across) * sheet_block, y = static_cast<int>(i / across) * sheet_block;
  return {x, y, std::min(sheet_block, static_cast<int>(h.width) - x),
          std::min(sheet_block, static_cast<int>(h.height) - y)};
}

// Inflates block `i` from `packed` into `raw`: its rows side by side.
bool inflate_block(libdeflate_decompressor* d, const sheet_header& h, std::size_t i,
                   const std::uint8_t* packed, std::size_t packed_n, std::vector<std::uint8_t>& raw) {
  const block_area r = block_rect(h, i);
  raw.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4);
  // With a null last argument libdeflate demands exactly raw.size() bytes, so a block that
  // inflates to fewer is a failure too.
  return libdeflate_deflate_decompress(d, packed, packed_n, raw.data(), raw.size(), nullptr) ==
         LIBDEFLATE_SUCCESS;
}

// Copies the rows of block `i` from `raw` to their place in the sheet's pixels (`width` * 4 bytes a row).
void place_block(const sheet_header& h, std::size_t i, const std::vector<std::uint8_t>& raw,
                 std::uint8_t* pixels) {
  const block_area r = block_rect(h, i);
  const auto row_bytes = static_cast<std::size_t>(r.w) * 4;
  // Two different steps: `pitch` spans a row of the whole sheet, `row_bytes` only a row of this
  // block.
  const std::size_t pitch = static_cast<std::size_t>(h.width) * 4;
  for (int k = 0; k < r.h; ++k)
    std::memcpy(pixels + static_cast<std::size_t>(r.y + k) * pitch + static_cast<std::size_t>(r.x) * 4,
                raw.data() + static_cast<std::size_t>(k) * row_bytes, row_bytes);
}

// Reads the body after a checked header and inflates every block into `size` bytes at `pixels`.
bool inflate_body(std::FILE* file, const std::string& path, const sheet_header& header, std::uint8_t* pixels,
                  std::size_t size, std::string& error) {
  std::vector<std::uint8_t> packed(header.packed_size);
  if (std::fread(packed.data(), 1, packed.size(), file) != packed.size()) {
    error = path + " cannot be read";
    return false;
  }
  // A damaged body may still inflate to the right size, as other pictures: only the checksum tells.
  std::vector<std::uint64_t> offsets;
  // The checks run in this order: the table is used only once the checksum holds, and a `size`
  // that does not fit the header is refused before anything is written to `pixels`.
  if (libdeflate_crc32(0, packed.data(), packed.size()) != header.packed_crc ||
      size != static_cast<std::size_t>(header.width) * header.height * 4 ||
      !read_table(packed.data(), header, offsets)) {
    error = path + " is damaged";
    return false;
  }
  const std::unique_ptr<libdeflate_decompressor, decompressor_deleter> d(libdeflate_alloc_decompressor());
  if (!d) {
    error = "out of memory decoding " + path;
    return false;
  }
  std::vector<std::uint8_t> raw;
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    // Blocks already placed stay in `pixels` when a later one fails, so the pixels count only
    // after true.
    if (!inflate_block(d.get(), header, i, packed.data() + offsets[i], offsets[i + 1] - offsets[i], raw)) {
      error = path + " is damaged";
      return false;
    }
    place_block(header, i, raw, pixels);
  }
  return true;
}
}  // namespace

bool decode_sheet(const std::string& path, sheet_header& header, std::vector<std::uint8_t>& pixels,
                  std::string& error) {
  file_ptr file;
  if (!open_checked(path, file, header, error)) return false;
  // open_checked has limited the pixel count, so this asks for at most 1 GiB.
  pixels.resize(static_cast<std::size_t>(header.width) * header.height * 4);
  return inflate_body(file.get(), path, header, pixels.data(), pixels.size(), error);
}

// For a buffer the caller owns; `size` must be exactly width * height * 4 of the sheet.
bool decode_sheet_into(const std::string& path, sheet_header& header, std::uint8_t* pixels, std::size_t size,
                       std::string& error) {
  file_ptr file;
  if (!open_checked(path, file, header, error)) return false;
  return inflate_body(file.get(), path, header, pixels, size, error);
}

// What an open reader holds. open() sets the inflater last, so a null one marks a reader whose
// open did not finish.
struct sheet_reader::parts {
  file_ptr file;
  std::unique_ptr<libdeflate_decompressor, decompressor_deleter> inflater;
  std::vector<std::uint8_t> packed, raw;  // reused for each block
};

// Defined here because parts is complete only from this point on, and destroying it needs the full
// type.
sheet_reader::sheet_reader() = default;
sheet_reader::~sheet_reader() = default;

bool sheet_reader::open(const std::string& path, std::string& error) {
  path_ = path;
  // New parts close any file opened before, so after a failed reopen the old sheet cannot be read
  // by mistake.
  parts_ = std::make_unique<parts>();
  if (!open_checked(path, parts_->file, header_, error)) return false;
  // The whole body is read once to test its checksum, a piece at a time: nothing of it is kept but the
  // table, so that a sheet damaged anywhere is refused before any of it is drawn.
  std::vector<std::uint8_t> table(block_count(header_) * 4);
  std::uint32_t crc = 0;
  std::uint64_t left = header_.packed_size;
  std::vector<std::uint8_t> piece(64 * 1024);
  std::size_t table_filled = 0;
  while (left > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
    if (std::fread(piece.data(), 1, n, parts_->file.get()) != n) {
      error = path + " cannot be read";
      return false;
    }
    // The running value is passed back in, so the result equals one checksum over the whole body.
    crc = libdeflate_crc32(crc, piece.data(), n);
    // The table may span pieces: one of 100000 bytes takes 65536 from the first and 34464 from the
    // second, and later pieces add nothing.
    const std::size_t to_table = std::min(n, table.size() - table_filled);
    std::memcpy(table.data() + table_filled, piece.data(), to_table);
    table_filled += to_table;
    left -= n;
  }
  if (crc != header_.packed_crc || table_filled != table.size() ||
      !read_table(table.data(), header_, offsets_)) {
    error = path + " is damaged";
    return false;
  }
  parts_->inflater.reset(libdeflate_alloc_decompressor());
  if (!parts_->inflater) {
    error = "out of memory decoding " + path;
    return false;
  }
  return true;
}

bool sheet_reader::inflate(int bx, int by, std::vector<std::uint8_t>& rows, std::string& error) {
  // The range is tested before the index is formed: a bx equal to the count across would name the
  // first block of the next row.
  if (!parts_ || !parts_->inflater || bx < 0 || by < 0 || bx >= sheet_blocks_across(header_) ||
      by >= sheet_blocks_down(header_)) {
    error = path_ + " has no such block";
    return false;
  }
  const std::size_t i =
      static_cast<std::size_t>(by) * static_cast<std::size_t>(sheet_blocks_across(header_)) +
      static_cast<std::size_t>(bx);
  const std::uint64_t n = offsets_[i + 1] - offsets_[i];
  parts_->packed.resize(static_cast<std::size_t>(n));
  // Offsets are relative to the body, hence the header's size. Seeking each time lets blocks be
  // asked for in any order.
  if (std::fseek(parts_->file.get(), static_cast<long>(sheet_header_size + offsets_[i]), SEEK_SET) != 0 ||
      std::fread(parts_->packed.data(), 1, parts_->packed.size(), parts_->file.get()) !=
          parts_->packed.size()) {
    error = path_ + " cannot be read";
    return false;
  }
  if (!inflate_block(parts_->inflater.get(), header_, i, parts_->packed.data(), parts_->packed.size(),
                     rows)) {
    error = path_ + " is damaged";
    return false;
  }
  return true;
}

// `pixels` is the buffer of the whole sheet; only this block's rectangle in it is written.
bool sheet_reader::decode_block(int bx, int by, std::uint8_t* pixels, std::string& error) {
  // Needed although inflate tests parts_ too: parts_->raw is reached for before that call.
  if (!parts_) {
    error = path_ + " is not open";
    return false;
  }
  if (!inflate(bx, by, parts_->raw, error)) return false;
  place_block(header_,
              static_cast<std::size_t>(by) * static_cast<std::size_t>(sheet_blocks_across(header_)) +
                  static_cast<std::size_t>(bx),
              parts_->raw, pixels);
  return true;
}

// Decodes columns x to x + w - 1 of one row of blocks. Column 0 of `out` stands for column x, but
// its rows count from the top of the sheet, so `out` must point to where row 0 lies.
bool sheet_reader::decode_columns(int x, int w, int by, std::uint8_t* out, std::size_t out_pitch,
                                  std::string& error) {
  if (!parts_ || x < 0 || w <= 0 || static_cast<std::uint32_t>(x + w) > header_.width) {
    error = path_ + " has no such columns";
    return false;
  }
  // With x = sheet_block - 1 and w = 2 this visits blocks 0 and 1, and each gives one column, put
  // at columns 0 and 1 of `out`.
  for (int bx = x / sheet_block; bx <= (x + w - 1) / sheet_block; ++bx) {
    if (!inflate(bx, by, parts_->raw, error)) return false;
    const block_area r = block_rect(
        header_, static_cast<std::size_t>(by) * static_cast<std::size_t>(sheet_blocks_across(header_)) +
                     static_cast<std::size_t>(bx));
    const int from = std::max(x, r.x), to = std::min(x + w, r.x + r.w);
    const auto row_bytes = static_cast<std::size_t>(r.w) * 4;
    for (int k = 0; k < r.h; ++k)
      std::memcpy(
          out + static_cast<std::size_t>(r.y + k) * out_pitch + static_cast<std::size_t>(from - x) * 4,
          parts_->raw.data() + static_cast<std::size_t>(k) * row_bytes +
              static_cast<std::size_t>(from - r.x) * 4,
          static_cast<std::size_t>(to - from) * 4);
  }
  return true;
}

// The file, the inflater and the offsets stay, so blocks can still be decoded afterwards.
void sheet_reader::drop_scratch() {
  if (!parts_) return;
  parts_->packed = {};
  parts_->raw = {};
}

// Gives the rows at the block's own width with no gap, which at the right edge may be less than
// sheet_block.
bool sheet_reader::decode_block_rows(int bx, int by, std::vector<std::uint8_t>& rows, std::string& error) {
  return inflate(bx, by, rows, error);
}

bool write_sheet(const std::string& path, const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                 int level, std::string& error) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  if (!c) {
    error = "no compressor at level " + std::to_string(level);
    return false;
  }
  // Setting the two sides is enough here: block_count and block_rect read nothing else.
  sheet_header h;
  h.width = width;
  h.height = height;
  const std::size_t n = block_count(h);
  // The table first, then each block's rows deflated on their own.
  std::vector<std::uint8_t> body(n * 4);
  std::vector<std::uint8_t> raw, packed;
  bool ok = true;
  for (std::size_t i = 0; i < n && ok; ++i) {
    const block_area r = block_rect(h, i);
    const int x = r.x, y = r.y, rows = r.h;
    const auto row_bytes = static_cast<std::size_t>(r.w) * 4;
    raw.resize(row_bytes * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
      std::memcpy(raw.data() + static_cast<std::size_t>(r) * row_bytes,
                  rgba + (static_cast<std::size_t>(y) + static_cast<std::size_t>(r)) * width * 4 +
                      static_cast<std::size_t>(x) * 4,
                  row_bytes);
    // Room for the worst case, so that a block that does not shrink still fits.
    packed.resize(libdeflate_deflate_compress_bound(c, raw.size()));
    const std::size_t made =
        libdeflate_deflate_compress(c, raw.data(), raw.size(), packed.data(), packed.size());
    ok = made > 0;
    // The address is taken afresh for each block, since the insert below may move the body.
    put_u32(body.data() + i * 4, static_cast<std::uint32_t>(made));
    body.insert(body.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(made));
  }
  libdeflate_free_compressor(c);
  if (!ok) {
    error = "cannot compress " + path;
    return false;
  }
  // Fields must stand at the offsets open_checked reads, and the checksum covers the table as well
  // as the blocks.
  unsigned char head[sheet_header_size];
  std::memcpy(head, tag, 4);
  put_u32(head + 4, width);
  put_u32(head + 8, height);
  put_u32(head + 12, static_cast<std::uint32_t>(body.size()));
  put_u32(head + 16, libdeflate_crc32(0, body.data(), body.size()));
  // Written beside and renamed, so that an interrupted build never leaves half a sheet behind.
  const std::string part = path + ".part";
  {
    // The braces end the life of `out`, so the file is closed before it is renamed.
    file_ptr out(std::fopen(part.c_str(), "wb"));
    if (!out || std::fwrite(head, 1, sizeof head, out.get()) != sizeof head ||
        std::fwrite(body.data(), 1, body.size(), out.get()) != body.size()) {
      error = "cannot write " + part;
      return false;
    }
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace kingdom
