/*
 * Shows a notice about content that could not be had, with one OK button that closes it and runs
 * an optional action. Open picks the title and message by the kind of problem and falls back to
 * the template's own texts. AwakeWindow must run first, as it saves those texts before Open
 * overwrites them.
 */
#include "game/ui/WithoutNetworkWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

#include <optional>
#include <utility>

namespace VantyrGame {
namespace {

constexpr const char* kNoText = "Error";

} // namespace

WithoutNetworkWindowOpening WithoutNetworkWindowOpening::FromArray(const ObjectArray& par,
                                                                   std::string_view window) {
    WithoutNetworkWindowOpening opening;
    // Both arguments may be left out: the problem then counts as no connection, and OK merely
    // closes the window.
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
        // Takes the action out before running it, so a second tap cannot repeat it. Closing and
        // clearing both come first because the action may open this window again with a new one,
        // which must stay.
        if (WindowAction retry = std::exchange(onOK_, {})) {
            retry();
        }
    });
}

ContentProblem ContentProblemOf(engine::FailureKind kind) {
    switch (kind) {
    case engine::FailureKind::Damaged:
        return ContentProblem::Damaged;
    case engine::FailureKind::DeviceFull:
        return ContentProblem::DeviceFull;
    case engine::FailureKind::Storage:
        return ContentProblem::Storage;
    case engine::FailureKind::None:
    // Kinds without a notice of their own end up as no connection. Refused is not produced here;
    // an opener has to set it directly.
    case engine::FailureKind::Unreachable:
        break;
    }
    return ContentProblem::NoConnection;
}

void WithoutNetworkWindow::Open(const WithoutNetworkWindowOpening& opening) {
    ShowWindow();
    onOK_ = opening.onOK;
    // Zero stands for no text id, which leads to the template's texts.
    std::pair<int, int> ids{0, 0};
    switch (opening.problem) {
    case ContentProblem::Damaged:
        ids = {TextIds::ContentNotLoadedTitle, TextIds::ContentNotLoadedMessage};
        break;
    case ContentProblem::DeviceFull:
        ids = {TextIds::StorageFullTitle, TextIds::StorageFullMessage};
        break;
    case ContentProblem::Storage:
        ids = {TextIds::StorageFaultTitle, TextIds::StorageFaultMessage};
        break;
    case ContentProblem::Refused:
        ids = {TextIds::ContentRefusedTitle, TextIds::ContentRefusedMessage};
        break;
    case ContentProblem::NoConnection:
        break;
    }
    // A lookup that finds no text gives "Error": then no text table came at all (a first start),
    // and the template's own texts are all there is to show.
    const std::string title = ids.first != 0 ? Texts().Get(ids.first) : kNoText;
    const std::string message = ids.second != 0 ? Texts().Get(ids.second) : kNoText;
    // Both texts must be found, or both come from the template, so the title and message are not
    // mixed from two sources.
    const bool localized = title != kNoText && message != kNoText;
    txt_Title->setText(localized ? title : templateTitle_);
    txt_Network->setText(localized ? message : templateMessage_);
}

} // namespace VantyrGame
