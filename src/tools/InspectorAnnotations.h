// Annotations that a scene editor reads to lay out component fields: a titled separator, a bar whose
// maximum another field holds, a help box and a clock display. The running game only carries them.
#pragma once

#include <string>

namespace game {

struct SeparatorAttribute {
  std::string title;  // empty without a title

  SeparatorAttribute() = default;
  explicit SeparatorAttribute(std::string separatorTitle) : title(std::move(separatorTitle)) {}
};

struct vBarDisplayAttribute {
  std::string maxValueProperty;  // the field that holds the bar's maximum
  bool showJuntInPlayMode = false;

  vBarDisplayAttribute(std::string maxValueField, bool showInPlayMode)
      : maxValueProperty(std::move(maxValueField)), showJuntInPlayMode(showInPlayMode) {}
};

struct vHelpBoxAttribute {
  std::string text;
  int lineSpace = 0;
  int messageType = 0;  // information, warning, error or none, in the editor's numbering

  vHelpBoxAttribute(std::string helpText, int kind) : text(std::move(helpText)), messageType(kind) {}
};

struct GlobalClockAttribute {};

}  // namespace game
