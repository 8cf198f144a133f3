/*
 * Tests each JSON number's range in its wide type before narrowing it to int or float, and words
 * the message for one that failed. The problem functions do not recheck the range, so call them
 * only after the matching conversion returned nothing.
 */
#include "platform/core/JsonNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace ih {

using nlohmann::json;

std::optional<int> WholeNumber(const json& v) {
  // Unsigned comes first because is_number_integer() is also true for unsigned values, and a huge
  // one would turn negative as int64_t.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u <= INT_MAX ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
  }
  const double d = v.get<double>();
  // 3.0 passes as 3, while 1.5 fails the trunc comparison.
  if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
  return std::nullopt;
}

std::optional<float> FloatNumber(const json& v) {
  if (v.is_number_unsigned()) return static_cast<float>(v.get<std::uint64_t>());
  if (v.is_number_integer()) return static_cast<float>(v.get<std::int64_t>());
  const double d = v.get<double>();
  if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
  return std::nullopt;
}

std::string WholeNumberProblem(const json& v) {
  const bool whole = v.is_number_integer() || std::trunc(v.get<double>()) == v.get<double>();
  if (!whole) return "expected a whole number, found " + v.dump();
  return "the number " + v.dump() + " is out of range (whole numbers from " + std::to_string(INT_MIN) +
         " to " + std::to_string(INT_MAX) + ")";
}

std::string FloatNumberProblem(const json& v) {
  return "the number " + v.dump() + " is out of range for a float";
}

}  // namespace ih
