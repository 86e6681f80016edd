#include "game/daily/AwardActivityItem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/ui/TextService.h"
#include "game/ui/TimeTexts.h"

#include <sstream>

namespace VantyrGame {

void AwardActivityItem::Bind() {
    if (img_Sprite) {
        return;
    }
    engine::Node& root = node();
    img_Sprite.reset(&engine::bindChild<engine::Image>(root, "img_Sprite"));
    txt_Name.reset(&engine::bindChild<engine::Text>(root, "txt_Name"));
    txt_Time.reset(&engine::bindChild<engine::Text>(root, "txt_Time"));
}

void AwardActivityItem::Init(const ActivityCardItemCFG& info, const ActivityCardData& data) {
    Bind();
    cardID = data.cardID;
    txt_Name->setText(Texts().Get(info.cardName));
    // Postcard pictures are interface art: the sprite resolver finds them in the content cache
    // or the built-in resources, and a missing one leaves the frame empty (logged there).
    img_Sprite->setSpriteKey(info.cardSourceNmae);
    txt_Time->setText(FinishDateText(data.finishTime));
}

std::string FinishDateText(const std::string& finishTime) {
    // Saved as "yyyy/MM/dd"; anything else is shown as it was saved.
    int year = 0, month = 0, day = 0;
    char first = 0, second = 0;
    std::istringstream in(finishTime);
    if (in >> year >> first >> month >> second >> day && first == '/' && second == '/' && in.peek() == EOF &&
        month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        return DateText(year, month, day);
    }
    if (!finishTime.empty()) {
        engine::log::warning("a postcard's completion date '" + finishTime + "' is not yyyy/MM/dd");
    }
    return finishTime;
}

} // namespace VantyrGame
