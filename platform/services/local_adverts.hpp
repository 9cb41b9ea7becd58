#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Our own stand-in for a mobile advertising service: it does what the game relies on and shows it
// plainly. The banner is a marked strip at the placed position; an interstitial becomes "Ready" a short
// while after a load and, when shown, covers the screen until it is closed (a tap in a window; by itself
// after a second when headless).
class local_adverts : public advert_service {
 public:
  struct banner_place {
    int x = 0, y = 0;
  };

  explicit local_adverts(std::function<std::int64_t()> clock, bool closes_by_itself);

  void initialise(std::string_view unit_id) override;
  void place_banner(std::string_view unit_id, int size_code, int x, int y) override;
  void remove_banner() override;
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
  std::optional<banner_place> banner_;
  bool loaded_ = false, showing_ = false;
  std::int64_t ready_at_ = 0, shown_at_ = 0;
  int initialisations_ = 0, loads_ = 0, shows_ = 0;
};

}  // namespace kingdom
