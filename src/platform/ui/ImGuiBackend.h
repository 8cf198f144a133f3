// Draws the interface's command lists with Dear ImGui (its SDL2 and OpenGL3 back ends) over the frame
// the renderer drew: one full-screen, transparent, input-less window per frame, canvases first, then
// the overlay. Exists only while there is a GL context.
#pragma once

#include <string>

#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFonts.h"

union SDL_Event;
struct ImGuiContext;
struct ImDrawList;

namespace ih {

class RenderSystem;

class ImGuiBackend {
 public:
  // Sets up Dear ImGui on the render system's window and context; false (with `error`) when it cannot.
  bool Start(RenderSystem& render, std::string& error);
  ~ImGuiBackend();

  void HandleEvent(const SDL_Event& event);
  void BeginFrame();
  void Draw(const UIDrawList& list);
  void EndFrame();

 private:
  Vec2 ScreenSize() const;
  void DrawBox(const UICommand& c);
  void DrawImage(const UICommand& c, std::string_view texture);
  void DrawText(const UICommand& c, std::string_view text);
  void DrawLines(const UICommand& c, std::string_view text, struct ImFont* font, Vec2 offset, unsigned color);

  RenderSystem* render_ = nullptr;
  ImGuiContext* context_ = nullptr;
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  bool inFrame_ = false;
  ImDrawList* drawList_ = nullptr;
  UIFonts fonts_;
};

}  // namespace ih
