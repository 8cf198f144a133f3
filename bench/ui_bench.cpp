// Interface frame cost without drawing: laying out a canvas of buttons with captions, hit testing the
// pointer and building the command list, through the real frame loop.
#include <benchmark/benchmark.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "support/TestRuntime.h"

namespace ih::bench {
namespace {

void BM_InterfaceFrame(benchmark::State& state) {
  RegisterUITypes();
  test::TestRuntime t;
  auto& input = t->AddService(std::make_unique<InputSystem>());
  t->AddService(std::make_unique<UISystem>(&input));
  GameObject* canvas = t->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* button = t->CreateObject("Button", canvas);
    auto* layout = button->AddComponent<RectLayout>();
    layout->anchorMin = layout->anchorMax = Vec2(0, 0);
    layout->anchoredPosition =
        Vec2(static_cast<float>(i % 20) * 64 + 32, static_cast<float>(i / 20) * 36 + 18);
    layout->sizeDelta = Vec2(60, 32);
    button->AddComponent<Button>();
    GameObject* caption = t->CreateObject("Caption", button);
    caption->AddComponent<Text>()->text = "Button " + std::to_string(i);
  }
  t.Frames(2, 0.016f);
  for (auto _ : state) t->Frame(0.016f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterfaceFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ih::bench
