/*
 * Fills the placeholders of localized formats with strings, and builds level captions by cutting
 * the number out of a level id.
 */
#include "game/ui/ShellText.h"

#include "engine/platform/TextFormat.h"

namespace VantyrGame {

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    // The views point into args, which outlives the call below.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return engine::text::formatComposite(format, views);
}

std::string LevelNumberText(std::string_view format, std::string_view levelID) {
    // Takes the part between the first and second underscore: "a_12_b" gives "12", and so does
    // "a_12". An id without an underscore leaves the number empty.
    const std::size_t split = levelID.find('_');
    std::string_view number;
    if (split != std::string_view::npos) {
        number = levelID.substr(split + 1);
        number = number.substr(0, number.find('_'));
    }
    return FormatText(format, {std::string(number)});
}

} // namespace VantyrGame
