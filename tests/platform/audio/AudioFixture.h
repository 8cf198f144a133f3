// A runtime with the null audio device for audio tests: clips resolve in a scratch asset folder of the
// test first (for broken or misplaced files), then in the generated sounds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace ih::test {

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture();
  ~AudioFixture() override;

  // The audio system, made with `options` on first use (the null device unless a test says otherwise).
  AudioSystem& Audio(AudioSystem::Options options = {.device = AudioSystem::DeviceKind::Null});
  NullAudioDevice& Null() { return *Audio().nullDevice(); }
  // The most recent recorded sound (a test failure, and an empty record, when there is none).
  const PlayedSound& LastPlayed();

  // A source on a new object; it does not play until asked.
  AudioSource* Source(const std::string& clip, Vec3 position = Vec3(0), float spatialBlend = 0);
  AudioListener* Listener(Vec3 position, Vec3 eulerDegrees = Vec3(0));
  void WriteAsset(const std::string& relative, const std::string& bytes);
  void Advance(float seconds);

  LogCapture log;
  std::filesystem::path assetDir;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace ih::test
