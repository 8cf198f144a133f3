/*
 * Resolves mesh names to ids, first among the stored meshes and then among the built-in
 * primitives, which are generated and stored on demand. An id is an index into two parallel lists,
 * meshes and versions, and entries are not removed, so ids stay valid.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>
#include <cctype>

#include "platform/render/MeshGenerator.h"

namespace ih {
namespace {

// Sizes are compared first because std::equal reads as many characters from `b` as `a` has. The
// unsigned char casts keep negative char values out of tolower.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool Generate(std::string_view name, MeshData& out) {
  struct Primitive {
    const char* name;
    MeshData (*make)();
  };
  static const Primitive kPrimitives[] = {
      {"Box", [] { return MeshGenerator::Box(); }},
      {"Cube", [] { return MeshGenerator::Box(); }},
      {"Sphere", [] { return MeshGenerator::Sphere(); }},
      {"Capsule", [] { return MeshGenerator::Capsule(); }},
      {"Cylinder", [] { return MeshGenerator::Cylinder(); }},
      {"Plane", [] { return MeshGenerator::Plane(); }},
      {"Quad", [] { return MeshGenerator::Quad(); }},
      {"Cone", [] { return MeshGenerator::Cone(); }},
  };
  for (const Primitive& p : kPrimitives) {
    if (SameName(p.name, name)) {
      out = p.make();
      // The box generator names its mesh "Box" even for "Cube". Storing it under the requested
      // primitive's name lets the next lookup of "Cube" find it, as an entry separate from "Box".
      out.name = p.name;
      return true;
    }
  }
  return false;
}

}  // namespace

int MeshLibrary::Lookup(std::string_view name) const {
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (SameName(meshes_[i]->name, name)) return static_cast<int>(i);
  return kNone;
}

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
  if (const int id = Lookup(mesh.name); id != kNone) {
    *meshes_[static_cast<size_t>(id)] = std::move(mesh);
    // The data was replaced inside the existing object, so the address is unchanged and only this
    // count shows the difference.
    ++versions_[static_cast<size_t>(id)];
    return id;
  }
  meshes_.push_back(std::make_unique<MeshData>(std::move(mesh)));
  versions_.push_back(1);
  return static_cast<int>(meshes_.size() - 1);
}

}  // namespace ih
