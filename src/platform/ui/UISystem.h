// The interface back end. Each frame it lays out the enabled canvases, lets the pointer work their
// controls, builds the canvases' and the overlay's command lists and, when the renderer has a GL
// context, draws them with Dear ImGui over the 3D frame. Layout, hit testing, clicks and the command
// lists work the same in headless runs.
//
// Created after the input and render systems; it connects them: scripted clicks reach Click, scripted
// shots reach the renderer, the input system learns the screen size, and SDL events reach Dear ImGui.
// It also serves the desktop's keys over every scene (the bound keys of three actions): F3 shows the
// performance overlay, F11 switches fullscreen, and Esc (or a gamepad's Start) goes to the topmost shown
// EscapeKey (EscapeKey.h).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/Keys.h"
#include "platform/ui/PerfOverlay.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UITree.h"

namespace ih {

class Canvas;
class ImGuiBackend;
class InputSystem;
class RenderSystem;

class UISystem : public System {
 public:
  // Either may be null: without input the pointer does nothing; without a renderer the screen is
  // 1280x720 and nothing is drawn.
  explicit UISystem(InputSystem* input = nullptr, RenderSystem* render = nullptr);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  void PollInput() override;
  void RenderCanvases() override;
  void BeginOverlay() override;
  void EndOverlay() override;

  // Presses and releases the first active, interactable button (or toggle) whose object path
  // ("Canvas/Menu/Play"), object name or caption is `name` and that the pointer can reach (nothing
  // drawn over its centre takes the pointer). False, with the reason in `why`, when there is none.
  bool Click(std::string_view name, std::string& why);
  // Whether the pointer is over an element that takes it (game code can ignore such presses).
  bool pointerOverUI() const { return pointerOverUI_; }

  // Puts `text` on the desktop's clipboard when there is a window, and keeps it as the interface's own
  // clipboard, which runs without a display read back.
  void SetClipboardText(std::string_view text);
  const std::string& clipboardText() const { return clipboard_; }

  Vec2 screenSize() const;
  // Lays the canvases out now (each frame does so by itself before the pointer and before drawing).
  void Layout();
  const UITree& tree() const { return tree_; }
  // This frame's commands: the canvases under the overlay, the overlay's (they stay until the next
  // overlay pass) and the canvases drawn above it (a full-screen ad).
  const UIDrawList& canvasCommands() const { return canvasCommands_; }
  const UIDrawList& overlayCommands() const { return overlayCommands_; }
  const UIDrawList& topCommands() const { return topCommands_; }

  PerfOverlay& perfOverlay() { return perf_; }

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  void Connect();
  void Disconnect();
  void PressEscape();
  void LetGo(Vec2 pointer);
  void StartDrawing();

  InputSystem* input_;
  RenderSystem* render_;
  std::unique_ptr<ImGuiBackend> imgui_;
  bool drawingTried_ = false;
  int eventListener_ = 0;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::vector<Canvas*> ordered_;       // this pass's canvases by sort order
  UITree tree_;
  Ref<UIControl> hovered_, pressed_;
  bool pointerOverUI_ = false;
  UIDrawList canvasCommands_, overlayCommands_, topCommands_;
  std::string clipboard_;
  PerfOverlay perf_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool framed_ = false;
};

}  // namespace ih
