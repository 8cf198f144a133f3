// The SDL_mixer path, run against SDL's dummy output (SDL_AUDIODRIVER=dummy in the test environment).
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"

namespace ih::test {
namespace {

using MixerDeviceTest = AudioFixture;

TEST_F(MixerDeviceTest, PlaysStopsAndPausesOnTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // silent unless the run picked an output itself
  AudioSystem& audio = Audio({.device = AudioSystem::DeviceKind::Mixer});
  if (audio.usingNullDevice()) GTEST_SKIP() << "no SDL audio output here, not even the dummy one";
  EXPECT_NEAR(audio.ClipLength({"hit1"}), 0.9f, 0.01f);

  AudioSource* music = Source("music_menu", Vec3(0, 0, 5), 1);
  Listener(Vec3(0));
  music->loop = true;
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  music->SetLoop(false);
  music->SetVolume(3);  // louder than the mixer's range: clamped there
  audio.SetMasterVolume(0.5f);
  Advance(0.1f);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());

  music->PlayOneShot({"hit1"}, 8);
  PlayClipAtPoint({"explosion"}, Vec3(-3, 0, 0));
  PlayClipAtPoint({"absent_on_mixer"}, Vec3(0));
  EXPECT_EQ(log.Count("absent_on_mixer"), 1);
}

}  // namespace
}  // namespace ih::test
