/*
 * Keeps a ring of recent frame times and draws it as a figure, a bar graph and a table of
 * counters. RecordFrame feeds the ring whether or not the overlay is visible; Draw reads it and
 * collects the counters afresh each time through a small sink that writes into a fixed array. The
 * counters must be collected before anything is drawn, because their number decides the height of
 * the background.
 */
#include "platform/ui/PerfOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFonts.h"

namespace ih {
namespace {

constexpr float kFrameBudget = 1.0f / 60;  // the graph's guide line
constexpr float kGraphTop = 0.05f;         // seconds at the top of the graph

constexpr Color kBackground{0.04f, 0.05f, 0.08f, 0.8f};
constexpr Color kGood{0.30f, 0.78f, 0.40f, 0.95f};
constexpr Color kSlow{0.98f, 0.70f, 0.20f, 0.95f};
constexpr Color kBad{0.92f, 0.30f, 0.24f, 0.95f};
constexpr Color kLabel{0.78f, 0.82f, 0.88f, 1};

// The margins keep small timing jitter from changing the colour: up to 17.5 ms is good, up to
// about 34.2 ms (two frames' worth) is slow, and anything longer is bad.
Color FrameColor(float seconds) {
  return seconds <= kFrameBudget * 1.05f ? kGood : seconds <= kFrameBudget * 2.05f ? kSlow : kBad;
}

BoxStyle Plain(Color color, float radius = 0) {
  BoxStyle box;
  box.fill = box.fillBottom = color;
  box.radius = radius;
  return box;
}

TextStyle Style(float size, TextAlignment alignment, bool bold, Color color = {1, 1, 1, 1}) {
  TextStyle style;
  style.fontSize = size;
  style.alignment = alignment;
  style.bold = bold;
  style.color = color;
  style.shadow = true;
  return style;
}

}  // namespace

void PerfOverlay::RecordFrame(float seconds) {
  frames_[static_cast<size_t>(next_)] = std::max(seconds, 0.0f);
  // next_ is the slot to write next, so once the ring is full it also holds the oldest frame.
  next_ = (next_ + 1) % kHistory;
  recorded_ = std::min(recorded_ + 1, kHistory);
}

// Walks back from the newest frame over the recorded slots only, so unused zeros don't pull the
// mean down. Adding kHistory keeps the index from going negative: with next_ at 0 the newest frame
// is in slot 119.
float PerfOverlay::MeanFrameTime() const {
  if (recorded_ == 0) return 0;
  float sum = 0;
  for (int i = 0; i < recorded_; ++i)
    sum += frames_[static_cast<size_t>((next_ - 1 - i + kHistory) % kHistory)];
  return sum / static_cast<float>(recorded_);
}

void PerfOverlay::Collect::Count(std::string_view name, int64_t value) {
  // Counters past the twelfth are dropped. Only a view of the name is stored, so its characters
  // must outlive the Draw call that reads them.
  if (overlay_.counterCount_ < kMaxCounters)
    overlay_.counters_[static_cast<size_t>(overlay_.counterCount_++)] = {name, value};
}

void PerfOverlay::Draw(UIDrawList& out, Vec2 screen, const Runtime& runtime) {
  counterCount_ = 0;
  Collect collect(*this);
  runtime.ReportCounters(collect);

  // Sized like the canvases' text, so it reads the same on every screen.
  const float s = UIFonts::DensityFor(screen);
  const float pad = 10 * s, width = 300 * s, line = 24 * s, graphHeight = 60 * s;
  const float height =
      pad + line + 6 * s + graphHeight + 8 * s + line * static_cast<float>(counterCount_) + pad;
  const Rect box{12 * s, 12 * s, width, height};
  out.AddBox(box, Plain(kBackground, 8 * s));

  const float mean = MeanFrameTime();
  char text[48];
  const float x = box.x + pad, inner = width - 2 * pad;
  float y = box.y + pad;
  // A mean of zero, as before the first recorded frame, shows 0 FPS instead of dividing by zero.
  std::snprintf(text, sizeof text, "%.0f FPS", mean > 0 ? 1 / mean : 0.0f);
  out.AddText({x, y, inner, line}, text, Style(22 * s, TextAlignment::MiddleLeft, true));
  std::snprintf(text, sizeof text, "%.1f ms", mean * 1000);
  out.AddText({x, y, inner, line}, text, Style(18 * s, TextAlignment::MiddleRight, false, kLabel));
  y += line + 6 * s;

  // The graph, oldest frame on the left; the guide marks 60 frames a second.
  out.AddBox({x, y, inner, graphHeight}, Plain({0, 0, 0, 0.35f}, 3 * s));
  const float barWidth = inner / kHistory;
  for (int i = 0; i < recorded_; ++i) {
    // Slot of the i-th oldest frame: with next_ at 5 and 30 recorded, the first is (5 - 30 + 120)
    // % 120 = 95.
    const float seconds = frames_[static_cast<size_t>((next_ - recorded_ + i + kHistory) % kHistory)];
    // Frames of 50 ms or more fill the full height instead of rising out of the graph.
    const float h = graphHeight * std::min(seconds / kGraphTop, 1.0f);
    // Bars are aligned to the right edge, so with 30 frames recorded the first one starts three
    // quarters of the way across.
    const float left = x + inner - barWidth * static_cast<float>(recorded_ - i);
    out.AddBox({left, y + graphHeight - h, std::max(barWidth - s * 0.5f, 1.0f), h},
               Plain(FrameColor(seconds)));
  }
  out.AddBox({x, y + graphHeight * (1 - kFrameBudget / kGraphTop), inner, std::max(s, 1.0f)},
             Plain({1, 1, 1, 0.45f}));
  y += graphHeight + 8 * s;

  for (int i = 0; i < counterCount_; ++i) {
    const Counter& c = counters_[static_cast<size_t>(i)];
    out.AddText({x, y, inner, line}, c.name, Style(18 * s, TextAlignment::MiddleLeft, false, kLabel));
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(c.value));
    out.AddText({x, y, inner, line}, text, Style(18 * s, TextAlignment::MiddleRight, true));
    y += line;
  }
}

}  // namespace ih
