/*
 * Gives windows their shared base: a checked layer, a main node with an optional mask, and showing
 * and hiding both together. Whether a window is open is not stored apart but read from the main
 * node's active flag.
 */
#include "game/ui/WindowBase.h"

#include "engine/scene/Bind.h"
#include "game/core/ExtensionTool.h"
#include "game/ui/NavigationService.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace VantyrGame {

using TesselTool::Utils::ExtensionTool;

void WindowBase::deserialize(const nlohmann::json& fields) {
    UICLickHelper::deserialize(fields);
    // A missing layer means 0; the range check comes before the cast to the enum.
    const int value = fields.value("layer", 0);
    if (value < 0 || value >= WindowLayerCount) {
        throw std::invalid_argument("layer must be 0.." + std::to_string(WindowLayerCount - 1) + ", not " +
                                    std::to_string(value));
    }
    layer = static_cast<WindowLayer>(value);
}

void WindowBase::awake() {
    _mainObj = &engine::bindChild<engine::Node>(node(), "obj_Main");
    // Looked up as a pointer because a window may have no mask.
    _maskObj = node().findDescendant("obj_Mask");
}

void WindowBase::OpenWindow(const ObjectArray&) {
    ShowWindow();
}

void WindowBase::ShowWindow() {
    if (_mainObj) {
        ExtensionTool::Show(*_mainObj);
    }
    if (_maskObj) {
        ExtensionTool::Show(*_maskObj);
    }
}

void WindowBase::CloseWindow() {
    // What only this window showed is not drawn again soon: its cached copies can go.
    if (IsOpen()) {
        // Must run before the hiding below, after which IsOpen would say false.
        Navigation().ReleaseUndrawnPictures();
    }
    if (_mainObj) {
        ExtensionTool::Hide(*_mainObj);
    }
    if (_maskObj) {
        ExtensionTool::Hide(*_maskObj);
    }
}

bool WindowBase::IsOpen() const {
    return _mainObj && _mainObj->activeSelf();
}

} // namespace VantyrGame
