// Registers the interface's component types: Canvas, RectLayout, Panel, Text, Image, RawImage,
// Button, Slider, Toggle.
#pragma once

namespace ih {

void RegisterUITypes();

}  // namespace ih
