/*
 * Keeps baked meshes on disk, one file per scene stem, as a fixed header followed by the tile
 * data. KeyOf hashes the geometry and settings, and Load and Store must be given the same key,
 * because a file with another key counts as a miss. Load returns a null mesh for a miss and for a
 * failure alike; `problem` tells them apart, staying empty for a disabled cache or an absent or
 * stale file.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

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

NavBakeResult NavMeshCache::Load(std::string_view scene, uint64_t key, std::string& problem) const {
  NavBakeResult result;
  problem.clear();
  if (!enabled()) return result;
  const std::filesystem::path file = FileFor(scene);
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;  // not baked yet
  Header header;
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic) {
    problem = "it is not a navigation mesh file";
    return result;
  }
  if (header.format != kFormat || header.key != key) return result;  // another build or other geometry
  // The size comes from the file, so it is checked before it decides an allocation. The 64 MiB
  // limit also keeps the later cast to int in range.
  if (header.dataSize == 0 || header.dataSize > kMaxData) {
    problem = "its size is wrong";
    return result;
  }
  // DT_TILE_FREE_DATA makes the mesh release this buffer with dtFree, so it has to come from
  // dtAlloc.
  auto* data = static_cast<unsigned char*>(dtAlloc(header.dataSize, DT_ALLOC_PERM));
  if (!data) {
    problem = "out of memory";
    return result;
  }
  // The peek must find the end of the file, so even one extra byte counts as damage.
  const bool complete = in.read(reinterpret_cast<char*>(data), header.dataSize) && in.peek() == EOF;
  if (!complete || Checksum(data, header.dataSize) != header.checksum) {
    dtFree(data);
    problem = complete ? "its contents do not match their checksum" : "it is cut short or too long";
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
  // Copies three floats starting at x, which relies on x, y and z lying next to each other.
  std::memcpy(&result.bounds.center.x, header.boundsCenter, sizeof header.boundsCenter);
  std::memcpy(&result.bounds.extents.x, header.boundsExtents, sizeof header.boundsExtents);
  return result;
}

bool NavMeshCache::Store(std::string_view scene, uint64_t key, const NavBakeResult& baked,
                         std::string& problem) const {
  problem.clear();
  // False with an empty `problem` means there was nothing to store, not that writing failed.
  if (!enabled() || !baked.mesh) return false;
  const dtNavMesh& mesh = *baked.mesh;
  // The baker makes single-tile meshes, so tile 0 holds all the data.
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) {
    problem = "the mesh has no data";
    return false;
  }
  Header header;
  header.dataSize = static_cast<uint32_t>(tile->dataSize);
  header.key = key;
  header.checksum = Checksum(tile->data, header.dataSize);
  header.triangles = baked.triangles;
  header.polygons = baked.polygons;
  std::memcpy(header.boundsCenter, &baked.bounds.center.x, sizeof header.boundsCenter);
  std::memcpy(header.boundsExtents, &baked.bounds.extents.x, sizeof header.boundsExtents);

  std::error_code ec;
  // The result is not examined here: without the folder, opening the file below fails and is
  // reported there.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = FileFor(scene);
  std::filesystem::path temporary = file;
  // Sitting beside the final file keeps the rename within one folder.
  temporary += ".part";
  {
    // The inner scope closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(tile->data), header.dataSize);
    // Stream errors persist, so this one test covers the open, both writes and the flush.
    if (!out.flush()) {
      problem = "cannot write " + temporary.string();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // A reader never sees half a file: the finished one takes the old one's place in one step.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // The message is built first because remove overwrites ec.
    problem = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace ih
