/*
 * Shows a gift's rewards and lets the player collect them as they are or doubled for an ad. Open
 * copies one item per reward and queues the timed steps: the box opens at 0.2 s, the items fly at
 * 0.4 s and the buttons appear at 1.0 s. The window's update drives both these steps and the ad
 * wait. Either button ends in Collect, which closes the window and accepts only one call per
 * opening.
 */
#include "game/play/RewardsGetWindow.h"

#include "PlayIds.h"
#include "engine/scene/Bind.h"
#include "game/play/TesselUvPlay_Image.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>
#include <cmath>

namespace VantyrGame::Games {

namespace {
// The flight starts 0.4 s after opening and so ends at 0.9 s, before the buttons appear at 1.0 s;
// a longer flight needs later buttons.
constexpr float kMoveSeconds = 0.5f;
// The ad service never answers a request that found no video or whose video was closed early.
// A video on screen covers the window anyway, so the wait only has to outlast the moment
// before it appears; after it the buttons work again and such a request cannot lock the gift.
constexpr float kAdAnswerWaitSeconds = 2.0f;
// Indexed by reward type, so the order matters; Open shows the first sprite for a type outside the
// table.
constexpr const char* kRewardSprites[] = {"ui/hint_button", "ui/piece"};

engine::ComponentRef<RewardsGetWindow>& Cached() {
    static engine::ComponentRef<RewardsGetWindow> window;
    return window;
}

// Eases from 0 to 1 with an overshoot: halfway, at t = 0.5, it already gives about 1.09, then it
// settles back to exactly 1.
float BackOut(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
}

void SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.get()) {
        n->setActive(active);
    }
}
} // namespace

void RewardsItem::awake() {
    img_Reward.reset(&engine::bindChild<engine::Image>(node(), "img_Reward"));
    txt_Numbers.reset(&engine::bindChild<engine::Text>(node(), "txt_Numbers"));
}

// Points the copy's references at its own image and text; otherwise InitRewards would write into
// the template's.
void RewardsItem::onCloned(const engine::CloneMap& map) {
    img_Reward.reset(static_cast<engine::Image*>(map.map(img_Reward.get())));
    txt_Numbers.reset(static_cast<engine::Text*>(map.map(txt_Numbers.get())));
}

void RewardsItem::InitRewards(const std::string& rewardSprite, int num) {
    img_Reward->setSpriteKey(rewardSprite);
    img_Reward->setNativeSize();
    txt_Numbers->setText("x" + std::to_string(num));
    node().setAnchoredPosition({0.0f, 0.0f});
    node().setLocalScale({0.65f, 0.65f});
    // The template is kept inactive, so a copy has to be switched on here.
    node().setActive(true);
}

// Starts the flight from wherever the item is now. A time_ of zero or more means flying, a
// negative one means at rest.
void RewardsItem::MoveRewards(engine::Vec3 pos) {
    from_ = node().worldPosition();
    to_ = pos;
    time_ = 0.0f;
}

void RewardsItem::update(float dt) {
    if (time_ < 0.0f) {
        return;
    }
    // Capped so that a long frame still lands the item exactly on its target.
    time_ = std::min(time_ + dt, kMoveSeconds);
    const float t = time_ / kMoveSeconds;
    const float eased = BackOut(t);
    node().setWorldPosition(from_ + (to_ - from_) * eased);
    // The scale follows plain time, not the eased value, so it grows from 0.65 to 1 without
    // overshooting: 0.825 halfway.
    const float s = 0.65f + 0.35f * t;
    node().setLocalScale({s, s});
    if (time_ >= kMoveSeconds) {
        time_ = -1.0f;
    }
}

RewardsGetWindow* RewardsGetWindow::Get() {
    return FindOrCreateWindow(Cached(), Path::rewardsWindow);
}

void RewardsGetWindow::AwakeWindow() {
    engine::Node& root = node();
    trans_ItemParent = &engine::bindChild<engine::Node>(root, "trans_ItemParent");
    rewardItem = &engine::bindChild<engine::Node>(root, "rewardItem");
    img_Box.reset(&engine::bindChild<engine::Image>(root, "img_Box"));
    effect_Caidai = &engine::bindChild<engine::Node>(root, "effect_Caidai");
    obj_Collectx2 = &engine::bindChild<engine::Node>(root, "obj_Collectx2");
    obj_Collect = &engine::bindChild<engine::Node>(root, "obj_Collect");
    // The order fixes the slot numbers Open uses: 0 for a single reward, 1 and 2 for a pair.
    for (const char* name : {"RewardPos_0", "RewardPos_1", "RewardPos_2"}) {
        RewardPos.emplace_back(&engine::bindChild<engine::Node>(root, name));
    }
    rewardItem->setActive(false);
    engine::bindChild<engine::Text>(root, "txt_Title").setText(Texts().Get(TextIds::GiftTitle));
    engine::bindChild<engine::Text>(root, "txt_Collectx2").setText(Texts().Get(TextIds::CollectWithAd));
    engine::bindChild<engine::Text>(root, "txt_Collect").setText(Texts().Get(TextIds::Collect));
    OnClick(*obj_Collect, [this](const engine::PointerEvent&, const ObjectArray&) {
        if (IsAdPending()) {
            return;
        }
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("gift", "content", "collect");
        Collect(false);
    });
    OnClick(*obj_Collectx2, [this](const engine::PointerEvent&, const ObjectArray&) {
        if (IsAdPending()) {
            return;
        }
        Sounds().Play(SoundIds::Tap);
        CollectWithAd();
    });
}

// Each request takes a new number, and only an answer carrying the current one counts. If request
// 4 has followed request 3, a late answer to 3 is dropped.
void RewardsGetWindow::CollectWithAd() {
    const int request = ++adRequest_;
    // Set before the call, so that an answer given within it can still end the wait.
    adWait_ = kAdAnswerWaitSeconds;
    engine::ComponentRef<RewardsGetWindow> self(this);
    Ads().RewardAd("GetRewards", [self, request](bool success) {
        // An answer to an earlier request, or to one of an earlier opening, grants nothing.
        if (!self || self->adRequest_ != request) {
            return;
        }
        self->adWait_ = 0.0f;
        // Collect refuses a second grant, so the event is sent only when the doubling took effect.
        if (success && self->Collect(true)) {
            Analytics().ClickEvent("gift", "content", "collectx2");
        }
    });
}

// Ends with the answer or when the wait runs out. Running out does not cancel the request: a later
// answer still counts until a new request or a close changes the number.
bool RewardsGetWindow::IsAdPending() const {
    return adWait_ > 0.0f;
}

RewardsGetWindowOpening RewardsGetWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    RewardsGetWindowOpening opening;
    OpeningReader(par, window).Read(opening.rewards);
    return opening;
}

void RewardsGetWindow::Open(const RewardsGetWindowOpening& opening) {
    ShowWindow();
    Analytics().ShowEvent("gift", "window", "show");
    Sounds().Play(SoundIds::RewardsWindow);
    granted_ = false;
    ++adRequest_;
    adWait_ = 0.0f;
    // Steps left from an earlier opening would otherwise act on this one.
    calls_.Clear();
    img_Box->setSpriteKey("ui/gift_closed");
    SetActive(obj_Collect, false);
    SetActive(obj_Collectx2, false);
    SetActive(effect_Caidai, false);
    rewardsDictionary = opening.rewards;
    rewardsList.clear();
    for (const auto& [type, count] : rewardsDictionary) {
        engine::Node& copy = rewardItem->clone(trans_ItemParent.get());
        auto* item = copy.get<RewardsItem>();
        if (item == nullptr) {
            copy.destroyImmediate();
            continue;
        }
        const bool known = type >= 0 && type < static_cast<int>(std::size(kRewardSprites));
        item->InitRewards(known ? kRewardSprites[type] : kRewardSprites[0], count);
        rewardsList.emplace_back(item);
    }
    calls_.After(0.2f, [this] { img_Box->setSpriteKey("ui/gift_open"); });
    calls_.After(0.4f, [this] {
        SetActive(effect_Caidai, true);
        if (engine::Node* ribbon = effect_Caidai.get()) {
            if (auto* frames = ribbon->get<TesselUvPlay_Image>()) {
                frames->PlayUv();
            }
        }
        for (std::size_t i = 0; i < rewardsList.size(); ++i) {
            // One reward goes to slot 0, two go to slots 1 and 2, and further ones share the last
            // slot.
            const std::size_t slot =
                rewardsList.size() == 1 ? 0 : std::min<std::size_t>(i + 1, RewardPos.size() - 1);
            if (rewardsList[i] && RewardPos[slot]) {
                rewardsList[i]->MoveRewards(RewardPos[slot]->worldPosition());
            }
        }
    });
    calls_.After(0.9f, [this] { SetActive(effect_Caidai, false); });
    calls_.After(1.0f, [this] {
        SetActive(obj_Collect, true);
        SetActive(obj_Collectx2, AnyDoubles(rewardsDictionary));
    });
}

// Grants only the extra part of a doubled gift; a plain collect adds nothing to the player here
// and just closes the window.
bool RewardsGetWindow::Collect(bool doubled) {
    if (granted_) {
        return false;
    }
    // Set before granting and closing, so a repeated call returns false without granting again.
    granted_ = true;
    if (doubled) {
        GrantRewards(DoubledPart(rewardsDictionary));
    }
    CloseWindow();
    return true;
}

void RewardsGetWindow::update(float dt) {
    calls_.Advance(dt);
    adWait_ = std::max(0.0f, adWait_ - dt);
}

// Drops the queued steps, makes an open ad request stale and destroys the item copies, since each
// opening makes its own.
void RewardsGetWindow::CloseWindow() {
    WindowBase::CloseWindow();
    calls_.Clear();
    ++adRequest_;
    adWait_ = 0.0f;
    for (auto& item : rewardsList) {
        if (item) {
            item->node().destroyImmediate();
        }
    }
    rewardsList.clear();
}

} // namespace VantyrGame::Games
