#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "battle/battle_start.hpp"
#include "castle/castle_entry.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform/storage/sheet_check.hpp"
#include "platform/storage/sheet_file.hpp"
#include "shell/view_modes.hpp"
#include "tests/test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

using testing::temp_folder;
using testing::test_session;

// Pixels that differ everywhere, so that a block put in the wrong place shows.
std::vector<std::uint8_t> pattern(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
  std::uint32_t v = 12345;
  for (std::uint8_t& b : p) {
    v = v * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(v >> 16);
  }
  return p;
}

TEST(sheet_blocks_test, a_sheet_comes_back_whole_and_block_by_block) {
  temp_folder folder;
  const std::string path = folder.path() + "/picture.sheet";
  struct size_case {
    std::uint32_t w, h;
  };
  // One pixel, exactly one block, a column of blocks one pixel over, a wide and a tall sheet with parts.
  for (const size_case c :
       {size_case{1, 1}, size_case{256, 256}, size_case{257, 3}, size_case{600, 300}, size_case{3, 600}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::vector<std::uint8_t> rgba = pattern(c.w, c.h);
    std::string error;
    ASSERT_TRUE(write_sheet(path, rgba.data(), c.w, c.h, 6, error)) << error;
    sheet_header header;
    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(decode_sheet(path, header, whole, error)) << error;
    EXPECT_EQ(whole, rgba);

    sheet_reader reader;
    ASSERT_TRUE(reader.open(path, error)) << error;
    ASSERT_EQ(reader.header().width, c.w);
    // Each block lands in its place and nowhere else: the pixels outside it stay as they were.
    std::vector<std::uint8_t> placed(rgba.size(), 0xAB);
    const int across = sheet_blocks_across(header), down = sheet_blocks_down(header);
    for (int by = down - 1; by >= 0; --by)
      for (int bx = across - 1; bx >= 0; --bx) {
        ASSERT_TRUE(reader.decode_block(bx, by, placed.data(), error)) << error;
        std::vector<std::uint8_t> rows;
        ASSERT_TRUE(reader.decode_block_rows(bx, by, rows, error)) << error;
        const std::uint32_t x = static_cast<std::uint32_t>(bx * sheet_block);
        const std::uint32_t y = static_cast<std::uint32_t>(by * sheet_block);
        const std::uint32_t w = std::min<std::uint32_t>(sheet_block, c.w - x);
        const std::uint32_t h = std::min<std::uint32_t>(sheet_block, c.h - y);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(w) * h * 4);
        for (std::uint32_t r = 0; r < h; ++r)
          EXPECT_EQ(0, std::memcmp(rows.data() + static_cast<std::size_t>(r) * w * 4,
                                   rgba.data() + ((y + r) * static_cast<std::size_t>(c.w) + x) * 4, w * 4))
              << "block " << bx << "," << by << " row " << r;
        if (bx == across - 1 && by == down - 1 && (across > 1 || down > 1)) {
          EXPECT_EQ(placed[0], 0xAB) << "the first block is not decoded yet";
        }
      }
    EXPECT_EQ(placed, rgba);
    EXPECT_FALSE(reader.decode_block(across, 0, placed.data(), error)) << "a block beyond the sheet";
    EXPECT_FALSE(reader.decode_columns(0, static_cast<int>(c.w) + 1, 0, placed.data(), c.w * 4, error))
        << "columns beyond the sheet";
  }
  // A reader that never opened decodes nothing.
  sheet_reader closed;
  std::vector<std::uint8_t> pixels(4);
  std::string error;
  EXPECT_FALSE(closed.decode_block(0, 0, pixels.data(), error));
  EXPECT_FALSE(closed.decode_columns(0, 1, 0, pixels.data(), 4, error));
}

TEST(sheet_blocks_test, a_body_damaged_anywhere_is_refused_when_the_sheet_opens) {
  temp_folder folder;
  const std::string path = folder.path() + "/picture.sheet";
  const std::vector<std::uint8_t> rgba = pattern(600, 300);
  std::string error;
  ASSERT_TRUE(write_sheet(path, rgba.data(), 600, 300, 6, error)) << error;
  sheet_header header;
  ASSERT_TRUE(read_sheet_header(path, header, error)) << error;
  // In the table of blocks, in the first block, and in the last byte of the last.
  for (const std::uint32_t at : {std::uint32_t{2}, std::uint32_t{9 * 4 + 10}, header.packed_size - 1}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(write_sheet(path, rgba.data(), 600, 300, 6, error)) << error;
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, static_cast<long>(sheet_header_size + at), SEEK_SET);
    const int old = std::fgetc(f);
    std::fseek(f, static_cast<long>(sheet_header_size + at), SEEK_SET);
    std::fputc(old ^ 0x5A, f);
    std::fclose(f);
    sheet_reader reader;
    error.clear();
    EXPECT_FALSE(reader.open(path, error));
    EXPECT_EQ(error, path + " is damaged");
  }
}

// A frame painted in software as the window paints it, the pictures drawn from their copies; with
// `blocks_from` the sheets at least that large are decoded in blocks. Empty when it cannot be painted.
std::vector<std::uint8_t> painted(test_session& s, std::size_t blocks_from) {
  const int w = static_cast<int>(s.rt().display_w()), h = static_cast<int>(s.rt().display_h());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  std::vector<std::uint8_t> pixels;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
      sdl_painter painter(renderer, s.host().images(), KINGDOM_ASSETS, find_fonts(), art_density_for(w, h),
                          false, true, blocks_from);
      painter.paint(s.rt().last_frame(), s.rt().view(), w, h, nullptr);
      if (painter.damaged_art().empty()) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
          pixels.insert(pixels.end(), p + static_cast<std::size_t>(y) * surface->pitch,
                        p + static_cast<std::size_t>(y) * surface->pitch + static_cast<std::size_t>(w) * 4);
      }
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

// The map ground (20 MiB) and the castle's and the battlefield's pictures at 2x are decoded in blocks
// where they show: drawn 1:1 each copy is a block, drawn scaled the copies are made from the blocks they
// read. Either way the window shows the very pixels the whole sheet gives.
TEST(sheet_blocks_test, pictures_decoded_in_blocks_paint_as_their_whole_sheets) {
  struct display_case {
    int w, h;
  };
  enum class screen { menu, map, castle_view, battle };
  for (const display_case d : {display_case{1280, 720}, display_case{2340, 1080}, display_case{1600, 900}}) {
    for (const screen on : {screen::menu, screen::map, screen::castle_view, screen::battle}) {
      SCOPED_TRACE(std::to_string(d.w) + "x" + std::to_string(d.h) + " screen " +
                   std::to_string(static_cast<int>(on)));
      test_session s(on == screen::menu ? start_mode::menu : start_mode::continue_game, d.w, d.h);
      s.run("frames 3");
      runtime& rt = s.rt();
      if (on == screen::castle_view) {
        // The castle's background and its sides at 2x are drawn scaled from their blocks.
        switch_to_battle_view(rt);
        rt.find<castle>()->hero_in_castle = rt.find<hero>()->ref();
        rt.view().x = rt.view().y = 0;
        open_castle_view(rt);
      } else if (on == screen::battle) {
        switch_to_battle_view(rt);
        neutral& party = *rt.all<neutral>().begin();
        start_battle(rt, *rt.find<hero>(), party, party.prize);
      }
      if (on == screen::castle_view || on == screen::battle) s.run("frames 3");
      const std::vector<std::uint8_t> whole = painted(s, std::numeric_limits<std::size_t>::max());
      const std::vector<std::uint8_t> blocks = painted(s, sdl_painter::in_blocks_bytes);
      ASSERT_EQ(whole.size(), static_cast<std::size_t>(d.w) * d.h * 4);
      ASSERT_EQ(blocks.size(), whole.size());
      std::size_t differing = 0;
      for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != blocks[i];
      EXPECT_EQ(differing, 0u);
    }
  }
}

}  // namespace
}  // namespace kingdom
