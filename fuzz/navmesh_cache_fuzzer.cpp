// Any Detour tile data in a cache file with a consistent checksum (what anyone who can write the cache
// folder can make): the cache reader never crashes, and a mesh it accepts takes the queries a level
// makes of it (nearest polygons, paths, moves along the surface, an agent of a crowd walking it) without
// reading out of place.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/nav/NavMeshCache.h"

namespace {

constexpr uint64_t kKey = 1;

void Query(const dtNavMesh& mesh) {
  ih::NavQueryPtr query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(&mesh, 256))) return;
  const dtMeshTile* tile = mesh.getTile(0);
  const float* lo = tile->header->bmin;
  const float* hi = tile->header->bmax;
  const float from[3] = {lo[0] + 0.25f * (hi[0] - lo[0]), lo[1], lo[2] + 0.25f * (hi[2] - lo[2])};
  const float to[3] = {lo[0] + 0.75f * (hi[0] - lo[0]), hi[1], lo[2] + 0.75f * (hi[2] - lo[2])};
  const float extents[3] = {hi[0] - lo[0], hi[1] - lo[1] + 1, hi[2] - lo[2]};
  dtQueryFilter filter;
  dtPolyRef start = 0, end = 0;
  float startPoint[3], endPoint[3];
  query->findNearestPoly(from, extents, &filter, &start, startPoint);
  query->findNearestPoly(to, extents, &filter, &end, endPoint);
  if (!start || !end) return;
  dtPolyRef path[64];
  int count = 0;
  query->findPath(start, end, startPoint, endPoint, &filter, path, &count, 64);
  float straight[3 * 16];
  int straightCount = 0;
  if (count > 0)
    query->findStraightPath(startPoint, endPoint, path, count, straight, nullptr, nullptr, &straightCount,
                            16);
  float moved[3];
  dtPolyRef visited[16];
  int visitedCount = 0;
  query->moveAlongSurface(start, startPoint, endPoint, &filter, moved, visited, &visitedCount, 16);
  float hitTime = 0, hitNormal[3];
  query->raycast(start, startPoint, endPoint, &filter, &hitTime, hitNormal, path, &count, 64);
  float height = 0;
  query->getPolyHeight(start, startPoint, &height);

  dtCrowd* crowd = dtAllocCrowd();
  if (crowd && crowd->init(2, 1.0f, const_cast<dtNavMesh*>(&mesh))) {
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const int walker = crowd->addAgent(startPoint, &params);
    crowd->addAgent(endPoint, &params);
    if (walker >= 0) crowd->requestMoveTarget(walker, end, endPoint);
    for (int step = 0; step < 8; ++step) crowd->update(0.1f, nullptr);
  }
  dtFreeCrowd(crowd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = ih::NavMeshCache::Encode(kKey, std::span(data, size), ih::NavBakeResult{});
  std::string problem;
  ih::NavBakeResult result = ih::NavMeshCache::Decode(file, kKey, problem);
  if (!result.mesh) {
    if (problem.empty()) std::abort();  // a refused file always says why
    return 0;
  }
  Query(*result.mesh);
  return 0;
}
