// Materials and textures as assets: parsing, loading by name, sharing, and what happens to bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

// Exercises the path from a JSON or PNG file, or a struct filled in by code, to an entry that
// callers reach through an integer id. MaterialLibrary::Parse is tried first on bare strings,
// where a refusal must name the offending key. The later tests run both libraries over a temporary
// folder through an AssetFinder; a material's texture name becomes an id in the TextureLibrary
// passed to the MaterialLibrary. Failed lookups give kDefault or kWhite, and the captured log
// shows whether a problem was reported and how often. The last tests check generated pixels for
// seams and PNG files for exact round trips.
struct ParseCase {
  const char* json;
  const char* errorPart;  // empty: parses
};

class MaterialParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MaterialParseTest, AcceptsTheFormatAndNamesWhatIsWrong) {
  Material m;
  std::string error;
  const bool ok = MaterialLibrary::Parse(GetParam().json, m, error);
  // Wrapped in std::string to test the text; comparing the bare pointer with "" would compare
  // addresses.
  if (std::string(GetParam().errorPart).empty()) {
    EXPECT_TRUE(ok) << error;
  } else {
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos, error.find(GetParam().errorPart)) << error;
  }
}

// Several cases sit at a limit: a colour takes three or four numbers but not two, and specular may
// be 0 but not -1. 1e39 is a valid JSON number and fits a double, but a float ends near 3.4e38.
// The unknown key "colour" is refused rather than ignored, so a misspelling shows up.
INSTANTIATE_TEST_SUITE_P(
    Files, MaterialParseTest,
    ::testing::Values(ParseCase{R"({})", ""},
                      ParseCase{R"({"color":[1,0,0], "texture":"grid", "tiling":[4,4]})", ""},
                      ParseCase{R"({"color":[1,0,0,0.5], "emission":[0,1,0]})", ""},
                      ParseCase{R"({"color":[1,0,0)", "JSON"}, ParseCase{R"([1,2])", "object"},
                      ParseCase{R"({"color":[1,0]})", "color"}, ParseCase{R"({"color":"red"})", "color"},
                      ParseCase{R"({"emission":[1,"x",0]})", "emission"},
                      ParseCase{R"({"texture":3})", "texture"}, ParseCase{R"({"colour":[1,1,1]})", "colour"},
                      ParseCase{R"({"tiling":[1e39,1]})", "within the range of a float"},
                      ParseCase{R"({"detailTexture":"grain", "detailTiling":[8,8], "specular":0})", ""},
                      ParseCase{R"({"detailTiling":[8]})", "detailTiling"},
                      ParseCase{R"({"glow":1.5})", "glow"}, ParseCase{R"({"specular":-1})", "specular"},
                      ParseCase{R"({"detailStrength":"much"})", "detailStrength"}));

// A plain TEST can share this suite name because the parameterised cases run under
// "Files/MaterialParseTest".
TEST(MaterialParseTest, ReadsEveryKey) {
  Material m;
  std::string error;
  ASSERT_TRUE(MaterialLibrary::Parse(
      R"({"color":[1,0.5,0.25,0.5],"emission":[0,1,0],"texture":"grid","tiling":[2,3],
          "detailTexture":"grain","detailTiling":[16,12],"detailStrength":0.5,"detailDistance":25,
          "specular":0.8})",
      m, error));
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((Color{1, 0.5f, 0.25f, 0.5f}), m.color);
  // Only three numbers were given for emission, so its alpha is filled in as 1.
  EXPECT_EQ((Color{0, 1, 0, 1}), m.emission);
  EXPECT_EQ("grid", m.texture);
  EXPECT_EQ(Vec2(2, 3), m.tiling);
  EXPECT_EQ("grain", m.detailTexture);
  EXPECT_EQ(Vec2(16, 12), m.detailTiling);
  EXPECT_FLOAT_EQ(0.5f, m.detailStrength);
  EXPECT_FLOAT_EQ(25, m.detailDistance);
  EXPECT_FLOAT_EQ(0.8f, m.specular);
  EXPECT_TRUE(m.transparent());
  EXPECT_FLOAT_EQ(1, m.GlowAmount()) << "full emission glows fully";
}

// Faint emission only lifts a surface; bright emission glows, and a set glow wins either way.
TEST(MaterialParseTest, GlowFollowsBrightEmissionUnlessSet) {
  // Without a glow key the amount is derived: dim emission gives 0, 0.65 in one channel gives
  // half, and 3 in every channel is capped at 1. The last two cases set the key: 0 silences full
  // emission, and 0.25 glows with no emission at all.
  const struct {
    const char* json;
    float glow;
  } cases[] = {{R"({})", 0},
               {R"({"emission":[0.1,0.2,0.05]})", 0},
               {R"({"emission":[0.65,0,0]})", 0.5f},
               {R"({"emission":[3,3,3]})", 1},
               {R"({"emission":[1,1,1],"glow":0})", 0},
               {R"({"glow":0.25})", 0.25f}};
  for (const auto& c : cases) {
    Material m;
    std::string error;
    ASSERT_TRUE(MaterialLibrary::Parse(c.json, m, error)) << error;
    EXPECT_NEAR(c.glow, m.GlowAmount(), 1e-5f) << c.json;
  }
}

// Gives each test an empty asset folder on disk and a log to count messages in.
class MaterialFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("ih_render_materials_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "materials");
    fs::create_directories(dir_ / "textures");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before a library opens it. An existing file is overwritten; the folder must
  // already exist.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
  // The lambda holds its own copy of the folder path, so it does not depend on the fixture. An
  // empty path means "not found".
  AssetFinder Finder() const {
    return [dir = dir_](const fs::path& relative) {
      return fs::exists(dir / relative) ? dir / relative : fs::path();
    };
  }
  fs::path dir_;
  LogCapture log_;
};

TEST_F(MaterialFilesTest, LoadsByNameOnceAndShares) {
  Write("materials/Red.json", R"({"color":[1,0,0,1],"texture":"checker"})");
  TextureLibrary textures(Finder());
  MaterialLibrary materials(textures, Finder());
  const int red = materials.Find("Red");
  ASSERT_NE(MaterialLibrary::kDefault, red);
  EXPECT_EQ(red, materials.Find("Red"));
  EXPECT_EQ("Red", materials.Get(red).name);
  EXPECT_EQ((Color{1, 0, 0, 1}), materials.Get(red).color);
  // The texture named in the file must resolve to the same id the texture library hands out
  // directly.
  EXPECT_EQ(textures.Find("checker"), materials.Get(red).textureId);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(MaterialFilesTest, MissingOrBrokenFilesAreLoggedOnceAndDrawGrey) {
  Write("materials/Broken.json", R"({"color":[1,0,)");
  TextureLibrary textures(Finder());
  MaterialLibrary materials(textures, Finder());
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find("Broken"));
  // Asking again gives the same fallback but must not log again, or a scene using a bad name often
  // would flood the log.
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find("Broken"));
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find("Nowhere"));
  EXPECT_EQ(1, log_.Count("Broken.json: not valid JSON"));
  EXPECT_EQ(1, log_.Count("Material 'Nowhere' not found"));
  // An empty name means no material was asked for: it gets the default silently, so the total
  // stays at two lines.
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find(""));
  EXPECT_EQ(2u, log_.lines.size());
}

// Names come from data files: "../x" or an absolute name must not open files outside the folder, even
// when such a file exists there.
TEST_F(MaterialFilesTest, NamesLeavingTheirFolderAreRefused) {
  // This file lies one level above "materials", so "../secret" would reach it if the name were
  // simply joined to the folder.
  Write("secret.json", R"({"color":[1,0,0]})");
  TextureLibrary textures(Finder());
  MaterialLibrary materials(textures, Finder());
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find("../secret"));
  // In std::filesystem, joining an absolute path to a folder discards the folder, so this form
  // needs refusing as well.
  EXPECT_EQ(MaterialLibrary::kDefault, materials.Find((dir_ / "secret").string()));
  EXPECT_EQ(2, log_.Count("is not a material name"));
  EXPECT_EQ(TextureLibrary::kWhite, textures.Find("../materials/../secret"));
  EXPECT_EQ(1, log_.Count("is not a texture name"));
  // Three refusals and nothing more: a refused name is not also reported as missing.
  EXPECT_EQ(3u, log_.lines.size());
}

TEST_F(MaterialFilesTest, CodeMadeMaterialsReplaceInPlace) {
  TextureLibrary textures(Finder());
  MaterialLibrary materials(textures, Finder());
  Material skin;
  skin.name = "Desert";
  skin.color = {0.8f, 0.7f, 0.4f, 1};
  const int id = materials.Add(skin);
  EXPECT_EQ(id, materials.Find("Desert"));
  skin.color = {0, 0, 0, 1};
  // Add goes by the name: a second material called "Desert" takes over the first one's slot, so
  // ids already handed out show the new colour.
  EXPECT_EQ(id, materials.Add(skin));
  EXPECT_EQ((Color{0, 0, 0, 1}), materials.Get(id).color);
  EXPECT_TRUE(log_.lines.empty()) << "added materials are not looked for on disk";
}

TEST_F(MaterialFilesTest, TexturesComeFromCodeOrPngAndMissingOnesAreWhite) {
  // Two rows of two RGBA pixels: red and green above, blue and half-transparent white below. A
  // flipped image would start with blue, and premultiplied alpha would change the 255s of the last
  // pixel.
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::string error;
  ASSERT_TRUE(WritePng(dir_ / "textures" / "tiny.png", 2, 2, pixels, error)) << error;
  Write("textures/junk.png", "not a png");

  TextureLibrary textures(Finder());
  for (const char* builtIn : {"white", "black", "checker", "grid", "noise", "particle", "clouds", "grain",
                              "sand", "rock", "grass", "concrete", "plating"}) {
    const TextureData& t = textures.Get(textures.Find(builtIn));
    EXPECT_EQ(builtIn, t.name);
    EXPECT_EQ(static_cast<size_t>(t.width * t.height * 4), t.pixels.size());
  }
  const TextureData& tiny = textures.Get(textures.Find("tiny"));
  EXPECT_EQ(2, tiny.width);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16), tiny.pixels) << "rows stay top first";

  // A file that exists but cannot be decoded falls back to white just like an absent one.
  EXPECT_EQ(TextureLibrary::kWhite, textures.Find("junk"));
  EXPECT_EQ(TextureLibrary::kWhite, textures.Find("absent"));
  EXPECT_EQ(TextureLibrary::kWhite, textures.Find("absent"));
  EXPECT_EQ(1, log_.Count("'junk' in"));
  EXPECT_EQ(1, log_.Count("Texture 'absent' not found"));
}

// Tiled over the ground, a texture's last column meets its first: the step across that seam must be no
// bigger than the steps between neighbouring columns inside it.
TEST(TextureGeneratorTest, SurfaceTexturesTileWithoutASeam) {
  for (const char* name : {"clouds", "grain", "sand", "rock", "grass", "concrete", "noise"}) {
    TextureData t;
    ASSERT_TRUE(TextureGenerator::Generate(name, t));
    const auto at = [&](int x, int y) {
      return static_cast<int>(t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + x) * 4]);
    };
    // Mean absolute difference of the first channel between two columns, or between two rows when
    // `rows` is set.
    const auto step = [&](int x0, int x1, bool rows) {
      long sum = 0;
      for (int i = 0; i < t.width; ++i) sum += std::abs(rows ? at(i, x0) - at(i, x1) : at(x0, i) - at(x1, i));
      return static_cast<double>(sum) / t.width;
    };
    double inside = 0;
    for (int x = 1; x < t.width; ++x) inside = std::max(inside, step(x - 1, x, false));
    // The widest inner step is the yardstick, with one grey level of slack: if neighbours differ
    // by at most 6 on average, the seam may differ by 7.
    EXPECT_LE(step(t.width - 1, 0, false), inside + 1) << name << ": left and right edges";
    inside = 0;
    for (int y = 1; y < t.height; ++y) inside = std::max(inside, step(y - 1, y, true));
    EXPECT_LE(step(t.height - 1, 0, true), inside + 1) << name << ": top and bottom edges";
  }
}

TEST_F(MaterialFilesTest, PngWritesReplaceWholeFilesOrReportWhy) {
  const uint8_t pixel[] = {1, 2, 3, 255};
  std::string error;
  // WritePng does not create folders; the error must carry the path so that the log tells where
  // the write failed.
  EXPECT_FALSE(WritePng(dir_ / "missing-folder" / "shot.png", 1, 1, pixel, error));
  EXPECT_NE(std::string::npos, error.find("missing-folder")) << error;
  EXPECT_FALSE(WritePng(dir_ / "shot.png", 0, 0, pixel, error));

  Write("shot.png", "older image");
  ASSERT_TRUE(WritePng(dir_ / "shot.png", 1, 1, pixel, error)) << error;
  // No temporary file may stay behind once the new image has taken the old one's place.
  EXPECT_FALSE(fs::exists(dir_ / "shot.png.tmp"));
  TextureData back;
  ASSERT_TRUE(LoadPng(dir_ / "shot.png", back, error)) << error;
  EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), back.pixels);
}

}  // namespace
}  // namespace ih
