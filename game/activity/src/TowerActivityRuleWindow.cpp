/*
 * Shows a paged rule guide with a looping finger demonstration. AwakeWindow binds the nodes, sets
 * the texts, connects the swipe helper and both buttons, and starts the finger loop. Open puts the
 * pages side by side and returns to the first. Swipes and the next button both end in Turn, which
 * moves nowPage, slides two pages and locks input until the slide's last callback refreshes the
 * buttons and dots through FlashPage.
 */
#include "game/activity/TowerActivityRuleWindow.h"

#include "ActivityIds.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>
#include <string>

namespace VantyrGame::Games {

namespace {
// Changes x alone, so a page keeps its own height and depth while it is moved sideways.
void SetX(engine::Node& page, float x) {
    const engine::Vec3 at = page.localPosition();
    page.setLocalPosition({x, at.y, at.z});
}

// Tween time of the finger's loop to real seconds.
float Slow(float seconds) {
    // A scale below 1 stretches the loop: at 0.5, a step of 0.2 would last 0.4 seconds.
    return seconds / TowerActivityRuleWindow::kFingerTimeScale;
}
} // namespace

// The reference is kept between calls, so the lookup can reuse a window it has already found.
TowerActivityRuleWindow* TowerActivityRuleWindow::Get() {
    static engine::ComponentRef<TowerActivityRuleWindow> cached;
    return FindOrCreateWindow(cached, Path::towerActivityRuleWindow);
}

void TowerActivityRuleWindow::AwakeWindow() {
    engine::Node& root = node();
    drageHelper.reset(&engine::bindChild<GameDragHelper>(root, "drageHelper"));
    // Pages and dots are paired by number, rect_Page0 with obj_Point0, so the layout needs one dot
    // for each entry of rects_Pages.
    for (std::size_t i = 0; i < rects_Pages.size(); ++i) {
        rects_Pages[i] = &engine::bindChild<engine::Node>(root, "rect_Page" + std::to_string(i));
        points.emplace_back(&engine::bindChild<engine::Node>(root, "obj_Point" + std::to_string(i)));
    }
    group_This.reset(&engine::bindChild<engine::Group>(root, "group_This"));
    obj_Next = &engine::bindChild<engine::Node>(root, "obj_Next");
    obj_End = &engine::bindChild<engine::Node>(root, "obj_End");
    img_Finger.reset(&engine::bindChild<engine::Image>(root, "img_Finger"));
    obj_lan = &engine::bindChild<engine::Node>(root, "obj_lan");
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    txt_Des1.reset(&engine::bindChild<engine::Text>(root, "txt_Des1"));
    txt_Des2.reset(&engine::bindChild<engine::Text>(root, "txt_Des2"));
    txt_Des3.reset(&engine::bindChild<engine::Text>(root, "txt_Des3"));
    txt_Next.reset(&engine::bindChild<engine::Text>(root, "txt_Next"));
    txt_End.reset(&engine::bindChild<engine::Text>(root, "txt_End"));

    txt_Title->setText(Texts().Get(TextIds::RuleTitle));
    txt_Des1->setText(Texts().Get(TextIds::RuleFirst));
    txt_Des2->setText(Texts().Get(TextIds::RuleSecond));
    txt_Des3->setText(Texts().Get(TextIds::RuleThird));
    txt_Next->setText(Texts().Get(TextIds::Next));
    txt_End->setText(Texts().Get(TextIds::GotIt));

    std::vector<engine::NodeRef> pages(rects_Pages.begin(), rects_Pages.end());
    drageHelper->Init(
        std::move(pages), [this] { OnLeft(); }, [this] { OnRight(); },
        [this](bool isLeft) { return JudgeIsCanDrge(isLeft); });
    OnClick(*obj_Next, [this](const engine::PointerEvent&, const ObjectArray&) {
        // A tap during a slide is dropped before the sound and the analytics event, so neither is
        // recorded for a turn that did not happen.
        if (isAni) {
            return;
        }
        OnRight();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("event_guide", "content", "next");
    });
    OnClick(*obj_End, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("event_guide", "content", "ok");
    });
    BuildFinger();
}

// Builds one endless sequence from absolute start times. In unscaled time the finger fades in
// until 0.2, makes three moves until 0.8, shrinks until 0.9 as if pressing, then grows back and
// fades out by 1.1. The highlight shows from 0.9 to 1.15. Any change to one step's length means
// shifting the start times after it.
void TowerActivityRuleWindow::BuildFinger() {
    engine::Node& finger = img_Finger->node();
    // The template's y points down: the demonstration's heights are mirrored to match.
    finger.setLocalPosition({-105.0f, -96.0f, 0.0f});
    img_Finger->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    obj_lan->setActive(false);
    engine::Image& image = *img_Finger;
    engine::Node& highlight = *obj_lan;
    engine::Sequence loop;
    // Each pass must begin from the same state, so the first callback restores position, scale,
    // transparency and highlight that the previous pass changed.
    loop.insertCallback(0.0f, [&finger, &image, &highlight] {
        finger.setLocalPosition({-105.0f, -96.0f, 0.0f});
        finger.setLocalScale({1.0f, 1.0f});
        image.setColor({1.0f, 1.0f, 1.0f, 0.0f});
        highlight.setActive(false);
    });
    loop.insert(0.0f, engine::fadeTo(image, 1.0f, Slow(0.2f)));
    loop.insert(Slow(0.2f), engine::moveLocalTo(finger, {-105.0f, 155.0f, 0.0f}, Slow(0.2f)));
    loop.insert(Slow(0.4f), engine::moveLocalTo(finger, {157.0f, 155.0f, 0.0f}, Slow(0.2f)));
    loop.insert(Slow(0.6f), engine::moveLocalTo(finger, {30.0f, 21.0f, 0.0f}, Slow(0.2f)));
    loop.insert(Slow(0.8f), engine::scaleTo(finger, {0.8f, 0.8f}, Slow(0.1f)));
    loop.insertCallback(Slow(0.9f), [&highlight] { highlight.setActive(true); });
    loop.insert(Slow(0.9f), engine::scaleTo(finger, {1.0f, 1.0f}, Slow(0.1f)));
    loop.insert(Slow(1.0f), engine::fadeTo(image, 0.0f, Slow(0.1f)));
    loop.insertCallback(Slow(1.15f), [&highlight] { highlight.setActive(false); });
    // Does nothing itself; its start time extends the sequence, which leaves a pause before the
    // next pass when it lies beyond 1.15.
    loop.insertCallback(Slow(kFingerLoopSeconds), [] {});
    loop.setLoops(-1);
    // The callbacks hold plain references to nodes of this window, so the endless loop must stop
    // when the window goes away.
    loop.setOwner(node().lifetimeToken());
    seq = loop;
    seq.play();
}

// Wraps one step past either end: with a last page of 2, page 3 becomes 0 and page -1 becomes 2.
// Larger overshoots also land on an end page rather than being counted round.
int TowerActivityRuleWindow::WrapPage(int p, int maxPage) {
    if (p > maxPage) {
        return 0;
    }
    return p < 0 ? maxPage : p;
}

engine::Node& TowerActivityRuleWindow::Page(int p) const {
    return *rects_Pages[static_cast<std::size_t>(WrapPage(p, maxPage))];
}

// Can be called again on an existing window, so it first stops a slide that may still be running.
// The input lock is cleared here too, because that slide's closing callback may not have run.
void TowerActivityRuleWindow::Open(const TowerActivityRuleWindowOpening&) {
    ShowWindow();
    sequence.kill();
    isAni = false;
    group_This->setInteractable(true);
    nowPage = minPage;
    for (int i = 0; i <= maxPage; ++i) {
        // With a width of 600 the pages would lie at 0, 600 and 1200, leaving just the first in
        // view.
        SetX(Page(i), contentWidth * static_cast<float>(i));
    }
    FlashPage();
    Analytics().ShowEvent("event_guide", "window", "show");
}

// The last page swaps the next button for the closing one. A dot without an img_On child is
// skipped.
void TowerActivityRuleWindow::FlashPage() {
    obj_Next->setActive(nowPage != maxPage);
    obj_End->setActive(nowPage == maxPage);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (engine::Node* on = points[i] ? points[i]->findDescendant("img_On") : nullptr) {
            on->setActive(static_cast<int>(i) == nowPage);
        }
    }
}

// Left means towards lower pages, so it is refused on the first page, and right is refused on the
// last.
bool TowerActivityRuleWindow::JudgeIsCanDrge(bool isLeft) const {
    return isLeft ? nowPage != minPage : nowPage != maxPage;
}

void TowerActivityRuleWindow::OnLeft() {
    Turn(false);
}

void TowerActivityRuleWindow::OnRight() {
    Turn(true);
}

// nowPage changes before the slide is built, so Page(nowPage) is the incoming page and its
// neighbour on the side it came from is the outgoing one. Buttons and dots change only after the
// slide.
void TowerActivityRuleWindow::Turn(bool forward) {
    // Two locks are used: the group stops input to the window's controls, and isAni is what the
    // next button's handler tests.
    group_This->setInteractable(false);
    isAni = true;
    if (forward && nowPage != maxPage) {
        ++nowPage;
    } else if (!forward && nowPage != minPage) {
        --nowPage;
    }
    sequence.kill();
    engine::Sequence slide;
    slide.insert(0.0f, engine::moveLocalXTo(Page(nowPage), 0.0f, kTurnSeconds));
    if (forward) {
        slide.insert(0.0f, engine::moveLocalXTo(Page(nowPage - 1), -contentWidth, kTurnSeconds));
        // The page after the new one is placed just outside the view for the next turn. Going from
        // page 1 to 2 of pages 0 to 2, the index wraps and page 0 waits on the right; turning back
        // to page 1 puts it on the left again.
        SetX(Page(nowPage + 1), contentWidth);
    } else {
        slide.insert(0.0f, engine::moveLocalXTo(Page(nowPage + 1), contentWidth, kTurnSeconds));
        SetX(Page(nowPage - 1), -contentWidth);
    }
    // Runs after both moves have ended, so the pages are at rest when input is unlocked and the
    // helper is set up again.
    slide.appendCallback([this] {
        FlashPage();
        group_This->setInteractable(true);
        isAni = false;
        // The swipe helper measures the next drag from where the pages now lie.
        std::vector<engine::NodeRef> pages(rects_Pages.begin(), rects_Pages.end());
        drageHelper->Init(
            std::move(pages), [this] { OnLeft(); }, [this] { OnRight(); },
            [this](bool isLeft) { return JudgeIsCanDrge(isLeft); });
    });
    slide.setOwner(node().lifetimeToken());
    sequence = slide;
    sequence.play();
}

} // namespace VantyrGame::Games
