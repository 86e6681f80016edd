#include "game/sdk/standin/SceneAdOverlay.h"

#include "engine/input/PointerListener.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace OrbelSDK::Standin {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kDim{0.043f, 0.102f, 0.165f, 0.92f};
constexpr Color kVideo{0.118f, 0.176f, 0.239f, 1.0f};
constexpr Color kGold{1.0f, 0.761f, 0.2f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNavy{0.122f, 0.176f, 0.239f, 1.0f};

// Anchors at opposite corners with zero offsets make the node cover its parent and follow its
// size.
void stretch(Node& node) {
    node.setAnchors({0, 0}, {1, 1});
    node.setOffsets({0, 0}, {0, 0});
}

// A node anchored at a point of its parent, with a pivot at its own centre.
Node& placed(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& node = parent.addChild(std::move(name));
    node.setAnchors(anchor, anchor);
    node.setPivot({0.5f, 0.5f});
    node.setAnchoredPosition(position);
    node.setSize(size);
    return node;
}

engine::Text& label(Node& node, const std::string& text, float size, Color color) {
    auto& t = node.add<engine::Text>();
    t.setText(text);
    t.setFont(engine::FontRole::Title);
    t.setFontSize(size);
    t.setColor(color);
    t.setAlign(engine::TextAlign::Center);
    t.setVAlign(engine::TextVAlign::Middle);
    t.setWrap(true);
    return t;
}

// A reward screen goes by rewardEarned, not closable, because StandinAds::show makes a rewarded
// video closable from its first second.
std::string countdownText(const AdScreen& screen) {
    if (screen.kind == AdKind::Reward) {
        return screen.rewardEarned ? "Reward earned - close the video"
                                   : "Reward in " + std::to_string(screen.secondsLeft) + " s";
    }
    return screen.closable ? "Close the ad to go on"
                           : "You can close in " + std::to_string(screen.secondsLeft) + " s";
}

} // namespace

SceneAdOverlay::SceneAdOverlay(engine::Scene& scene, StandinAds& ads) : scene_(scene), ads_(ads) {
    buildOverlay();
    buildBanner();
    // Must come after both builds: setView calls straight back into this view, which uses overlay_
    // and banner_.
    ads_.setView(this);
}

SceneAdOverlay::~SceneAdOverlay() {
    // Detaches first, so that StandinAds makes no view call on nodes that are about to go.
    ads_.setView(nullptr);
    for (auto* root : {overlay_.get(), banner_.get()}) {
        // The scene may have destroyed a root already; the shared pointer keeps the node alive
        // long enough to ask.
        if (!root->destroyed()) {
            root->destroyImmediate();
        }
    }
}

void SceneAdOverlay::buildOverlay() {
    Node& root = scene_.createRoot(kOverlayName);
    root.setDontDestroyOnLoad();
    stretch(root);
    // The dimmed page catches every touch, so nothing underneath reacts while an ad shows.
    root.add<engine::Image>().setColor(kDim);
    root.add<engine::Group>();

    // Vertical positions grow downwards. The title box spans -220 to -20 around the centre and the
    // note box -20 to 140, so the two meet without overlapping.
    Node& video = placed(root, "img_Video", {0.5f, 0.5f}, {0, 0}, {900, 1300});
    video.add<engine::Image>().setColor(kVideo);
    label(placed(video, "txt_Title", {0.5f, 0.5f}, {0, -120}, {820, 200}), "Advertisement", 72, kWhite);
    label(placed(video, "txt_Note", {0.5f, 0.5f}, {0, 60}, {820, 160}), "Desktop stand-in of the ad network",
          40, kWhite);
    label(placed(root, kCountdownName, {0.5f, 1.0f}, {0, -180}, {1000, 120}), "", 48, kWhite);

    // Anchored to the top right corner. The centre lies 110 units in from both edges and half the
    // size is 70, which leaves a margin of 40.
    Node& close = placed(root, kCloseButtonName, {1.0f, 0.0f}, {-110, 110}, {140, 140});
    close.add<engine::Image>().setColor(kGold);
    label(placed(close, "txt_Close", {0.5f, 0.5f}, {0, 0}, {140, 140}), "X", 64, kNavy);
    close.add<engine::PointerCallbacks>().onClick = [this](const engine::PointerEvent&) { ads_.closeAd(); };

    root.setActive(false);
    // Kept as a shared pointer, because the later view calls and the destructor reach the node
    // through it.
    overlay_ = root.shared_from_this();
}

void SceneAdOverlay::buildBanner() {
    Node& root = scene_.createRoot(kBannerName);
    root.setDontDestroyOnLoad();
    root.setAnchors({0, 1}, {1, 1});
    root.setPivot({0.5f, 1.0f});
    root.setAnchoredPosition({0, 0});
    // The anchors already span the parent's width, so the width difference is 0 and only the
    // height of 160 is fixed.
    root.setSizeDelta({0, 160});
    root.add<engine::Image>().setColor(kGold);
    Node& text = root.addChild("txt_Banner");
    stretch(text);
    label(text, "Test banner", 44, kNavy);
    root.setActive(false);
    banner_ = root.shared_from_this();
}

// Called again for each countdown step, so it sets everything that can differ between two screens.
// The node names must stay the same as in buildOverlay.
void SceneAdOverlay::showAd(const AdScreen& screen) {
    overlay_->setActive(true);
    overlay_->setAsLastSibling();
    overlay_->find(kCountdownName)->get<engine::Text>()->setText(countdownText(screen));
    overlay_->find(kCloseButtonName)->setActive(screen.closable);
    // One title node serves both kinds of ad, so the text of the previous ad has to be
    // overwritten.
    const char* title = screen.kind == AdKind::Reward ? "Rewarded video" : "Advertisement";
    overlay_->find("img_Video/txt_Title")->get<engine::Text>()->setText(title);
}

void SceneAdOverlay::hideAd() {
    overlay_->setActive(false);
}

void SceneAdOverlay::showBanner(bool isTop) {
    // Anchor and pivot move together: 0 puts the banner's upper edge on the top of the screen, 1
    // its lower edge on the bottom.
    banner_->setAnchors({0, isTop ? 0.0f : 1.0f}, {1, isTop ? 0.0f : 1.0f});
    banner_->setPivot({0.5f, isTop ? 0.0f : 1.0f});
    banner_->setAnchoredPosition({0, 0});
    banner_->setActive(true);
    // Below a showing ad, above the game.
    banner_->setAsLastSibling();
    // Moving the banner to the end gives game, overlay, banner; this turns it into game, banner,
    // overlay.
    if (overlay_->activeSelf()) {
        overlay_->setAsLastSibling();
    }
}

void SceneAdOverlay::hideBanner() {
    banner_->setActive(false);
}

} // namespace OrbelSDK::Standin
