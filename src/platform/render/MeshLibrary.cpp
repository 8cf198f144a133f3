/*
 * Resolves mesh names to ids, building primitives the first time they are asked for. Find looks
 * through the stored meshes, and on a miss Generate parses the name, picks the matching row of its
 * primitive table and hands the result to Add. Add stores or replaces the mesh and returns its
 * index, which is the id. Meshes and versions are parallel vectors that only grow, so an id stays
 * valid for the library's life.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/render/MeshGenerator.h"

namespace ih {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "Name" or "Name(a, b, ...)": the primitive's name and up to four numbers.
struct PrimitiveName {
  std::string_view base;
  std::vector<float> numbers;
};

// Fails on an empty name, unclosed or empty brackets, a trailing comma or a fifth number.
// "BevelBox(1, 2, 3)" gives the base "BevelBox" and the numbers 1, 2 and 3.
bool ParsePrimitiveName(std::string_view name, PrimitiveName& out) {
  const size_t open = name.find('(');
  out.base = name.substr(0, open);
  out.numbers.clear();
  if (open == std::string_view::npos) return !name.empty();
  if (name.back() != ')') return false;
  std::string_view rest = name.substr(open + 1, name.size() - open - 2);
  while (true) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // from_chars accepts "inf" and "nan", so finiteness needs its own check.
    if (ec != std::errc() || !std::isfinite(value) || out.numbers.size() == 4) return false;
    out.numbers.push_back(value);
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return true;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
  }
}

bool Generate(std::string_view name, MeshData& out) {
  PrimitiveName parsed;
  if (!ParsePrimitiveName(name, parsed)) return false;
  const std::vector<float>& n = parsed.numbers;
  const auto arg = [&](size_t i, float fallback) { return i < n.size() ? n[i] : fallback; };
  struct Primitive {
    const char* name;
    std::initializer_list<size_t> counts;  // numbers it takes
    std::function<MeshData()> make;
  };
  const Primitive primitives[] = {
      {"Box", {0}, [] { return MeshGenerator::Box(); }},
      {"Cube", {0}, [] { return MeshGenerator::Box(); }},
      {"Sphere", {0}, [] { return MeshGenerator::Sphere(); }},
      {"Capsule", {0}, [] { return MeshGenerator::Capsule(); }},
      {"Cylinder", {0}, [] { return MeshGenerator::Cylinder(); }},
      {"Plane", {0}, [] { return MeshGenerator::Plane(); }},
      {"Quad", {0}, [] { return MeshGenerator::Quad(); }},
      {"Cone", {0}, [] { return MeshGenerator::Cone(); }},
      {"BevelBox",
       {0, 1, 3, 4},
       [&] {
         // One number is a bevel on the unit box, while three are a size.
         return n.size() >= 3 ? MeshGenerator::BevelBox({n[0], n[1], n[2]}, arg(3, 0.08f))
                              : MeshGenerator::BevelBox(Vec3(1), arg(0, 0.08f));
       }},
      {"Frustum", {0, 1}, [&] { return MeshGenerator::Frustum(arg(0, 0.6f)); }},
      {"Tube", {0, 1}, [&] { return MeshGenerator::Tube(arg(0, 0.7f)); }},
      {"Torus", {0, 1}, [&] { return MeshGenerator::Torus(arg(0, 0.15f)); }},
      {"Wedge", {0}, [] { return MeshGenerator::Wedge(); }},
      {"Dome", {0}, [] { return MeshGenerator::Dome(); }},
  };
  for (const Primitive& p : primitives) {
    if (!SameName(p.name, parsed.base)) continue;
    // A known primitive with the wrong count fails outright: "BevelBox(1, 2)" is refused because
    // its counts omit 2.
    if (std::find(p.counts.begin(), p.counts.end(), n.size()) == p.counts.end()) return false;
    out = p.make();
    // With numbers, the requested spelling becomes the name so that the next Lookup finds it;
    // "Torus(0.2)" and "Torus(0.20)" are therefore stored as two meshes.
    out.name = n.empty() ? std::string(p.name) : std::string(name);
    return true;
  }
  return false;
}

}  // namespace

int MeshLibrary::Lookup(std::string_view name) const {
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (SameName(meshes_[i]->name, name)) return static_cast<int>(i);
  return kNone;
}

// A name that cannot be generated is not remembered, so each call with it searches and parses
// again.
int MeshLibrary::Find(std::string_view name) {
  if (const int id = Lookup(name); id != kNone) return id;
  MeshData generated;
  if (!Generate(name, generated)) return kNone;
  return Add(std::move(generated));
}

int MeshLibrary::Add(MeshData mesh) {
  // Views cull by these bounds, so they always follow the vertices, whoever made the mesh.
  if (!mesh.vertices.empty()) {
    Vec3 lo = mesh.vertices.front().position, hi = lo;
    for (const Vertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  // Replacing assigns into the existing object, so references from Get stay valid but see the new
  // contents.
  if (const int id = Lookup(mesh.name); id != kNone) {
    *meshes_[static_cast<size_t>(id)] = std::move(mesh);
    ++versions_[static_cast<size_t>(id)];
    return id;
  }
  meshes_.push_back(std::make_unique<MeshData>(std::move(mesh)));
  versions_.push_back(1);
  return static_cast<int>(meshes_.size() - 1);
}

}  // namespace ih
