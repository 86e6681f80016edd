#include "levelgen/Postcard.h"
#include "levelgen/Generator.h"
#include "levelgen/Render.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace gen = tools::levelgen;

gen::PostcardRecipe withSubject(gen::Weather weather) {
    gen::PostcardRecipe r;
    r.theme = gen::Theme::Forest;
    r.backdrop = 1;
    r.subject = gen::Kind::Owl;
    r.subjectSize = 0.4;
    r.subjectBottom = 0.93;
    r.weather = weather;
    r.seed = 9062;
    return r;
}

double overlap(const gen::Box& a, const gen::Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// A postcard without subject or weather is the theme's scene exactly as a level draws it, so the
// postcards drawn that way keep their pixels.
TEST(PostcardTest, WithoutSubjectOrWeatherIsTheLevelScene) {
    gen::PostcardRecipe postcard;
    postcard.theme = gen::Theme::Harbour;
    postcard.backdrop = 2;
    postcard.seed = 9033;
    gen::LevelRecipe level;
    level.theme = postcard.theme;
    level.backdrop = postcard.backdrop;
    level.difficulty = 0.3;
    EXPECT_EQ(gen::renderPostcard(postcard).rgb, gen::render(gen::composeScene(level, postcard.seed)).rgb);
}

// The subject stands where the recipe puts it, in the square middle the postcard shows, and
// nothing movable stands in front of it or is mostly hidden behind it.
TEST(PostcardTest, SubjectStandsLargeInTheMiddleAndNothingHidesIt) {
    const auto recipe = withSubject(gen::Weather::Clear);
    const gen::Scene scene = gen::composePostcard(recipe);
    ASSERT_FALSE(scene.items.empty());
    const gen::Item& subject = scene.items.back();
    EXPECT_EQ(subject.kind, gen::Kind::Owl);
    EXPECT_DOUBLE_EQ(subject.size, 0.4 * scene.height);
    EXPECT_DOUBLE_EQ(subject.bottom, 0.93 * scene.height);
    const double side = std::min(scene.width, scene.height);
    const gen::Box box = gen::boxOf(subject);
    EXPECT_GE(box.x, (scene.width - side) / 2);
    EXPECT_LE(box.x + box.w, (scene.width + side) / 2);
    for (size_t i = 0; i + 1 < scene.items.size(); ++i) {
        const gen::Item& item = scene.items[i];
        if (gen::kindInfo(item.kind).fixed) {
            continue;
        }
        const gen::Box other = gen::boxOf(item);
        const double covered = overlap(box, other);
        EXPECT_LE(covered, 0.25 * other.w * other.h) << gen::kindInfo(item.kind).name << " mostly hidden";
        if (covered > 0) {
            EXPECT_LE(item.bottom, subject.bottom - 0.1 * subject.size)
                << gen::kindInfo(item.kind).name << " stands in front of the subject";
        }
    }
}

// Each weather changes the picture and draws the same pixels every time; fog hangs behind the
// subject, whose middle stays as on a clear day.
TEST(PostcardTest, WeatherIsVisibleReproducibleAndFogLeavesTheSubjectClear) {
    const auto clear = gen::renderPostcard(withSubject(gen::Weather::Clear));
    const gen::Scene scene = gen::composePostcard(withSubject(gen::Weather::Clear));
    const gen::Item& subject = scene.items.back();
    const int x = static_cast<int>(subject.x);
    const int y = static_cast<int>(subject.bottom - subject.size * 0.45);
    for (const auto weather : {gen::Weather::Rain, gen::Weather::Snowfall, gen::Weather::Fog}) {
        const auto picture = gen::renderPostcard(withSubject(weather));
        EXPECT_EQ(picture.rgb, gen::renderPostcard(withSubject(weather)).rgb) << static_cast<int>(weather);
        size_t changed = 0;
        for (size_t i = 0; i < picture.rgb.size(); i += 3) {
            changed += std::abs(picture.rgb[i] - clear.rgb[i]) +
                                   std::abs(picture.rgb[i + 1] - clear.rgb[i + 1]) +
                                   std::abs(picture.rgb[i + 2] - clear.rgb[i + 2]) >
                               30
                           ? 1
                           : 0;
        }
        EXPECT_GT(changed, picture.rgb.size() / 3 / 100)
            << "weather " << static_cast<int>(weather) << " barely shows";
        if (weather == gen::Weather::Fog) {
            EXPECT_TRUE(std::equal(clear.pixel(x, y), clear.pixel(x, y) + 3, picture.pixel(x, y)));
        }
    }
}

} // namespace
