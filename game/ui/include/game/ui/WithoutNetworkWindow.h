#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <string_view>

namespace VantyrGame {

/// What kept the content from the player: no way to reach it, or content that arrived but
/// cannot be used.
enum class ContentProblem { NoConnection = 0, Damaged = 1 };

/// What the no-network notice is opened with.
struct WithoutNetworkWindowOpening {
    /// Which message it shows.
    ContentProblem problem = ContentProblem::NoConnection;
    /// Runs when the player closes it with OK (a retry); none: it only closes.
    WindowAction onOK;

    /// The array form [problem (ContentProblem), onOK (WindowAction)]; both may be left out.
    static WithoutNetworkWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The notice that content could not be had. No connection: the template's texts. Damaged
/// content: "could not be loaded" (texts 1033 and 1034), since blaming the network would send
/// the player after the wrong fault. OK closes it and runs the opener's retry, if any. Main
/// thread only.
class WithoutNetworkWindow : public TypedWindow<WithoutNetworkWindowOpening> {
public:
    engine::Node* obj_OK = nullptr;
    engine::Text* txt_Title = nullptr;
    engine::Text* txt_Network = nullptr;
    engine::Text* txt_OK = nullptr;

    void AwakeWindow() override;
    void Open(const WithoutNetworkWindowOpening& opening) override;

private:
    std::string templateTitle_;
    std::string templateMessage_;
    WindowAction onOK_;
};

} // namespace VantyrGame
