#pragma once
// One item cell: its picture and "$" price; in the pawn-shop mode of the
// findings panel a tap moves it into a box. Also the cell of the pawn-shop
// inventory panel.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/StorageObjectSO.h"

class UI_FindingsItem : public engine::Component {
public:
    engine::Ref<engine::UiImage> ObjectImage;
    engine::Ref<engine::Button> ObjectButton;
    engine::Ref<engine::Text> ObjectPriceText;
    const StorageObjectSO* CurrentStorageObject = nullptr;

    // Shows the item the game knows under the item's id.
    void FillItemSettings(const StorageObjectSO* _objectSettings);
    // Shows the item of a stored id; an id the game does not know shows a
    // placeholder and is logged, so the place is not silently empty.
    void FillItemFromID(int objectID);
    void InitializeButton();
    void ButtonAction();
    void ClearImageAndText();

    // "$" and the price.
    static std::string PriceText(int price);
    // The item's picture, or the placeholder's.
    static std::shared_ptr<const engine::Sprite> ItemSprite(const StorageObjectSO* item);
};
