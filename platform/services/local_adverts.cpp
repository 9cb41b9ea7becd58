/*
 * Keeps the state of one banner and one interstitial, with time read from the clock given at
 * construction. An interstitial goes from loaded to ready to showing; no timer runs, so readiness
 * is worked out when asked, and closing waits for `update` or `take_tap`.
 */
#include "platform/services/local_adverts.hpp"

#include <algorithm>
#include <cmath>

namespace kingdom {

local_adverts::local_adverts(std::function<std::int64_t()> clock, bool closes_by_itself)
    : clock_(std::move(clock)), closes_by_itself_(closes_by_itself) {}

void local_adverts::initialise(std::string_view) {
  ++initialisations_;
}

void local_adverts::set_density(double density) {
  // NaN, infinity and anything below 1 become 1; larger values stop at 4.
  density_ = std::isfinite(density) && density >= 1 ? std::min(density, 4.0) : 1;
}

void local_adverts::place_banner(std::string_view, int, int x, int y) {
  // The size is fixed here: density 1.5 gives 480 x 75, and a later density change leaves a placed
  // banner as it is.
  banner_ = banner_place{x, y, static_cast<int>(std::lround(banner_w_dp * density_)), banner_height()};
}

int local_adverts::banner_height() const {
  return static_cast<int>(std::lround(banner_h_dp * density_));
}

rect local_adverts::banner_area() const {
  if (!banner_) return {};
  return {static_cast<double>(banner_->x), static_cast<double>(banner_->y),
          static_cast<double>(banner_->x + banner_->w), static_cast<double>(banner_->y + banner_->h)};
}

void local_adverts::remove_banner() {
  banner_.reset();
}

void local_adverts::load_interstitial() {
  ++loads_;
  loaded_ = true;
  // Loading again restarts the wait, even when one was ready.
  ready_at_ = clock_() + ready_after_ms;
}

std::string local_adverts::interstitial_status() {
  if (!loaded_) return "Not loaded";
  return clock_() >= ready_at_ ? "Ready" : "Loading";
}

void local_adverts::show_interstitial() {
  if (!loaded_ || clock_() < ready_at_) return;
  // Showing uses up the load, so the next one needs a new `load_interstitial`.
  loaded_ = false;
  showing_ = true;
  shown_at_ = clock_();
  ++shows_;
}

void local_adverts::update() {
  if (showing_ && closes_by_itself_ && clock_() - shown_at_ >= closes_after_ms) showing_ = false;
}

bool local_adverts::take_tap() {
  if (!showing_) return false;
  showing_ = false;
  return true;
}

}  // namespace kingdom
