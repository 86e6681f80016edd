/*
 * Handles one of the two pictures: its sprite, its copy of the spot layout and the marks drawn
 * over it. Taps only travel upwards from here, through the two callbacks; the owner then calls
 * ShowClickRight or ShowClickWrong on both parts, so the marks appear on the untapped picture too.
 * InitDifferencePart must run first, as it sets the callbacks and fills clickers and
 * startGreenCirclePos, which share one index, the spot id. Rings, wrong marks and hint circles
 * come from the shared pools, and a missing pool drops the mark but not the tap.
 */
#include "game/play/DifferenceGamePart.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"

#include <algorithm>
#include <numeric>

namespace VantyrGame::Games {

namespace {
constexpr float kLightInterval = 0.08f;

// The member pointer chooses which pool to read. Null means there is no manager or that pool is
// not set, and callers then skip the mark.
PoolCaCheObj* Pool(engine::ComponentRef<PoolCaCheObj> PoolManager::*pool) {
    PoolManager* manager = PoolManager::Instance();
    return manager != nullptr ? (manager->*pool).get() : nullptr;
}
} // namespace

void DifferenceGamePart::awake() {
    trans_GreenCircle = &engine::bindChild<engine::Node>(node(), "trans_GreenCircle");
    trans_TipsCircle = &engine::bindChild<engine::Node>(node(), "trans_TipsCircle");
    trans_RedCircle = &engine::bindChild<engine::Node>(node(), "trans_RedCircle");
    trans_Red = &engine::bindChild<engine::Node>(node(), "trans_Red");
    Up_NewGuide = &engine::bindChild<engine::Node>(node(), "Up_NewGuide");
    img_Di.reset(node().get<engine::Image>());
    // The three handlers feed one gesture, so a drag or pinch that ends on the picture never
    // reaches ClickBG and is not taken for a wrong tap.
    OnClickDown(node(), [this](const engine::PointerEvent& e, const ObjectArray&) { gesture.Press(e); });
    OnDrag(node(), [this](const engine::PointerEvent& e, const ObjectArray&) { gesture.Drag(e); });
    OnClickUp(node(), [this](const engine::PointerEvent& e, const ObjectArray&) {
        if (gesture.Release(e)) {
            ClickBG({e.position.x, e.position.y, 0.0f});
        }
    });
}

// Adopts `clickerGo` as a child; ClearClickArea destroys it later. A null `di` leaves the current
// picture in place for the caller to replace.
void DifferenceGamePart::InitDifferencePart(int partId, const std::shared_ptr<engine::Sprite>& di,
                                            engine::Node& clickerGo, std::function<void(int)> clickDifferent,
                                            std::function<void(engine::Vec3)> clickBg) {
    partID = partId;
    clickDifferentClickerAc = std::move(clickDifferent);
    clickBGAc = std::move(clickBg);
    ChangeSprite(di);
    greenCircles.clear();

    // The layout is authored in the picture's own frame, from its top-left corner.
    clickerGo.setParent(&node(), false);
    clickerGo.setLocalScale({1.0f, 1.0f});
    clickerGo.setAnchoredPosition({0.0f, 0.0f});
    clickerGo.setAsFirstSibling();
    clickerGo.setActive(true);
    area = clickerGo;

    clickers.clear();
    startGreenCirclePos.clear();
    for (std::size_t i = 0; i < clickerGo.childCount(); ++i) {
        auto* clicker = clickerGo.child(i).get<DifferentClicker>();
        if (clicker == nullptr) {
            engine::log::error("DifferenceGamePart: '" + clickerGo.child(i).path() +
                               "' in the spot layout is no difference spot; it is left out");
            continue;
        }
        // The id counts accepted spots, not children. With a spot, a stray node and a spot, the
        // ids are 0 and 1, so both lists stay without gaps. The other picture's copy skips the
        // same child, which keeps the ids equal on both.
        const int id = static_cast<int>(clickers.size());
        clicker->InitClicker(id, [this](int tapped) { ClickDifferentClicker(tapped); });
        clickers.emplace_back(clicker);
        startGreenCirclePos.push_back(clicker->GetGreenCirclePos());
    }

    if (engine::Node* greens = trans_GreenCircle.get()) {
        // Rings still showing from the previous level go back to the pool. They are collected
        // first because returning one may change the child list being walked.
        std::vector<PoolCaCheElement*> left;
        for (const auto& child : greens->children()) {
            if (auto* element = child->get<PoolCaCheElement>(); element != nullptr && child->activeSelf()) {
                left.push_back(element);
            }
        }
        for (PoolCaCheElement* element : left) {
            element->InPool(0.0f);
        }
    }
}

void DifferenceGamePart::ChangeSprite(const std::shared_ptr<engine::Sprite>& picture) {
    if (img_Di && picture) {
        img_Di->setSprite(picture);
    }
}

void DifferenceGamePart::ClickDifferentClicker(int id) {
    // A spot already found is dropped here, so tapping it again neither counts twice nor passes as
    // a wrong tap.
    if (id < 0 || id >= static_cast<int>(clickers.size()) || !clickers[id] || clickers[id]->IsBeFound()) {
        return;
    }
    if (clickDifferentClickerAc) {
        clickDifferentClickerAc(id);
    }
}

void DifferenceGamePart::ShowClickRight(int id) {
    if (id < 0 || id >= static_cast<int>(clickers.size()) || !clickers[id]) {
        return;
    }
    // The spot is marked before the pool is asked, so it counts as clicked even when no ring can
    // be shown.
    clickers[id]->ClickRight();
    PoolCaCheObj* pool = Pool(&PoolManager::greenCircleModel);
    if (pool == nullptr) {
        return;
    }
    if (auto* ring =
            pool->Get<GreenCircleModel>(clickers[id]->GetGreenCirclePos(), trans_GreenCircle.get(), false)) {
        // The ring takes the size the level gave this spot's own marker.
        if (clickers[id]->img_GreenCircle) {
            ring->node().setSize(clickers[id]->img_GreenCircle->node().size());
        }
        ring->ShowModel(clickers[id]->GetGreenCirclePos());
        // Kept for the light run in ShowGreenCircleAnimation; the list is emptied at the next
        // InitDifferencePart.
        greenCircles.emplace_back(ring);
    }
}

// Uses trans_Red as a converter: placed at the world point, it reads back the point in its
// parent's frame. With an unscaled parent at (300, 500), a tap at (340, 520) becomes (40, 20),
// which the other picture can show at its own matching place.
void DifferenceGamePart::ClickBG(engine::Vec3 screenPosition) {
    if (!clickBGAc) {
        return;
    }
    engine::Node* reference = trans_Red.get();
    if (reference == nullptr) {
        return;
    }
    reference->setWorldPosition(screenPosition);
    clickBGAc(reference->localPosition());
}

// The reverse of ClickBG. It moves trans_Red again, so nothing may rely on where that node was
// left.
void DifferenceGamePart::ShowClickWrong(engine::Vec3 localPosition) {
    PoolCaCheObj* pool = Pool(&PoolManager::redCircleModel);
    if (pool == nullptr) {
        return;
    }
    engine::Node* reference = trans_Red.get();
    if (reference == nullptr) {
        return;
    }
    // The position is in the reference point's frame; the marks live in their own layer,
    // whose frame may differ, so the mark is placed through the world.
    reference->setLocalPosition(localPosition);
    const engine::Vec3 world = reference->worldPosition();
    if (auto* mark = pool->Get<RedCircleModel>(world, trans_RedCircle.get(), false)) {
        mark->ShowModel(mark->node().localPosition());
    }
}

// The lowest open id wins: with 0 and 1 found, the answer is 2. It is -1 when all are found or the
// layout has been cleared.
int DifferenceGamePart::GetTipsID() const {
    for (std::size_t i = 0; i < clickers.size(); ++i) {
        if (clickers[i] && !clickers[i]->IsBeFound()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A bad id gives the zero position, which cannot be told from a real one, so ShowTips(int) checks
// the id itself before asking.
engine::Vec3 DifferenceGamePart::GetTipsPos(int id) const {
    if (id < 0 || id >= static_cast<int>(clickers.size()) || !clickers[id]) {
        return {};
    }
    return clickers[id]->GetGreenCirclePos();
}

void DifferenceGamePart::ShowTips(engine::Vec3 position) {
    PoolCaCheObj* pool = Pool(&PoolManager::tipCircleModel);
    if (pool == nullptr) {
        return;
    }
    if (auto* circle = pool->Get<TipCircleModel>(position, trans_TipsCircle.get(), false)) {
        circle->ShowModel(position);
        // Only the latest circle is remembered, and it is the one HideTips will hide.
        nowTipsCircle.reset(circle);
    }
}

void DifferenceGamePart::ShowTips(int id) {
    if (id >= 0 && id < static_cast<int>(clickers.size()) && clickers[id]) {
        ShowTips(GetTipsPos(id));
    }
}

void DifferenceGamePart::HideTips() {
    if (TipCircleModel* circle = nowTipsCircle.get()) {
        circle->HideModel();
    }
    // Dropping the link makes a second call do nothing.
    nowTipsCircle.reset(nullptr);
}

// Afterwards the part has no spots: GetTipsID gives -1 and marking calls return early. The
// clickers lived in the destroyed copy, so their links go with it.
void DifferenceGamePart::ClearClickArea() {
    if (engine::Node* copy = area.get()) {
        copy->destroyImmediate();
    }
    area = nullptr;
    clickers.clear();
}

void DifferenceGamePart::ShowGreenCircleAnimation() {
    // Sorts indices so that greenCircles keeps its order of finding. Rings at x 300, 50 and 120
    // give the order 1, 2, 0 and receive 0, 0.08 and 0.16, a run from left to right. Rings at
    // equal x keep the order they were found in.
    std::vector<std::size_t> clearIndex(greenCircles.size());
    std::iota(clearIndex.begin(), clearIndex.end(), 0);
    auto x = [this](std::size_t i) { return greenCircles[i] ? greenCircles[i]->GetCirclePosX() : 0.0f; };
    std::stable_sort(clearIndex.begin(), clearIndex.end(),
                     [&](std::size_t a, std::size_t b) { return x(a) < x(b); });
    for (std::size_t k = 0; k < clearIndex.size(); ++k) {
        // A ring that is gone sorts as x 0 and still uses up its step, leaving a gap in the run.
        if (GreenCircleModel* ring = greenCircles[clearIndex[k]].get()) {
            ring->ShowLightChange(static_cast<float>(k) * kLightInterval);
        }
    }
}

} // namespace VantyrGame::Games
