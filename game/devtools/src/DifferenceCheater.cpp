/*
 * Draws the developer cheat window with ImGui as a panel of the debug overlay. Register builds the
 * header and the four panels' entries, then adds a panel whose callback runs OnGUI on each pass;
 * OnGUI draws either the collapsed button or the open window. Entries hold callbacks that fetch
 * the live records when pressed, or forward to the hooks. The chosen panel, the open state and the
 * drag state live in the object, so a change made in one pass shapes what is drawn afterwards.
 */
#include "game/devtools/DifferenceCheater.h"

#include "engine/platform/Log.h"
#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/LevelCFG.h"
#include "game/data/DataManager.h"
#include "game/devtools/CheatProgress.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <exception>
#include <string_view>

namespace VantyrGame::Games::Cheater {
namespace {

// The two window captions, marked bold as rich text.
constexpr std::string_view kCheatButton = "<b>Cheat</b>";
constexpr std::string_view kCheatWindow = "<b>Cheat Window</b>";

// The text of a caption without its bold mark, and whether it had one.
struct Caption {
    std::string text;
    bool bold = false;
};

// Strips the mark only when both ends are present: "<b>Cheat</b>" gives "Cheat" with bold true,
// while a text with just one of the tags comes back whole and not bold.
Caption ReadCaption(std::string_view rich) {
    constexpr std::string_view open = "<b>";
    constexpr std::string_view close = "</b>";
    if (rich.starts_with(open) && rich.ends_with(close)) {
        rich.remove_prefix(open.size());
        rich.remove_suffix(close.size());
        return {std::string(rich), true};
    }
    return {std::string(rich), false};
}

// The error hook of ImGui's stack recovery: the stacks a failed panel left open.
void LogUnclosed(void*, const char* format, ...) {
    engine::log::warning(std::string("cheat window: closed what a failed panel left open: ") + format);
}

} // namespace

DifferenceCheater::DifferenceCheater(engine::DebugGui& gui, DeveloperHooks& hooks)
    : gui_(gui), hooks_(hooks) {}

// The panel's callback captures this, so it has to leave the overlay before the object goes. An id
// of 0 means Register has not added a panel.
DifferenceCheater::~DifferenceCheater() {
    if (panelId_ != 0) {
        gui_.removePanel(panelId_);
    }
}

void DifferenceCheater::Register() {
    // A second call keeps the existing entries and their typed texts, and adds no second panel.
    if (panelId_ != 0) {
        return;
    }
    selcetPanel = WindowType::Tools;
    entityDic.clear();
    drawEntinity.clear();
    // Gives each panel a list up front, even one that would get no entries.
    for (WindowType type : kWindowTypes) {
        entityDic[type];
    }

    drawEntinity.push_back(std::make_unique<CheatTitleEntity>("游戏作弊辅助工具"));
    drawEntinity.push_back(std::make_unique<CheatToolbarEntity>(
        [this] { return selcetPanel; }, [this](WindowType type) { selcetPanel = type; }));
    drawEntinity.push_back(std::make_unique<CheatSpaceEntity>(50.0f));

    // The month entries edit the first offered year of the daily calendar, the year the
    // player sees first on the daily tab.
    auto month = [](auto edit) {
        // Records and tables are looked up at each press rather than captured, so an edit does not
        // work on a record replaced since Register. The temporary returned by SavedRecord lives
        // until the end of the return expression, which keeps the raw pointer valid during the
        // edit.
        return [edit](const std::optional<std::string>& text) {
            return edit(text, SavedRecord<GameDataAsset>().get(), FirstOfferedYear(Records().DailyTable()));
        };
    };
    auto card = [](auto edit) {
        return [edit](const std::optional<std::string>& text) {
            return edit(text, SavedRecord<ActivityDataAsset>().get(), Records().ActivityTable());
        };
    };
    entityDic[WindowType::Daily].push_back(std::make_unique<CheatProgressEntity>(
        "Daily", std::vector<CheatProgressEntity::Button>{{"完成月份", month(CompleteDailyMonth)},
                                                          {"取消完成月份", month(CancelDailyMonth)}}));
    entityDic[WindowType::Activity].push_back(std::make_unique<CheatProgressEntity>(
        "Activity", std::vector<CheatProgressEntity::Button>{{"完成活动", card(CompleteActivityCard)},
                                                             {"取消完成活动", card(CancelActivityCard)}}));
    entityDic[WindowType::Normal].push_back(std::make_unique<CheatProgressEntity>(
        "Normal", std::vector<CheatProgressEntity::Button>{
                      {"开启关卡", [](const std::optional<std::string>& text) {
                           // Navigation goes in as a callback, so the play window opens only if
                           // OpenNormalLevel accepts the number and calls it.
                           return OpenNormalLevel(text, SavedRecord<GameDataAsset>().get(),
                                                  Records().LevelTable(),
                                                  [] { Navigation().OpenNormalGame(); });
                       }}}));
    AddTools();

    // Added last, when the lists are complete, because from here on the overlay may call OnGUI.
    panelId_ = gui_.addPanel([this] {
        OnGUI();
        return true;
    });
}

void DifferenceCheater::AddTools() {
    auto& tools = entityDic[WindowType::Tools];
    tools.push_back(
        std::make_unique<CheatSwitchEntity>("Canvans", [this](bool isOn) { hooks_.ShowLogConsole(isOn); }));
    tools.push_back(
        std::make_unique<CheatSwitchEntity>("作弊按钮", [this](bool isOn) { isShowCheatObj = isOn; }));
    tools.push_back(
        std::make_unique<CheatSwitchEntity>("Debug", [](bool isOn) { engine::log::setEnabled(isOn); }));
    // The records are reset before the app is asked to end; without player data the button only
    // quits.
    tools.push_back(std::make_unique<CheatButtonEntity>("清理数据", [this] {
        if (DataManager* data = Records().Data()) {
            data->DeleteAll();
        }
        hooks_.Quit();
    }));
    // The switch speaks of ads but the hook of passing them, hence the negation: "Open" gives isOn
    // true and pass false, so the ad policy is asked again; "Close" gives pass true, so requests
    // succeed without an ad. The rewarded switch below works the same way.
    tools.push_back(std::make_unique<CheatSwitchEntity>(
        "插屏广告", [this](bool isOn) { hooks_.SetPassInterstitialAds(!isOn); }));
    tools.push_back(std::make_unique<CheatSwitchEntity>(
        "激励广告", [this](bool isOn) { hooks_.SetPassRewardAds(!isOn); }));
    tools.push_back(std::make_unique<CheatButtonEntity>("播放激励!", [this] { hooks_.TestRewardAd(); }));
    tools.push_back(
        std::make_unique<CheatButtonEntity>("播放插屏!", [this] { hooks_.TestInterstitialAd(); }));
    tools.push_back(std::make_unique<CheatButtonEntity>("展示横幅!", [this] { hooks_.ShowBanner(); }));
    tools.push_back(std::make_unique<CheatButtonEntity>("关闭横幅!", [this] { hooks_.HideBanner(); }));
}

void DifferenceCheater::OnGUI() {
    if (isOpen) {
        DrawOpen();
    } else {
        DrawCollapsed();
    }
}

void DifferenceCheater::DrawCollapsed() {
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings;
    // The position is set from minBound on every pass and ImGui's own moving is off, so FollowDrag
    // is what moves the window.
    ImGui::SetNextWindowPos(ImVec2(minBound.x, minBound.y));
    // The bound is the least size: the button of the tools' font size grows the window.
    ImGui::SetNextWindowSizeConstraints(ImVec2(minBound.width, minBound.height), ImVec2(FLT_MAX, FLT_MAX));
    ImGui::Begin("##CheatCollapsed", nullptr, flags);
    const Caption caption = ReadCaption(kCheatButton);
    // Pushes a font in both cases, so that the PopFont below always has its match.
    ImGui::PushFont(caption.bold ? gui_.boldFont() : ImGui::GetFont());
    const bool pressed = ImGui::Button(caption.text.c_str(), ImVec2(0.0f, fixedSieze));
    gui_.noteItem(caption.text);
    ImGui::PopFont();
    FollowDrag(minBound);
    ImGui::End();
    // Acted on after End, so this pass finishes in the collapsed form and the open window appears
    // with the next one.
    if (pressed) {
        isOpen = true;
    }
}

void DifferenceCheater::DrawOpen() {
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings;
    ImGui::SetNextWindowPos(ImVec2(windowBound.x, windowBound.y));
    ImGui::SetNextWindowSize(ImVec2(windowBound.width, windowBound.height));
    // Opaque: the window is read over the game and the log console.
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::Begin("##CheatWindow", nullptr, flags);
    const Caption caption = ReadCaption(kCheatWindow);
    ImGui::PushFont(caption.bold ? gui_.boldFont() : ImGui::GetFont());
    // The scale is relative to kFontSize: with fontSize 40 the title is drawn at 60 px, and the
    // call after it brings the rest of the window back to 40.
    ImGui::SetWindowFontScale(1.5f * fontSize / engine::DebugGui::kFontSize);
    ImGui::TextUnformatted(caption.text.c_str());
    gui_.noteItem(caption.text);
    ImGui::SetWindowFontScale(fontSize / engine::DebugGui::kFontSize);
    ImGui::PopFont();
    // A negative width is measured from the right edge, so the button spans the content width less
    // 1 px.
    bool close = ImGui::Button("CloseWinodw", ImVec2(-1.0f, fixedSieze));
    gui_.noteItem("CloseWinodw");
    // The entries scroll in their own child, so the title and the close button stay in view.
    // EndChild and End must run on every path, which is why DrawEntries lets no exception out.
    ImGui::BeginChild("##entries");
    DrawEntries();
    ImGui::EndChild();
    FollowDrag(windowBound);
    ImGui::End();
    if (close) {
        isOpen = false;
        // Both forms share the drag state, so a drag must not carry over to the collapsed button.
        dragging_ = false;
    }
}

void DifferenceCheater::DrawEntries() {
    CheatCanvas canvas{gui_, fixedSieze};
    // One try covers the header and the panel: the first entry that throws, while drawing or in
    // its action, ends the list for this pass, and a header failure is logged under the chosen
    // panel's name too.
    try {
        for (auto& entity : drawEntinity) {
            entity->Draw(canvas);
        }
        for (auto& entity : entityDic[selcetPanel]) {
            entity->Draw(canvas);
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("cheat window: the ") + WindowTypeName(selcetPanel) +
                           " panel failed: " + e.what());
        // Pops the ids, groups and styles the failed entry left pushed in the child window, since
        // ImGui expects them balanced at EndChild.
        ImGui::ErrorCheckEndWindowRecover(LogUnclosed);
    } catch (...) {
        engine::log::error(std::string("cheat window: the ") + WindowTypeName(selcetPanel) + " panel failed");
        ImGui::ErrorCheckEndWindowRecover(LogUnclosed);
    }
}

// Works on the current ImGui window, so it is called between Begin and End. The new bound takes
// effect on the next pass, when the window position is set from it.
void DifferenceCheater::FollowDrag(engine::Rect& bound) {
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 barMin(origin.x + titleRect.x, origin.y + titleRect.y);
    const ImVec2 barMax(barMin.x + titleRect.width, barMin.y + titleRect.height);
    // A drag starts only with a click inside the bar and off any item, so pressing a button does
    // not move the window. The bar is 1080 wide and the open window 900; the hover test rules out
    // the part that sticks out.
    if (!dragging_ && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && !ImGui::IsAnyItemHovered() &&
        ImGui::IsMouseHoveringRect(barMin, barMax, false)) {
        dragging_ = true;
    }
    if (!dragging_) {
        return;
    }
    // Once started, the drag lasts until the button is released, even if the pointer leaves the
    // bar.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        dragging_ = false;
        return;
    }
    // Adds this frame's mouse movement: a bound at 150, 150 with a delta of 10, -4 moves to 160,
    // 146. It is not clamped to the screen.
    const ImVec2 delta = ImGui::GetIO().MouseDelta;
    bound.x += delta.x;
    bound.y += delta.y;
}

} // namespace VantyrGame::Games::Cheater
