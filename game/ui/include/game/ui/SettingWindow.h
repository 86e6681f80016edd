#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SettingDataAsset.h"
#include "game/ui/WindowBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace VantyrGame {

/// What the settings window is opened with: the two caller-defined buttons, the first
/// ("obj_Tutorial") and the second ("obj_Back"), each with its label and action. Each opener
/// puts its own buttons there: the home page Close first and How to play second, a level
/// Continue first and Restart second. The actions close the window themselves.
struct SettingWindowOpening {
    /// Where the settings were opened from, sent with the show event.
    int origin = 0;
    std::string firstLabel;
    std::string secondLabel;
    WindowAction firstAction;
    WindowAction secondAction;

    /// The array form [origin (int), firstLabel, secondLabel (std::string), firstAction,
    /// secondAction (WindowAction)].
    static SettingWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The settings window: sound, music and vibration switches, the language choice and the opener's two
/// buttons; the last opener's actions apply. Template field "btnSpis": the switch backgrounds [off, on] as
/// sprite keys. Main thread only.
class SettingWindow : public TypedWindow<SettingWindowOpening> {
public:
    engine::Text* txt_Setting = nullptr;
    engine::Text* txt_Sound = nullptr;
    engine::Text* txt_Music = nullptr;
    engine::Text* txt_Vibrat = nullptr;
    engine::Text* txt_Tutorial = nullptr;
    engine::Node* obj_Tutorial = nullptr;
    engine::Text* txt_Back = nullptr;
    engine::Node* obj_Back = nullptr;
    /// The player's live settings record, saved with the player data.
    std::shared_ptr<SettingDataAsset> settingData;
    std::array<std::string, 2> btnSpis;
    engine::Node* soundRound = nullptr;
    engine::Image* soundBg = nullptr;
    engine::Node* vibratRound = nullptr;
    engine::Image* vibratBg = nullptr;
    engine::Node* musicRound = nullptr;
    engine::Image* musicBg = nullptr;
    engine::Text* txt_Language = nullptr;
    /// The language choices, in the order of the localization table (English, Russian).
    std::array<engine::Image*, 2> languageChoices{};

    /// Knob x of a switch that is on / off.
    static constexpr float KnobOnX = 21.3f;
    static constexpr float KnobOffX = -22.3f;

    void AwakeWindow() override;
    void Open(const SettingWindowOpening& opening) override;

    /// Switch taps: flip the setting, slide the knob, swap the background, send the event.
    void ClickSoundBtn();
    void ClickMusicBtn();
    void ClickVibratBtn();
    /// Closes the window.
    void ClickBackBtn();
    /// Shows every text in the language at `index` of the table at once and keeps the choice.
    void ClickLanguage(int index);
    /// Replays the tutorial (skippable, origin 1), sends the settings' tutorial event, closes.
    void ClickTutorBtn();

    /// Reads "btnSpis".
    void deserialize(const nlohmann::json& fields) override;

private:
    void PlaceSwitch(engine::Node& knob, engine::Image& background, bool isOn, bool animate);
    void Flip(bool& setting, engine::Node& knob, engine::Image& background, const char* action);
    void MarkLanguage();
};

} // namespace VantyrGame
