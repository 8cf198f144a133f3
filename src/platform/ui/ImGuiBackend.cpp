/*
 * Plays the interface's draw lists through Dear ImGui into the renderer's framebuffer. Start must
 * succeed first; then each frame runs BeginFrame, any number of Draw calls and EndFrame.
 * BeginFrame opens one borderless, input-free window over the whole screen, and its draw list
 * receives the boxes, images and text. Draw and EndFrame return at once outside a frame, which
 * inFrame_ tracks. Fonts are rebuilt only in Start and BeginFrame, never while a frame is being
 * filled.
 */
#include "platform/ui/ImGuiBackend.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "platform/render/RenderSystem.h"
#include "platform/ui/FillGeometry.h"

namespace ih {
namespace {

ImU32 ToU32(Color c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
  auto byte = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(Vec2 v) {
  return {v.x, v.y};
}

ImTextureID TextureId(unsigned glName) {
  // The OpenGL back end reads a texture id as a GL texture name, so the number itself is stored in
  // the pointer-like type.
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glName));
}

// Recolours the vertices just added (from `first`) into a vertical gradient, keeping each vertex's own
// alpha share so the anti-aliased fringe stays soft.
void ShadeVertical(ImDrawList& dl, int first, float top, float bottom, Color a, Color b) {
  // At least one pixel, so a flat shape does not divide by zero.
  const float height = std::max(bottom - top, 1.0f);
  const float baseAlpha = std::max(a.a, 1e-4f);
  for (int i = first; i < dl.VtxBuffer.Size; ++i) {
    ImDrawVert& v = dl.VtxBuffer[i];
    const float vertexAlpha = static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
    const float t = std::clamp((v.pos.y - top) / height, 0.0f, 1.0f);
    Color c{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    // Inside the shape a vertex carries the full alpha of `a`, giving a share of about 1; on the
    // outer fringe it carries 0 and stays transparent. With alpha 0.8, an inner vertex has 0.8 /
    // 0.8 and keeps the gradient's own alpha.
    c.a *= vertexAlpha / baseAlpha;
    v.col = ToU32(c);
  }
}

}  // namespace

bool ImGuiBackend::Start(RenderSystem& render, std::string& error) {
  render_ = &render;
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop Dear ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  fonts_.Build(*io.Fonts, UIFonts::DensityFor(ScreenSize()));
  // Without a window there is nothing for the SDL back end to attach to; HandleEvent, BeginFrame
  // and the destructor test this flag before they use it.
  if (render.window()) sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(render.window(), render.glContext());
  glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!glBackend_) {
    error = "the OpenGL 3 back end of Dear ImGui did not start";
    return false;
  }
  return true;
}

ImGuiBackend::~ImGuiBackend() {
  if (!context_) return;
  // The back ends keep their data in the current context, so it must be selected, and they must
  // shut down before it is destroyed.
  ImGui::SetCurrentContext(context_);
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiBackend::HandleEvent(const SDL_Event& event) {
  if (!sdlBackend_) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

Vec2 ImGuiBackend::ScreenSize() const {
  return {static_cast<float>(render_->ScreenWidth()), static_cast<float>(render_->ScreenHeight())};
}

void ImGuiBackend::BeginFrame() {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // A screen of another density (a resize, fullscreen, another monitor) gets its fonts baked for it, and
  // sizes last frame's text asked for are baked now, between frames, as the atlas requires.
  const float density = UIFonts::DensityFor(ScreenSize());
  const bool newDensity = density != fonts_.density();
  if (newDensity) fonts_.Build(*io.Fonts, density);
  // A full build for a new density makes the incremental rebuild unnecessary, so it is skipped
  // then. Either way the atlas pixels changed, and the GL texture has to be made again.
  if (newDensity || fonts_.Rebuild(*io.Fonts)) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  if (sdlBackend_) ImGui_ImplSDL2_NewFrame();
  // The interface works in screen pixels (the drawable), whatever the window's size in points.
  const ImVec2 screen = Im(ScreenSize());
  // Must come after the SDL back end's new frame, which writes the window's size in points into
  // the same fields.
  io.DisplaySize = screen;
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // Dear ImGui expects a positive time step.
  if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60;
  ImGui::NewFrame();

  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(screen);
  // Both style values must be pushed before Begin to affect this window; EndFrame pops the two
  // together.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##interface", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  drawList_ = ImGui::GetWindowDrawList();
  // Lets drawing reach the whole screen whatever the window's own clipping; EndFrame takes it off
  // again.
  drawList_->PushClipRectFullScreen();
  inFrame_ = true;
}

void ImGuiBackend::Draw(const UIDrawList& list) {
  if (!inFrame_) return;
  // Commands are drawn in list order, so later ones cover earlier ones.
  for (const UICommand& c : list.commands()) {
    switch (c.kind) {
      case UICommand::Kind::Box:
        DrawBox(c);
        break;
      case UICommand::Kind::Image:
        DrawImage(c, list.StringOf(c));
        break;
      case UICommand::Kind::Text:
        DrawText(c, list.StringOf(c));
        break;
    }
  }
}

void ImGuiBackend::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  drawList_->PopClipRect();
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::Render();
  // The draw data goes to whichever framebuffer is bound, so the target is chosen here and not
  // left to earlier rendering.
  glBindFramebuffer(GL_FRAMEBUFFER, render_->frameBuffer());
  glViewport(0, 0, render_->ScreenWidth(), render_->ScreenHeight());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiBackend::DrawBox(const UICommand& c) {
  const BoxStyle& s = c.box;
  if (c.rect.width <= 0 || c.rect.height <= 0) return;
  const ImVec2 lo = Im(c.rect.min()), hi = Im(c.rect.max());
  const ImDrawFlags corners = s.radius > 0 ? ImDrawFlags_RoundCornersAll : ImDrawFlags_RoundCornersNone;
  if (s.fill.a > 0 || s.fillBottom.a > 0) {
    // Remembers where this box's vertices begin, so that the gradient recolours them and nothing
    // drawn before.
    const int first = drawList_->VtxBuffer.Size;
    drawList_->AddRectFilled(lo, hi, ToU32(s.fill), s.radius, corners);
    if (!(s.fill == s.fillBottom)) ShadeVertical(*drawList_, first, lo.y, hi.y, s.fill, s.fillBottom);
  }
  if (s.borderWidth > 0 && s.border.a > 0) {
    // The stroke is centred on its path, so moving the path in by half the width keeps the border
    // within the box: a 3 pixel border moves in by 1.5. The radius shrinks by the same amount to
    // stay parallel to the outer edge.
    const float inset = s.borderWidth * 0.5f;
    drawList_->AddRect(ImVec2(lo.x + inset, lo.y + inset), ImVec2(hi.x - inset, hi.y - inset),
                       ToU32(s.border), std::max(s.radius - inset, 0.0f), corners, s.borderWidth);
  }
}

void ImGuiBackend::DrawImage(const UICommand& c, std::string_view texture) {
  if (c.rect.width <= 0 || c.rect.height <= 0 || c.fill.amount <= 0) return;
  const ImU32 tint = ToU32(c.tint);
  // No texture: the font atlas's white pixel makes a plain colour.
  const bool plain = texture.empty();
  const ImTextureID id = plain ? ImGui::GetIO().Fonts->TexID : TextureId(render_->Texture(texture).glName);
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;

  if (c.fill.method != FillMethod::Radial) {
    const FilledPart part = LinearFill(c.rect, c.uv, c.fill);
    // A tiny amount can still leave a part without area.
    if (part.rect.width <= 0 || part.rect.height <= 0) return;
    const ImVec2 lo = Im(part.rect.min()), hi = Im(part.rect.max());
    if (plain) {
      drawList_->AddRectFilled(lo, hi, tint, c.radius, c.radius > 0 ? ImDrawFlags_RoundCornersAll : 0);
      return;
    }
    const ImVec2 uv0(part.uv.x, part.uv.y), uv1(part.uv.x + part.uv.z, part.uv.y + part.uv.w);
    if (c.radius > 0)
      drawList_->AddImageRounded(id, lo, hi, uv0, uv1, tint, c.radius, ImDrawFlags_RoundCornersAll);
    else
      drawList_->AddImage(id, lo, hi, uv0, uv1, tint);
    return;
  }

  // Half a pixel of tolerance absorbs rounding: a 40 by 60 image counts as round from radius 19.5.
  const bool round = c.radius >= std::min(c.rect.width, c.rect.height) * 0.5f - 0.5f;
  const RadialPolygon poly = RadialFill(c.rect, c.fill, round);
  // One triangle needs the centre and two edge points; an empty fill has a count of 0.
  if (poly.count < 3) return;
  auto uvAt = [&](Vec2 p) {
    if (plain) return white;
    // Position within the whole image, not the filled part, so the texture stays still as the
    // amount changes. The size cannot be zero here, because that returned early.
    const Vec2 t = (p - c.rect.min()) / c.rect.size();
    return ImVec2(c.uv.x + t.x * c.uv.z, c.uv.y + t.y * c.uv.w);
  };
  drawList_->PushTextureID(id);
  const int triangles = poly.count - 2;
  // The reserved counts must match what is written below. A fully filled square has 7 points
  // (centre, start, four corners, end), hence 5 triangles and 15 indices.
  drawList_->PrimReserve(triangles * 3, poly.count);
  // Read after PrimReserve, which may restart the vertex numbering, and before PrimWriteVtx, which
  // advances it.
  const auto base = static_cast<ImDrawIdx>(drawList_->_VtxCurrentIdx);
  for (int i = 0; i < poly.count; ++i)
    drawList_->PrimWriteVtx(Im(poly.points[i]), uvAt(poly.points[i]), tint);
  for (int i = 0; i < triangles; ++i) {
    drawList_->PrimWriteIdx(base);
    drawList_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    drawList_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
  }
  drawList_->PopTextureID();
}

void ImGuiBackend::DrawText(const UICommand& c, std::string_view text) {
  if (text.empty()) return;
  const TextStyle& style = c.text;
  ImFont* font = fonts_.Pick(style.fontSize, style.bold, text);
  if (style.shadow) {
    // The shadow moves with the font size, 2 pixels at size 36, and by at least 1 so that it still
    // shows on small text. It is drawn first to lie beneath the text.
    const float drop = std::max(1.0f, style.fontSize / 18.0f);
    DrawLines(c, text, font, {drop, drop}, ToU32({0, 0, 0, 0.6f * style.color.a}));
  }
  DrawLines(c, text, font, {0, 0}, ToU32(style.color));
}

// Sets the text line by line so every line gets its own horizontal alignment.
void ImGuiBackend::DrawLines(const UICommand& c, std::string_view text, ImFont* font, Vec2 offset,
                             unsigned color) {
  const TextStyle& style = c.text;
  const float size = style.fontSize;
  const float scale = size / font->FontSize;
  const float wrap = style.wrap ? std::max(c.rect.width, 1.0f) : 0.0f;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const Vec2 align = AlignmentFactors(style.alignment);
  // The whole block is measured with the same wrap width before any line is placed, because
  // vertical alignment needs the total height.
  const float total = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end).y;
  float y = c.rect.y + (c.rect.height - total) * align.y + offset.y;

  const char* line = begin;
  for (;;) {
    const char* lineEnd = static_cast<const char*>(memchr(line, '\n', static_cast<size_t>(end - line)));
    if (!lineEnd) lineEnd = end;
    // The line ends at the newline or at the wrap point, whichever comes first.
    if (wrap > 0) lineEnd = std::min(lineEnd, font->CalcWordWrapPositionA(scale, line, lineEnd, wrap));
    if (lineEnd == line && line < end && *line != '\n') ++lineEnd;  // a word wider than the line
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0, line, lineEnd).x;
    const float x = c.rect.x + (c.rect.width - width) * align.x + offset.x;
    drawList_->AddText(font, size, ImVec2(x, y), color, line, lineEnd);
    y += size;
    line = lineEnd;
    // Drops the spaces at the break but at most one newline, so blank lines survive: in "a\n\nb"
    // the second newline becomes an empty line that only moves y down, and b lands on the third
    // line.
    while (line < end && (*line == ' ' || *line == '\n')) {
      const bool newline = *line == '\n';
      ++line;
      if (newline) break;
    }
    if (line >= end) break;
  }
}

}  // namespace ih
