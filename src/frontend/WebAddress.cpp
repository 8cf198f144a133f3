/*
 * Hands the address to the application service when one is registered; otherwise the request is
 * logged and nothing opens.
 */
#include "frontend/WebAddress.h"

#include <string>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

void OpenWebAddress(std::string_view url) {
  if (ih::App* app = ih::RT().Service<ih::App>())
    app->OpenAddress(url);
  else
    ih::Log("Cannot open '" + std::string(url) + "': there is no application service");
}

}  // namespace game
