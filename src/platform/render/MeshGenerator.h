// The primitive meshes, generated in code. Sizes follow the usual engine primitives so models composed
// from them in templates read naturally: unit box and sphere (diameter 1), capsule and cylinder 2 high
// with radius 0.5 along y, a 10 x 10 ground plane facing up, a unit quad facing -z, a cone 1 high.
//
// Shapes for better models: a box with rounded edges (its size given, so the bevel is not stretched by
// the object's scale), a frustum and a tube (2 high, radius 0.5, like the cylinder), a torus lying in the
// xz plane 1 across, a wedge (the unit box cut from its top back edge to its bottom front edge) and a dome
// (half the unit sphere, its flat base at y = 0). Curved surfaces have smooth normals; edges that should
// read as edges (caps, rims, the wedge's faces) keep flat ones.
#pragma once

#include "platform/render/Mesh.h"

namespace ih::MeshGenerator {

MeshData Box();
MeshData Sphere(int segments = 24, int rings = 16);
MeshData Capsule(int segments = 24, int capRings = 8);
MeshData Cylinder(int segments = 24);
MeshData Plane(int subdivisions = 10);
MeshData Quad();
MeshData Cone(int segments = 24);

// `size` along x, y, z, edges rounded with radius `bevel`, each rounding in `arcSteps` * 2 steps.
MeshData BevelBox(Vec3 size = Vec3(1), float bevel = 0.08f, int arcSteps = 2);
// Top radius `topRatio` times the bottom's (0 makes a cone 2 high, above 1 it widens).
MeshData Frustum(float topRatio = 0.6f, int segments = 24);
// Inner radius `innerRatio` times the outer (0.5).
MeshData Tube(float innerRatio = 0.7f, int segments = 24);
// `minorRadius`: the thickness of the ring's body (its radius), at most 0.25.
MeshData Torus(float minorRadius = 0.15f, int segments = 32, int sides = 12);
MeshData Wedge();
MeshData Dome(int segments = 24, int rings = 8);

}  // namespace ih::MeshGenerator
