// The mini-map's own pictures, drawn in code: the rounded-square frame around the map and the arrow that
// marks the followed object. The frame's shape is shared with the map so the map picture fits inside it.
#pragma once

#include "platform/render/Texture.h"

namespace ih::minimap {

inline constexpr const char* kFrameTexture = "MiniMapFrame";
inline constexpr const char* kArrowTexture = "MiniMapArrow";

// Frame geometry as shares of the map's side: the ring's width and the outer corner radius. The map
// picture is inset by half the ring, which keeps its square corners under the ring as long as the
// corner radius stays below about 1.7 ring widths.
inline constexpr float kRingShare = 0.05f;
inline constexpr float kCornerShare = 0.08f;

// A square RGBA picture of the frame: transparent inside and outside the ring.
TextureData FrameTexture(int size);
// An upward arrow head, white with a dark rim (tint it), on transparent.
TextureData ArrowTexture(int size);

}  // namespace ih::minimap
