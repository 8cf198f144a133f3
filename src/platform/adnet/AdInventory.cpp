/*
 * Turns the house-ad JSON into immutable creatives and hands them out in rotation, with one list
 * per ad format. Load reads the text and passes it to Parse, which walks the formats by their
 * NameOf keys and builds each creative through CreativeOf, ArtOf and ShapeOf. Those helpers throw
 * on bad data, with the value's path passed down as `where`, and Parse turns the exception into
 * `error`. New lists go live only once the whole text has been read, and the turn counters then
 * start again from zero.
 */
#include "platform/adnet/AdInventory.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/AssetFiles.h"

namespace ih {
namespace {

using Json = nlohmann::json;

// Parsing failures carry the path of the value within the file.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives -1 for a character that is no hex digit; ColorOf relies on the sign to reject the string.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A string or array of the wrong length falls through to the throw at the end. "#ff8800" gives
// 255/255 = 1, 136/255 = about 0.53 and 0, with alpha left at 1. Array channels are taken as they
// are, without scaling or clamping.
Color ColorOf(const Json& v, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float channels[4] = {0, 0, 0, 1};
      bool ok = true;
      // The length is 7 or 9 here, so i + 1 stays inside the string and c reaches 3 at most.
      for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        ok = ok && hi >= 0 && lo >= 0;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {channels[0], channels[1], channels[2], channels[3]};
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1};
    return c;
  }
  throw Bad(where + ": expected a colour like \"#ff8800\" or [r, g, b, a]");
}

// `count` must not exceed 4, the components of a Vec4; callers ask for 2, 3 or 4.
Vec4 NumbersOf(const Json& v, size_t count, const std::string& where) {
  if (!v.is_array() || v.size() != count)
    throw Bad(where + ": expected " + std::to_string(count) + " numbers");
  Vec4 out{0};
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) throw Bad(where + ": expected numbers");
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return out;
}

ArtShape ShapeOf(const Json& j, const std::string& where) {
  static const std::pair<const char*, ArtShape::Kind> kinds[] = {
      {"rect", ArtShape::Kind::Rect},   {"circle", ArtShape::Kind::Circle},
      {"glow", ArtShape::Kind::Glow},   {"poly", ArtShape::Kind::Polygon},
      {"stars", ArtShape::Kind::Stars}, {"stripes", ArtShape::Kind::Stripes},
      {"mech", ArtShape::Kind::Mech}};
  const std::string type = j.value("type", "");
  ArtShape s;
  bool known = false;
  for (const auto& [name, kind] : kinds)
    if (type == name) {
      s.kind = kind;
      known = true;
    }
  if (!known) throw Bad(where + ": unknown shape type '" + type + "'");
  // These three kinds take four numbers in `at`; circle, glow and mech take three, and a polygon
  // has `points` instead.
  const bool fourNumbers =
      s.kind == ArtShape::Kind::Rect || s.kind == ArtShape::Kind::Stars || s.kind == ArtShape::Kind::Stripes;
  if (s.kind == ArtShape::Kind::Polygon) {
    const Json& pts = j.at("points");
    if (!pts.is_array() || pts.size() < 3) throw Bad(where + ".points: expected three or more [x, y]");
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec4 p = NumbersOf(pts[i], 2, where + ".points[" + std::to_string(i) + "]");
      s.points.push_back({p.x, p.y});
    }
  } else {
    s.at = NumbersOf(j.at("at"), fourNumbers ? 4 : 3, where + ".at");
  }
  // The contains checks must come first: operator[] on a const Json does not allow a missing key.
  if (j.contains("color"))
    s.color = ColorOf(j["color"], where + ".color");
  else if (s.kind == ArtShape::Kind::Mech)
    s.color.a = 0;  // the style's own colours
  if (j.contains("second")) s.second = ColorOf(j["second"], where + ".second");
  if (j.contains("third")) s.third = ColorOf(j["third"], where + ".third");
  s.radius = j.value("radius", 0.0f);
  s.count = j.value("count", 40);
  s.seed = j.value("seed", 1);
  s.style = j.value("style", "howler");
  return s;
}

ArtRecipe ArtOf(const Json& j, const std::string& where) {
  ArtRecipe art;
  const Vec4 size = NumbersOf(j.at("size"), 2, where + ".size");
  // Fractions are cut off before the range check, so a side of 0.5 becomes 0 and is refused.
  art.width = static_cast<int>(size.x);
  art.height = static_cast<int>(size.y);
  if (art.width <= 0 || art.height <= 0 || art.width > 2048 || art.height > 2048)
    throw Bad(where + ".size: each side must be 1 to 2048 pixels");
  if (j.contains("background")) {
    const Json& bg = j["background"];
    if (!bg.is_array() || bg.size() != 2)
      throw Bad(where + ".background: expected [top colour, bottom colour]");
    art.top = ColorOf(bg[0], where + ".background[0]");
    art.bottom = ColorOf(bg[1], where + ".background[1]");
  }
  if (j.contains("shapes")) {
    const Json& shapes = j["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i)
      art.shapes.push_back(ShapeOf(shapes[i], where + ".shapes[" + std::to_string(i) + "]"));
  }
  return art;
}

AdCreative CreativeOf(const Json& j, AdFormat format, const std::string& where) {
  AdCreative c;
  c.format = format;
  // Required: at() throws without it. Texture names are built from the id, so distinct pictures
  // need distinct ids.
  c.id = j.at("id").get<std::string>();
  c.headline = j.value("headline", "");
  c.body = j.value("body", "");
  c.advertiser = j.value("advertiser", "Iron Howl");
  c.socialContext = j.value("socialContext", "");
  c.callToAction = j.value("callToAction", "");
  c.sponsored = j.value("sponsored", "Sponsored");
  c.scene = j.value("scene", "");
  c.promotes = j.value("promotes", "");
  c.closeLock = std::max(0.0f, j.value("closeLock", 3.0f));
  // At least one second, since the presenter divides the elapsed time by the duration.
  c.duration = std::max(1.0f, j.value("duration", 8.0f));
  if (j.contains("captions")) c.captions = j["captions"].get<std::vector<std::string>>();
  if (j.contains("accent")) c.accent = ColorOf(j["accent"], where + ".accent");
  if (j.contains("picture")) c.picture = ArtOf(j["picture"], where + ".picture");
  if (j.contains("icon")) c.icon = ArtOf(j["icon"], where + ".icon");
  if (j.contains("hero")) c.hero = ArtOf(j["hero"], where + ".hero");
  return c;
}

}  // namespace

bool AdInventory::Load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!ReadAssetFile(file, text, error)) {
    error = file.string() + " " + error;
    return false;
  }
  if (!Parse(text, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool AdInventory::Parse(std::string_view text, std::string& error) {
  // Filled aside, so that a failure halfway leaves byFormat_ and turn_ as they were.
  std::array<List, static_cast<size_t>(AdFormat::Count)> parsed;
  try {
    const Json root = Json::parse(text);
    for (size_t f = 0; f < parsed.size(); ++f) {
      const auto format = static_cast<AdFormat>(f);
      const std::string key(NameOf(format));
      // A format missing from the text ends up with an empty list, not its earlier one.
      if (!root.contains(key)) continue;
      const Json& list = root[key];
      for (size_t i = 0; i < list.size(); ++i)
        parsed[f].push_back(std::make_shared<const AdCreative>(
            CreativeOf(list[i], format, key + "[" + std::to_string(i) + "]")));
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // This also drops the creatives put in by Add.
  byFormat_ = std::move(parsed);
  turn_.fill(0);
  return true;
}

void AdInventory::Add(AdCreative creative) {
  // Read before the move below empties `creative`.
  const auto f = static_cast<size_t>(creative.format);
  byFormat_[f].push_back(std::make_shared<const AdCreative>(std::move(creative)));
}

// Rejected creatives use up their turn too, and the search stops after one full round. With three
// creatives and a turn of 4 it starts at index 4 % 3 = 1, then tries 2 and 0. An empty list skips
// the loop, so the modulo never sees zero.
std::shared_ptr<const AdCreative> AdInventory::Next(AdFormat format,
                                                    const std::function<bool(const AdCreative&)>& wanted) {
  const auto f = static_cast<size_t>(format);
  const List& list = byFormat_[f];
  for (size_t tried = 0; tried < list.size(); ++tried) {
    const std::shared_ptr<const AdCreative>& creative = list[turn_[f]++ % list.size()];
    if (!wanted || wanted(*creative)) return creative;
  }
  return nullptr;
}

}  // namespace ih
