#include "game/ui/ShellText.h"

#include <charconv>

namespace VantyrGame {

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::size_t index = 0;
                const char* first = format.data() + i + 1;
                const char* last = format.data() + close;
                const auto [end, error] = std::from_chars(first, last, index);
                if (error == std::errc() && end == last && first != last && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += format[i];
        ++i;
    }
    return out;
}

std::string LevelNumberText(std::string_view levelID) {
    const std::size_t split = levelID.find('_');
    std::string_view number;
    if (split != std::string_view::npos) {
        number = levelID.substr(split + 1);
        number = number.substr(0, number.find('_'));
    }
    return "Level " + std::string(number);
}

} // namespace VantyrGame
