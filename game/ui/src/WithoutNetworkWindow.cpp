#include "game/ui/WithoutNetworkWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

#include <optional>
#include <utility>

namespace VantyrGame {

WithoutNetworkWindowOpening WithoutNetworkWindowOpening::FromArray(const ObjectArray& par,
                                                                   std::string_view window) {
    WithoutNetworkWindowOpening opening;
    std::optional<ContentProblem> problem;
    std::optional<WindowAction> onOK;
    OpeningReader(par, window).ReadIfPresent(problem).ReadIfPresent(onOK);
    opening.problem = problem.value_or(ContentProblem::NoConnection);
    opening.onOK = onOK.value_or(WindowAction{});
    return opening;
}

void WithoutNetworkWindow::AwakeWindow() {
    obj_OK = &engine::bindChild<engine::Node>(node(), "obj_OK");
    txt_Title = &engine::bindChild<engine::Text>(node(), "txt_Title");
    txt_Network = &engine::bindChild<engine::Text>(node(), "txt_Network");
    txt_OK = &engine::bindChild<engine::Text>(node(), "txt_OK");
    // The no-connection texts live in the template: they must show when no text table could be
    // had at all, at a first start without a server.
    templateTitle_ = txt_Title->text();
    templateMessage_ = txt_Network->text();
    OnClick(*obj_OK, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        CloseWindow();
        if (WindowAction retry = std::exchange(onOK_, {})) {
            retry();
        }
    });
}

void WithoutNetworkWindow::Open(const WithoutNetworkWindowOpening& opening) {
    ShowWindow();
    onOK_ = opening.onOK;
    if (opening.problem == ContentProblem::Damaged) {
        txt_Title->setText(Texts().Get(TextIds::ContentNotLoadedTitle));
        txt_Network->setText(Texts().Get(TextIds::ContentNotLoadedMessage));
    } else {
        txt_Title->setText(templateTitle_);
        txt_Network->setText(templateMessage_);
    }
}

} // namespace VantyrGame
