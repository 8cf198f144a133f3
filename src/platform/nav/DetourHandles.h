// Owning handles for the Detour objects the navigation code keeps: each frees through the library's
// own release function.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace ih {

template <class T, void (*Free)(T*)>
struct DetourRelease {
  void operator()(T* p) const { Free(p); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourRelease<dtNavMesh, dtFreeNavMesh>>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourRelease<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourRelease<dtCrowd, dtFreeCrowd>>;

}  // namespace ih
