#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The action animation that opens an exchange; at its end the exchange is computed, or the defence
// taken.
struct battle_anim : entity {
  static constexpr const char* kind_name = "battle_anim";
  enum class action { attack, shoot, defence };

  void on_create() override;
  void on_animation_end() override;

  void show(action a);

 private:
  image_id attack_anim_ = no_image, shoot_anim_ = no_image, defence_anim_ = no_image;
};

}  // namespace kingdom
