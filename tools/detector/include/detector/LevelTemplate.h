#pragma once

#include "detector/ColourVision.h"
#include "detector/Detector.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tools::detector {

/// Most bytes the two pictures of one level may take together (a fast download on a phone).
inline constexpr size_t kLevelPictureBudget = 400 * 1024;

/// The sprite key and pack file of a level's upper and lower pictures, named after its template key.
std::string upSpriteKey(const std::string& templateKey);
std::string downSpriteKey(const std::string& templateKey);
std::string upPictureFile(const std::string& templateKey);
std::string downPictureFile(const std::string& templateKey);
std::string templateFile(const std::string& templateKey);

/// The level template document: picture keys and one clicker per spot in the picture's frame.
nlohmann::ordered_json levelTemplate(const std::string& templateKey, int width, int height,
                                     const std::vector<Spot>& spots);

/// A level ready for the pack: both pictures as JPEG and the template made from their decoded pixels.
struct LevelFiles {
    std::string upJpeg;
    std::string downJpeg;
    std::string templateJson;
    std::vector<Spot> spots;
    int faintOnlyPixels = 0; // as the detector reports it
    int quality = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Encodes both pictures within the download budget, decodes them again and detects the spots on
/// what the player will really see; refuses the pair when the detector does or when a difference is
/// hard to see for a colour-blind player (`vision`).
LevelFiles buildLevel(const std::string& templateKey, const Image& up, const Image& down,
                      const Settings& settings, const VisionSettings& vision = {});

} // namespace tools::detector
