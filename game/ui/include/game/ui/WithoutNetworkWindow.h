#pragma once

#include "engine/net/AsyncOperation.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <string_view>

namespace VantyrGame {

/// What kept the content from the player: no way to reach it, a level that arrived but cannot
/// be used, a full device, a device that cannot keep the files otherwise, or content refused
/// as a whole (a catalog naming files it may not).
enum class ContentProblem { NoConnection = 0, Damaged = 1, DeviceFull = 2, Storage = 3, Refused = 4 };

/// The problem to tell the player of an operation that failed with `kind`.
ContentProblem ContentProblemOf(engine::FailureKind kind);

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
/// content: "could not be loaded" (texts 1033 and 1034); a full device (1201, 1202), another
/// storage fault (1203, 1204), refused content (1205, 1206): blaming the network would send the
/// player after the wrong fault. Where those texts cannot be had (a first start that got no
/// text table), the template's texts show. OK closes it and runs the opener's retry, if any. Main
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
