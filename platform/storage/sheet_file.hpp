#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kingdom {

// The built form of an image sheet: a 16-byte header ("KSH1", then width, height and the compressed
// size, little-endian) and the RGBA pixels, row by row, as one raw deflate stream. It decodes several
// times faster than PNG, and its header says at once whether the file is whole.
struct sheet_header {
  std::uint32_t width = 0, height = 0;
  std::uint32_t packed_size = 0;  // bytes of deflate data after the header
};

inline constexpr std::size_t sheet_header_size = 16;

// Reads and checks the header: the file must exist, carry the tag and be exactly as long as the
// header says. On failure returns false with the reason in `error`.
bool read_sheet_header(const std::string& path, sheet_header& out, std::string& error);

// Decodes the whole sheet into `pixels` (width * height * 4 bytes, RGBA).
bool decode_sheet(const std::string& path, sheet_header& header, std::vector<std::uint8_t>& pixels,
                  std::string& error);

// Writes RGBA pixels as a sheet, compressed at `level` (1 to 12).
bool write_sheet(const std::string& path, const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                 int level, std::string& error);

}  // namespace kingdom
