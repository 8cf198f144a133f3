/*
 * Builds the runtime, scratch asset folder and audio objects that the audio tests share. The audio
 * system is not made in the constructor but by the first call to Audio(), so a test can choose its
 * options or go without one; Source() and Listener() make it if needed.
 */
#include "AudioFixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

namespace ih::test {

AudioFixture::AudioFixture() {
  SetLogToStderr(false);
  RegisterAudioTypes();
  // Process id, suite and test name together keep tests that run in parallel out of each other's
  // folders.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  assetDir = std::filesystem::temp_directory_path() /
             ("ih_audio_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(assetDir);
  std::filesystem::create_directories(assetDir / "sounds");
  RuntimeOptions options;
  options.assetDir = assetDir;
  options.extraAssetDirs = {IH_GENERATED_ASSET_DIR};
  runtime = std::make_unique<Runtime>(options);
}

AudioFixture::~AudioFixture() {
  // The runtime goes first, while the asset folder it was given still exists.
  runtime.reset();
  std::error_code ec;
  std::filesystem::remove_all(assetDir, ec);
}

AudioSystem& AudioFixture::Audio(AudioSystem::Options options) {
  // Options count on the first call only; later calls return the existing system and ignore them.
  if (AudioSystem* audio = runtime->Service<AudioSystem>()) return *audio;
  return runtime->AddService(std::make_unique<AudioSystem>(options));
}

const PlayedSound& AudioFixture::LastPlayed() {
  static const PlayedSound kNothing;
  if (Null().played().empty()) {
    ADD_FAILURE() << "nothing was played";
    return kNothing;
  }
  return Null().played().back();
}

AudioSource* AudioFixture::Source(const std::string& clip, Vec3 position, float spatialBlend) {
  Audio();
  GameObject* obj = runtime->CreateObject("source " + clip);
  obj->transform().SetPosition(position);
  auto* source = obj->AddComponent<AudioSource>();
  // Set after the component is added, so a source that plays on awake finds no clip to start.
  source->clip = {clip};
  source->spatialBlend = spatialBlend;
  return source;
}

AudioListener* AudioFixture::Listener(Vec3 position, Vec3 eulerDegrees) {
  Audio();
  GameObject* obj = runtime->CreateObject("listener");
  obj->transform().SetPositionAndRotation(position, EulerDegrees(eulerDegrees));
  return obj->AddComponent<AudioListener>();
}

void AudioFixture::WriteAsset(const std::string& relative, const std::string& bytes) {
  const std::filesystem::path file = assetDir / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void AudioFixture::Advance(float seconds) {
  // Rounds up to whole frames of 0.1 s: 0.25 s runs 3 frames, which is 0.3 s.
  const int frames = static_cast<int>(std::ceil(seconds / 0.1f));
  for (int i = 0; i < frames; ++i) runtime->Frame(0.1f);
}

}  // namespace ih::test
