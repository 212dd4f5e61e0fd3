/*
 * Returns the character's own picture from the sprite cache, or one flat 8 by 8 sprite, built once
 * and shared, when the path is empty or loading gives null.
 */
#include "game/garage/CharacterPortraits.h"

#include "engine/render/Image.h"

std::shared_ptr<const engine::Sprite> CharacterPortrait(const CharacterSO& character)
{
    if (!character.CharacterImage.empty())
        if (std::shared_ptr<const engine::Sprite> picture = engine::SpriteCache::Load(character.CharacterImage)) return picture;
    static const std::shared_ptr<const engine::Sprite> plain = engine::Sprite::FromImage(
        std::make_shared<const engine::Image>(8, 8, engine::Color32(120, 110, 100, 255)), "portrait");
    return plain;
}
