#include "Game.h"

namespace ih {

void RegisterAllTypes() {}

}  // namespace ih
