/*
 * Turns event parameters into compact JSON text for the plug-ins, keeping keys in insertion order.
 */
#include "game/sdk/EventParams.h"

#include <nlohmann/json.hpp>

namespace Corvane {
namespace {

nlohmann::ordered_json toJson(const ParamDict& dict) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& entry : dict) {
        const auto& key = entry.first;
        // The visit stores the value under its own type, so numbers stay unquoted. A repeated key
        // would keep its first position and take the last value.
        std::visit([&object, &key](const auto& v) { object[key] = v; }, entry.second);
    }
    return object;
}

std::string dump(const nlohmann::ordered_json& json) {
    // Text from outside the game may hold broken UTF-8; replace it rather than throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

// Two dictionaries give [{"a":1},{"b":"x"}], but an empty list gives empty text, not [].
std::string ParamsText(const ParamList& args) {
    if (args.empty()) {
        return "";
    }
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& dict : args) {
        array.push_back(toJson(dict));
    }
    return dump(array);
}

std::string DictText(const ParamDict& dict) {
    return dump(toJson(dict));
}

} // namespace Corvane
