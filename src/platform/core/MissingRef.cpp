/*
 * Joins the whole message before a single Log call, so lines from other threads cannot split it.
 */
#include "platform/core/MissingRef.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

void LogMissing(const Component& owner, std::string_view field, std::string_view skipped) {
  Log(owner.type().name + " on '" + owner.gameObject().name() + "': " + std::string(field) + " is not set; " +
      std::string(skipped));
}

}  // namespace ih
