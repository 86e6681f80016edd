#pragma once

#include "engine/assets/AssetSystem.h"

#include <string>
#include <string_view>

namespace engine::detail {

/// Decodes PNG or JPEG bytes into an ARGB8888 sprite (`Sprite::decode`); none with `error` set
/// when the bytes are no picture or their header claims more pixels than the ceiling
/// (PictureHeader.h). Any thread (no renderer involved); on the desktop the decode itself runs
/// on a short-lived thread of its own, so SDL keeps no error storage on the caller's.
SpritePtr decodePicture(std::string_view bytes, const std::string& key, std::string* error);

/// The same on the calling thread.
SpritePtr decodePictureHere(std::string_view bytes, const std::string& key, std::string* error);

} // namespace engine::detail
