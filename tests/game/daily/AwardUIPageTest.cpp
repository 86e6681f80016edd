/*
 * Checks the awards page of the main window: one trophy row per offered month, a gallery of
 * finished postcards, and the two sub-tabs between them. The tests change the saved turns or
 * postcard records first and then call Flash or select the tab, since the rows only follow the
 * data when the page is refreshed. Results are read from the rows' texts, sprites and active
 * flags. Range tests set up a second copy of the page, so the main window's own rows stay as the
 * fixture made them.
 */
#include "DailyFixture.h"

#include "engine/scene/TemplateLibrary.h"
#include "game/daily/AwardUIPage.h"
#include "game/data/ActivityDataAsset.h"
#include "game/ui/ServiceSet.h"
#include "game/ui/SoundService.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using VantyrGame::ActivityCardData;
using VantyrGame::AwardUIPage;
using VantyrGame::OfferedMonths;

// Keeps the ids of the sounds played.
class SoundRecorder : public VantyrGame::NullSoundService {
public:
    std::vector<int> sounds;
    void Play(int id) override { sounds.push_back(id); }
};

// The daily fixture (months June 2022 to March 2024 offered, today 15 March 2024) with three
// postcards in the activity table and their names in the texts.
class AwardUIPageTest : public dailytest::DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        // The fixture's configuration is copied and only the postcard list replaced, so the other
        // settings stay as they were.
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>(manager->GetCFGManager().GetConfig());
        // Each entry starts with the card id, its picture and the id of its name text: card 11
        // shows ui/postcard_1 and text 9011, Fox in the woods.
        cfg->activityCFG.cardItems = {
            {11, "ui/postcard_1", 9011, 2, {}, 0, 0, {}},
            {12, "ui/postcard_2", 9012, 2, {}, 0, 0, {}},
            {13, "ui/postcard_3", 9013, 3, {}, 0, 0, {}},
        };
        VantyrGame::StringStringDictionary texts{
            {"9011", "Fox in the woods"}, {"9012", "Lighthouse at dusk"}, {"9013", "Balloon over fields"}};
        // The month and date texts have to be added before the table is built from this
        // dictionary.
        shelltest::AddTimeAndDateTexts(texts);
        auto table = std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>();
        table->emplace_back(0, 0, texts);
        manager->InitCFG(cfg, table);
        awards = dynamic_cast<AwardUIPage*>(main->awardUIPage);
        // The cast gives null if the page is of another type. A failed assertion in SetUp also
        // keeps the test body from running on a null pointer.
        ASSERT_NE(awards, nullptr);
        cards = manager->GetDataManager().GetSaveDataAsset<VantyrGame::ActivityDataAsset>();
        ASSERT_NE(cards, nullptr);
    }

    // Finishes every day of the month but `short_` of them (the last ones).
    void FinishMonth(int year, int mouth, int short_) {
        const int days = VantyrGame::TimeHelper::GetDaysInMonth(year, mouth);
        for (int day = 1; day <= days - short_; ++day) {
            char id[40];
            // The day's id is year, month and day without separators, so 1 June 2023 is 20230601.
            std::snprintf(id, sizeof id, "%04d%02d%02d", year, mouth, day);
            // Three turns make a day count as finished.
            SetTurns(id, 3);
        }
    }

    // A postcard record as the tower leaves it when its fourth piece is won: unlocked, finished
    // and dated, its pieces those of the postcard grid.
    std::shared_ptr<ActivityCardData> FinishedByTower(int cardID, const char* date) {
        // Asking for a card without a record makes one, even for an id the activity table does not
        // have. The order of these first calls is therefore the order of the records.
        auto card = cards->GetCardData(cardID);
        card->isLock = false;
        card->activityType = VantyrGame::ActivityType::Tower;
        card->isFinish = true;
        card->finishTime = date;
        return card;
    }

    // A postcard record as the postcard activity leaves it when its last piece is won.
    std::shared_ptr<ActivityCardData> FinishedInPostcardActivity(int cardID, const char* date) {
        auto card = cards->GetCardData(cardID);
        card->isLock = false;
        for (float& progress : card->GetActivityProgress(4)) {
            (void)progress;
        }
        // Every chip is set to finished first, because isFinish is then taken from the record's
        // own IsFinishAll and not simply set to true as for the tower.
        for (auto& chip : card->cardChipInfos) {
            chip->finishCount = 3;
        }
        card->isFinish = card->IsFinishAll();
        card->finishTime = date;
        return card;
    }

    // An unset reference counts as not shown and is not followed.
    static bool Shown(const engine::NodeRef& node) { return node && node->activeSelf(); }

    // The main window's template made again, its Awards page set up on `range` alone.
    AwardUIPage& PageOnRange(const OfferedMonths& range) {
        auto templ = engine::TemplateLibrary::shared().find("MainWindow");
        EXPECT_NE(templ, nullptr);
        // The copy hangs under a root of its own and belongs to the scene, so the returned
        // reference lasts as long as the scene keeps that root.
        engine::Node& copy = templ->instantiate(scene.createRoot("otherMainWindow"));
        auto* other = copy.findDescendant("awardUIPage")->get<AwardUIPage>();
        other->Init(range);
        return *other;
    }

    AwardUIPage* awards = nullptr;
    std::shared_ptr<VantyrGame::ActivityDataAsset> cards;
};

// A range is first year, first month, last year, last month, with both ends included.
struct RangeCase {
    const char* name;
    OfferedMonths range;
    std::vector<std::string> rows; // the rows' "year.month", top to bottom
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class AwardRangeTest : public AwardUIPageTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AwardRangeTest, OneRowPerMonthNewestFirstEachWithItsOwnYear) {
    const RangeCase& c = GetParam();
    AwardUIPage& other = PageOnRange(c.range);
    // The sizes must match before the loop, which indexes the page's rows by the expected ones.
    ASSERT_EQ(other.items.size(), c.rows.size());
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
        EXPECT_EQ(other.items[k]->txt_Time->text(), c.rows[k]) << "row " << k;
        EXPECT_EQ(other.items[k]->node().name(), "trophy_" + std::to_string(k));
        if (k > 0) {
            // Positions grow downwards here, so a larger y is a lower row.
            EXPECT_GT(other.items[k]->node().anchoredPosition().y,
                      other.items[k - 1]->node().anchoredPosition().y)
                << "each row below the one before";
        }
    }
}

// One range is a single month, one crosses a year's end, and one runs from October to October. The
// last gives 13 rows in which the same month name appears twice and only the year tells them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Awards, AwardRangeTest,
    ::testing::Values(RangeCase{"a single month", {2023, 5, 2023, 5}, {"May 2023"}},
                      RangeCase{"November to February",
                                {2022, 11, 2023, 2},
                                {"February 2023", "January 2023", "December 2022", "November 2022"}},
                      RangeCase{"a whole year to October",
                                {2022, 10, 2023, 10},
                                {"October 2023", "September 2023", "August 2023", "July 2023", "June 2023",
                                 "May 2023", "April 2023", "March 2023", "February 2023", "January 2023",
                                 "December 2022", "November 2022", "October 2022"}}),
    testsupport::CaseName{});

TEST(TrophyMonthsNewestFirst, ARangeEndingBeforeItStartsHasNoMonth) {
    // March to February of the same year gives an empty list rather than wrapping round into the
    // next year.
    EXPECT_TRUE(VantyrGame::TrophyMonthsNewestFirst({2024, 3, 2024, 2}).empty());
}

// A month with some of its days finished and what its row must then show. The fill is the finished
// days divided by the days of the month.
struct TrophyCase {
    const char* name;
    int year;
    int mouth;
    int daysShort; // days of the month left unfinished; -1 for none finished
    const char* count;
    float fill;
    const char* trophy;
};

void PrintTo(const TrophyCase& c, std::ostream* os) {
    *os << c.name;
}

class AwardTrophyTest : public AwardUIPageTest, public ::testing::WithParamInterface<TrophyCase> {};

TEST_P(AwardTrophyTest, TheFullTrophyOnlyWhenEveryDayIsDone) {
    const TrophyCase& c = GetParam();
    // For -1 no turns are written at all, so the month stays as the fixture left it.
    if (c.daysShort >= 0) {
        FinishMonth(c.year, c.mouth, c.daysShort);
    }
    // The rows were filled during set-up and show the new turns only after this refresh.
    awards->Flash();
    const VantyrGame::AwardsDailyTrophyItem* row = nullptr;
    // The row is looked up by year and month, so the test does not depend on where it stands in
    // the list.
    for (const auto& item : awards->items) {
        if (item->year == c.year && item->mouth == c.mouth) {
            row = item.get();
        }
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txt_CountInfo->text(), c.count);
    EXPECT_FLOAT_EQ(row->img_Progress->fillAmount(), c.fill);
    EXPECT_EQ(row->img_trophy->spriteKey(), c.trophy);
}

// June has 30 days, so one day short gives 29/30 and the locked picture. February 2024 is a leap
// month and needs 29 days. In March 2024, 31 - 20 leaves 11 finished days.
INSTANTIATE_TEST_SUITE_P(
    Awards, AwardTrophyTest,
    ::testing::Values(
        TrophyCase{"full_month", 2023, 6, 0, "30/30", 1.0f, "ui/trophy_2023_06"},
        TrophyCase{"one_day_short", 2023, 6, 1, "29/30", 29.0f / 30.0f, "ui/trophy_2023_06_locked"},
        TrophyCase{"nothing_done", 2023, 7, -1, "0/31", 0.0f, "ui/trophy_2023_07_locked"},
        TrophyCase{"leap_february_full", 2024, 2, 0, "29/29", 1.0f, "ui/trophy_2024_02"},
        TrophyCase{"current_month_in_part", 2024, 3, 20, "11/31", 11.0f / 31.0f, "ui/trophy_2024_03_locked"}),
    testsupport::CaseName{});

TEST_F(AwardUIPageTest, RowsStartAtTheNewestOfferedMonthAndTheTabRefreshesThem) {
    // Seven months of 2022, twelve of 2023 and three of 2024 make 22.
    ASSERT_EQ(awards->items.size(), 22u) << "June 2022 to March 2024";
    EXPECT_EQ(awards->items.front()->txt_Time->text(), "March 2024");
    EXPECT_EQ(awards->items.back()->txt_Time->text(), "June 2022");
    EXPECT_EQ(awards->items.front()->txt_CountInfo->text(), "0/31");
    SetTurns("20240315", 3);
    main->OnHomeSelectChange(VantyrGame::MainUIType::Awards);
    EXPECT_EQ(awards->items.front()->txt_CountInfo->text(), "1/31") << "showing the tab redraws the page";
    // The tab is already showing here, so the second selection must refresh the page even though
    // nothing switches.
    SetTurns("20240314", 3);
    main->OnHomeSelectChange(VantyrGame::MainUIType::Awards);
    EXPECT_EQ(awards->items.front()->txt_CountInfo->text(), "2/31") << "so does asking for the tab again";
}

TEST_F(AwardUIPageTest, TwentyTwoMonthsScrollByDragWithinTheirEnds) {
    VantyrGame::GameScrollView& list = *awards->dailyScroll;
    const float max = list.MaxOffset();
    ASSERT_GT(max, 0.0f) << "22 rows are taller than the list";
    engine::PointerEvent press;
    // Points are given in the list's own space and turned into world positions, as the pointer
    // events carry world positions.
    press.position = list.node().localToWorld({540.0f, 900.0f});
    list.pointerBeginDrag(press);
    engine::PointerEvent move = press;
    move.position = list.node().localToWorld({540.0f, 500.0f});
    list.pointerDragMove(move);
    // The pointer went from 900 up to 500, so the list has scrolled by 400.
    EXPECT_FLOAT_EQ(list.Offset(), 400.0f);
    // This point is far beyond what 22 rows can scroll, so the offset must stop at MaxOffset.
    move.position = list.node().localToWorld({540.0f, -20000.0f});
    list.pointerDragMove(move);
    EXPECT_FLOAT_EQ(list.Offset(), max) << "held at the last row";
    // A new drag starts from the current pointer place and offset. Pulling far the other way must
    // then stop at 0 and not go negative.
    list.pointerBeginDrag(move);
    move.position = list.node().localToWorld({540.0f, 20000.0f});
    list.pointerDragMove(move);
    EXPECT_FLOAT_EQ(list.Offset(), 0.0f) << "held at the first row";
}

TEST_F(AwardUIPageTest, WithoutAFinishedPostcardTheEmptyGalleryShows) {
    cards->GetCardData(11)->isLock = false; // started, not finished
    awards->Flash();
    EXPECT_FALSE(awards->isHaveActivity);
    // obj_Event is the part shown for an empty gallery and obj_Daily the part that holds the
    // postcards.
    EXPECT_TRUE(Shown(awards->obj_Event));
    EXPECT_FALSE(Shown(awards->obj_Daily));
    EXPECT_EQ(awards->ShownPostcards(), 0);
}

TEST_F(AwardUIPageTest, PostcardsFinishedByTheTowerAndInAPostcardActivityShowInRecordOrderWithTheirDates) {
    // The records are made in the order 12, 13, 11. Card 13 is not finished and gets no row, so
    // the page shows 12 and then 11, which is not the order of the card ids.
    FinishedInPostcardActivity(12, "2024/03/12");
    cards->GetCardData(13); // touched, never finished
    FinishedByTower(11, "2024/03/01");
    awards->Flash();
    EXPECT_TRUE(awards->isHaveActivity);
    EXPECT_FALSE(Shown(awards->obj_Event));
    EXPECT_TRUE(Shown(awards->obj_Daily));
    ASSERT_EQ(awards->ShownPostcards(), 2);
    struct Row {
        int card;
        const char* name;
        const char* picture;
        const char* date;
    };
    // The stored date 2024/03/12 is shown as March 12, 2024, built from the month texts added in
    // SetUp.
    const Row expected[] = {{12, "Lighthouse at dusk", "ui/postcard_2", "March 12, 2024"},
                            {11, "Fox in the woods", "ui/postcard_1", "March 1, 2024"}};
    for (std::size_t k = 0; k < 2; ++k) {
        const VantyrGame::AwardActivityItem& row = *awards->awardActivityItems[k];
        EXPECT_EQ(row.cardID, expected[k].card) << k;
        EXPECT_EQ(row.txt_Name->text(), expected[k].name) << k;
        EXPECT_EQ(row.img_Sprite->spriteKey(), expected[k].picture) << k;
        EXPECT_EQ(row.txt_Time->text(), expected[k].date) << k;
        EXPECT_TRUE(row.node().activeSelf()) << k;
    }
    EXPECT_GT(awards->awardActivityItems[1]->node().anchoredPosition().y,
              awards->awardActivityItems[0]->node().anchoredPosition().y);

    // Refreshing again must reuse the two rows already made.
    awards->Flash();
    EXPECT_EQ(awards->awardActivityItems.size(), 2u) << "a second refresh makes no more rows";
}

TEST_F(AwardUIPageTest, AFinishedPostcardMissingFromTheTableIsLeftOutOfTheGallery) {
    // Card 99 is finished but has no entry in the table, so there is no name or picture for it.
    // Card 13 takes the first row and no gap is left.
    FinishedByTower(99, "2024/02/02");
    FinishedByTower(13, "2024/02/03");
    awards->Flash();
    ASSERT_EQ(awards->ShownPostcards(), 1);
    EXPECT_EQ(awards->awardActivityItems[0]->cardID, 13);
    EXPECT_TRUE(awards->isHaveActivity);
}

TEST_F(AwardUIPageTest, RowsNoLongerFinishedAreHiddenAndTheEmptyGalleryComesBack) {
    FinishedByTower(11, "2024/03/01");
    FinishedByTower(12, "2024/03/02");
    awards->Flash();
    ASSERT_EQ(awards->ShownPostcards(), 2);
    // The rows outlive the records: they are only switched off, which is why they can still be
    // indexed after the refresh.
    cards->cardData.clear(); // the progress deleted
    awards->Flash();
    EXPECT_EQ(awards->ShownPostcards(), 0);
    EXPECT_FALSE(awards->awardActivityItems[0]->node().activeSelf());
    EXPECT_FALSE(awards->awardActivityItems[1]->node().activeSelf());
    EXPECT_TRUE(Shown(awards->obj_Event));
}

// A starting sub-tab, the button tapped, and what must follow. The sound is expected just when the
// tap changes the sub-tab.
struct SubTabCase {
    const char* name;
    bool startInDaily;
    bool tapDaily; // else the Event button
    bool endsInDaily;
    bool sounds;
};

void PrintTo(const SubTabCase& c, std::ostream* os) {
    *os << c.name;
}

class AwardSubTabTest : public AwardUIPageTest, public ::testing::WithParamInterface<SubTabCase> {};

TEST_P(AwardSubTabTest, OnlyTheOtherSubTabSwitchesAndSounds) {
    const SubTabCase& c = GetParam();
    // The page starts on the daily sub-tab. This tap comes before the recorder is installed, so
    // its sound is not counted.
    if (!c.startInDaily) {
        awards->OnEventTap();
    }
    SoundRecorder recorder;
    // The services are copied and only the sounds replaced, so the rest of the game keeps working
    // during the tap.
    const VantyrGame::ServiceSet game = VantyrGame::InstalledServices();
    VantyrGame::ServiceSet recorded = game;
    recorded.sounds = &recorder;
    VantyrGame::SetServices(recorded);
    Tap(c.tapDaily ? *awards->btn_Daily : *awards->btn_Event);
    // The recorder is a local object, so the earlier services are put back before it goes out of
    // scope.
    VantyrGame::SetServices(game);
    EXPECT_EQ(awards->isInDaily, c.endsInDaily);
    // A switch plays sound 3 exactly once; a tap on the sub-tab already showing plays nothing.
    EXPECT_EQ(recorder.sounds, c.sounds ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(Shown(awards->dailyObject), c.endsInDaily);
    EXPECT_EQ(Shown(awards->obj_DailySelect), c.endsInDaily);
    // obj_EventySelect is shown together with the daily sub-tab and obj_EventUnSelect with the
    // event one, so these two do not follow what their names suggest.
    EXPECT_EQ(Shown(awards->obj_EventySelect), c.endsInDaily);
    EXPECT_EQ(Shown(awards->eventsObject), !c.endsInDaily);
    EXPECT_EQ(Shown(awards->obj_DailyUnSelect), !c.endsInDaily);
    EXPECT_EQ(Shown(awards->obj_EventUnSelect), !c.endsInDaily);
}

// All four combinations of starting sub-tab and tapped button.
INSTANTIATE_TEST_SUITE_P(Awards, AwardSubTabTest,
                         ::testing::Values(SubTabCase{"daily_tapped_on_daily", true, true, true, false},
                                           SubTabCase{"event_tapped_on_daily", true, false, false, true},
                                           SubTabCase{"event_tapped_on_event", false, false, false, false},
                                           SubTabCase{"daily_tapped_on_event", false, true, true, true}),
                         testsupport::CaseName{});

// The cases of AwardSubTabTest that begin in daily rely on this starting state, as they do nothing
// to reach it.
TEST_F(AwardUIPageTest, StartsOnTheDailySubTabWithItsLabels) {
    EXPECT_TRUE(awards->isInDaily);
    EXPECT_TRUE(Shown(awards->dailyObject));
    EXPECT_FALSE(Shown(awards->eventsObject));
}

} // namespace
