#include "platform/storage/sheet_file.hpp"

#include <libdeflate.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace kingdom {

namespace {
constexpr char tag[4] = {'K', 'S', 'H', '2'};
// No sheet of the game comes near this; a larger header is damage, not a picture to allocate for.
constexpr std::uint64_t largest_pixels = 16384ULL * 16384ULL;

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

std::uint32_t read_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_u32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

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
  if (out.width == 0 || out.height == 0 ||
      static_cast<std::uint64_t>(out.width) * out.height > largest_pixels) {
    error = path + " is not a picture of the game";
    return false;
  }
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

namespace {
// Reads the body after a checked header and inflates it into `size` bytes at `pixels`.
bool inflate_body(std::FILE* file, const std::string& path, const sheet_header& header, std::uint8_t* pixels,
                  std::size_t size, std::string& error) {
  std::vector<std::uint8_t> packed(header.packed_size);
  if (std::fread(packed.data(), 1, packed.size(), file) != packed.size()) {
    error = path + " cannot be read";
    return false;
  }
  // A damaged body may still inflate to the right size, as other pictures: only the checksum tells.
  if (libdeflate_crc32(0, packed.data(), packed.size()) != header.packed_crc) {
    error = path + " is damaged";
    return false;
  }
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  if (!d) {
    error = "out of memory decoding " + path;
    return false;
  }
  const libdeflate_result r =
      libdeflate_deflate_decompress(d, packed.data(), packed.size(), pixels, size, nullptr);
  libdeflate_free_decompressor(d);
  if (r != LIBDEFLATE_SUCCESS) {
    error = path + " is damaged";
    return false;
  }
  return true;
}

std::size_t pixel_bytes(const sheet_header& h) {
  return static_cast<std::size_t>(h.width) * h.height * 4;
}
}  // namespace

bool decode_sheet(const std::string& path, sheet_header& header, std::vector<std::uint8_t>& pixels,
                  std::string& error) {
  file_ptr file;
  if (!open_checked(path, file, header, error)) return false;
  pixels.resize(pixel_bytes(header));
  return inflate_body(file.get(), path, header, pixels.data(), pixels.size(), error);
}

bool decode_sheet_into(const std::string& path, sheet_header& header, std::uint8_t* pixels, std::size_t size,
                       std::string& error) {
  file_ptr file;
  if (!open_checked(path, file, header, error)) return false;
  if (pixel_bytes(header) != size) {
    error = path + " is damaged";
    return false;
  }
  return inflate_body(file.get(), path, header, pixels, size, error);
}

bool write_sheet(const std::string& path, const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                 int level, std::string& error) {
  const std::size_t raw = static_cast<std::size_t>(width) * height * 4;
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  if (!c) {
    error = "no compressor at level " + std::to_string(level);
    return false;
  }
  std::vector<std::uint8_t> packed(libdeflate_deflate_compress_bound(c, raw));
  const std::size_t n = libdeflate_deflate_compress(c, rgba, raw, packed.data(), packed.size());
  libdeflate_free_compressor(c);
  if (n == 0) {
    error = "cannot compress " + path;
    return false;
  }
  unsigned char head[sheet_header_size];
  std::memcpy(head, tag, 4);
  put_u32(head + 4, width);
  put_u32(head + 8, height);
  put_u32(head + 12, static_cast<std::uint32_t>(n));
  put_u32(head + 16, libdeflate_crc32(0, packed.data(), n));
  // Written beside and renamed, so that an interrupted build never leaves half a sheet behind.
  const std::string part = path + ".part";
  {
    file_ptr out(std::fopen(part.c_str(), "wb"));
    if (!out || std::fwrite(head, 1, sizeof head, out.get()) != sizeof head ||
        std::fwrite(packed.data(), 1, n, out.get()) != n) {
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
