// JSON numbers as the int and float values that readers of JSON assets keep, with the range checked before
// converting: a double beyond int converts to nothing defined, and a 64-bit whole number cut to 32 bits is
// silently wrong. Every reader gives a number out of range the same message.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ih {

// `v` (a JSON number) as an int; nothing when it is not whole or lies outside int range.
std::optional<int> WholeNumber(const nlohmann::json& v);
// `v` (a JSON number) as a float; nothing when it lies beyond float range.
std::optional<float> FloatNumber(const nlohmann::json& v);

// Why a number is no int ("the number 3000000000 is out of range (whole numbers from ... to ...)", or
// "expected a whole number, found 1.5"), or no float, for a reader's message.
std::string WholeNumberProblem(const nlohmann::json& v);
std::string FloatNumberProblem(const nlohmann::json& v);

}  // namespace ih
