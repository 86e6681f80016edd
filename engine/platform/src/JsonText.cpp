/*
 * Parses JSON text after a cheap scan has bounded how deeply it nests, so text over the limit
 * never reaches the parser. Either failure gives a discarded value and a message that starts with
 * the source name.
 */
#include "engine/platform/JsonText.h"

namespace engine {

// Returns an empty string when the depth is fine. With limit 2, "[[1]]" passes, while the third
// bracket of "[[[" raises depth to 3 and fails.
std::string jsonDepthProblem(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return "nests deeper than " + std::to_string(limit) + " levels";
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

// On failure the message goes through error, which must not be null; on success it is left
// untouched.
nlohmann::json parseJsonText(std::string_view text, std::string_view source, std::string* error) {
    if (std::string problem = jsonDepthProblem(text); !problem.empty()) {
        *error = std::string(source) + ": " + problem;
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, and also a number too large for any type (out_of_range 406).
        *error = std::string(source) + ": not valid JSON: " + e.what();
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

} // namespace engine
