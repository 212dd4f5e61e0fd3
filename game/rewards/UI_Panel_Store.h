#pragma once
// The store: one card per thing it sells (money, diamonds, energy and the
// three power-ups), each bought with its price-and-reward button. Opened by
// a counter's buy-more button on that counter's kind, whose card is then
// selected; the others are dimmed and take no press until tapped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

namespace engine {
class DataReader;
class DataRegistry;
}
class UI_Panel_Store;

enum class SelectedState : int { Selected = 0, Deselected = 1 };

class UI_StoreItem : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> SelectedSprite, NonSelectedSprite;
    engine::Ref<engine::UiImage> bgImage;
    engine::Ref<engine::Canvas> HeaderCanvas;
    engine::Ref<LocalizedTextmeshProInRuntime> ItemName_L, GetText_L, ItemCount_L;
    engine::Ref<engine::UiImage> ItemImage;
    engine::Ref<UI_Button_Aquirable> GetItemButton;
    engine::Ref<engine::CanvasGroup> ItemCanvasGroup;
    engine::Ref<engine::Button> ItemInteractButton;
    SomethingForSomethigSO ButtonSettings;
    SelectedState selectedState = SelectedState::Selected;
    engine::Ref<UI_Panel_Store> ParentPanel;

    void OnEnable() override;
    void FillHeader(const SomethingForSomethigSO& settings);
    void Initialize(UI_Panel_Store* _ParentPanel);
    void SelectButtonInitialize();
    void SelectButtonActions();
    void Select();
    void Deselect();
    void BuyStoreItem(const SomethingForSomethigSO&) {}

private:
    // Sets the buy button up again: a pressed price button stays busy until
    // then, so after each purchase it follows the balance for the next one.
    void InitializeBuyButton();
};

class UI_Panel_Store : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::Canvas> StoreCanvas;
    std::vector<engine::Ref<UI_StoreItem>> panelItems;  // in scene order
    GameAquirableTypes GameAquirableType = GameAquirableTypes::NONE;

    void InitializeProgressButton(std::function<void()>) override {}
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    // The close button ends the panel's life.
    void OveriddeCloseButton() override;

    void SelectOneItem(GameAquirableTypes selectThis);
    int StoreOrder() const { return StoreCanvas ? StoreCanvas->sortingOrder : 0; }
};

// What the store sells, card by card, from data/rewards/Store.json.
struct StoreOffers {
    std::vector<SomethingForSomethigSO> Cards;

    static StoreOffers Read(engine::DataReader& r);
};
void LoadStoreDesignData(engine::DataRegistry& data);
// The store's template with one card per offer; registered with the panel spawner's list.
void RegisterStorePanel(const StoreOffers& offers);
