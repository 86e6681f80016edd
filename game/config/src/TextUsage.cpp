/*
 * Keeps a fixed register of the game's text ids and a length limit for each role a text can play.
 * A row ties an id to its role, the number of values filled into the text, and a note on where the
 * text appears. The two public functions share no changing state and can be called in any order:
 * one hands out the whole register, the other turns a role into a number. A caller joins them
 * through the role, so the row for text 51 has the role Line and two values, and that role gives a
 * limit of 56.
 */
#include "game/config/TextUsage.h"

#include <array>

namespace VantyrGame {

namespace {

using R = TextRole;

// Rows stand in ascending id order with no id twice, and the ids have gaps, so a row's position
// says nothing about its id. The third field must equal the number of different placeholders in
// the text: 1309 takes {0}, {1} and {2} and so has 3, while 1028 has 0 because its number follows
// the text instead of filling a slot. Month m from 1 to 12 has its plain name at id 3 + m and its
// date form at 1310 + m, so March is 6 and 1313. Spelling out TextUse in every row lets std::array
// deduce its element type and size, so a new row needs no count changed.
constexpr std::array kUses{
    TextUse{2, R::Title, 0, "home daily card and daily page title"},
    TextUse{4, R::MonthName, 0, "January: calendar header, month name of texts 55 and 1310"},
    TextUse{5, R::MonthName, 0, "February"},
    TextUse{6, R::MonthName, 0, "March"},
    TextUse{7, R::MonthName, 0, "April"},
    TextUse{8, R::MonthName, 0, "May"},
    TextUse{9, R::MonthName, 0, "June"},
    TextUse{10, R::MonthName, 0, "July"},
    TextUse{11, R::MonthName, 0, "August"},
    TextUse{12, R::MonthName, 0, "September"},
    TextUse{13, R::MonthName, 0, "October"},
    TextUse{14, R::MonthName, 0, "November"},
    TextUse{15, R::MonthName, 0, "December"},
    TextUse{16, R::Button, 0, "play: home start and cards, tower play"},
    TextUse{17, R::Label, 0, "home daily card when today is done"},
    TextUse{18, R::Button, 0,
            "continue: tutorial win, settings from a level, daily page, postcard windows, rules next"},
    TextUse{19, R::Button, 0, "try again: out of lives, time up, postcard result"},
    TextUse{20, R::Title, 0, "level restart confirmation title"},
    TextUse{21, R::Line, 0, "level restart confirmation text"},
    TextUse{22, R::Button, 0,
            "restart: confirmation, settings from a level, tutorial win, daily page, postcard window"},
    TextUse{24, R::Tab, 0, "home tab, win window home button"},
    TextUse{25, R::Tab, 0, "daily tab, awards daily sub-tab"},
    TextUse{26, R::Tab, 0, "awards tab"},
    TextUse{32, R::Label, 0, "settings: sound"},
    TextUse{33, R::Label, 0, "settings: vibration"},
    TextUse{36, R::Button, 0, "how to play: settings from home, postcard and tower windows"},
    TextUse{37, R::Title, 0, "quit game confirmation title"},
    TextUse{38, R::Line, 0, "quit game confirmation text"},
    TextUse{39, R::Button, 0, "quit game confirmation button"},
    TextUse{42, R::Weekday, 0, "calendar header Sunday"},
    TextUse{43, R::Weekday, 0, "Monday"},
    TextUse{44, R::Weekday, 0, "Tuesday"},
    TextUse{45, R::Weekday, 0, "Wednesday"},
    TextUse{46, R::Weekday, 0, "Thursday"},
    TextUse{47, R::Weekday, 0, "Friday"},
    TextUse{48, R::Weekday, 0, "Saturday"},
    TextUse{49, R::Label, 0, "daily page: selected day finished"},
    TextUse{50, R::Title, 0, "title of the win, daily result and trophy windows"},
    TextUse{51, R::Line, 2,
            "daily result, day finished: {0} month as a date names it (1311-1322), {1} day of month"},
    TextUse{52, R::Button, 0, "collect: gift, daily result, trophy, postcard won"},
    TextUse{54, R::Button, 0, "daily result: back to the calendar"},
    TextUse{55, R::Line, 2, "trophy window: {0} month name, {1} year"},
    TextUse{60, R::Tab, 0, "awards events sub-tab"},
    TextUse{73, R::Label, 0, "postcard window: before the time left"},
    TextUse{74, R::Label, 0, "postcard window: locked postcard"},
    TextUse{75, R::Line, 0, "postcard won window: above the rewards"},
    TextUse{78, R::Title, 0, "event rules title"},
    TextUse{79, R::Paragraph, 0, "tower rules, page 1"},
    TextUse{80, R::Paragraph, 0, "event rules, page 2"},
    TextUse{81, R::Paragraph, 0, "event rules, page 3"},
    TextUse{82, R::Title, 0, "awards: no postcards yet"},
    TextUse{83, R::Line, 0, "awards: how postcards are won"},
    TextUse{96, R::Title, 0, "postcard won title"},
    TextUse{97, R::Button, 0, "postcard window start"},
    TextUse{100, R::Button, 0, "daily page start"},
    TextUse{101, R::Title, 0, "postcard result heading after a loss"},
    TextUse{102, R::Title, 0, "postcard result heading after a win"},
    TextUse{103, R::Button, 0, "postcard result: back to the event"},
    TextUse{107, R::Button, 0, "event rules: close on the last page"},
    TextUse{108, R::Button, 0, "postcard window: previous page"},
    TextUse{109, R::Button, 0, "next: win window next level, postcard window next page"},
    TextUse{1001, R::Title, 0, "home page title"},
    TextUse{1002, R::Title, 1, "play window level name: {0} main or postcard level number"},
    TextUse{1005, R::Label, 0, "gift progress caption: home, win window, daily result"},
    TextUse{1006, R::Title, 0, "gift window title"},
    TextUse{1007, R::Label, 0, "reward caption: win window, daily result"},
    TextUse{1009, R::Title, 0, "out of lives title"},
    TextUse{1010, R::Button, 0, "out of lives: lives back for an ad"},
    TextUse{1011, R::Line, 0, "leave level confirmation text"},
    TextUse{1012, R::Button, 0, "leave level confirmation: stay (cancel button)"},
    TextUse{1013, R::Button, 0, "leave level confirmation: leave (confirm button)"},
    TextUse{1014, R::Button, 0, "gift window: collect double for an ad"},
    TextUse{1015, R::Label, 0, "settings: music"},
    TextUse{1016, R::Button, 0, "close: settings from home, postcard and tower windows"},
    TextUse{1017, R::Button, 0, "next level: daily result, tower result"},
    TextUse{1019, R::Title, 0, "time up title"},
    TextUse{1020, R::Button, 0, "time up: 60 more seconds for an ad"},
    TextUse{1022, R::Line, 0, "idle hint in a level"},
    TextUse{1023, R::Label, 2, "levels won: {0} won, {1} levels (daily result, tower result title)"},
    TextUse{1024, R::Label, 0, "tower window time left (kept, not shown)"},
    TextUse{1025, R::Line, 0, "tower result: a new postcard piece"},
    TextUse{1026, R::Button, 0, "tower result: back to the tower"},
    TextUse{1027, R::Paragraph, 0, "postcard rules, page 1"},
    TextUse{1028, R::Prefix, 0, "tower result: floors to the next piece, the number follows"},
    TextUse{1029, R::Line, 0, "tower result: piece floor not finished yet"},
    TextUse{1031, R::Label, 0, "coming soon: activity card, start button after the last level"},
    TextUse{1032, R::Title, 0, "settings title"},
    TextUse{1033, R::Title, 0, "level content damaged: notice title"},
    TextUse{1034, R::Paragraph, 0, "level content damaged or not found: notice text, level-download message"},
    TextUse{1101, R::Title, 0, "tutorial level name"},
    TextUse{1102, R::Line, 0, "tutorial: the hint-button lesson"},
    TextUse{1103, R::Button, 0, "tutorial: skip button"},
    TextUse{1201, R::Title, 0, "storage full: notice title"},
    TextUse{1202, R::Paragraph, 0, "storage full: notice text"},
    TextUse{1203, R::Title, 0, "storage fault: notice title"},
    TextUse{1204, R::Paragraph, 0, "storage fault: notice text"},
    TextUse{1205, R::Title, 0, "content refused: notice title"},
    TextUse{1206, R::Paragraph, 0, "content refused: notice text"},
    TextUse{1207, R::Paragraph, 0, "progress not saved, the device is full: message"},
    TextUse{1208, R::Paragraph, 0, "progress not saved, another storage fault: message"},
    TextUse{1301, R::Label, 0, "settings: language"},
    TextUse{1302, R::Button, 0, "settings: English, named in English in both languages"},
    TextUse{1303, R::Button, 0, "settings: Russian, named in Russian in both languages"},
    TextUse{1304, R::Label, 2, "time left from a day: {0} days, {1} hours"},
    TextUse{1305, R::Label, 2, "time left from an hour: {0} hours, {1} minutes"},
    TextUse{1306, R::Label, 1, "time left from a minute: {0} minutes"},
    TextUse{1307, R::Label, 1, "time left below a minute: {0} seconds"},
    TextUse{1308, R::Label, 2, "a day of a month: {0} month as a date names it, {1} day"},
    TextUse{1309, R::Label, 3, "a whole date: {0} month as a date names it, {1} day, {2} year"},
    TextUse{1310, R::Label, 2, "a month of a year: {0} month name, {1} year"},
    TextUse{1311, R::MonthName, 0, "January as a date names it (Russian genitive), in texts 1308 and 1309"},
    TextUse{1312, R::MonthName, 0, "February as a date names it"},
    TextUse{1313, R::MonthName, 0, "March as a date names it"},
    TextUse{1314, R::MonthName, 0, "April as a date names it"},
    TextUse{1315, R::MonthName, 0, "May as a date names it"},
    TextUse{1316, R::MonthName, 0, "June as a date names it"},
    TextUse{1317, R::MonthName, 0, "July as a date names it"},
    TextUse{1318, R::MonthName, 0, "August as a date names it"},
    TextUse{1319, R::MonthName, 0, "September as a date names it"},
    TextUse{1320, R::MonthName, 0, "October as a date names it"},
    TextUse{1321, R::MonthName, 0, "November as a date names it"},
    TextUse{1322, R::MonthName, 0, "December as a date names it"},
    TextUse{1323, R::Title, 2, "tower level title: {0} floor, {1} its level of three"},
    TextUse{1324, R::Title, 2,
            "daily turn title: {0} the day as a date names it (1308), {1} the turn of three"},
    TextUse{1325, R::Line, 0, "play window: the undo button with no wrong tap to take back"},
    TextUse{1326, R::Line, 0, "play window: the undo button with no undo left"},
};

} // namespace

// The span is a read-only view in table order and copies no rows. To find one id a caller has to
// search, since indexing with the id would land on another row or past the end: index 2 holds id
// 5, not id 2.
std::span<const TextUse> GameTextUses() {
    // The view stays valid after the return because the array is a namespace-scope constant that
    // lives as long as the program. A table local to this function without static storage would
    // leave the span dangling.
    return kUses;
}

// The limit depends on the role alone, not on the id or the number of values, so texts 1005 and
// 1023 both get 30 although only the second has placeholders. Nothing is measured or cut here; the
// caller compares the lengths. Changing a row's role in the table therefore also changes the limit
// its text is held to.
int MaxTextLength(TextRole role) {
    // There is no default label, so a compiler with switch warnings on can point out a role added
    // to the enum without a limit here.
    switch (role) {
    case TextRole::Weekday:
        return 3;
    // One limit covers both forms of a month name, the plain ones (4 to 15) and those used inside
    // dates (1311 to 1322).
    case TextRole::MonthName:
        return 10;
    case TextRole::Tab:
        return 12;
    case TextRole::Button:
        return 18;
    // Shares the limit of Prefix. For a Prefix text such as 1028 the 30 covers the stored words
    // only, as the number after them is not part of the text.
    case TextRole::Label:
    case TextRole::Prefix:
        return 30;
    // Lower than the limit for Label, so moving a row from Label to Title tightens it from 30 to
    // 26.
    case TextRole::Title:
    case TextRole::Name:
        return 26;
    case TextRole::Line:
        return 56;
    case TextRole::Paragraph:
        return 110;
    }
    // Reached only by a role value without a case above. It also gives the function a defined
    // result there, and a caller that compares lengths with 0 finds every non-empty text too long,
    // so the gap shows up instead of passing as unlimited.
    return 0;
}

} // namespace VantyrGame
