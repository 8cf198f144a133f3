// What the audio system plays and how loud: one-shots, sources, sounds at a point, master volume.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioFixture.h"

namespace ih::test {
namespace {

using PlaybackTest = AudioFixture;

TEST_F(PlaybackTest, OneShotVolumeIsSourceVolumeTimesScaleTimesMaster) {
  const struct {
    float sourceVolume, scale, master, heard;
  } cases[] = {
      {1, 1, 1, 1},         {1, 3, 1, 3},  // the game's loud impacts: recorded as asked, above 1
      {0.5f, 8, 1, 4},      {0.8f, 3, 0.5f, 1.2f},
      {1, 1, 0.25f, 0.25f}, {1, -2, 1, 0},  // a negative scale is silence, not a phase flip
  };
  AudioSource* source = Source("hit1");
  // The master volume is set again per row, so no row depends on the one before. The fourth works
  // out as 0.8 * 3 * 0.5 = 1.2.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.sourceVolume << " scale " << c.scale << " master "
                                    << c.master);
    Audio().SetMasterVolume(c.master);
    source->volume = c.sourceVolume;
    source->PlayOneShot({"hit1"}, c.scale);
    const PlayedSound& played = LastPlayed();
    EXPECT_EQ(played.clip, "hit1");
    EXPECT_EQ(played.kind, PlayKind::OneShot);
    // The source has spatialBlend 0, so its sounds are recorded without a place in the world.
    EXPECT_FALSE(played.position.has_value());
    EXPECT_NEAR(played.volume, c.heard, 1e-5f);
  }
  EXPECT_EQ(Null().played().size(), std::size(cases));
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's main clip";
}

TEST_F(PlaybackTest, MasterVolumeIsClampedAndZeroMutesEverySound) {
  // NaN fails ordinary comparisons and could slip through a plain clamp; it has to end as 0, like
  // a negative value.
  const struct {
    float requested, kept;
  } clamps[] = {{0.4f, 0.4f}, {2, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : clamps) {
    Audio().SetMasterVolume(c.requested);
    EXPECT_FLOAT_EQ(Audio().masterVolume(), c.kept) << c.requested;
  }

  Audio().SetMasterVolume(0);
  Listener(Vec3(0));
  AudioSource* source = Source("music_menu");
  source->Play();
  source->PlayOneShot({"click"}, 8);
  // At 0.5 units this lies within the minimum distance and would be heard at 3, so the 0 below
  // comes from the master volume alone.
  PlayClipAtPoint({"explosion"}, Vec3(0, 0, 0.5f), 3);
  ASSERT_EQ(Null().played().size(), 3u);
  for (const PlayedSound& p : Null().played()) EXPECT_EQ(p.volume, 0) << p.clip;

  // Switching sound back on reaches what is still playing.
  Audio().SetMasterVolume(1);
  // The main clip kept running while muted, and its live volume is worked out anew from the
  // source's own volume of 1.
  EXPECT_EQ(Null().LiveVolume("music_menu"), 1.0f);
}

TEST_F(PlaybackTest, MusicAndEffectsVolumesScaleTheirOwnGroupOnly) {
  AudioSource* music = Source("music_menu");
  music->group = SoundGroup::Music;
  music->volume = 0.5f;
  music->loop = true;
  AudioSource* engine = Source("shot");
  engine->loop = true;
  music->Play();
  engine->Play();
  // From here the music stands at 0.5 * 0.5 = 0.25 and the engine at 1 * 0.5 = 0.5.
  Audio().SetMasterVolume(0.5f);

  // Playing sources follow a group's volume at once; new sounds start at it.
  Audio().SetGroupVolume(SoundGroup::Music, 0);
  EXPECT_EQ(Null().LiveVolume("music_menu"), 0.0f);
  // Unchanged from before, as the engine source was left in its default group, which is effects.
  EXPECT_EQ(Null().LiveVolume("shot"), 0.5f) << "effects keep playing";
  music->PlayOneShot({"win"});
  EXPECT_EQ(LastPlayed().volume, 0) << "a music source's one-shots are music too";

  Audio().SetGroupVolume(SoundGroup::Effects, 0.5f);
  // Source 1 * master 0.5 * group 0.5 = 0.25.
  EXPECT_EQ(Null().LiveVolume("shot"), 0.25f);
  PlayClipAtPoint({"explosion"}, Vec3(0));
  EXPECT_EQ(LastPlayed().volume, 0.25f) << "sounds at a point are effects";

  Audio().SetGroupVolume(SoundGroup::Music, 1);
  // Muting the group did not overwrite the source's volume: 0.5 * master 0.5 * group 1 gives 0.25
  // again.
  EXPECT_EQ(Null().LiveVolume("music_menu"), 0.25f);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Audio().SetGroupVolume(SoundGroup::Effects, bad);
    EXPECT_EQ(Audio().groupVolume(SoundGroup::Effects), 0) << bad;
  }
  Audio().SetGroupVolume(SoundGroup::Effects, 3);
  EXPECT_EQ(Audio().groupVolume(SoundGroup::Effects), 1);
}

TEST_F(PlaybackTest, SoundAtPointFadesWithDistanceAndLeansToItsSide) {
  Listener(Vec3(10, 0, 0));
  // Infinity lets the first distance pass the check that volume does not rise; the distances must
  // stay in ascending order for it to hold.
  float previous = std::numeric_limits<float>::infinity();
  for (float distance : {0.0f, 0.5f, 1.0f, 2.0f, 5.0f, 40.0f, 400.0f}) {
    const Vec3 at(10, 0, distance);
    PlayClipAtPoint({"shot"}, at);
    const PlayedSound& played = LastPlayed();
    EXPECT_EQ(played.kind, PlayKind::AtPoint);
    EXPECT_EQ(played.position, at);
    // Full volume within the minimum distance (1), then inverse rolloff.
    EXPECT_NEAR(played.volume, distance <= 1 ? 1.0f : 1.0f / distance, 1e-5f) << distance;
    EXPECT_LE(played.volume, previous);
    previous = played.volume;
  }

  // The listener stands at x = 10, so this is 3 units away: gain 1/3 times volume 2 is 2/3.
  PlayClipAtPoint({"shot"}, Vec3(13, 0, 0), 2);
  EXPECT_GT(LastPlayed().pan, 0) << "to the listener's right";
  EXPECT_NEAR(LastPlayed().volume, 2.0f / 3.0f, 1e-5f);
  PlayClipAtPoint({"shot"}, Vec3(7, 0, 0));
  EXPECT_LT(LastPlayed().pan, 0);
}

TEST_F(PlaybackTest, PanningFollowsTheListenersHeading) {
  Listener(Vec3(0), Vec3(0, 180, 0));  // facing -z: its right is -x
  PlayClipAtPoint({"shot"}, Vec3(3, 0, 0));
  EXPECT_LT(LastPlayed().pan, 0);
}

TEST_F(PlaybackTest, WithoutListenerSoundsAreHeardAsTwoD) {
  Audio();
  // Distance needs a listener to be measured from, so even 100 units away the requested 0.5 is
  // heard in full and centred.
  PlayClipAtPoint({"shot"}, Vec3(100, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(LastPlayed().volume, 0.5f);
  EXPECT_EQ(LastPlayed().pan, 0);
}

TEST_F(PlaybackTest, SpatialBlendMixesFullVolumeWithDistanceGain) {
  Listener(Vec3(0));
  // The heard volume is (1 - blend) * 1 + blend * 0.25, so a blend of 0.5 gives 0.5 + 0.125 =
  // 0.625.
  const struct {
    float blend, heard;
  } cases[] = {{0, 1}, {0.5f, 0.625f}, {1, 0.25f}};  // at 4 units with min 1: distance gain 0.25
  for (const auto& c : cases) {
    AudioSource* source = Source("footstep", Vec3(0, 0, 4), c.blend);
    source->volume = 1;
    source->Play();
    EXPECT_NEAR(LastPlayed().volume, c.heard, 1e-5f) << c.blend;
    // A position is recorded as soon as the blend has some spatial share, and left out at 0.
    EXPECT_EQ(LastPlayed().position.has_value(), c.blend > 0);
  }
}

TEST_F(PlaybackTest, PlayingThreeDSourceFollowsItsObject) {
  Listener(Vec3(0));
  AudioSource* source = Source("music_level", Vec3(0, 0, 2), 1);
  source->loop = true;
  source->Play();
  // Two units away gives 1/2. LiveVolume() returns an optional that is empty when the clip is not
  // playing, so reading it relies on the Play() above.
  EXPECT_NEAR(*Null().LiveVolume("music_level"), 0.5f, 1e-5f);
  source->transform().SetPosition(Vec3(0, 0, 8));
  // Moving the object alone is not enough; the new distance gain of 1/8 is picked up when a frame
  // runs.
  Advance(0.1f);
  EXPECT_NEAR(*Null().LiveVolume("music_level"), 0.125f, 1e-5f);
  // SetVolume() takes effect without a frame: 0.5 * 1/8 = 0.0625.
  source->SetVolume(0.5f);
  EXPECT_NEAR(*Null().LiveVolume("music_level"), 0.0625f, 1e-5f);
}

TEST_F(PlaybackTest, MainClipPlaysForItsLengthUnlessLooping) {
  const float length = Audio().ClipLength({"hit1"});
  // Also guards the rest of the test, since a clip that failed to load has length 0 and would
  // prove nothing about timing.
  ASSERT_GT(length, 0.5f);
  AudioSource* once = Source("hit1");
  AudioSource* looping = Source("hit1");
  looping->loop = true;
  once->Play();
  looping->Play();
  // Records are kept in the order of the Play() calls, so 0 is the single pass and 1 the loop.
  EXPECT_FALSE(Null().played()[0].loop);
  EXPECT_TRUE(Null().played()[1].loop);
  EXPECT_TRUE(once->isPlaying());

  // The extra 0.2 s puts the check clearly past the end instead of on the last frame.
  Advance(length + 0.2f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());

  // Looping off lets the pass under way finish.
  looping->SetLoop(false);
  EXPECT_TRUE(looping->isPlaying());
  // The pass under way has at most one clip length left, so this is enough for it to run out.
  Advance(length);
  EXPECT_FALSE(looping->isPlaying());
}

TEST_F(PlaybackTest, PausedClipHoldsItsPlace) {
  const float length = Audio().ClipLength({"win"});
  AudioSource* source = Source("win");
  source->Play();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Twice the clip's length would have finished it if time counted during the pause.
  Advance(length * 2);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying()) << "no time passed for it while paused";
  Advance(length + 0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaybackTest, StoppingDisablingRemovingOrChangingClipEndsTheMainClip) {
  AudioSource* stopped = Source("music_menu");
  stopped->Stop();  // before anything played: harmless
  stopped->Play();
  stopped->Stop();
  EXPECT_FALSE(stopped->isPlaying());

  AudioSource* hidden = Source("music_menu");
  hidden->Play();
  hidden->gameObject().SetActive(false);
  EXPECT_FALSE(hidden->isPlaying());
  hidden->Play();
  EXPECT_FALSE(hidden->isPlaying()) << "an inactive source plays nothing";
  // One record each for the first two sources; Play() on the inactive object added none.
  EXPECT_EQ(Null().played().size(), 2u);

  AudioSource* removed = Source("music_menu");
  // Looping rules out that the clip simply ends by itself before the check.
  removed->loop = true;
  removed->Play();
  runtime->Destroy(&removed->gameObject());
  Advance(0.1f);
  // The lookup goes by clip name. The two earlier sources with this clip have already stopped, so
  // an empty answer means the removed one has ended too.
  EXPECT_FALSE(Null().LiveVolume("music_menu").has_value());

  AudioSource* switched = Source("music_menu");
  switched->Play();
  // Changing the clip ends the old one but does not start the new one; that takes another Play().
  switched->SetClip({"music_level"});
  EXPECT_FALSE(switched->isPlaying());
  switched->Play();
  EXPECT_EQ(LastPlayed().clip, "music_level");
}

TEST_F(PlaybackTest, PlayOnAwakeStartsTheClipWhenEnabled) {
  GameObject* obj = runtime->CreateObject("jukebox");
  // Inactive before the component is added, which leaves time to set clip and loop before the
  // source wakes. playOnAwake is left alone, so the test relies on it being on by default.
  obj->SetActive(false);
  Audio();
  auto* source = obj->AddComponent<AudioSource>();
  source->clip = {"music_menu"};
  source->loop = true;
  EXPECT_TRUE(Null().played().empty());
  // Activation is what starts the clip, with the loop flag set above already in force.
  obj->SetActive(true);
  ASSERT_EQ(Null().played().size(), 1u);
  EXPECT_TRUE(LastPlayed().loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(PlaybackTest, BusyVoicesDropSoundsWithOneLogLine) {
  // This has to be the first Audio() call of the test, as later options are ignored. With 2
  // voices, 4 clicks give 2 played and 2 dropped.
  Audio({.device = AudioSystem::DeviceKind::Null, .voices = 2});
  for (int i = 0; i < 4; ++i) PlayClipAtPoint({"click"}, Vec3(0));
  EXPECT_EQ(Null().played().size(), 2u);
  EXPECT_EQ(Audio().droppedSounds(), 2);
  EXPECT_EQ(log.Count("voices are busy"), 1);
  Advance(0.2f);  // the clicks have ended: their voices are free again
  PlayClipAtPoint({"click"}, Vec3(0));
  EXPECT_EQ(Null().played().size(), 3u);
}

TEST_F(PlaybackTest, SoundsWithoutAudioSystemAreSkippedWithOneLogLine) {
  // Built by hand because Source() would create the audio system that this test has to do without.
  GameObject* obj = runtime->CreateObject("mute");
  auto* source = obj->AddComponent<AudioSource>();
  source->clip = {"hit1"};
  source->Play();
  source->PlayOneShot({"hit2"});
  PlayClipAtPoint({"shot"}, Vec3(0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_LE(log.Count("no AudioSystem service"), 1);  // said once per run, maybe by an earlier test
}

}  // namespace
}  // namespace ih::test
