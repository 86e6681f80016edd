/*
 * Runs the settings window: three switches, a language choice and two buttons whose labels and
 * actions the opener supplies. AwakeWindow binds the nodes, loads the settings and wires the
 * switches and languages once; Open then fills in what differs per showing. The switch taps go
 * through Flip, which changes the setting, moves the knob with PlaceSwitch and reports the new
 * state. Language taps go through the text service, and MarkLanguage repaints the choices from
 * what that service says is current.
 */
#include "game/ui/SettingWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace VantyrGame {

namespace {
constexpr float KnobSlideSeconds = 0.2f;
constexpr const char* ChosenLanguageSprite = "ui/button_blue";
constexpr const char* OtherLanguageSprite = "ui/button_grey";
// Colours take components from 0 to 1, so each byte is divided by 255: 0x1F is 31, giving about
// 0.12.
constexpr engine::Color NavyText{0x1F / 255.0f, 0x2D / 255.0f, 0x3D / 255.0f, 1.0f};
constexpr engine::Color ChosenOutline{0x2A / 255.0f, 0x7F / 255.0f, 0xC2 / 255.0f, 1.0f};
} // namespace

void SettingWindow::deserialize(const nlohmann::json& fields) {
    WindowBase::deserialize(fields);
    // A missing key reads as an empty list and so fails the size check as well.
    const auto keys = fields.value("btnSpis", std::vector<std::string>{});
    if (keys.size() != 2) {
        throw std::invalid_argument("btnSpis must hold two sprite keys: [off, on]");
    }
    // Position 0 is the off picture and 1 the on picture; PlaceSwitch picks by that index.
    btnSpis = {keys[0], keys[1]};
}

void SettingWindow::AwakeWindow() {
    txt_Setting = &engine::bindChild<engine::Text>(node(), "txt_Setting");
    txt_Sound = &engine::bindChild<engine::Text>(node(), "txt_Sound");
    txt_Music = &engine::bindChild<engine::Text>(node(), "txt_Music");
    txt_Vibrat = &engine::bindChild<engine::Text>(node(), "txt_Vibrat");
    txt_Tutorial = &engine::bindChild<engine::Text>(node(), "txt_Tutorial");
    obj_Tutorial = &engine::bindChild<engine::Node>(node(), "obj_Tutorial");
    txt_Back = &engine::bindChild<engine::Text>(node(), "txt_Back");
    obj_Back = &engine::bindChild<engine::Node>(node(), "obj_Back");
    soundRound = &engine::bindChild<engine::Node>(node(), "soundRound");
    soundBg = &engine::bindChild<engine::Image>(node(), "soundBg");
    vibratRound = &engine::bindChild<engine::Node>(node(), "vibratRound");
    vibratBg = &engine::bindChild<engine::Image>(node(), "vibratBg");
    musicRound = &engine::bindChild<engine::Node>(node(), "musicRound");
    musicBg = &engine::bindChild<engine::Image>(node(), "musicBg");
    txt_Language = &engine::bindChild<engine::Text>(node(), "txt_Language");
    // The position in this list is the language number passed to the text service: 0 for English,
    // 1 for Russian. A new choice must go in at the position of its number.
    languageChoices = {&engine::bindChild<engine::Image>(node(), "obj_LanguageEnglish"),
                       &engine::bindChild<engine::Image>(node(), "obj_LanguageRussian")};

    DataManager* data = Records().Data();
    // Without player data the window works on a fresh settings object, so the switches still have
    // values to show and flip.
    settingData = data != nullptr ? data->GetSettingData() : std::make_shared<SettingDataAsset>();
    // The knobs are put in place without a slide, as nothing has been tapped yet.
    PlaceSwitch(*soundRound, *soundBg, settingData->isOpenSound, false);
    PlaceSwitch(*musicRound, *musicBg, settingData->isOpenMusic, false);
    PlaceSwitch(*vibratRound, *vibratBg, settingData->isOpenVibrat, false);

    // The switch backgrounds are the tap areas of the three switches.
    OnClick(soundBg->node(), [this](const engine::PointerEvent&, const ObjectArray&) { ClickSoundBtn(); });
    OnClick(musicBg->node(), [this](const engine::PointerEvent&, const ObjectArray&) { ClickMusicBtn(); });
    OnClick(vibratBg->node(), [this](const engine::PointerEvent&, const ObjectArray&) { ClickVibratBtn(); });

    txt_Setting->setText(Texts().Get(TextIds::Settings));
    txt_Sound->setText(Texts().Get(TextIds::Sound));
    txt_Vibrat->setText(Texts().Get(TextIds::Vibration));
    txt_Music->setText(Texts().Get(TextIds::Music));
    txt_Language->setText(Texts().Get(TextIds::Language));
    engine::bindChild<engine::Text>(node(), "txt_LanguageEnglish")
        .setText(Texts().Get(TextIds::LanguageEnglish));
    engine::bindChild<engine::Text>(node(), "txt_LanguageRussian")
        .setText(Texts().Get(TextIds::LanguageRussian));
    for (int index = 0; index < static_cast<int>(languageChoices.size()); ++index) {
        // The index is captured by value, since the loop variable is gone by the time of a tap.
        OnClick(languageChoices[static_cast<std::size_t>(index)]->node(),
                [this, index](const engine::PointerEvent&, const ObjectArray&) { ClickLanguage(index); });
    }
    MarkLanguage();
}

SettingWindowOpening SettingWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    SettingWindowOpening opening;
    // The order of the reads is the order of the arguments, and all five are required.
    OpeningReader(par, window)
        .Read(opening.origin)
        .Read(opening.firstLabel)
        .Read(opening.secondLabel)
        .Read(opening.firstAction)
        .Read(opening.secondAction);
    return opening;
}

void SettingWindow::Open(const SettingWindowOpening& opening) {
    ShowWindow();
    // Marked again at each opening, as the language may have been set elsewhere since AwakeWindow.
    MarkLanguage();
    Analytics().ShowEvent("setting", "window", "show", {{{"from", opening.origin}}});
    txt_Tutorial->setText(opening.firstLabel);
    txt_Back->setText(opening.secondLabel);
    // The handlers run after this call has returned, so they hold copies of the actions and not
    // references into the opening.
    const WindowAction first = opening.firstAction;
    const WindowAction second = opening.secondAction;
    OnClick(*obj_Tutorial, [first](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        if (first) {
            first();
        }
    });
    OnClick(*obj_Back, [second](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        if (second) {
            second();
        }
    });
}

void SettingWindow::ClickSoundBtn() {
    Flip(settingData->isOpenSound, *soundRound, *soundBg, "sound");
}

void SettingWindow::ClickMusicBtn() {
    Flip(settingData->isOpenMusic, *musicRound, *musicBg, "music");
    // Music follows the switch at once; sound and vibration are read at their next use.
    Sounds().UpdateAudioState();
}

void SettingWindow::ClickVibratBtn() {
    Flip(settingData->isOpenVibrat, *vibratRound, *vibratBg, "vibration");
}

void SettingWindow::ClickTutorBtn() {
    Navigation().StartNewGuide(true, 1, false);
    Analytics().ClickEvent("setting", "content", "tutorial");
    Sounds().Play(SoundIds::Tap);
    CloseWindow();
}

void SettingWindow::ClickLanguage(int index) {
    Sounds().Play(SoundIds::Tap);
    // A tap on the current language still sounds, but sets and reports nothing.
    if (index == Texts().Language()) {
        return;
    }
    Texts().SetLanguage(index);
    Analytics().ClickEvent("setting", "content", "language", {{{"language", index}}});
    MarkLanguage();
}

void SettingWindow::MarkLanguage() {
    const int current = Texts().Language();
    for (std::size_t index = 0; index < languageChoices.size(); ++index) {
        // With language 0 the English choice turns blue and the Russian one grey; a number outside
        // the list leaves both grey.
        const bool chosen = static_cast<int>(index) == current;
        languageChoices[index]->setSpriteKey(chosen ? ChosenLanguageSprite : OtherLanguageSprite);
        // White on the blue of the chosen one, navy on the pale grey of the other.
        if (auto* label = languageChoices[index]->node().getInChildren<engine::Text>(true)) {
            label->setColor(chosen ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : NavyText);
            label->setOutline(chosen ? std::optional<engine::Color>(ChosenOutline) : std::nullopt);
        }
    }
}

void SettingWindow::ClickBackBtn() {
    CloseWindow();
}

void SettingWindow::Flip(bool& setting, engine::Node& knob, engine::Image& background, const char* action) {
    Sounds().Play(SoundIds::Tap);
    // Flipped through the reference before the rest, so the knob and the event both use the new
    // value: a switch that was on slides to KnobOffX and reports status 0.
    setting = !setting;
    PlaceSwitch(knob, background, setting, true);
    Analytics().ClickEvent("setting", "content", action, {{{"status", setting ? 1 : 0}}});
}

void SettingWindow::PlaceSwitch(engine::Node& knob, engine::Image& background, bool isOn, bool animate) {
    const float x = isOn ? KnobOnX : KnobOffX;
    // Stops a slide still under way, or two tweens would pull the same knob to opposite ends on a
    // quick second tap. The next slide starts from where the knob stands.
    engine::Tweens::killTarget(&knob);
    if (animate) {
        // The tween's functions run in later frames, so they reach the knob through a reference
        // they can test first.
        engine::NodeRef target(knob);
        engine::tweenFloat([target] { return target ? target->localPosition().x : 0.0f; },
                           [target](const float& value) {
                               if (target) {
                                   // Y and z are read afresh at each step, so the slide changes x
                                   // alone.
                                   const engine::Vec3 p = target->localPosition();
                                   target->setLocalPosition({value, p.y, p.z});
                               }
                           },
                           x, KnobSlideSeconds)
            .setEase(engine::Ease::OutQuad)
            .setTarget(&knob)
            .setOwner(knob.lifetimeToken())
            .play();
    } else {
        const engine::Vec3 p = knob.localPosition();
        knob.setLocalPosition({x, p.y, p.z});
    }
    background.setSpriteKey(btnSpis[isOn ? 1 : 0]);
    // Comes after the new sprite key, because the native size is that of the current sprite.
    background.setNativeSize();
}

} // namespace VantyrGame
