/*
 * Runs the main window as three tabs over three pages, with a background and a bar sprite that
 * follow the tab and the timed activity. AwakeWindow binds the controls and initialises the pages;
 * during that the home page reports the activity it found, which sets the skin. Tab taps, openings
 * and the home page's daily callback meet in OnHomeSelectChange, which picks the bar, sends the
 * event and lets OnChangePage swap pages. nowMainUIType remembers which page to hide at the next
 * change.
 */
#include "game/ui/MainWindow.h"

#include "UIIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/config/ActivityCFG.h"
#include "game/core/ExtensionTool.h"
#include "game/core/TimeHelper.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

#include <nlohmann/json.hpp>

namespace VantyrGame {

namespace {
constexpr float SkinFadeSeconds = 0.35f;
} // namespace

// A field missing from the template leaves its sprite key empty; one that isn't a string makes
// value throw.
void MainWindow::deserialize(const nlohmann::json& fields) {
    WindowBase::deserialize(fields);
    sp_NormalBg = fields.value("sp_NormalBg", "");
    sp_DiEffect = fields.value("sp_DiEffect", "");
    sp_DiWhiteDi = fields.value("sp_DiWhiteDi", "");
}

void MainWindow::AwakeWindow() {
    engine::Node& self = node();
    homeUI = &engine::bindChild<MainWindowButtomUIController>(self, "homeUI");
    dailyUI = &engine::bindChild<MainWindowButtomUIController>(self, "dailyUI");
    awardsUI = &engine::bindChild<MainWindowButtomUIController>(self, "awardsUI");
    homeUIPage = &engine::bindChild<HomeUIPage>(self, "homeUIPage");
    dailyUIPage = &engine::bindChild<DailyTabPage>(self, "dailyUIPage");
    awardUIPage = &engine::bindChild<AwardsTabPage>(self, "awardUIPage");
    image_Bg = &engine::bindChild<engine::Image>(self, "image_Bg");
    image_Di = &engine::bindChild<engine::Image>(self, "image_Di");
    txt_Home = &engine::bindChild<engine::Text>(self, "txt_Home");
    txt_Daily = &engine::bindChild<engine::Text>(self, "txt_Daily");
    txt_Awards = &engine::bindChild<engine::Text>(self, "txt_Awards");

    const auto select = [this](MainUIType type) { OnHomeSelectChange(type); };
    homeUI->Init(MainUIType::Home, select);
    dailyUI->Init(MainUIType::Daily, select);
    awardsUI->Init(MainUIType::Awards, select);

    const HomeUIPage::ActivityCheck check = [this](const ActivityOpenInfoCFG* cfg, bool isCommingSoon) {
        OnActivityCheckEnd(cfg, isCommingSoon);
    };
    const WindowAction ended = [this] { OnActivityEnd(); };
    const WindowAction enterDaily = [this] { OnHomeSelectChange(MainUIType::Daily); };
    // Runs check before it returns, which writes to image_Bg and image_Di, so both images have to
    // be bound by now.
    homeUIPage->Init(
        HomeUIPageSetup{.onActivityCheck = check, .onActivityEnd = ended, .onEnterDaily = enterDaily});
    const OfferedMonths range = Records().DailyMonths();
    dailyUIPage->Init(range);
    awardUIPage->Init(range);
    FlashWindow();

    txt_Home->setText(Texts().Get(TextIds::Home));
    txt_Daily->setText(Texts().Get(TextIds::Daily));
    txt_Awards->setText(Texts().Get(TextIds::Awards));
}

MainWindowOpening MainWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    MainWindowOpening opening;
    OpeningReader(par, window).Read(opening.page);
    return opening;
}

void MainWindow::Open(const MainWindowOpening& opening) {
    ShowWindow();
    PlayBGM();
    OnHomeSelectChange(opening.page);
    const ActivityCFGDataAsset* table = Records().ActivityTable();
    // Asks the table afresh: kind is 1 with an activity running now, 0 with none or without a
    // table.
    const bool running =
        table != nullptr && table->GetIsHaveAtivity(TimeHelper::GetUTCTimeSpanUtick()) != nullptr;
    Analytics().ShowEvent("home", "content", "show", {{{"kind", running ? 1 : 0}}});
}

void MainWindow::FlashWindow() {
    homeUIPage->Flash();
    dailyUIPage->Flash();
    awardUIPage->Flash();
}

void MainWindow::ShowDailyGetAni(const std::string& gameID, engine::Vec3 pos) {
    using TesselTool::Utils::ExtensionTool;
    OnHomeSelectChange(MainUIType::Daily);
    // The id is cut by position: "20310405" gives "2031", "04" and "05". Any other length is
    // logged, and the player stays on the daily tab without the animation.
    if (gameID.size() != 8) {
        engine::log::error("MainWindow: \"" + gameID + "\" is not a daily level id");
        return;
    }
    dailyUIPage->GetMedalAni(ExtensionTool::StringToInt(gameID.substr(0, 4)),
                             ExtensionTool::StringToInt(gameID.substr(4, 2)),
                             ExtensionTool::StringToInt(gameID.substr(6, 2)), pos);
}

void MainWindow::FlashHomePage(bool isChangeType) {
    if (isChangeType) {
        // Goes straight to OnChangePage, so a change made here sends no tab event.
        OnChangePage(MainUIType::Home);
    }
    homeUIPage->Flash();
}

void MainWindow::PlayBGM() {
    Sounds().PlayBGM(SoundIds::HomeMusic);
}

void MainWindow::OnHomeSelectChange(MainUIType type) {
    OnChangeDiEffect(type);
    switch (type) {
    case MainUIType::Home:
        Analytics().ClickEvent("home", "content", "tab_home");
        break;
    case MainUIType::Awards:
        Analytics().ClickEvent("home", "content", "tab_award");
        break;
    case MainUIType::Daily:
        // Without the saved record the welcome is passed over, but the event and the page change
        // still follow.
        if (auto special = SavedRecord<SpecialGameDataAsset>()) {
            // The flag is set only when the welcome really opened, so a player who never saw
            // it still gets it later.
            if (!special->isHaveChooseDailyChallangePage && Navigation().OpenDailyWelcome()) {
                special->isHaveChooseDailyChallangePage = true;
            }
        }
        Analytics().ClickEvent("home", "content", "tab_daily");
        break;
    case MainUIType::None:
        break;
    }
    OnChangePage(type);
}

// Null only for None. OnChangePage relies on TabOf having a tab wherever this gives a page, so a
// new type has to be added to both.
UIPage* MainWindow::PageOf(MainUIType type) const {
    switch (type) {
    case MainUIType::Home:
        return homeUIPage;
    case MainUIType::Daily:
        return dailyUIPage;
    case MainUIType::Awards:
        return awardUIPage;
    case MainUIType::None:
        break;
    }
    return nullptr;
}

MainWindowButtomUIController* MainWindow::TabOf(MainUIType type) const {
    switch (type) {
    case MainUIType::Home:
        return homeUI;
    case MainUIType::Daily:
        return dailyUI;
    case MainUIType::Awards:
        return awardsUI;
    case MainUIType::None:
        break;
    }
    return nullptr;
}

void MainWindow::OnChangePage(MainUIType type) {
    // Choosing the shown tab again skips the hiding and just shows it once more. Changing to None
    // hides the current page and shows nothing in its place.
    if (type != nowMainUIType) {
        if (UIPage* current = PageOf(nowMainUIType)) {
            current->Hide();
            TabOf(nowMainUIType)->FlashState(false);
        }
    }
    nowMainUIType = type;
    if (UIPage* page = PageOf(type)) {
        page->Show();
        TabOf(type)->FlashState(true);
    }
    if (type == MainUIType::Awards) {
        // Trophies and postcards may have been earned since the page was last drawn.
        awardUIPage->Flash();
    }
}

void MainWindow::OnChangeDiEffect(MainUIType type) {
    // The daily tab keeps its own bar sprite even during an activity; elsewhere the activity's bar
    // wins over the normal one for as long as sp_ActivityDiEffect is held.
    if (type == MainUIType::Daily) {
        image_Di->setSpriteKey(sp_DiWhiteDi);
    } else if (sp_ActivityDiEffect) {
        image_Di->setSprite(sp_ActivityDiEffect);
    } else {
        image_Di->setSpriteKey(sp_DiEffect);
    }
}

// Fades image_Bg out, runs swap while it is fully transparent so the change isn't seen, then fades
// it in: 0.35 s each way, 0.7 s in all.
void MainWindow::FadeBackgroundTo(std::function<void()> swap) {
    engine::ComponentRef<engine::Image> target(image_Bg);
    const auto get = [target] { return target ? target->color().a : 1.0f; };
    const auto set = [target](const float& a) {
        if (target) {
            TesselTool::Utils::ExtensionTool::SetAlpha(*target, a);
        }
    };
    // A fade still running would write the same alpha, so it is stopped before the new one starts.
    engine::Tweens::killTarget(image_Bg);
    engine::Sequence fade;
    fade.append(engine::tweenFloat(get, set, 0.0f, SkinFadeSeconds));
    fade.appendCallback(std::move(swap));
    fade.append(engine::tweenFloat(get, set, 1.0f, SkinFadeSeconds));
    fade.setTarget(image_Bg);
    fade.setOwner(image_Bg->node().lifetimeToken());
    fade.play();
}

// The flag is ignored: a non-null cfg brings its art whether the activity is running or coming.
// The normal sprites go in first, so a background or bar that cannot be resolved leaves its image
// normal without affecting the other.
void MainWindow::OnActivityCheckEnd(const ActivityOpenInfoCFG* cfg, bool) {
    image_Bg->setSpriteKey(sp_NormalBg);
    image_Di->setSpriteKey(sp_DiEffect);
    if (cfg == nullptr) {
        return;
    }
    // The activity art is interface art: the sprite resolver finds it in the content cache or
    // the built-in resources (the asset system's key loads only know the pack's catalog).
    if (auto background = engine::sprites::resolve(cfg->activityBg)) {
        sp_ActivityDi = background;
        // The swap runs only after the fade-out, when the window may be gone, hence the ref.
        engine::ComponentRef<MainWindow> self(this);
        FadeBackgroundTo([self, background] {
            if (self) {
                self->image_Bg->setSprite(background);
            }
        });
    }
    if (auto bar = engine::sprites::resolve(cfg->activityDi)) {
        sp_ActivityDiEffect = bar;
        image_Di->setSprite(bar);
    }
}

void MainWindow::OnActivityEnd() {
    image_Di->setSpriteKey(sp_DiEffect);
    // Cleared at once so that the next OnChangeDiEffect falls back to the normal bar.
    sp_ActivityDiEffect.reset();
    engine::ComponentRef<MainWindow> self(this);
    FadeBackgroundTo([self] {
        if (self) {
            self->image_Bg->setSpriteKey(self->sp_NormalBg);
            // Let go only once the normal background has taken its place.
            self->sp_ActivityDi.reset();
        }
    });
}

} // namespace VantyrGame
