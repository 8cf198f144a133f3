/*
 * Reads the stored player settings and pushes them into the running game. The Stored functions
 * only read, while ApplyInvertLook and ApplyPerfOverlay act on a live system and do nothing when
 * it is absent. UseStoredDisplay edits the render options instead, so it has to run before they
 * are put to use. ApplyStoredSettings leaves out look sensitivity, which is set camera by camera
 * on the list from SceneCameras.
 */
#include "frontend/PlayerSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "frontend/StoredBindings.h"
#include "frontend/StoredSettings.h"
#include "frontend/StoredVolumes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"

namespace game {
namespace {

constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};
constexpr ShadowQuality kShadowQualities[] = {
    {256, "LOWEST"}, {512, "LOW"}, {1024, "MEDIUM"}, {2048, "HIGH"}, {4096, "HIGHEST"}};

bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses
  // "720p"; empty text, a leading space and an overflowing number fail through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

float StoredLookSensitivity() {
  const float value = StoredFloat(keys::LookSensitivity, kDefaultLookSensitivity);
  // The finite test comes first because std::clamp would let NaN through; infinity also gives the
  // default rather than a limit.
  return std::isfinite(value) ? std::clamp(value, kMinLookSensitivity, kMaxLookSensitivity)
                              : kDefaultLookSensitivity;
}

std::vector<ih::Ref<ih::ThirdPersonCamera>> SceneCameras() {
  std::vector<ih::Ref<ih::ThirdPersonCamera>> cameras;
  for (ih::GameObject* obj : ih::RT().objects())
    if (ih::ThirdPersonCamera* camera = obj->GetComponent<ih::ThirdPersonCamera>())
      cameras.emplace_back(camera);
  return cameras;
}

void ApplyLookSensitivity(std::span<const ih::Ref<ih::ThirdPersonCamera>> cameras, float sensitivity) {
  for (const ih::Ref<ih::ThirdPersonCamera>& ref : cameras)
    if (ih::ThirdPersonCamera* camera = ref.get()) {
      camera->state.xMouseSensitivity = sensitivity;
      camera->state.yMouseSensitivity = sensitivity;
    }
}

bool StoredInvertLook() {
  return StoredInt(keys::InvertLook) == 1;
}

void ApplyInvertLook(bool invert) {
  if (ih::InputSystem* input = ih::InputSystem::Current()) input->SetInvertLook(invert);
}

std::span<const WindowSize> WindowSizes() {
  return kWindowSizes;
}

std::string WindowSizeText(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  WindowSize size;
  // "1920x1080" splits into 1920 and 1080, while "1920x1080x2" fails on "1080x2". The npos test
  // must stay first, since x + 1 would wrap to 0.
  if (x == std::string_view::npos || !ParseInt(text.substr(0, x), size.width) ||
      !ParseInt(text.substr(x + 1), size.height))
    return std::nullopt;
  if (size.width < 320 || size.height < 240 || size.width > 16384 || size.height > 16384) return std::nullopt;
  return size;
}

WindowSize StoredWindowSize() {
  const std::string text = StoredText(keys::WindowSize, "");
  // Empty text means the default size without a log line; only text that fails to parse is logged.
  if (text.empty()) return {};
  if (const std::optional<WindowSize> size = ParseWindowSize(text)) return *size;
  ih::Log("Stored window size '" + text + "' is not WIDTHxHEIGHT within 320x240 to 16384x16384; using " +
          WindowSizeText({}));
  return {};
}

bool StoredFullscreen() {
  return StoredInt(keys::Fullscreen) == 1;
}

std::span<const ShadowQuality> ShadowQualities() {
  return kShadowQualities;
}

int StoredShadowMapSize() {
  return StoredInt(keys::ShadowMapSize, ih::kDefaultShadowMapSize);
}

bool StoredPerfOverlay() {
  return StoredInt(keys::ShowPerfOverlay) == 1;
}

void ApplyPerfOverlay(bool shown) {
  if (ih::UISystem* ui = ih::RT().Service<ih::UISystem>()) ui->perfOverlay().SetVisible(shown);
}

void UseStoredDisplay(ih::RenderOptions& render, bool windowSizeGiven) {
  if (render.mode != ih::RenderMode::Window) return;
  // The stored flag can turn fullscreen on but never off when the options already ask for it, and
  // it counts even when the window size was given.
  render.fullscreen = render.fullscreen || StoredFullscreen();
  if (windowSizeGiven) return;
  const WindowSize size = StoredWindowSize();
  render.width = size.width;
  render.height = size.height;
}

void ApplyStoredSettings() {
  ApplyStoredVolumes();
  ApplyStoredBindings();
  ApplyInvertLook(StoredInvertLook());
  ApplyPerfOverlay(StoredPerfOverlay());
}

}  // namespace game
