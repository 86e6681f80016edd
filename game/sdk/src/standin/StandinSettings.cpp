#include "game/sdk/standin/StandinSettings.h"

#include "engine/platform/FloatChars.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <variant>

namespace OrbelSDK::Standin {
namespace {

using Field = std::variant<bool StandinSettings::*, double StandinSettings::*, int StandinSettings::*,
                           std::uintmax_t StandinSettings::*>;

struct Setting {
    const char* json;
    const char* env;
    Field field;
};

// A row here is enough to make a setting reachable from both sources. The array size must equal
// the number of rows: a larger one would leave entries with null names, which the key comparison
// and getenv cannot take.
const std::array<Setting, 8> kSettings{{
    {"initSucceeds", "DIFF_STANDIN_INIT_SUCCEEDS", &StandinSettings::initSucceeds},
    {"interstitialFills", "DIFF_STANDIN_INTERSTITIAL_FILLS", &StandinSettings::interstitialFills},
    {"rewardFills", "DIFF_STANDIN_REWARD_FILLS", &StandinSettings::rewardFills},
    {"rewardPlayError", "DIFF_STANDIN_REWARD_PLAY_ERROR", &StandinSettings::rewardPlayError},
    {"loadDelaySeconds", "DIFF_STANDIN_LOAD_DELAY_SECONDS", &StandinSettings::loadDelaySeconds},
    {"interstitialSeconds", "DIFF_STANDIN_INTERSTITIAL_SECONDS", &StandinSettings::interstitialSeconds},
    {"rewardSeconds", "DIFF_STANDIN_REWARD_SECONDS", &StandinSettings::rewardSeconds},
    {"analyticsFileLimitBytes", "DIFF_STANDIN_ANALYTICS_FILE_LIMIT_BYTES",
     &StandinSettings::analyticsFileLimitBytes},
}};

// Parses text into the field's type; false (nothing changed) when it does not fit.
bool assign(StandinSettings& settings, const Field& field, const std::string& text) {
    // The lambda is compiled once per member type in Field, and the stored pointer picks the
    // version to run.
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            // Matching is exact, so "True" or "yes" is refused.
            if constexpr (std::is_same_v<T, bool>) {
                if (text == "1" || text == "true") {
                    settings.*member = true;
                    return true;
                }
                if (text == "0" || text == "false") {
                    settings.*member = false;
                    return true;
                }
                return false;
            } else {
                T value{};
                const char* const first = text.data();
                const char* const last = first + text.size();
                auto [end, error] = [&] {
                    if constexpr (std::is_floating_point_v<T>) {
                        return engine::floatchars::fromChars(first, last, value);
                    } else {
                        return std::from_chars(first, last, value);
                    }
                }();
                // The number must use up the whole text: for an int, "12s" stops after 12 and
                // "2.5" stops at the point, so both are refused. Empty and out-of-range texts come
                // back as errors.
                if (error != std::errc() || end != text.data() + text.size()) {
                    return false;
                }
                if constexpr (std::is_floating_point_v<T>) {
                    // NaN compares false with 0, so the sign test alone would let it through.
                    if (!std::isfinite(value) || value < 0) {
                        return false;
                    }
                } else if constexpr (std::is_signed_v<T>) {
                    // Unsigned fields need no such test, since from_chars takes no minus sign for
                    // them.
                    if (value < 0) {
                        return false;
                    }
                }
                settings.*member = value;
                return true;
            }
        },
        field);
}

// A string is taken without its quotes, which dump() would keep, so 5 and "5" give the same text.
// A null becomes "null", which no field accepts.
std::string jsonText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

void StandinSettings::applyJson(const std::string& text, const std::string& source) {
    // The false turns exceptions off: malformed text yields a discarded value instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::log::warning("Ad stand-in: settings " + source + " are not a JSON object; ignored");
        return;
    }
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const auto& value = item.value();
        auto setting =
            std::find_if(kSettings.begin(), kSettings.end(), [&](const Setting& s) { return key == s.json; });
        if (setting == kSettings.end()) {
            engine::log::warning("Ad stand-in: unknown setting " + key + " in " + source);
        } else if (!assign(*this, setting->field, jsonText(value))) {
            engine::log::warning("Ad stand-in: bad value for " + key + " in " + source + "; kept");
        }
    }
}

void StandinSettings::applyEnvironment() {
    for (const auto& setting : kSettings) {
        // A variable set to nothing still gets here as empty text and is refused with the warning.
        if (const char* value = std::getenv(setting.env)) {
            if (!assign(*this, setting.field, value)) {
                engine::log::warning(std::string("Ad stand-in: bad value for ") + setting.env + "; kept");
            }
        }
    }
}

StandinSettings StandinSettings::load() {
    StandinSettings settings;
    const char* named = std::getenv("DIFF_STANDIN_SETTINGS");
    std::filesystem::path file =
        named ? std::filesystem::path(named) : engine::paths::dataFolder() / "sdk_standin.json";
    if (auto text = engine::paths::readFile(file)) {
        settings.applyJson(*text, file.string());
    } else if (named) {
        // Only an explicitly named file is reported; without the default one, loading continues
        // silently.
        engine::log::warning("Ad stand-in: settings file " + file.string() +
                             " cannot be read; defaults used");
    }
    // Must follow the file, so that a variable wins over the same setting there.
    settings.applyEnvironment();
    return settings;
}

} // namespace OrbelSDK::Standin
