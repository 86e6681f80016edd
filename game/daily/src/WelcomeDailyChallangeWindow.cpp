/*
 * Runs a paged guide window by sliding three panels sideways and reusing them in a ring.
 * AwakeWindow binds the child nodes, fills the texts, lays out the panels and hooks up the button.
 * Button taps and the drag helper's callbacks both end in Turn, which changes nowPage, animates
 * the panels and rotates rects_Pages so that index 1 is again the centred one. isAni is set for
 * the length of a slide and blocks further turns until OnPageEnd clears it.
 */
#include "game/daily/WelcomeDailyChallangeWindow.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>
#include <string>

namespace VantyrGame {

namespace {
constexpr int TitleText = 56;
constexpr int FirstText = 57;
constexpr int SecondText = 58;
constexpr int ContinueText = 59;
constexpr int TapSound = 3;

void SetX(engine::Node& page, float x) {
    const engine::Vec3 at = page.localPosition();
    page.setLocalPosition({x, at.y, at.z});
}
} // namespace

WelcomeDailyChallangeWindow* WelcomeDailyChallangeWindow::Get() {
    static engine::ComponentRef<WelcomeDailyChallangeWindow> cached;
    return FindOrCreateWindow(cached, Path::welcomeDailyChallangeWindow);
}

void WelcomeDailyChallangeWindow::AwakeWindow() {
    engine::Node& root = node();
    obj_Continue = &engine::bindChild<engine::Node>(root, "obj_Continue");
    txt_Continue.reset(&engine::bindChild<engine::Text>(root, "txt_Continue"));
    for (std::size_t i = 0; i < rects_Pages.size(); ++i) {
        rects_Pages[i] = &engine::bindChild<engine::Node>(root, "rect_Page" + std::to_string(i));
    }
    group_This.reset(&engine::bindChild<engine::Group>(root, "group_This"));
    points = {&engine::bindChild<engine::Node>(root, "obj_Point0"),
              &engine::bindChild<engine::Node>(root, "obj_Point1")};
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    txt_Des1.reset(&engine::bindChild<engine::Text>(root, "txt_Des1"));
    txt_Des2.reset(&engine::bindChild<engine::Text>(root, "txt_Des2"));
    drageHelper.reset(&engine::bindChild<GameDragHelper>(root, "drageHelper"));

    txt_Title->setText(Texts().Get(TitleText));
    txt_Des1->setText(Texts().Get(FirstText));
    txt_Des2->setText(Texts().Get(SecondText));
    txt_Continue->setText(Texts().Get(ContinueText));
    // Must follow the binding above: PlacePages uses the panels and drageHelper, FlashPoint the
    // dots.
    PlacePages();
    FlashPoint();
    OnClick(*obj_Continue, [this](const engine::PointerEvent&, const ObjectArray&) { OnContinue(); });
}

// Index 0 rests left of view, 1 in the centre and 2 to the right. The helper gets the panels in
// their present order, so this runs again after each rotation.
void WelcomeDailyChallangeWindow::PlacePages() {
    std::vector<engine::NodeRef> pages;
    for (int i = 0; i < 3; ++i) {
        SetX(*rects_Pages[static_cast<std::size_t>(i)], GetPageIndex(i));
        pages.push_back(rects_Pages[static_cast<std::size_t>(i)]);
    }
    drageHelper->Init(
        std::move(pages), [this] { OnLeft(); }, [this] { OnRight(); },
        [this](bool isLeft) { return JudgeIsCanDrge(isLeft); });
}

float WelcomeDailyChallangeWindow::GetPageIndex(int page) const {
    // Pages 0, 1 and 2 give -contentWidth, 0 and +contentWidth.
    return contentWidth * static_cast<float>(page - 1);
}

void WelcomeDailyChallangeWindow::Open(const WelcomeDailyChallangeWindowOpening&) {
    ShowWindow();
    Analytics().ShowEvent("daily_guide", "window", "show");
}

void WelcomeDailyChallangeWindow::OnContinue() {
    if (isAni) {
        return;
    }
    // Tested before OnRight, which changes nowPage at once; one tap therefore either turns the
    // page or closes the window, never both.
    if (nowPage == minPage) {
        OnRight();
        Analytics().ClickEvent("daily_guide", "content", "next");
    } else {
        CloseWindow();
        Analytics().ClickEvent("daily_guide", "content", "ok");
    }
    Sounds().Play(TapSound);
}

bool WelcomeDailyChallangeWindow::JudgeIsCanDrge(bool isLeftCanDrage) const {
    // Left is barred on the first page and right on the last. Turn applies the same test, so
    // button and drag obey the same limits.
    return isLeftCanDrage ? nowPage != minPage : nowPage != maxPage;
}

void WelcomeDailyChallangeWindow::OnLeft() {
    Turn(false);
}

void WelcomeDailyChallangeWindow::OnRight() {
    Turn(true);
}

void WelcomeDailyChallangeWindow::Turn(bool forward) {
    if (isAni || !JudgeIsCanDrge(!forward)) {
        return;
    }
    SetClickState(false);
    isAni = true;
    // The page number changes before the slide ends, while the dots follow only in OnPageEnd.
    nowPage = std::clamp(nowPage + (forward ? 1 : -1), minPage, maxPage);
    sequence.kill();
    engine::Sequence slide;
    for (int i = 0; i < 3; ++i) {
        // Each target is one width from the resting place: forward gives -2, -1 and 0 widths, so
        // panel 2 reaches the centre; backward gives 0, 1 and 2, so panel 0 does.
        const float x = contentWidth * static_cast<float>(forward ? i - 2 : i);
        engine::Tween move = engine::moveLocalXTo(*rects_Pages[static_cast<std::size_t>(i)], x, kTurnSeconds);
        if (i == 0) {
            slide.append(move);
        } else {
            slide.join(move);
        }
    }
    slide.appendCallback([this, forward] {
        // The panel that left the view goes round to the far side.
        if (forward) {
            SetX(*rects_Pages[0], contentWidth);
            // The order must match the new positions: after a forward turn old panel 1 is left, 2
            // centred and 0 right, so PlacePages causes no visible jump.
            rects_Pages = {rects_Pages[1], rects_Pages[2], rects_Pages[0]};
        } else {
            SetX(*rects_Pages[2], -contentWidth);
            rects_Pages = {rects_Pages[2], rects_Pages[0], rects_Pages[1]};
        }
        PlacePages();
        OnPageEnd();
    });
    // The callback captures this, so the sequence is tied to the node's lifetime.
    slide.setOwner(node().lifetimeToken());
    sequence = slide;
    sequence.play();
}

void WelcomeDailyChallangeWindow::OnPageEnd() {
    FlashPoint();
    SetClickState(true);
    isAni = false;
}

void WelcomeDailyChallangeWindow::FlashPoint() {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (engine::Node* dot = points[i].get()) {
            if (engine::Node* on = dot->findDescendant("img_On")) {
                on->setActive(static_cast<int>(i) == nowPage);
            }
        }
    }
}

void WelcomeDailyChallangeWindow::SetClickState(bool isCanClick) {
    group_This->setInteractable(isCanClick);
}

} // namespace VantyrGame
