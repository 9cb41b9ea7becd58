#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"
#include "platform/services/local_adverts.hpp"
#include "platform/web/web_sheets.hpp"

namespace kingdom {

// Paints a frame's draw list with WebGL 2 through the page: every image, text and bar becomes a textured
// quad of one batched shader (tint, opacity, rotation, mirroring and stretch in the vertices), in
// display pixels. Image sheets are the build's pictures, made into textures by the page (web_sheets);
// texts are drawn by the page's canvas in the game's fonts and kept as textures while they are drawn.
class web_painter {
 public:
  explicit web_painter(const image_registry& images);

  // Returns whether every image and text the frame draws was there.
  bool paint(const draw_list& frame, const view_state& view, double display_w, double display_h,
             const local_adverts* adverts);
  // The display's notch and rounded corners, which a port smaller than the display keeps clear of.
  void set_safe_insets(const display_insets& safe) { safe_ = safe; }
  // The page has made an image sheet into a texture (0: it could not).
  void image_ready(int id, int texture);
  web_sheets& sheets() { return sheets_; }

 private:
  struct text_entry {
    std::string text;
    int texture = 0, outline = 0;  // page textures, 0: none
    int w = 0, h = 0;              // with the padding
    int pad = 0;                   // the outline's width on every side
    std::uint64_t last_used = 0;
  };
  // Read by the page as four ints.
  struct batch {
    int texture = 0;
    int first_quad = 0, quads = 0;
    int clipped = 1;  // inside the port; the advert layer is not
  };

  int texture_for(image_id id);
  const text_entry* text_texture(int face, int pixels, int wrap, int line, int ring, halign h,
                                 std::string_view text);
  void draw_text_block(font face, double x, double y, std::string_view text, const text_style& style,
                       double k, double ox, double oy, const view_state& view);
  // A quad from its four corners (clockwise from the top-left) and its texture rectangle.
  void quad(int texture, const float (&corners)[8], float u0, float v0, float u1, float v1, colour tint,
            double alpha);
  void rect(double x, double y, double w, double h, colour c, double alpha);
  void paint_adverts(const local_adverts& adverts, double display_w, double display_h);
  void sweep_texts();

  const image_registry& images_;
  web_sheets sheets_;
  display_insets safe_;
  bool missing_ = false;
  bool clipped_ = true;
  std::unordered_map<std::uint64_t, text_entry> texts_;
  std::vector<float> vertices_;
  std::vector<batch> batches_;
  std::uint64_t frame_ = 0;
  int white_ = 0;  // the page's one white pixel, for bars and the advert strips
};

}  // namespace kingdom
