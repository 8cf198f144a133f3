// Reading one XML document from text with pugixml.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace ih {

// False for text that is not a well-formed document; the document is then left empty and `error` (when
// given) says what is wrong and where.
bool ParseXml(std::string_view text, pugi::xml_document& document, std::string* error);

}  // namespace ih
