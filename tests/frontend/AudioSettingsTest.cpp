// Music and sound-effect switches: the menu's Music toggle and a settings panel's plain buttons, applied
// at once, stored, and in force again after a restart.
#include "frontend/FrontendFixture.h"
#include "frontend/StoredVolumes.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game::test {
namespace {

class AudioSettingsTest : public FrontendTest {
 protected:
  // An empty result never equals 0.0, so expecting 0.0 asks for a clip that has a volume and is
  // silent, not for one that is missing.
  std::optional<float> Heard(const char* clip) { return run->audio.nullDevice()->LiveVolume(clip); }
  // The caption is the text on the button's first child, which therefore has to exist and carry a
  // Text.
  std::string Caption(const char* button) {
    return run->Object(button)->transform().children().front()->gameObject().GetComponent<ih::Text>()->text;
  }
};

TEST_F(AudioSettingsTest, TheMenusMusicToggleSilencesTheMusicOfEveryScreenAndKeepsTheSoundSwitch) {
  run->settings.SetInt("Policy", 2);
  run->Enter("Menu");
  EXPECT_EQ(0.35f, Heard("music_menu")) << "the menu plays its music";

  run->Click("MUSIC");
  EXPECT_EQ(0.0f, Heard("music_menu"));
  EXPECT_FLOAT_EQ(0, run->settings.GetFloat("MusicVolume"));
  EXPECT_FLOAT_EQ(1, run->audio.masterVolume()) << "the sound toggle is a switch of its own";
  EXPECT_TRUE(run->Object("Sound")->GetComponent<ih::Toggle>()->isOn);
  run->Enter("LevelSelection");
  EXPECT_EQ(0.0f, Heard("music_menu"));

  // The new run has a new audio system, so the switch can survive only through the settings store.
  // The stored volumes are applied before a scene is entered.
  Restart();
  ApplyStoredVolumes();  // the program, at start-up
  EXPECT_FLOAT_EQ(0, run->audio.groupVolume(ih::SoundGroup::Music));
  EXPECT_FLOAT_EQ(1, run->audio.groupVolume(ih::SoundGroup::Effects));
  run->Enter("Menu");
  EXPECT_FALSE(run->Object("Music")->GetComponent<ih::Toggle>()->isOn) << "the toggle shows the stored state";
  run->Click("MUSIC");
  // Back at 0.35 and not at 1: the switch scales the music's own volume instead of replacing it.
  EXPECT_EQ(0.35f, Heard("music_menu"));
}

TEST_F(AudioSettingsTest, APanelsButtonsSwitchMusicAndEffectsApartAndCaptionTheirState) {
  run->Enter("SettingsPanel");
  EXPECT_EQ("Music on", Caption("MusicButton"));
  EXPECT_EQ("Sound on", Caption("SoundButton"));

  run->Click("SoundButton");
  EXPECT_EQ("Sound off", Caption("SoundButton"));
  EXPECT_EQ(0.0f, Heard("shot"));
  EXPECT_EQ(1.0f, Heard("music_level"));
  // Off and on again, while the effects stay off: neither switch may disturb the other.
  run->Click("MusicButton");
  run->Click("MusicButton");
  EXPECT_EQ("Music on", Caption("MusicButton"));
  EXPECT_EQ(1.0f, Heard("music_level"));
  EXPECT_FLOAT_EQ(0, run->settings.GetFloat("EffectsVolume"));
  EXPECT_FLOAT_EQ(1, run->settings.GetFloat("MusicVolume"));

  Restart();
  ApplyStoredVolumes();
  run->Enter("SettingsPanel");
  EXPECT_EQ("Sound off", Caption("SoundButton"));
  EXPECT_EQ(0.0f, Heard("shot"));
  run->Click("SoundButton");
  EXPECT_EQ(1.0f, Heard("shot"));
}

TEST_F(AudioSettingsTest, ADamagedStoredVolumeReadsAsFullVolume) {
  // Text where a number belongs.
  run->settings.SetString("MusicVolume", "loud");
  // NaN makes every ordered comparison false, so a plain range check could let it through.
  run->settings.SetFloat("EffectsVolume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(1, StoredVolume(Volume::Music));
  EXPECT_FLOAT_EQ(1, StoredVolume(Volume::Effects));
}

}  // namespace
}  // namespace game::test
