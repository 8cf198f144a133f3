// Baked navigation meshes kept on disk between runs, so a scene loads without baking again: one file per
// scene, stamped with a key of the geometry and settings it was baked from. A scene whose geometry changed
// gets a key the file does not have and is baked anew; a damaged file is reported and replaced.
//
// The cache is outside input (anyone can write a file there with a right checksum), so a file is read as
// SafeFile.h reads files (no link, no FIFO, a size cap) and every count, offset and index of its mesh is
// checked against the data before Detour sees it: anything wrong reads as a stale cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBaker.h"

namespace ih {

class NavMeshCache {
 public:
  // An empty folder keeps nothing: every load bakes.
  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool enabled() const { return !folder_.empty(); }
  // Changes with any vertex, triangle, solid or setting the mesh is baked from.
  static uint64_t KeyOf(const NavGeometry& geometry, const NavBakeSettings& settings);

  // The mesh kept for `scene` if it was baked under `key`; a result without a mesh when there is none.
  // `problem` says why a file that is there could not be used (damaged, unreadable); empty otherwise.
  NavBakeResult Load(std::string_view scene, uint64_t key, std::string& problem) const;
  // Keeps a freshly baked mesh; false (with `problem`) when the file cannot be written.
  bool Store(std::string_view scene, uint64_t key, const NavBakeResult& baked, std::string& problem) const;

  std::filesystem::path FileFor(std::string_view scene) const;

  // A file's bytes: Detour's tile data of a mesh baked under `key`, with what the bake reported.
  static std::string Encode(uint64_t key, std::span<const unsigned char> tile, const NavBakeResult& baked);
  // The mesh in a file's bytes when it was baked under `key` and holds nothing out of place; a result
  // without a mesh otherwise, with `problem` set when the file is damaged (not for another key or build).
  static NavBakeResult Decode(std::string_view file, uint64_t key, std::string& problem);

 private:
  std::filesystem::path folder_;
};

}  // namespace ih
