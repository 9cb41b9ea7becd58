#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Our own stand-in for a mobile advertising service: it does what the game relies on and shows it
// plainly. The banner is a marked strip of the standard phone banner's size at the placed position; an
// interstitial becomes "Ready" a short while after a load and, when shown, covers the screen until it is
// closed (a tap in a window; by itself after a second when headless).
class local_adverts : public advert_service {
 public:
  // In display pixels: a banner is 320 x 50 density-independent pixels, so it covers no more of the game
  // than a real one would.
  struct banner_place {
    int x = 0, y = 0, w = 0, h = 0;
  };
  static constexpr int banner_w_dp = 320, banner_h_dp = 50;

  explicit local_adverts(std::function<std::int64_t()> clock, bool closes_by_itself);

  // Display pixels per density-independent pixel (1 on an ordinary monitor; 2 to 4 on phones), for
  // banners placed from now on.
  void set_density(double density);
  double density() const { return density_; }

  void initialise(std::string_view unit_id) override;
  void place_banner(std::string_view unit_id, int size_code, int x, int y) override;
  int banner_height() const override;
  void remove_banner() override;
  rect banner_area() const override;
  void load_interstitial() override;
  std::string interstitial_status() override;
  void show_interstitial() override;

  // Called once a frame: an interstitial that closes by itself does so here.
  void update();
  // A tap while the interstitial covers the screen closes it; returns whether it was taken.
  bool take_tap();
  bool covering() const { return showing_; }

  const std::optional<banner_place>& banner() const { return banner_; }
  int initialisations() const { return initialisations_; }
  int interstitial_loads() const { return loads_; }
  int interstitial_shows() const { return shows_; }

  static constexpr std::int64_t ready_after_ms = 500;
  static constexpr std::int64_t closes_after_ms = 1000;

 private:
  std::function<std::int64_t()> clock_;
  bool closes_by_itself_;
  double density_ = 1;
  std::optional<banner_place> banner_;
  bool loaded_ = false, showing_ = false;
  std::int64_t ready_at_ = 0, shown_at_ = 0;
  int initialisations_ = 0, loads_ = 0, shows_ = 0;
};

}  // namespace kingdom
