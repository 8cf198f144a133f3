/*
 * Fills the global type registry with the render components, tying each class to a text name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"

namespace ih {

// Call it before loading anything that refers to these names. The strings are independent of the
// class names: renaming a class must leave its string alone.
void RegisterRenderTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<MeshInstances>("MeshInstances");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<RenderSettings>("RenderSettings");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Terrain>("Terrain");
}

}  // namespace ih
