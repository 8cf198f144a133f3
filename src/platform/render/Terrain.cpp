/*
 * Generates a height field from the component's settings and uses that one field both for the mesh
 * that is drawn and for the height queries, so the two agree. Rebuild makes the field, names the
 * mesh by a hash of its inputs and hands the name to the MeshRenderer. Queries turn a world point
 * into the terrain's own x and z before reading the field. Enabling and disabling keep the terrain
 * in the live list that HeightUnder searches.
 */
#include "platform/render/Terrain.h"

#include <cstdio>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace ih {
namespace {

// A name for the mesh that follows everything it is made from, so the same terrain loaded again finds its
// mesh already made.
std::string MeshNameOf(const TerrainShape& shape, const Color& flat, const Color& steep) {
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  // Whatever shapes or colours the mesh must be hashed here or in the seed below; an input left
  // out would let a changed terrain pick up the old mesh.
  const float numbers[] = {shape.size.x,
                           shape.size.y,
                           shape.cellSize,
                           shape.height,
                           shape.featureSize,
                           shape.flatCenter.x,
                           shape.flatCenter.y,
                           shape.flatRadius,
                           shape.flatBlend,
                           shape.rimHeight,
                           flat.r,
                           flat.g,
                           flat.b,
                           steep.r,
                           steep.g,
                           steep.b};
  mix(numbers, sizeof numbers);
  mix(&shape.seed, sizeof shape.seed);
  char name[32];
  std::snprintf(name, sizeof name, "Terrain#%016llx", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

Terrain::~Terrain() {
  if (Runtime::Exists()) RenderWorld::Current().terrains.Leave(worldIndex_);
}

// Nothing is regenerated here, so values changed after Awake show only once Rebuild runs.
void Terrain::Fields(FieldVisitor& v) {
  v("size", size);
  v("cellSize", cellSize);
  v("height", height);
  v("featureSize", featureSize);
  v("seed", seed);
  v("flatCenter", flatCenter);
  v("flatRadius", flatRadius);
  v("flatBlend", flatBlend);
  v("rimHeight", rimHeight);
  v("flatColor", flatColor);
  v("steepColor", steepColor);
}

void Terrain::Awake() {
  Rebuild();
}

void Terrain::Rebuild() {
  TerrainShape shape;
  // The clamped size is also what gets hashed, so sides of 0.2 and 1 give the same mesh name.
  shape.size = glm::max(size, Vec2(1));
  shape.cellSize = cellSize;
  shape.height = height;
  shape.featureSize = featureSize;
  shape.seed = seed;
  shape.flatCenter = flatCenter;
  shape.flatRadius = flatRadius;
  shape.flatBlend = flatBlend;
  shape.rimHeight = rimHeight;
  field_ = GenerateHeightField(shape);
  meshName_ = MeshNameOf(shape, flatColor, steepColor);

  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!renderer) {
    renderer = gameObject().AddComponent<MeshRenderer>();
    renderer->SetCastShadows(false);
  }
  // Without a render system the field and the name are still made, so height queries work with
  // nothing drawn.
  RenderSystem* render = Runtime::Exists() ? Runtime::Get().Service<RenderSystem>() : nullptr;
  if (render && render->meshes().Find(meshName_) == MeshLibrary::kNone) {
    MeshData mesh = HeightFieldMesh(field_, flatColor, steepColor, seed);
    mesh.name = meshName_;
    render->meshes().Add(std::move(mesh));
  }
  renderer->SetMesh(meshName_);
}

Vec2 Terrain::LocalPoint(Vec3 world) const {
  // World y can be dropped because the terrain is never tilted.
  const Vec3 local = glm::inverse(transform().localToWorld()) * Vec4(world.x, 0, world.z, 1);
  return {local.x, local.z};
}

bool Terrain::Covers(Vec3 world) const {
  const Vec2 p = LocalPoint(world);
  return field_.Contains(p.x, p.y);
}

float Terrain::HeightAt(Vec3 world) const {
  const Vec2 p = LocalPoint(world);
  // The full matrix applies scale and position: a field height of 3 at scale 2 on an object at y =
  // 5 gives 11.
  return (transform().localToWorld() * Vec4(p.x, field_.HeightAt(p.x, p.y), p.y, 1)).y;
}

bool Terrain::HeightUnder(Vec3 world, float& height) {
  bool found = false;
  for (const Terrain* terrain : RenderWorld::Current().terrains.items()) {
    if (!terrain->Covers(world)) continue;
    const float h = terrain->HeightAt(world);
    // The first hit replaces the caller's value, so ground below zero counts; with no hit `height`
    // stays untouched.
    height = found ? std::max(height, h) : h;
    found = true;
  }
  return found;
}

void Terrain::OnEnable() {
  RenderWorld::Current().terrains.Join(this, worldIndex_);
}

void Terrain::OnDisable() {
  RenderWorld::Current().terrains.Leave(worldIndex_);
}

}  // namespace ih
