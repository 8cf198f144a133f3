// Registers the audio component types (AudioSource, AudioListener) for scene files and templates.
#pragma once

namespace ih {

void RegisterAudioTypes();

}  // namespace ih
