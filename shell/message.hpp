#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A toast: an image, a text on a white band, or an image with a level number, made at the view's centre
// and gone after 49 drawn frames.
struct message : entity {
  static constexpr const char* kind_name = "message";

  int lvl = 0;
  std::string txt;
  std::string image_name;  // for dumps; the image itself is image.index

  void on_create() override;
  void on_draw() override;
  rect bounds() const override;

 private:
  image_id white_ball_ = no_image;
  image_id band_ = no_image;
};

// Shows a toast with `image_name` as its picture.
message& show_toast(runtime& rt, std::string_view image_name);
// Shows a text toast.
message& show_text_toast(runtime& rt, std::string_view txt);

}  // namespace kingdom
