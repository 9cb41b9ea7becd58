#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kingdom {

// The built form of an image sheet: a 20-byte header ("KSH2", then width, height, the compressed size
// and the CRC-32 of the compressed bytes, little-endian) and the RGBA pixels, row by row, as one raw
// deflate stream. It decodes several times faster than PNG; its header says at once whether the file is
// whole, and the checksum, tested as the sheet is decoded, whether what follows it is sound.
struct sheet_header {
  std::uint32_t width = 0, height = 0;
  std::uint32_t packed_size = 0;  // bytes of deflate data after the header
  std::uint32_t packed_crc = 0;   // their CRC-32
};

inline constexpr std::size_t sheet_header_size = 20;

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

// Writes RGBA pixels as a sheet, compressed at `level` (1 to 12).
bool write_sheet(const std::string& path, const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                 int level, std::string& error);

}  // namespace kingdom
