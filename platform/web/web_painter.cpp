/*
 * Turns a draw list into one vertex array and a list of batches, and hands both to the page in a
 * single call at the end of paint. Images, text blocks, bars and adverts all end in quad, which
 * appends to the open batch or starts another. Any picture or text that is not there yet sets
 * `missing_`, and paint's result tells the caller to paint again. Text textures are cached between
 * paints, stamped with the paint that last used them, and swept after the draw.
 */
#include "platform/web/web_painter.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/text_layout.hpp"
#include "platform/runtime/view_culling.hpp"

namespace kingdom {

namespace {
// clang-format off
EM_JS(int, web_white_texture, (), {
  return KingdomWeb.whiteTexture();
});
// The length goes along because the text comes from a string_view, which need not end in a zero
// byte.
EM_JS(int, web_make_text, (int face, int pixels, int wrap, int line, int ring, int align, const char* text,
                           int length), {
  return KingdomWeb.makeText(face, pixels, wrap, line, ring, align, UTF8ToString(text, length));
});
EM_JS(int, web_text_info, (int texture, int what), {
  return KingdomWeb.textInfo(texture, what);
});
EM_JS(void, web_free_texture, (int texture), {
  KingdomWeb.freeTexture(texture);
});
// The heap views count in 4-byte elements, so a byte address is shifted by 2: address 4096 is
// element 1024. subarray makes a view and copies nothing, so the page has to use the data before
// the vectors change again.
EM_JS(void, web_draw, (float* vertices, int floats, int* batches, int count, double port_x, double port_y,
                       double port_w, double port_h, double display_w, double display_h), {
  KingdomWeb.draw(HEAPF32.subarray(vertices >> 2, (vertices >> 2) + floats),
                  HEAP32.subarray(batches >> 2, (batches >> 2) + count * 4), count,
                  port_x, port_y, port_w, port_h, display_w, display_h);
});
// clang-format on

constexpr int floats_per_quad = 32;  // four corners of x, y, u, v, r, g, b, a

}  // namespace

web_painter::web_painter(const image_registry& images) : images_(images), sheets_(images) {
  // Clearing a vector keeps its capacity, so this room for 4096 quads and 1024 batches serves
  // every paint; a larger frame just makes them grow.
  vertices_.reserve(4096 * floats_per_quad);
  batches_.reserve(1024);
}

void web_painter::image_ready(int id, int texture) {
  // Four bytes a pixel: a 1024 x 512 texture counts as 2097152 bytes, a failed one as 0.
  const std::size_t bytes =
      texture ? static_cast<std::size_t>(web_text_info(texture, 0)) * web_text_info(texture, 1) * 4 : 0;
  sheets_.ready(id, texture, bytes);
}

int web_painter::texture_for(image_id id) {
  bool on_its_way = false;
  const int texture = sheets_.texture_for(id, &on_its_way);
  // A picture still coming, or one that could not be had, leaves the frame incomplete: a screen is never
  // taken as whole without a picture it draws.
  if (on_its_way || (texture == 0 && sheets_.could_not_load(id))) missing_ = true;
  return texture;
}

void web_painter::quad(int texture, const float (&corners)[8], float u0, float v0, float u1, float v1,
                       colour tint, double alpha) {
  if (texture == 0) return;
  // Only a neighbour with the same texture and clipping is joined, which keeps the drawing order:
  // textures A, A, B, A make three batches, not two.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped_) {
    batch b;
    b.texture = texture;
    // Taken before this quad's floats are added, so 96 floats already there make it quad 3.
    b.first_quad = static_cast<int>(vertices_.size() / floats_per_quad);
    b.clipped = clipped_;
    batches_.push_back(b);
  }
  ++batches_.back().quads;
  const float r = tint.r / 255.0f, g = tint.g / 255.0f, b = tint.b / 255.0f;
  const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  // The same order as the corners, clockwise from the top-left, so that each corner gets its own
  // texture point.
  const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(corners[2 * i]);
    vertices_.push_back(corners[2 * i + 1]);
    vertices_.push_back(uv[2 * i]);
    vertices_.push_back(uv[2 * i + 1]);
    vertices_.push_back(r);
    vertices_.push_back(g);
    vertices_.push_back(b);
    vertices_.push_back(a);
  }
}

void web_painter::rect(double x, double y, double w, double h, colour c, double alpha) {
  const auto l = static_cast<float>(x), t = static_cast<float>(y), r = static_cast<float>(x + w),
             b = static_cast<float>(y + h);
  const float corners[8] = {l, t, r, t, r, b, l, b};
  quad(white_, corners, 0, 0, 1, 1, c, alpha);
}

const web_painter::text_entry* web_painter::text_texture(int face, int pixels, int wrap, int line, int ring,
                                                         halign h, std::string_view text) {
  const std::uint64_t key = text_cache_key(face, pixels, wrap, line, ring, h, text);
  auto found = texts_.find(key);
  // Two texts may share a 64-bit key, so the text itself is compared before the entry is used.
  if (found != texts_.end() && found->second.text == text) {
    found->second.last_used = frame_;
    return &found->second;
  }
  text_entry entry;
  entry.text = std::string(text);
  entry.texture = web_make_text(face, pixels, wrap, line, ring, static_cast<int>(h), text.data(),
                                static_cast<int>(text.size()));
  // The page has no canvas yet, or lost it: the frame is painted again until the text is there.
  if (entry.texture == 0) {
    missing_ = true;
    return nullptr;
  }
  entry.w = web_text_info(entry.texture, 0);
  entry.h = web_text_info(entry.texture, 1);
  entry.outline = web_text_info(entry.texture, 2);
  entry.pad = ring;
  entry.last_used = frame_;
  // The key was held by a different text, which gives up its place to the new one.
  if (found != texts_.end()) {
    web_free_texture(found->second.texture);
    found->second = std::move(entry);
    return &found->second;
  }
  // unordered_map keeps its elements where they are when it grows, so the pointer outlives later
  // insertions; entries are erased only in sweep_texts, after the draw.
  return &texts_.emplace(key, std::move(entry)).first->second;
}

void web_painter::draw_text_block(font face, double x, double y, std::string_view text,
                                  const text_style& style, double k, double ox, double oy,
                                  const view_state& view) {
  const text_render_size size = text_render_size_of(face, style, k);
  const text_entry* entry =
      text_texture(face == font::font0 ? 0 : 1, size.pixels, size.wrap, size.line, size.ring, style.h, text);
  if (!entry) return;
  const text_corner at =
      text_corner_of(style, ox + (x - view.x) * k, oy + (y - view.y) * k, entry->w, entry->h, entry->pad);
  const auto l = static_cast<float>(at.left), t = static_cast<float>(at.top),
             r = static_cast<float>(at.left + entry->w), b = static_cast<float>(at.top + entry->h);
  const float corners[8] = {l, t, r, t, r, b, l, b};
  // The outline goes first so that the letters lie over it; both use the same corners.
  if (entry->outline) quad(entry->outline, corners, 0, 0, 1, 1, style.outline_tint, style.alpha);
  quad(entry->texture, corners, 0, 0, 1, 1, style.tint, style.alpha);
}

bool web_painter::paint(const draw_list& frame, const view_state& view, double display_w, double display_h,
                        const local_adverts* adverts) {
  // Counts paints, not game frames: web_platform skips the paint of an unchanged frame, so texts
  // do not age while a still screen stays up.
  ++frame_;
  vertices_.clear();
  batches_.clear();
  // Asked for again at each paint until the page gives one; without it no bar can be drawn, so the
  // frame counts as incomplete from the start.
  if (white_ == 0) white_ = web_white_texture();
  missing_ = white_ == 0;
  clipped_ = true;
  const port_fit fit = port_fit::of(view, display_w, display_h, safe_);
  const double k = fit.scale * view.port_w / view.w;  // display pixels per scene unit
  // Scene to display: with k = 2, an offset of 100 and view.x = 50, a scene x of 60 lands at 120.
  auto sx = [&](double x) { return fit.offset_x + (x - view.x) * k; };
  auto sy = [&](double y) { return fit.offset_y + (y - view.y) * k; };

  for (const draw_command& c : frame.commands()) {
    // Only a picture beside the view paints into the bars round the port.
    clipped_ = !c.beside_view;
    switch (c.what) {
      case draw_command::type::image:
      case draw_command::type::stretched: {
        // Tested before texture_for, so a fully transparent picture neither asks for its sheet nor
        // leaves the frame incomplete.
        if (c.alpha <= 0) break;
        const int t = texture_for(c.image);
        if (t == 0) break;
        const image_info& info = images_.info(c.image);
        // The second remainder brings negative frames into range: with 4 frames, -1 becomes 3 and
        // 5 becomes 1.
        const int f = ((c.frame % info.frames) + info.frames) % info.frames;
        // Each frame is an equal share of the sheet's width: frame 1 of 4 spans 0.25 to 0.5.
        float u0 = static_cast<float>(f) / info.frames, u1 = static_cast<float>(f + 1) / info.frames;
        float v0 = 0, v1 = 1;
        // Here xscale and yscale are a width and height in scene units, not factors, and the angle
        // is not used.
        if (c.what == draw_command::type::stretched) {
          const auto l = static_cast<float>(sx(c.x)), tp = static_cast<float>(sy(c.y));
          const auto r = static_cast<float>(sx(c.x) + c.xscale * k),
                     b = static_cast<float>(sy(c.y) + c.yscale * k);
          const float corners[8] = {l, tp, r, tp, r, b, l, b};
          quad(t, corners, u0, v0, u1, v1, c.tint, c.alpha);
          break;
        }
        // The size stays positive whatever the sign of the scale; mirroring is done by swapping
        // the texture's edges below, which keeps the corners in clockwise order.
        const double w = std::fabs(c.xscale) * info.width * k, h = std::fabs(c.yscale) * info.height * k;
        const image_offset origin = drawn_origin(info, c.xscale, c.yscale);
        const double ox = origin.x * k, oy = origin.y * k;
        if (c.xscale < 0) std::swap(u0, u1);
        if (c.yscale < 0) std::swap(v0, v1);
        // Turned about the origin, counter-clockwise on the screen for a positive angle.
        const double a = -c.angle * 3.14159265358979323846 / 180;
        const double cs = std::cos(a), sn = std::sin(a);
        const double px = sx(c.x), py = sy(c.y);
        // The corners relative to the origin, clockwise from the top-left, so that the turn leaves
        // the origin at (px, py). At 90 degrees cs is 0 and sn is -1, so a point 10 to the right
        // of it moves to 10 above.
        const double dx[4] = {-ox, w - ox, w - ox, -ox}, dy[4] = {-oy, -oy, h - oy, h - oy};
        float corners[8];
        for (int i = 0; i < 4; ++i) {
          corners[2 * i] = static_cast<float>(px + dx[i] * cs - dy[i] * sn);
          corners[2 * i + 1] = static_cast<float>(py + dx[i] * sn + dy[i] * cs);
        }
        quad(t, corners, u0, v0, u1, v1, c.tint, c.alpha);
        break;
      }
      case draw_command::type::text:
        // The position goes over in scene units; draw_text_block applies the view, scale and
        // offset itself.
        draw_text_block(c.face, c.x, c.y, frame.text_of(c), c.style, k, fit.offset_x, fit.offset_y, view);
        break;
      case draw_command::type::bar: {
        const double x = sx(c.x), y = sy(c.y), w = (c.x2 - c.x) * k, h = (c.y2 - c.y) * k;
        if (c.show_back) rect(x, y, w, h, c.back, 1);
        const double share = c.amount / 100;
        // Each channel moves from low to high by the share: from 200 to 100 at 0.25 gives 175.
        auto mix = [share](unsigned char a, unsigned char b) {
          return static_cast<unsigned char>(std::lround(a + (b - a) * share));
        };
        const colour fill{mix(c.low.r, c.high.r), mix(c.low.g, c.high.g), mix(c.low.b, c.high.b)};
        // Any other direction fills from the bottom up: at a share of 0.25, a bar 40 high is
        // filled from y + 30 down.
        if (c.direction == bar_direction::left_to_right)
          rect(x, y, w * share, h, fill, 1);
        else
          rect(x, y + h - h * share, w, h * share, fill, 1);
        // Drawn after the fill so that it stays visible, and one display pixel thick at every
        // scale.
        if (c.show_border) {
          rect(x, y, w, 1, colours::black, 1);
          rect(x, y + h - 1, w, 1, colours::black, 1);
          rect(x, y, 1, h, colours::black, 1);
          rect(x + w - 1, y, 1, h, colours::black, 1);
        }
        break;
      }
    }
  }
  // Adverts are laid out in display pixels over the whole display, so the port must not clip them;
  // coming last, they lie on top of the game.
  clipped_ = false;
  if (adverts) paint_adverts(*adverts, display_w, display_h);
  web_draw(vertices_.data(), static_cast<int>(vertices_.size()), reinterpret_cast<int*>(batches_.data()),
           static_cast<int>(batches_.size()), fit.offset_x, fit.offset_y, view.port_w * fit.scale,
           view.port_h * fit.scale, display_w, display_h);
  // Texts drawn in this paint carry the current `frame_`, so the sweep cannot take them.
  sweep_texts();
  return !missing_;
}

void web_painter::paint_adverts(const local_adverts& adverts, double display_w, double display_h) {
  // Advert lettering is sized for a display 720 high: at 1440 the unit is 2 and the 64-pixel title
  // becomes 128.
  const double unit = display_h / 720;
  auto label = [&](const char* text, double cx, double cy, int pixels) {
    const text_entry* e = text_texture(0, pixels, -1, -1, 0, halign::centre, text);
    if (!e) return;
    const auto l = static_cast<float>(cx - e->w / 2.0), t = static_cast<float>(cy - e->h / 2.0);
    const float corners[8] = {l, t, l + e->w, t, l + e->w, t + e->h, l, t + e->h};
    quad(e->texture, corners, 0, 0, 1, 1, colour{255, 230, 120}, 1);
  };
  if (const auto& banner = adverts.banner()) {
    const double x = banner->x, y = banner->y, w = banner->w, h = banner->h;
    rect(x, y, w, h, colour{40, 40, 48}, 230 / 255.0);
    const colour gold{255, 200, 40};
    rect(x, y, w, 1, gold, 1);
    rect(x, y + h - 1, w, 1, gold, 1);
    rect(x, y, 1, h, gold, 1);
    rect(x + w - 1, y, 1, h, gold, 1);
    // Half the strip's height but at least 8 pixels: a strip 50 high gets 25, one 10 high gets 8.
    label("ADVERT", x + w / 2, y + h / 2, std::max(8, static_cast<int>(h * 0.5)));
  }
  // Painted after the banner, so the nearly opaque cover lies over it too.
  if (adverts.covering()) {
    rect(0, 0, display_w, display_h, colour{20, 20, 28}, 245 / 255.0);
    label("ADVERT", display_w / 2, display_h / 2 - 30 * unit, static_cast<int>(64 * unit));
    label("tap to close", display_w / 2, display_h / 2 + 50 * unit, static_cast<int>(28 * unit));
  }
}

void web_painter::sweep_texts() {
  // Texts not drawn for a few seconds are let go; the ones on screen stay cached.
  if (frame_ % 64 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // In the sweep at paint 192, a text last drawn at paint 41 goes and one drawn at 42 stays.
    if (frame_ - it->second.last_used > 150) {
      web_free_texture(it->second.texture);
      // erase returns the next entry; stepping on from the erased one would be invalid.
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kingdom
