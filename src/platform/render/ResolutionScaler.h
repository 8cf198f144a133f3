// Holds a frame time on a slow renderer by drawing the 3D view at a lower resolution: fed the time of
// each frame, it lowers the scale as far as the drawing cost (which follows the number of pixels, the
// square of the scale) must come down to fit the target, and after a run of frames with time to spare
// raises it again a step at a time. Each change waits a while for frames at the new scale before judging
// them, so the scale settles instead of swinging.
#pragma once

namespace ih {

class ResolutionScaler {
 public:
  struct Settings {
    float targetFrameTime = 1.0f / 30;  // seconds
    float minScale = 0.5f;
    float step = 0.05f;  // scales are whole steps
  };

  ResolutionScaler() = default;
  explicit ResolutionScaler(Settings settings);

  // Takes the time the last frame took (seconds) and returns the scale to draw the next frames at.
  float Update(float frameSeconds);
  // Forgets the frames so far and waits for new ones before judging again (after a scene load).
  void Settle();
  float scale() const { return scale_; }

  // Frames after a change before the scale is judged again, and frames with time to spare before a step up.
  static constexpr int kSettleFrames = 30;
  static constexpr int kRoomyFrames = 90;

 private:
  void Change(float scale);

  Settings settings_;
  float scale_ = 1;
  float average_ = 0;
  int settle_ = kSettleFrames;
  int roomy_ = 0;
};

}  // namespace ih
