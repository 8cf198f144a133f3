#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/SafeFile.h"

namespace ih {
namespace {

constexpr std::array<char, 8> kMagic{'I', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Bumped whenever the baker or this layout changes, so meshes of an older build are baked anew.
constexpr uint32_t kFormat = 1;
constexpr uint64_t kMaxData = 64u << 20;  // no single-tile mesh of ours comes near this

// Stored in native byte order: the cache belongs to this machine and is rebuilt when it does not fit.
struct Header {
  // The struct is written and read as raw bytes, so field order and widths are the file layout: 64
  // bytes without padding. Store relies on the defaults for magic and format.
  std::array<char, 8> magic = kMagic;
  uint32_t format = kFormat;
  uint32_t dataSize = 0;
  uint64_t key = 0;
  uint64_t checksum = 0;  // of the mesh data
  int32_t triangles = 0;
  int32_t polygons = 0;
  float boundsCenter[3] = {0, 0, 0};
  float boundsExtents[3] = {0, 0, 0};
};

struct Fnv {
  uint64_t hash = 1469598103934665603ull;
  // Successive calls continue the same hash, so byte order matters but the split between calls
  // does not. The multiplication wraps modulo 2^64.
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    // Hashes the bytes in memory, so T must have no padding, whose contents could differ between
    // equal values.
    Bytes(&v, sizeof v);
  }
};

uint64_t Checksum(const unsigned char* data, size_t size) {
  Fnv f;
  f.Bytes(data, size);
  return f.hash;
}

// Scene names come from scene files; only plain characters reach a file name.
std::string FileStem(std::string_view scene) {
  std::string stem;
  for (char c : scene) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Different names can share a stem, as "a b" and "a/b" both give "a_b"; the key in the header
    // then tells whose mesh the file holds.
    stem += plain ? c : '_';
  }
  return stem.empty() ? "scene" : stem;
}

// ---------------------------------------------------------------------------------------------------------
// Detour trusts its tile data completely: a count, an offset or an index out of place makes it read and
// write outside the data. These checks hold everything Detour (and the queries and crowd after it)
// relies on, in the order Detour lays the tile out.

constexpr float kLargestCoordinate = 1e6f;  // far beyond any level; keeps every later cell index in range
constexpr int kMostPolygons = 1 << 20;      // more would not fit Detour's polygon references

size_t Align4(size_t size) {
  return (size + 3) & ~size_t{3};
}

template <class T>
const T* Array(const unsigned char* data, size_t& offset, int count) {
  const T* first = reinterpret_cast<const T*>(data + offset);
  offset += Align4(sizeof(T) * static_cast<size_t>(count));
  return first;
}

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > kLargestCoordinate) return false;
  return true;
}

// Inside the tile's bounds, with a margin for the detail mesh's sampled heights.
bool InBounds(const float* v, const dtMeshHeader& h) {
  constexpr float kMargin = 1.0f;
  if (!Finite(v, 3)) return false;
  for (int axis = 0; axis < 3; ++axis)
    if (v[axis] < h.bmin[axis] - kMargin || v[axis] > h.bmax[axis] + kMargin) return false;
  return true;
}

// Detour clips a ray against a polygon taking the inside to the left of each edge: a polygon that is not
// convex, or is wound the other way, would send a ray back and forth between two polygons for ever.
bool ConvexAndWoundForDetour(const dtPoly& poly, const float* verts) {
  const int n = poly.vertCount;
  float cx = 0, cz = 0;
  for (int k = 0; k < n; ++k) {
    cx += verts[3 * poly.verts[k]];
    cz += verts[3 * poly.verts[k] + 2];
  }
  cx /= static_cast<float>(n);
  cz /= static_cast<float>(n);
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const float* a = verts + 3 * poly.verts[j];
    const float* b = verts + 3 * poly.verts[i];
    const float ex = b[0] - a[0], ez = b[2] - a[2];
    const auto side = [&](float x, float z) { return ez * (x - a[0]) - ex * (z - a[2]); };
    if (!(side(cx, cz) > 0)) return false;
    const float tolerance = 1e-4f * (ex * ex + ez * ez);
    for (int k = 0; k < n; ++k)
      if (side(verts[3 * poly.verts[k]], verts[3 * poly.verts[k] + 2]) < -tolerance) return false;
  }
  return true;
}

// A neighbour across an edge has the same edge, the other way round, with this polygon across it.
bool NeighboursAgree(const dtPoly* polys, int index) {
  const dtPoly& poly = polys[index];
  for (int j = 0; j < poly.vertCount; ++j) {
    const unsigned short neighbour = poly.neis[j];
    if (neighbour == 0 || (neighbour & DT_EXT_LINK)) continue;
    const dtPoly& other = polys[neighbour - 1];
    const unsigned short from = poly.verts[j], to = poly.verts[(j + 1) % poly.vertCount];
    bool found = false;
    for (int m = 0; m < other.vertCount && !found; ++m)
      found = other.neis[m] == index + 1 && other.verts[m] == to &&
              other.verts[(m + 1) % other.vertCount] == from;
    if (!found) return false;
  }
  return true;
}

std::optional<std::string> CheckHeader(const dtMeshHeader& h, size_t size) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return "it is no Detour mesh of this build";
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int count : counts)
    if (count < 0 || count > kMostPolygons * 8) return "a count of its mesh is out of range";
  if (h.polyCount < 1 || h.polyCount > kMostPolygons || h.vertCount < 3) return "its mesh has no polygons";
  if (h.maxLinkCount < 1) return "its mesh has no room for links";
  if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.polyCount - h.offMeshBase != h.offMeshConCount)
    return "its off-mesh connections do not match its polygons";
  if (h.detailMeshCount < h.offMeshBase) return "its detail mesh is short of polygons";
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3)) return "its bounds are not numbers";
  if (h.bmax[0] <= h.bmin[0] || h.bmax[2] <= h.bmin[2] || h.bmax[1] < h.bmin[1])
    return "its bounds are empty";
  const float walkable[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb};
  if (!Finite(walkable, 3)) return "its agent sizes are not numbers";
  if (h.bvNodeCount > 0) {
    // Queries quantise points into 16 bits with this factor.
    if (!std::isfinite(h.bvQuantFactor) || h.bvQuantFactor <= 0) return "its bounding-volume scale is wrong";
    for (int axis = 0; axis < 3; ++axis)
      if (h.bvQuantFactor * (h.bmax[axis] - h.bmin[axis]) > 65535.0f)
        return "its bounding-volume scale is wrong";
  }
  const size_t expected = Align4(sizeof(dtMeshHeader)) +
                          Align4(sizeof(float) * 3 * static_cast<size_t>(h.vertCount)) +
                          Align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount)) +
                          Align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount)) +
                          Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount)) +
                          Align4(sizeof(float) * 3 * static_cast<size_t>(h.detailVertCount)) +
                          Align4(4 * static_cast<size_t>(h.detailTriCount)) +
                          Align4(sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount)) +
                          Align4(sizeof(dtOffMeshConnection) * static_cast<size_t>(h.offMeshConCount));
  if (expected != size) return "its mesh counts do not add up to its size";
  return std::nullopt;
}

std::optional<std::string> CheckTile(const unsigned char* data, size_t size) {
  if (size < sizeof(dtMeshHeader)) return "its mesh is cut short";
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (auto problem = CheckHeader(h, size)) return problem;

  size_t offset = Align4(sizeof(dtMeshHeader));
  const float* verts = Array<float>(data, offset, 3 * h.vertCount);
  const dtPoly* polys = Array<dtPoly>(data, offset, h.polyCount);
  Array<dtLink>(data, offset, h.maxLinkCount);  // written by Detour itself
  const dtPolyDetail* details = Array<dtPolyDetail>(data, offset, h.detailMeshCount);
  const float* detailVerts = Array<float>(data, offset, 3 * h.detailVertCount);
  const unsigned char* detailTris = Array<unsigned char>(data, offset, 4 * h.detailTriCount);
  const dtBVNode* nodes = Array<dtBVNode>(data, offset, h.bvNodeCount);
  const dtOffMeshConnection* connections = Array<dtOffMeshConnection>(data, offset, h.offMeshConCount);

  for (int i = 0; i < h.vertCount; ++i)
    if (!InBounds(verts + 3 * i, h)) return "a vertex of its mesh lies outside its bounds";
  for (int i = 0; i < h.detailVertCount; ++i)
    if (!InBounds(detailVerts + 3 * i, h)) return "a detail vertex of its mesh lies outside its bounds";

  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    const bool connection = i >= h.offMeshBase;
    if (poly.getType() != (connection ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
      return "a polygon of its mesh is of the wrong kind";
    if (connection ? poly.vertCount != 2 : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON))
      return "a polygon of its mesh has a wrong number of corners";
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return "a polygon of its mesh names a vertex it does not have";
      const unsigned short neighbour = poly.neis[j];
      if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour > h.offMeshBase)
        return "a polygon of its mesh names a neighbour it does not have";
    }
    if (connection) continue;
    if (!ConvexAndWoundForDetour(poly, verts)) return "a polygon of its mesh is not convex";
    const dtPolyDetail& detail = details[i];
    if (detail.vertBase + size_t{detail.vertCount} > static_cast<size_t>(h.detailVertCount) ||
        detail.triBase + size_t{detail.triCount} > static_cast<size_t>(h.detailTriCount) ||
        detail.triCount == 0)
      return "a detail mesh of its mesh lies outside its data";
    const int corners = poly.vertCount + detail.vertCount;
    bool boundary = false;  // the closest point on a polygon is sought along such an edge
    for (unsigned t = 0; t < detail.triCount; ++t) {
      const unsigned char* tri = detailTris + 4 * (detail.triBase + t);
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners)
        return "a detail triangle of its mesh names a corner it does not have";
      for (int edge = 0; edge < 3; ++edge)
        boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
    if (!boundary) return "a detail mesh of its mesh has no boundary";
  }

  // Every polygon's indices are in range by now, so its neighbours can be looked at.
  for (int i = 0; i < h.offMeshBase; ++i)
    if (!NeighboursAgree(polys, i)) return "two polygons of its mesh disagree on the edge between them";

  for (int i = 0; i < h.bvNodeCount; ++i) {
    const dtBVNode& node = nodes[i];
    if (node.i >= 0 ? node.i >= h.polyCount : -static_cast<int64_t>(node.i) > h.bvNodeCount - i)
      return "its bounding-volume tree points outside itself";
  }

  for (int i = 0; i < h.offMeshConCount; ++i) {
    const dtOffMeshConnection& connection = connections[i];
    if (connection.poly != h.offMeshBase + i || !InBounds(connection.pos, h) ||
        !InBounds(connection.pos + 3, h) || !std::isfinite(connection.rad) || connection.rad < 0 ||
        connection.rad > kLargestCoordinate)
      return "an off-mesh connection of its mesh is out of place";
  }
  return std::nullopt;
}

}  // namespace

uint64_t NavMeshCache::KeyOf(const NavGeometry& geometry, const NavBakeSettings& settings) {
  Fnv f;
  f.Value(kFormat);
  f.Bytes(geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
  f.Bytes(geometry.triangles().data(), geometry.triangles().size() * sizeof(int));
  // vector<bool> has no array of bools to hash in one go, so the flags go in one by one.
  for (bool walkable : geometry.walkable()) f.Value(walkable);
  for (const NavGeometry::Solid& solid : geometry.solids()) {
    f.Bytes(solid.outline.data(), solid.outline.size() * sizeof(Vec2));
    f.Value(solid.bottom);
    f.Value(solid.top);
  }
  f.Value(settings.agentRadius);
  f.Value(settings.agentHeight);
  f.Value(settings.agentClimb);
  f.Value(settings.maxSlope);
  f.Value(settings.cellSize);
  f.Value(settings.cellHeight);
  return f.hash;
}

std::filesystem::path NavMeshCache::FileFor(std::string_view scene) const {
  return folder_ / (FileStem(scene) + ".navmesh");
}

std::string NavMeshCache::Encode(uint64_t key, std::span<const unsigned char> tile,
                                 const NavBakeResult& baked) {
  Header header;
  header.dataSize = static_cast<uint32_t>(tile.size());
  header.key = key;
  header.checksum = Checksum(tile.data(), tile.size());
  header.triangles = baked.triangles;
  header.polygons = baked.polygons;
  std::memcpy(header.boundsCenter, &baked.bounds.center.x, sizeof header.boundsCenter);
  std::memcpy(header.boundsExtents, &baked.bounds.extents.x, sizeof header.boundsExtents);
  std::string file(sizeof header + tile.size(), '\0');
  std::memcpy(file.data(), &header, sizeof header);
  if (!tile.empty()) std::memcpy(file.data() + sizeof header, tile.data(), tile.size());
  return file;
}

NavBakeResult NavMeshCache::Decode(std::string_view file, uint64_t key, std::string& problem) {
  NavBakeResult result;
  problem.clear();
  Header header;
  if (file.size() < sizeof header || std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0) {
    problem = "it is not a navigation mesh file";
    return result;
  }
  std::memcpy(&header, file.data(), sizeof header);
  if (header.format != kFormat || header.key != key) return result;  // another build or other geometry
  if (header.dataSize == 0 || header.dataSize > kMaxData) {
    problem = "its size is wrong";
    return result;
  }
  if (file.size() != sizeof header + header.dataSize) {
    problem = "it is cut short or too long";
    return result;
  }
  const auto* tile = reinterpret_cast<const unsigned char*>(file.data() + sizeof header);
  if (Checksum(tile, header.dataSize) != header.checksum) {
    problem = "its contents do not match their checksum";
    return result;
  }
  if (!Finite(header.boundsCenter, 3) || !Finite(header.boundsExtents, 3)) {
    problem = "its bounds are not numbers";
    return result;
  }
  // Detour's structures are read in place, so the data goes to memory aligned for them.
  auto* data = static_cast<unsigned char*>(dtAlloc(header.dataSize, DT_ALLOC_PERM));
  if (!data) {
    problem = "out of memory";
    return result;
  }
  std::memcpy(data, tile, header.dataSize);
  if (auto damage = CheckTile(data, header.dataSize)) {
    dtFree(data);
    problem = *damage;
    return result;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(header.dataSize), DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh takes the data only when init succeeds
    problem = "Detour could not load it";
    return result;
  }
  result.mesh = std::move(mesh);
  result.triangles = header.triangles;
  result.polygons = header.polygons;
  std::memcpy(&result.bounds.center.x, header.boundsCenter, sizeof header.boundsCenter);
  std::memcpy(&result.bounds.extents.x, header.boundsExtents, sizeof header.boundsExtents);
  return result;
}

NavBakeResult NavMeshCache::Load(std::string_view scene, uint64_t key, std::string& problem) const {
  problem.clear();
  if (!enabled()) return {};
  std::string file;
  FileError error;
  if (!ReadFile(FileFor(scene), file, error, sizeof(Header) + kMaxData)) {
    if (error.kind != FileError::Kind::Missing) problem = "it " + error.text;  // else: not baked yet
    return {};
  }
  return Decode(file, key, problem);
}

bool NavMeshCache::Store(std::string_view scene, uint64_t key, const NavBakeResult& baked,
                         std::string& problem) const {
  problem.clear();
  if (!enabled() || !baked.mesh) return false;
  const dtNavMesh& mesh = *baked.mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) {
    problem = "the mesh has no data";
    return false;
  }
  FileError error;
  if (!MakeFolders(folder_, error, Links::Refuse)) {
    problem = "cannot make the cache folder: " + error.text;
    return false;
  }
  const std::filesystem::path file = FileFor(scene);
  // What a write cut short left behind (temporary files, and the fixed name of earlier builds).
  RemoveEntriesStartingWith(folder_, file.filename().string() + ".");
  const std::string bytes =
      Encode(key, std::span<const unsigned char>(tile->data, static_cast<size_t>(tile->dataSize)), baked);
  // A reader never sees half a file: the finished one takes the old one's place in one step. A cache
  // needs no flush to disk; after a power loss it is at worst baked again.
  if (!WriteWholeFile(file, bytes, error, NewFile::Durability::Unflushed)) {
    problem = file.string() + " " + error.text;
    return false;
  }
  return true;
}

}  // namespace ih
