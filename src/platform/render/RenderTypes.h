// Registers the render component types (MeshRenderer, MeshInstances, Camera, Light, RenderSettings,
// ParticleSystem, Terrain) by name for scene files and templates.
#pragma once

namespace ih {

void RegisterRenderTypes();

}  // namespace ih
