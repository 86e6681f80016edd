/*
 * Turns a pair of pictures into what a level consists of: two JPEG files within a shared byte
 * budget and a JSON template with one tap area per difference. The pictures are compressed first
 * and the differences are then searched in the decoded JPEGs, so the template describes the
 * pictures as they will be shown. Nothing is written to disk here; the results, or the reason for
 * refusing, are handed back in LevelFiles. The template key is the common part of the sprite keys
 * and file names.
 */
#include "detector/LevelTemplate.h"

namespace tools::detector {

std::string upSpriteKey(const std::string& templateKey) {
    return "Levels/" + templateKey + "/up";
}
std::string downSpriteKey(const std::string& templateKey) {
    return "Levels/" + templateKey + "/down";
}
// The path is relative to the content folder. The key is pasted in unchanged, so main accepts only
// plain keys before writing to it.
std::string upPictureFile(const std::string& templateKey) {
    return "levels/" + templateKey + "_up.jpg";
}
std::string downPictureFile(const std::string& templateKey) {
    return "levels/" + templateKey + "_down.jpg";
}
std::string templateFile(const std::string& templateKey) {
    return "levels/" + templateKey + ".json";
}

// The ordered JSON type keeps members in the order written here, so equal input gives equal text.
nlohmann::ordered_json levelTemplate(const std::string& templateKey, int width, int height,
                                     const std::vector<Spot>& spots) {
    using Json = nlohmann::ordered_json;
    // Made an array explicitly, so that a level without spots gets [] instead of null.
    Json children = Json::array();
    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot& spot = spots[i];
        // Json::array is spelled out for the component lists because nlohmann reads bare braces
        // holding name and value pairs as an object.
        Json tapArea = {{"name", "btn_Clicker"},
                        {"anchorMin", {0, 0}},
                        {"anchorMax", {1, 1}},
                        {"components", Json::array({{{"type", "Image"}, {"color", "#00000000"}}})}};
        // The marker sits on the centre of the differing pixels, which need not be the tap area's centre
        // when the area was slid back inside the picture.
        Json marker = {{"name", "img_GreenCircle"},
                       {"active", false},
                       {"anchorMin", {0, 0}},
                       {"pivot", {0.5, 0.5}},
                       {"pos", {spot.markerX - spot.tap.x, spot.markerY - spot.tap.y}},
                       {"size", {spot.markerSize, spot.markerSize}},
                       {"components", Json::array({{{"type", "Image"}, {"sprite", "ui/marker_green"}}})}};
        // The marker is a child of this node, so its position is relative to the tap area: with
        // tap.x 100 and markerX 130 it is placed at 30.
        children.push_back({{"name", "Clicker_" + std::to_string(i)},
                            {"anchorMin", {0, 0}},
                            {"pivot", {0, 0}},
                            {"pos", {spot.tap.x, spot.tap.y}},
                            {"size", {spot.tap.w, spot.tap.h}},
                            {"components", Json::array({{{"type", "DifferentClicker"}}})},
                            {"children", Json::array({tapArea, marker})}});
    }
    // rfind with position 0 can match only at the start, which makes it a prefix test:
    // ClickArea_Stage_3 gets type 1, ClickArea_Pool_97 gets 0.
    const bool isStage = templateKey.rfind("ClickArea_Stage_", 0) == 0;
    return {{"template", templateKey},
            {"type", "DifferenceClickArea"},
            {"fields",
             {{"type", isStage ? 1 : 0},
              {"spriteGroupID", 0},
              {"spriteID", 0},
              {"sp_Up", upSpriteKey(templateKey)},
              {"sp_Down", downSpriteKey(templateKey)},
              {"sp_Suc", upSpriteKey(templateKey)}}},
            {"root",
             {{"name", "obj_AreaInfo"},
              {"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {0, 0}},
              {"size", {width, height}},
              {"children", children}}}};
}

// Each failing step fills in the error and returns at once. The JPEG bytes may already be set by
// then, so callers must check for an error before using any other field; spots and templateJson
// are filled only after every check has passed.
LevelFiles buildLevel(const std::string& templateKey, const Image& up, const Image& down,
                      const Settings& settings, const VisionSettings& vision) {
    LevelFiles files;
    if (up.width != down.width || up.height != down.height) {
        files.error = templateKey + ": the pictures differ in size";
        return files;
    }
    // Both pictures share one quality. It falls from 90 in steps of 5 until their sizes together
    // fit the budget, so 50 is the last of nine attempts.
    for (int quality = 90; quality >= 50; quality -= 5) {
        files.upJpeg = encodeJpeg(up, quality);
        files.downJpeg = encodeJpeg(down, quality);
        files.quality = quality;
        if (files.upJpeg.empty() || files.downJpeg.empty()) {
            files.error = templateKey + ": JPEG encoding failed";
            return files;
        }
        if (files.upJpeg.size() + files.downJpeg.size() <= kLevelPictureBudget) {
            break;
        }
    }
    // True only when even quality 50 was too large, since the loop otherwise stops at a pair that
    // fits.
    if (files.upJpeg.size() + files.downJpeg.size() > kLevelPictureBudget) {
        files.error =
            templateKey + ": the pictures do not fit in " + std::to_string(kLevelPictureBudget) + " bytes";
        return files;
    }
    // Compression shifts colours a little, which can change what counts as a difference, so
    // detection has to run on these pictures and not on up and down.
    const ImageLoad decodedUp = decodeImage(files.upJpeg, upPictureFile(templateKey));
    const ImageLoad decodedDown = decodeImage(files.downJpeg, downPictureFile(templateKey));
    if (!decodedUp.ok() || !decodedDown.ok()) {
        files.error = decodedUp.ok() ? decodedDown.error : decodedUp.error;
        return files;
    }
    Detection detection = detect(decodedUp.image, decodedDown.image, settings);
    if (!detection.ok()) {
        files.error = templateKey + ": " + detection.error;
        return files;
    }
    std::vector<Rect> areas;
    for (const Spot& spot : detection.spots) {
        areas.push_back(spot.tap);
    }
    // An empty string means the check was passed; otherwise it holds the reason for refusal.
    if (const std::string hard = checkVisibleToAll(decodedUp.image, decodedDown.image, areas, vision);
        !hard.empty()) {
        files.error = templateKey + ": " + hard;
        return files;
    }
    // The spots are moved out of detection, so this has to follow the last use of detection.spots
    // above.
    files.spots = std::move(detection.spots);
    files.faintOnlyPixels = detection.faintOnlyPixels;
    files.templateJson = levelTemplate(templateKey, up.width, up.height, files.spots).dump(1) + "\n";
    return files;
}

} // namespace tools::detector
