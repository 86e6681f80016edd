#pragma once

#include "game/config/Localization.h"

namespace engine {
class Scene;
}

namespace VantyrGame {

/// Puts the texts of the scene into another language: every text (inactive ones too) that is
/// exactly one of `from`'s becomes the same id's text of `to`. Texts composed from several
/// (formats, dates, counts) are left for their windows to compose again. Where two ids share
/// a text in `from` the lower id is taken. Main thread.
void TranslateSceneTexts(engine::Scene& scene, const StringStringDictionary& from,
                         const StringStringDictionary& to);

} // namespace VantyrGame
