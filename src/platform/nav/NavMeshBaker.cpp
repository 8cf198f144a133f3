#include "platform/nav/NavMeshBaker.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ih {
namespace {

template <class T, void (*Free)(T*)>
struct RecastRelease {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastRelease<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RecastRelease<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastRelease<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastRelease<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastRelease<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr int kMaxGridCells = 2048;      // grid side; larger levels are baked with coarser cells
constexpr unsigned short kWalkFlag = 1;  // every polygon carries it so the default query filter passes it
constexpr int kVertsPerPoly = DT_VERTS_PER_POLYGON;
constexpr int kMaxSpanHeightCells = 8000;  // below Recast's 13-bit span height limit
constexpr float kEdgeLength = 12.0f;       // longest contour edge, world units
constexpr float kMinIslandArea = 2.0f;     // smaller isolated patches are dropped, square units
constexpr float kMergeRegionArea = 36.0f;  // regions smaller than this merge into neighbours, square units
constexpr float kCellEpsilon = 1e-4f;      // keeps 0.4 / 0.1 from flooring to 3 cells
constexpr float kHeightNudge = 0.01f;      // cells

// Keeps the first error Recast reports, so a failed step can say why.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

rcConfig MakeConfig(const NavBakeSettings& s, float cellSize, float cellHeight) {
  rcConfig cfg{};
  cfg.cs = cellSize;
  cfg.ch = cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / cellHeight - kCellEpsilon)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cellHeight + kCellEpsilon));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cellSize - kCellEpsilon));
  cfg.maxEdgeLen = static_cast<int>(kEdgeLength / cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(std::ceil(kMinIslandArea / (cellSize * cellSize)));
  cfg.mergeRegionArea = static_cast<int>(std::ceil(kMergeRegionArea / (cellSize * cellSize)));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cellSize * 6;
  cfg.detailSampleMaxError = cellHeight;
  return cfg;
}

std::string Failed(const char* step, const BakeContext& ctx) {
  std::string text = std::string("Recast could not ") + step;
  if (!ctx.firstError.empty()) text += " (" + ctx.firstError + ")";
  return text;
}

}  // namespace

NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
  NavBakeResult result;
  result.triangles = geometry.triangleCount();
  if (!geometry.HasWalkable()) {
    result.error = "no walkable geometry";
    return result;
  }
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();
  const int* tris = geometry.triangles().data();
  const int ntris = geometry.triangleCount();

  float bmin[3], bmax[3];
  rcCalcBounds(verts, nverts, bmin, bmax);
  const Vec3 lo(bmin[0], bmin[1], bmin[2]), hi(bmax[0], bmax[1], bmax[2]);
  result.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};

  // A level too large for the grid is baked coarser rather than not at all.
  float cellSize = settings.cellSize;
  float cellHeight = settings.cellHeight;
  const float widest = std::max(hi.x - lo.x, hi.z - lo.z);
  if (widest / cellSize > kMaxGridCells) {
    cellSize = widest / kMaxGridCells * 1.001f;
    result.notice = "the walkable area is " + FormatNumber(widest) + " units across; cell size raised to " +
                    FormatNumber(cellSize);
  }
  if ((hi.y - lo.y) / cellHeight > kMaxSpanHeightCells) {
    cellHeight = (hi.y - lo.y) / kMaxSpanHeightCells * 1.001f;
    if (!result.notice.empty()) result.notice += "; ";
    result.notice += "the level is " + FormatNumber(hi.y - lo.y) + " units tall; cell height raised to " +
                     FormatNumber(cellHeight);
  }
  rcConfig cfg = MakeConfig(settings, cellSize, cellHeight);
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Recast rounds surface heights up to the next cell; starting the grid just under a cell below the
  // lowest point keeps surfaces a whole number of cells above it from gaining a cell.
  cfg.bmin[1] -= cfg.ch * (1 - kHeightNudge);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  BakeContext ctx;
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    result.error = Failed("create the heightfield", ctx);
    return result;
  }
  // Slope decides which walkable triangles an agent can stand on; blocking triangles never are. Walkable
  // triangles go in first: where a blocking surface later meets them, its area decides.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  std::vector<int> ordered;
  std::vector<unsigned char> orderedAreas;
  ordered.reserve(static_cast<size_t>(ntris) * 3);
  orderedAreas.reserve(static_cast<size_t>(ntris));
  for (bool walkablePass : {true, false}) {
    for (size_t i = 0; i < static_cast<size_t>(ntris); ++i) {
      if (geometry.walkable()[i] != walkablePass) continue;
      ordered.insert(ordered.end(), tris + i * 3, tris + i * 3 + 3);
      orderedAreas.push_back(walkablePass ? areas[i] : RC_NULL_AREA);
    }
  }
  if (!rcRasterizeTriangles(&ctx, verts, nverts, ordered.data(), orderedAreas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    result.error = Failed("rasterize the geometry", ctx);
    return result;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    result.error = Failed("build the compact heightfield", ctx);
    return result;
  }
  solid.reset();
  // Floor inside a box (under its top face) is no floor; its top stays for the filters above to judge.
  std::vector<float> outline;
  for (const NavGeometry::Solid& box : geometry.solids()) {
    outline.clear();
    for (Vec2 p : box.outline) outline.insert(outline.end(), {p.x, box.bottom, p.y});
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(box.outline.size()), box.bottom - cfg.ch,
                         box.top - cfg.ch * 0.5f, RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
    result.error = Failed("erode the walkable area", ctx);
    return result;
  }
  if (!rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    result.error = Failed("build regions", ctx);
    return result;
  }
  ContoursPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    result.error = Failed("build contours", ctx);
    return result;
  }
  PolyMeshPtr polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    result.error = Failed("build polygons", ctx);
    return result;
  }
  DetailPtr detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    result.error = Failed("build the detail mesh", ctx);
    return result;
  }
  // Recast lifts the sampled detail heights one cell above the polygon corners; put them back on the floor.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;
  result.polygons = polys->npolys;
  if (polys->npolys == 0) {
    result.error = "no walkable area is left for an agent of radius " + FormatNumber(settings.agentRadius) +
                   " and height " + FormatNumber(settings.agentHeight);
    return result;
  }
  if (polys->nverts >= 0xffff) {
    result.error = "the mesh has too many vertices for one tile; raise cellSize";
    return result;
  }
  for (int i = 0; i < polys->npolys; ++i)
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    result.error = "Detour could not build the mesh data";
    return result;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    result.error = "out of memory for the navigation mesh";
    return result;
  }
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh takes the data only when init succeeds
    result.error = "Detour could not load the mesh data";
    return result;
  }
  result.mesh = std::move(mesh);
  return result;
}

}  // namespace ih
