/*
 * Plays a list of sprites as a flipbook on the node's Image. A tween moves nowFrame from 0 to
 * endFrame, and each update shows the sprite at that index. Settings come from JSON through
 * deserialize, awake finds or adds the Image, and start shows the first picture and may begin
 * playing. Disabling the component pauses the tween, and enabling it resumes.
 */
#include "game/play/TesselUvPlay_Image.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/core/ExtensionTool.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace VantyrGame::Games {

namespace {
// Names must match exactly, including case. The size is written out and has to equal the number of
// entries: a spare one would hold a null name, which the string comparison in deserialize cannot
// take.
constexpr std::array<std::pair<const char*, engine::Ease>, 10> kEases{{
    {"Linear", engine::Ease::Linear},
    {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine},
    {"InOutSine", engine::Ease::InOutSine},
    {"InQuad", engine::Ease::InQuad},
    {"OutQuad", engine::Ease::OutQuad},
    {"InOutQuad", engine::Ease::InOutQuad},
    {"InBack", engine::Ease::InBack},
    {"OutBack", engine::Ease::OutBack},
    {"OutElastic", engine::Ease::OutElastic},
}};

// Returns null for a missing key, which lets deserialize leave that field at its current value.
const nlohmann::json* Member(const nlohmann::json& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}

std::string Text(const nlohmann::json& value, const char* name) {
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("'") + name + "' must be a string");
    }
    return value.get<std::string>();
}

float Seconds(const nlohmann::json& value, const char* name) {
    // The type is checked first because get on a non-number would throw the JSON library's own
    // error instead of this message.
    if (!value.is_number() || value.get<double>() < 0.0) {
        throw std::invalid_argument(std::string("'") + name + "' must be a number of seconds, 0 or more");
    }
    return value.get<float>();
}
} // namespace

// Copies the settings only. The image reference, the tween and the current frame belong to one
// instance, so a copy finds its own Image in awake and starts without a running tween.
TesselUvPlay_Image::TesselUvPlay_Image(const TesselUvPlay_Image& other)
    : engine::Behaviour(other), folder(other.folder), uvs(other.uvs), startSprite(other.startSprite),
      endSprite(other.endSprite), isNeedResetSize(other.isNeedResetSize), duration(other.duration),
      delayTime(other.delayTime), loops(other.loops), ease(other.ease), loopType(other.loopType),
      isAwakePlay(other.isAwakePlay) {}

// Fields are applied one after another, so when a bad value throws, those read before it have
// already changed.
void TesselUvPlay_Image::deserialize(const nlohmann::json& fields) {
    if (const auto* v = Member(fields, "folder")) {
        folder = Text(*v, "folder");
    }
    if (const auto* v = Member(fields, "uvs")) {
        if (!v->is_array()) {
            throw std::invalid_argument("'uvs' must be an array of sprite keys");
        }
        // A given list replaces the old frames instead of adding to them.
        uvs.clear();
        for (const auto& key : *v) {
            uvs.push_back(Text(key, "uvs"));
        }
    }
    if (const auto* v = Member(fields, "startSprite")) {
        startSprite = Text(*v, "startSprite");
    }
    if (const auto* v = Member(fields, "endSprite")) {
        endSprite = Text(*v, "endSprite");
    }
    if (const auto* v = Member(fields, "duration")) {
        duration = Seconds(*v, "duration");
    }
    if (const auto* v = Member(fields, "delayTime")) {
        delayTime = Seconds(*v, "delayTime");
    }
    if (const auto* v = Member(fields, "loops")) {
        // The number must be written as an integer: 3 and -1 pass, while 0, -2 and 2.0 are
        // rejected.
        if (!v->is_number_integer() || v->get<int>() == 0 || v->get<int>() < -1) {
            throw std::invalid_argument("'loops' must be a positive whole number or -1 (endless)");
        }
        loops = v->get<int>();
    }
    if (const auto* v = Member(fields, "ease")) {
        const std::string name = Text(*v, "ease");
        bool known = false;
        for (const auto& [easeName, value] : kEases) {
            if (name == easeName) {
                ease = value;
                known = true;
            }
        }
        if (!known) {
            throw std::invalid_argument("unknown ease '" + name + "'");
        }
    }
    if (const auto* v = Member(fields, "loopType")) {
        const std::string name = Text(*v, "loopType");
        if (name != "Restart" && name != "Yoyo") {
            throw std::invalid_argument("'loopType' must be \"Restart\" or \"Yoyo\", not '" + name + "'");
        }
        loopType = name == "Yoyo" ? engine::LoopType::Yoyo : engine::LoopType::Restart;
    }
    if (const auto* v = Member(fields, "isAwakePlay")) {
        if (!v->is_boolean()) {
            throw std::invalid_argument("'isAwakePlay' must be true or false");
        }
        isAwakePlay = v->get<bool>();
    }
}

// An Image already on the node is used with its own settings. An added one takes no raycasts, so
// it cannot block taps, and it has no size of its own, so every sprite sets it.
void TesselUvPlay_Image::awake() {
    engine::Image* own = node().get<engine::Image>();
    if (own == nullptr) {
        own = &node().add<engine::Image>();
        own->setRaycastTarget(false);
        isNeedResetSize = true;
    }
    image.reset(own);
}

void TesselUvPlay_Image::start() {
    // With isAwakePlay set, PlayUv below shows frame 0 straight away, so startSprite stays visible
    // only when playback waits for a later call.
    if (!startSprite.empty()) {
        ShowSprite(startSprite);
    } else {
        ShowFrame(0);
    }
    nowFrame = 0;
    endFrame = static_cast<int>(uvs.size()) - 1;
    if (isAwakePlay) {
        PlayUv();
    }
}

void TesselUvPlay_Image::ShowSprite(const std::string& key) {
    if (engine::Image* target = image.get()) {
        target->setSpriteKey(key);
        // Has to follow the new key, as the native size is that of the sprite now set.
        if (isNeedResetSize) {
            target->setNativeSize();
        }
    }
}

void TesselUvPlay_Image::ShowFrame(int frame) {
    // An index outside the list leaves the current picture, which also covers frame 0 of an empty
    // list.
    if (frame >= 0 && frame < static_cast<int>(uvs.size())) {
        ShowSprite(uvs[static_cast<std::size_t>(frame)]);
    }
}

void TesselUvPlay_Image::PlayUv(std::function<void()> amCallBack) {
    // A run still in progress would keep writing nowFrame, so it is ended before the new one
    // begins.
    uvTween.kill();
    nowFrame = 0;
    // Worked out again on each play, since uvs may have changed. With 8 sprites the tween runs
    // from 0 to 7 over duration.
    endFrame = static_cast<int>(uvs.size()) - 1;
    if (uvs.empty()) {
        engine::log::warning("TesselUvPlay_Image on '" + node().path() + "' has no frames to play");
        // Callers waiting for the end are answered at once, so an empty list cannot leave them
        // hanging.
        if (amCallBack) {
            amCallBack();
        }
        if (!endSprite.empty()) {
            ShowSprite(endSprite);
        }
        return;
    }
    // Shows the first picture now, since the tween may first wait for delayTime.
    ShowFrame(0);
    // The setter only stores the number; the picture changes in onUpdate below.
    uvTween = engine::tweenTo<int>([this] { return nowFrame; },
                                   [this](const int& frame) { nowFrame = frame; }, endFrame, duration);
    uvTween.setEase(ease)
        .setLoops(loops, loopType)
        .setDelay(delayTime)
        .setTarget(&node())
        .setOwner(node().lifetimeToken())
        .onUpdate([this] { ShowFrame(nowFrame); })
        .onComplete([this, amCallBack = std::move(amCallBack)] {
            if (amCallBack) {
                amCallBack();
            }
            // The end picture is set after the callback, so it replaces any sprite the callback
            // showed. Without one, the last frame stays.
            if (!endSprite.empty()) {
                ShowSprite(endSprite);
            }
        })
        .onRewind([] { TesselTool::Utils::ExtensionTool::DLog("执行完毕"); })
        .play();
}

void TesselUvPlay_Image::PlayUvBack(const std::function<void()>& amCallBack) {
    (void)amCallBack;
    // Playing back reverses the tween made by PlayUv, so there must have been a play before.
    if (!uvTween) {
        engine::log::warning("TesselUvPlay_Image on '" + node().path() +
                             "': nothing has played to play back");
        return;
    }
    uvTween.playBackwards();
}

void TesselUvPlay_Image::Play() {
    uvTween.resume();
}

void TesselUvPlay_Image::Pause() {
    uvTween.pause();
}

void TesselUvPlay_Image::StopUv(int frame) {
    // Without this, the running tween would overwrite the chosen frame at its next update.
    uvTween.kill();
    if (frame >= 0 && frame < endFrame) {
        nowFrame = frame;
        ShowFrame(frame);
    }
}

void TesselUvPlay_Image::SetFrame(int frame) {
    uvTween.kill();
    // A negative frame would index before the first picture.
    if (frame >= 0 && frame < endFrame) {
        nowFrame = frame;
        ShowFrame(frame);
    }
}

void TesselUvPlay_Image::SetBIndex(int value) {
    node().setSiblingIndex(value);
}

void TesselUvPlay_Image::onEnable() {
    // Resumes from the frame where onDisable paused, rather than starting again.
    Play();
}

void TesselUvPlay_Image::onDisable() {
    Pause();
}

void TesselUvPlay_Image::onDestroy() {
    uvTween.kill();
}

} // namespace VantyrGame::Games
