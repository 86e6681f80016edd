#include "game/daily/AwardActivityItem.h"

#include "engine/scene/Bind.h"
#include "game/ui/TextService.h"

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
    txt_Time->setText(data.finishTime);
}

} // namespace VantyrGame
