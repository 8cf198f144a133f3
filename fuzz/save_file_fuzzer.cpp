// Any bytes given to the save-file decoder: it never crashes, and whatever it accepts encodes back to
// exactly the same bytes (so nothing is silently dropped or changed on the next save).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "frontend/LevelDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::span<const uint8_t> bytes(data, size);
  const auto record = game::LevelDataCodec::Decode(bytes, error);
  if (!record) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::vector<uint8_t> again = game::LevelDataCodec::Encode(*record);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
