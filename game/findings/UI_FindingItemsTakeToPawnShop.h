#pragma once
// A take-to-pawn-shop box of the findings panel: empty it shows its
// background; holding a cell it shows that item's picture and price, and a
// tap gives the item back to the list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/findings/UI_FindingsItem.h"

class UI_ItemImageWithTextForPAwnShop : public engine::Component {
public:
    engine::Ref<engine::UiImage> ObjectImage;
    engine::Ref<engine::Text> ObjectPriceText;

    void FillItemSettings(const StorageObjectSO* item);
};

class UI_FindingItemsTakeToPawnShop : public engine::Component {
public:
    engine::Ref<engine::Button> ObjectButton;  // its picture is the box's background
    engine::Ref<UI_ItemImageWithTextForPAwnShop> PawnShopItem;
    std::vector<engine::Ref<engine::GameObject>> Separators;
    engine::Ref<UI_FindingsItem> Findings;  // none: the box is empty

    void Awake() override { DisableObject(); }
    void FillItemSettings(UI_FindingsItem* cell);
    void EnableObject(UI_FindingsItem* cell) { FillItemSettings(cell); }
    void DisableObject();
    void InitializeButton();
    void ButtonAction();
    void ClearImageAndText() {}
};
