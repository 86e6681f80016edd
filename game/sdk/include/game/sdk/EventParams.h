#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane {

/// A value of an extra analytics parameter: text or integer.
using ParamValue = std::variant<std::string, int>;
/// One dictionary of extra parameters; members keep the order they were added in.
using ParamDict = std::vector<std::pair<std::string, ParamValue>>;
/// The extra parameters of one event; empty stands for none.
using ParamList = std::vector<ParamDict>;

/// The parameter text sent to the plug-in: "" for no parameters, otherwise the JSON array
/// of the dictionaries in order, text values quoted and integers bare. Never throws.
std::string ParamsText(const ParamList& args);

/// The JSON text of one dictionary, members in order.
std::string DictText(const ParamDict& dict);

} // namespace Corvane
