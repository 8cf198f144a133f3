// Ground with relief: a height field generated from its fields (rolling hills, a level play area, a rim
// rising towards the edges), drawn by the MeshRenderer on the same object (one that casts no shadow is
// added when the scene gives none; its materials say what the ground is made of, tinted by vertex
// colours from `flatColor` on level ground to `steepColor` on slopes).
//
// The heights drawn are the heights asked: HeightAt gives the surface's height at a world point, and
// HeightUnder the highest live terrain's there, so gameplay and physics stand things on what is drawn.
// A terrain may be moved, turned about the vertical and scaled; it is not tilted.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/HeightField.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class MeshRenderer;

class Terrain : public Component {
 public:
  ~Terrain() override;

  Vec2 size{200, 200};  // along x and z, centred on the object
  float cellSize = 2;
  float height = 8;
  float featureSize = 45;
  int seed = 1;
  Vec2 flatCenter{0, 0};  // in the terrain's own x, z
  float flatRadius = 45;
  float flatBlend = 25;
  float rimHeight = 0;
  Color flatColor{0.78f, 0.70f, 0.52f, 1};
  Color steepColor{0.55f, 0.50f, 0.46f, 1};

  const HeightField& field() const { return field_; }
  // The name of the mesh drawn (in the render back end's mesh library, when there is one).
  const std::string& meshName() const { return meshName_; }

  // Whether the world point (x, z) lies over the terrain, and the surface's world height there.
  bool Covers(Vec3 world) const;
  float HeightAt(Vec3 world) const;
  // The highest live terrain's surface under the world point (x, z); false when none lies under it.
  static bool HeightUnder(Vec3 world, float& height);

  // Generates the height field and its mesh again from the fields.
  void Rebuild();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The terrain's own (x, z) under a world point.
  Vec2 LocalPoint(Vec3 world) const;

  HeightField field_;
  std::string meshName_;
  uint32_t worldIndex_ = LiveList<Terrain>::kNone;
};

}  // namespace ih
