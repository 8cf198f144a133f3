/*
 * Parses text with pugixml and turns its result into a bool and a message.
 */
#include "platform/app/Xml.h"

namespace ih {

bool ParseXml(std::string_view text, pugi::xml_document& document, std::string* error) {
  pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (result) return true;
  // A failed parse can leave a partial tree, which is dropped here.
  document.reset();
  if (error)
    *error = std::string("XML: ") + result.description() + " at offset " + std::to_string(result.offset);
  return false;
}

}  // namespace ih
