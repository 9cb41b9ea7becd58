#pragma once

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A dwelling's icon on the build screen, its built variant once the dwelling stands. Holding it opens the
// dwelling's information panel.
struct buy_build : entity {
  static constexpr const char* kind_name = "buy_build";

  dwelling_id nb{0};

  void on_create() override;
  void on_hold() override;
};

}  // namespace kingdom
