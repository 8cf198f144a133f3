// The F3 performance overlay: shown and hidden by the key in any scene, the figures the runtime and its
// back ends report, the frame-time history, and a steady frame that allocates nothing while it shows.
#include <algorithm>

#include "UIFixture.h"
#include "support/CountAllocations.h"

namespace ih::test {
namespace {

// Drives the performance overlay with scripted F3 presses and reads back the texts in the
// overlay's draw list. A small system reporting one counter is added to the runtime to show that
// such figures reach the display. The other tests feed frame times straight into a separate
// overlay, and count allocations once the buffers have filled.
class Crowd final : public System {
 public:
  int agents = 3;
  void ReportCounters(CounterSink& sink) const override { sink.Count("agents", agents); }
};

class PerfOverlayTest : public UIFixture {
 protected:
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const UICommand& c : ui.overlayCommands().commands())
      if (c.kind == UICommand::Kind::Text) texts.emplace_back(ui.overlayCommands().StringOf(c));
    return texts;
  }
  // Compares whole texts, so a figure is not found inside a longer one.
  bool Shows(const std::string& text) {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  Crowd& crowd = t->AddService(std::make_unique<Crowd>());
};

TEST_F(PerfOverlayTest, F3ShowsTheFiguresOfTheRuntimeAndItsBackEndsAndHidesThemAgain) {
  Play("1 down f3\n2 up f3\n5 down f3\n6 up f3\n10 down f3\n11 up f3\n");
  t.Frames(2);
  ASSERT_TRUE(ui.perfOverlay().visible());
  EXPECT_TRUE(Shows("objects"));
  EXPECT_TRUE(Shows(std::to_string(t->objects().size())));
  EXPECT_TRUE(Shows("agents"));
  EXPECT_TRUE(Shows("3"));
  const auto texts = Texts();  // one list: begin and end of two copies would not make a range
  EXPECT_TRUE(
      std::any_of(texts.begin(), texts.end(), [](const std::string& s) { return s.ends_with(" FPS"); }));

  crowd.agents = 41;
  t.Frames(1);
  EXPECT_TRUE(Shows("41")) << "the figures are read every frame";
  t.Frames(3);
  EXPECT_FALSE(ui.perfOverlay().visible());
  EXPECT_FALSE(Shows("agents"));

  ASSERT_TRUE(t->LoadSceneNow("Menu"));
  t.Frames(7);
  EXPECT_TRUE(Shows("agents")) << "in the next scene too";
}

TEST_F(PerfOverlayTest, TheMeanFrameTimeCoversTheLastFramesOfTheGraph) {
  PerfOverlay overlay;
  EXPECT_EQ(0, overlay.MeanFrameTime());
  for (int i = 0; i < 10; ++i) overlay.RecordFrame(1.0f);
  EXPECT_FLOAT_EQ(1.0f, overlay.MeanFrameTime());
  for (int i = 0; i < PerfOverlay::kHistory; ++i) overlay.RecordFrame(0.02f);
  EXPECT_NEAR(0.02f, overlay.MeanFrameTime(), 1e-6f) << "the slow frames have left the graph";
  // A negative time counts as 0 but still takes a slot, so the sum is one 0.02 short while the
  // divisor stays kHistory.
  overlay.RecordFrame(-1);
  EXPECT_NEAR(0.02f * (PerfOverlay::kHistory - 1) / PerfOverlay::kHistory, overlay.MeanFrameTime(), 1e-6f);
}

TEST_F(PerfOverlayTest, ASteadyFrameWithTheOverlayShownAllocatesNothing) {
  ui.perfOverlay().Toggle();
  t.Frames(PerfOverlay::kHistory + 5);  // the history and the draw list are full
  const long before = AllocationCount();
  t.Frames(30);
  EXPECT_EQ(before, AllocationCount());
}

}  // namespace
}  // namespace ih::test
