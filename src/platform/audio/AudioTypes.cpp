/*
 * Adds the two audio components to the global type registry, each under its own class name as key.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

void RegisterAudioTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<AudioSource>("AudioSource");
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace ih
