/*
 * Switches a card's face between a prize texture and a coin amount; each call sets both sides, so
 * whichever face was up before is put away.
 */
#include "game/metagame/LotteryCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture2D.h"
#include "game/metagame/LotteryFace.h"

namespace Code {

void Card::ShowPrize(const std::shared_ptr<Engine::Sprite>& icon) {
    if (ItemRenderer) ItemRenderer->gameObject()->SetActive(true);
    if (CoinsIcon) CoinsIcon->SetActive(false);
    if (CoinsText) CoinsText->SetText("");
    // The coin side is already hidden here, so an icon without a texture leaves the item renderer
    // on with its material unchanged.
    if (!ItemRenderer || !icon || !icon->texture()) return;
    std::shared_ptr<Engine::Material> material = ItemRenderer->material();
    if (!material) return;
    const auto& texture = icon->texture();
    material->SetMainTexture(texture);
    if (const auto fit = LotteryFace::Fit(texture->width(), texture->height())) {
        material->SetMainTextureScale(fit->scale);
        material->SetMainTextureOffset(fit->offset);
    }
}

void Card::ShowCoins(int amount) {
    if (ItemRenderer) ItemRenderer->gameObject()->SetActive(false);
    if (CoinsIcon) CoinsIcon->SetActive(true);
    if (CoinsText) CoinsText->SetText(std::to_string(amount));
}

}  // namespace Code
