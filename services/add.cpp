#include "services/add.hpp"

#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "services/build_settings.hpp"

namespace kingdom {

void add::on_create() {
  advert_service& ads = rt().host().adverts();
  ads.initialise(build_settings::banner_unit_id);
  ads.initialise(build_settings::interstitial_unit_id);
  // A new game's tutorial starts without a banner; its end puts one up.
  if (!tutorial_running(rt())) advert_banner_bottom(rt());
}

}  // namespace kingdom
