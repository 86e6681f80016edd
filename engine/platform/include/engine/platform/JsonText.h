#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects any JSON the game reads may have. Far beyond
/// every real document (templates nest about ten levels); small enough that the readers that
/// walk a document recursively cannot run out of stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// The problem with the text's nesting, empty when it nests no deeper than `limit`. A linear
/// scan that counts brackets outside strings; it does not check the rest of the syntax.
std::string jsonDepthProblem(std::string_view text, std::size_t limit = kMaxJsonDepth);

/// Parses a JSON document that nests no deeper than kMaxJsonDepth, without throwing. On any
/// problem the result is discarded (`is_discarded()`) and `error` names `source` and the
/// problem. Pure function.
nlohmann::json parseJsonText(std::string_view text, std::string_view source, std::string* error);

} // namespace engine
