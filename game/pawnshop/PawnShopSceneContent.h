#pragma once
// The pawn shop's screens as scene pieces: the shop's own scene under its
// content node, and the city map's pawn-shop button.

namespace engine {
class RectTransform;
}

void BuildPawnShopContent(engine::RectTransform* content);
void BuildPawnShopCityButton(engine::RectTransform* content);
