#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace ih {
namespace {

// How much of each new frame time goes into the average.
constexpr float kSmoothing = 0.1f;
// Frames slower than the target by this share lower the scale; a step up is taken only when its
// expected time stays this far below the target.
constexpr float kSlack = 0.05f;
// A single frame counts at most this many times the target, so one stall (a scene load, a disk read)
// does not throw the scale down.
constexpr float kLongestFrame = 3;

}  // namespace

ResolutionScaler::ResolutionScaler(Settings settings) : settings_(settings) {
  settings_.minScale = std::clamp(settings_.minScale, 0.05f, 1.0f);
  settings_.step = std::clamp(settings_.step, 0.01f, 0.5f);
}

void ResolutionScaler::Change(float scale) {
  scale_ = std::round(scale / settings_.step) * settings_.step;
  settle_ = kSettleFrames;
  roomy_ = 0;
}

void ResolutionScaler::Settle() {
  average_ = 0;
  settle_ = kSettleFrames;
  roomy_ = 0;
}

float ResolutionScaler::Update(float frameSeconds) {
  if (!std::isfinite(frameSeconds) || frameSeconds <= 0) return scale_;
  frameSeconds = std::min(frameSeconds, settings_.targetFrameTime * kLongestFrame);
  average_ = average_ > 0 ? average_ + (frameSeconds - average_) * kSmoothing : frameSeconds;
  if (settle_ > 0) {
    --settle_;
    return scale_;
  }
  const float target = settings_.targetFrameTime;
  if (average_ > target * (1 + kSlack)) {
    // Drawing cost goes with the pixels, the square of the scale.
    const float fits = scale_ * std::sqrt(target * (1 - kSlack) / average_);
    const float lower =
        std::max(settings_.minScale, std::floor(fits / settings_.step + 1e-3f) * settings_.step);
    if (lower < scale_ - 1e-3f) Change(lower);
    roomy_ = 0;
    return scale_;
  }
  const float higher = std::min(1.0f, scale_ + settings_.step);
  const float expected = average_ * (higher * higher) / (scale_ * scale_);
  roomy_ = higher > scale_ + 1e-3f && expected < target * (1 - kSlack) ? roomy_ + 1 : 0;
  if (roomy_ >= kRoomyFrames) Change(higher);
  return scale_;
}

}  // namespace ih
