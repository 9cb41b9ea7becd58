#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kingdom {

// The built form of an image sheet: a 20-byte header ("KSH3", then width, height, the body's size and
// the CRC-32 of the body, little-endian) and the body: the RGBA pixels cut into blocks of 256 x 256 (less
// at the right and bottom edges), row of blocks after row, each block's rows one raw deflate stream, after
// a table of each block's size in bytes (32 bits each). It decodes several times faster than PNG; its
// header says at once whether the file is whole, the checksum whether what follows it is sound; and a
// large sheet (the map ground) can be decoded only where it is drawn.
struct sheet_header {
  std::uint32_t width = 0, height = 0;
  std::uint32_t packed_size = 0;  // bytes of the body after the header
  std::uint32_t packed_crc = 0;   // their CRC-32
};

inline constexpr std::size_t sheet_header_size = 20;
inline constexpr int sheet_block = 256;  // pixels a side
int sheet_blocks_across(const sheet_header& h);
int sheet_blocks_down(const sheet_header& h);

// Reads and checks the header: the file must exist, carry the tag and be exactly as long as the
// header says. On failure returns false with the reason in `error`.
bool read_sheet_header(const std::string& path, sheet_header& out, std::string& error);

// Decodes the whole sheet into `pixels` (width * height * 4 bytes, RGBA); a sheet whose bytes do not
// match its checksum, or do not inflate to exactly its pixels, is damaged.
bool decode_sheet(const std::string& path, sheet_header& header, std::vector<std::uint8_t>& pixels,
                  std::string& error);

// Decodes the whole sheet straight into `size` bytes at `pixels` (a texture's own memory, so that a large
// sheet is never held twice); a sheet whose pixels are not exactly `size` bytes is refused as damaged.
bool decode_sheet_into(const std::string& path, sheet_header& header, std::uint8_t* pixels, std::size_t size,
                       std::string& error);

// A sheet decoded a block at a time, where it is needed. Opening checks the whole body against its
// checksum (read a piece at a time, so nothing but its table is kept) and keeps the file open.
class sheet_reader {
 public:
  sheet_reader();
  ~sheet_reader();
  sheet_reader(const sheet_reader&) = delete;
  sheet_reader& operator=(const sheet_reader&) = delete;

  bool open(const std::string& path, std::string& error);
  const sheet_header& header() const { return header_; }
  // Decodes block (`bx`, `by`) into its place in the sheet's pixels (width * 4 bytes a row); the rest of
  // `pixels` is left as it is.
  bool decode_block(int bx, int by, std::uint8_t* pixels, std::string& error);
  // Decodes the columns `x` to `x + w` of the row of blocks `by` into `out` (`out_pitch` bytes a row, its
  // first row the sheet's row `by` * 256, its first column the sheet's `x`): one frame of a strip of frames.
  bool decode_columns(int x, int w, int by, std::uint8_t* out, std::size_t out_pitch, std::string& error);
  // Lets go of the memory decoding reuses (a block's bytes and pixels), until the next block.
  void drop_scratch();
  // Decodes block (`bx`, `by`) alone into `rows`: its rows side by side, as wide as the block.
  bool decode_block_rows(int bx, int by, std::vector<std::uint8_t>& rows, std::string& error);

 private:
  bool inflate(int bx, int by, std::vector<std::uint8_t>& rows, std::string& error);

  struct parts;
  std::string path_;
  sheet_header header_;
  std::vector<std::uint64_t> offsets_;  // each block's bytes in the body, and the body's end
  std::unique_ptr<parts> parts_;
};

// Writes RGBA pixels as a sheet, compressed at `level` (1 to 12).
bool write_sheet(const std::string& path, const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                 int level, std::string& error);

}  // namespace kingdom
