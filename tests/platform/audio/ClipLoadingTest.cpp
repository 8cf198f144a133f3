// Clips by name: found in the asset folders, cached, and refused with one clear line when the name, the
// file or its contents are wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AudioFixture.h"
#include "platform/core/TypeRegistry.h"

namespace ih::test {
namespace {

using ClipLoadingTest = AudioFixture;

// Reads in binary so WAV bytes arrive unchanged; a file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ClipLoadingTest, MissingClipIsReportedOnceAndNothingPlays) {
  Listener(Vec3(0));
  AudioSource* source = Source("no_such_sound");
  source->Play();
  source->Play();
  // The one-shot and the sound at a point go through other calls than Play(), yet the four
  // attempts together may log the name only once.
  source->PlayOneShot({"no_such_sound"}, 3);
  PlayClipAtPoint({"no_such_sound"}, Vec3(1, 0, 0));
  EXPECT_TRUE(Null().played().empty());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count("no_such_sound"), 1);
  EXPECT_TRUE(log.Contains("audio: clip 'no_such_sound' not found (sounds/no_such_sound.wav)"));
  EXPECT_EQ(Audio().ClipLength({"no_such_sound"}), 0);
}

TEST_F(ClipLoadingTest, NamesCannotReachOutsideTheSoundsFolder) {
  Audio();
  // A real clip one folder up: a name that climbs out of sounds/ would find it.
  WriteAsset("secret.wav", FileBytes(std::filesystem::path(IH_GENERATED_ASSET_DIR) / "sounds/click.wav"));
  // Covers a climb, an absolute path, a climb behind a harmless first folder, a backslash, an
  // empty path part and a trailing slash.
  for (const char* name :
       {"../secret", "/tmp/secret", "a/../../secret", "..\\secret", "sub//click", "click/"}) {
    PlayClipAtPoint({name}, Vec3(0));
    // The opening quote is part of the search, so "../secret" is not also counted inside the
    // message for "a/../../secret".
    EXPECT_EQ(log.Count(std::string("'") + name + "' is not a clip name"), 1) << name;
  }
  EXPECT_TRUE(Null().played().empty());
}

TEST_F(ClipLoadingTest, ClipsInSubfoldersAndTheSceneAssetFolderAreFound) {
  Audio();
  // The copy exists under this name only in the scratch folder, so finding it proves that folder
  // is searched, subfolders included.
  WriteAsset("sounds/ui/tap.wav",
             FileBytes(std::filesystem::path(IH_GENERATED_ASSET_DIR) / "sounds/click.wav"));
  PlayClipAtPoint({"ui/tap"}, Vec3(0));
  ASSERT_EQ(Null().played().size(), 1u);
  EXPECT_EQ(LastPlayed().clip, "ui/tap");
  // Equal lengths show that the copied file itself was loaded.
  EXPECT_NEAR(Audio().ClipLength({"ui/tap"}), Audio().ClipLength({"click"}), 1e-6f);
}

TEST_F(ClipLoadingTest, UnreadableFilesAreReportedOnceWithTheirPath) {
  // The first 44 bytes are the header of a plain PCM WAV file, so the cut keeps the format and
  // drops the samples.
  std::string noSamples =
      FileBytes(std::filesystem::path(IH_GENERATED_ASSET_DIR) / "sounds/click.wav").substr(0, 44);
  noSamples[40] = noSamples[41] = noSamples[42] = noSamples[43] = 0;  // data chunk of 0 bytes
  // The RIFF size counts the bytes after its own field, 44 - 8 = 36, stored low byte first. With
  // both sizes corrected the file is consistent and merely has nothing to play.
  noSamples[4] = 36;
  noSamples[5] = noSamples[6] = noSamples[7] = 0;
  Audio();
  WriteAsset("sounds/garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
  WriteAsset("sounds/silent.wav", noSamples);
  for (const char* name : {"garbage", "silent"}) {
    PlayClipAtPoint({name}, Vec3(0));
    // The second attempt must stay quiet: a failed load is remembered, not reported again.
    PlayClipAtPoint({name}, Vec3(0));
    EXPECT_EQ(log.Count(std::string("audio: cannot load clip '") + name + "' from " +
                        (assetDir / "sounds" / (std::string(name) + ".wav")).string()),
              1)
        << name;
  }
  EXPECT_TRUE(Null().played().empty());
}

TEST_F(ClipLoadingTest, SceneFileSetsSourceFieldsByName) {
  // Written under scenes/ in the scratch folder, where LoadSceneNow() finds it by its bare name.
  WriteAsset("scenes/Jukebox.json", R"({ "objects": [
    { "id": "cam", "name": "Camera", "position": [0, 0, 0], "components": [ { "type": "AudioListener" } ] },
    { "id": "box", "name": "Box", "position": [0, 0, 3],
      "components": [ { "type": "AudioSource", "clip": "music_menu", "volume": 0.5, "loop": true,
                        "playOnAwake": true, "spatialBlend": 1, "minDistance": 1, "maxDistance": 4,
                        "rolloff": "Linear" } ] } ] })");
  Audio();
  ASSERT_TRUE(runtime->LoadSceneNow("Jukebox")) << (log.lines.empty() ? "" : log.lines.back());
  auto* source = runtime->Find("Box")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.asset, "music_menu");
  EXPECT_EQ(source->rolloff, Rolloff::Linear);
  // The test makes no Play() call, so the record comes from playOnAwake during the load.
  ASSERT_FALSE(Null().played().empty());
  EXPECT_EQ(LastPlayed().clip, "music_menu");
  EXPECT_TRUE(LastPlayed().loop);
  // Linear rolloff falls from 1 at minDistance to 0 at maxDistance. The box is 3 units from the
  // camera, so the gain is (4 - 3) / (4 - 1) = 1/3, and volume 0.5 makes it about 0.167.
  EXPECT_NEAR(LastPlayed().volume, 0.5f * (4.0f - 3.0f) / (4.0f - 1.0f), 1e-5f);

  const TypeInfo* type = TypeRegistry::Global().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  // Operations are looked up by their text names, so renaming one in the registration breaks this
  // check.
  for (const char* op : {"Play", "Stop", "Pause", "UnPause"}) EXPECT_NE(type->FindOp(op), nullptr) << op;
}

}  // namespace
}  // namespace ih::test
