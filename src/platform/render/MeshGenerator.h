// The primitive meshes, generated in code. Sizes follow the usual engine primitives so models composed
// from them in templates read naturally: unit box and sphere (diameter 1), capsule and cylinder 2 high
// with radius 0.5 along y, a 10 x 10 ground plane facing up, a unit quad facing -z, a cone 1 high.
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

}  // namespace ih::MeshGenerator
