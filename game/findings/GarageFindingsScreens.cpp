/*
 * Adds collecting and findings to a garage visit by wrapping the visit's existing screens. The
 * wrapper sends its steps to the managers and falls back to the wrapped screens where a manager is
 * absent. The build functions create the collecting panel and the managers under the garage
 * screen's content; InstallFindingsScreens then puts the wrapper in place, so the collecting
 * manager has to be built before it is passed there.
 */
#include "game/findings/GarageFindingsScreens.h"

#include "engine/ui/RectTransform.h"
#include "game/auction/GamePlayManager.h"
#include "game/bidding/GarageScreens.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/core/PernamentScene.h"
#include "game/findings/FindingsPanelManager.h"
#include "game/findings/ShowRareAndSpecialItemsManager.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::RectTransform;

engine::Routine GarageFindingsScreens::CollectItems(std::shared_ptr<StorageUnit> unit)
{
    // With no collecting manager the unit goes to the wrapped screens, so a null passed at
    // installation is allowed.
    if (!CollectingItemsMgr) return inner_->CollectItems(std::move(unit));
    return CollectingItemsMgr->CollectItems(std::move(unit));
}

engine::Routine GarageFindingsScreens::ShowFindingsPanel(ItemList items)
{
    return FindingsPanelManager::ShowFindingsPanel(std::move(items));
}

engine::Routine GarageFindingsScreens::ShowRareOrSpecialFoundItems(ItemList items)
{
    PernamentScene* hub = PernamentScene::instance;
    // The rare-item manager belongs to the persistent scene, so it is looked up at the time of the
    // call and not stored here. If either is absent, the wrapped screens take the step.
    if (!hub || !hub->RareSpecialManager) return inner_->ShowRareOrSpecialFoundItems(std::move(items));
    return hub->RareSpecialManager->ShowRareOrSpecialFoundItems(std::move(items));
}

void BuildFindingsPanelManager(RectTransform* content)
{
    auto* manager = content->gameObject()->AddComponent<FindingsPanelManager>();
    manager->CellTemplate_ = MakeFindingsCellTemplate();
}

namespace {
engine::Text* KeyLabel(RectTransform* rect, Scene_Garage_UI key, float size, engine::Color color)
{
    return PanelKeyLabel(rect, LocalizationGroup::Scene_Garage_UI, static_cast<int>(key), size, color);
}

// A label over its amount on a card of the panel.
engine::Text* AmountCard(const char* name, RectTransform* body, float x, Scene_Garage_UI caption, UiLook look)
{
    // Two cards of 400 centred at -220 and 220 leave 40 between them and 20 at either side of the
    // 880 wide panel.
    RectTransform* card = PanelNode(name, body, {x, 0}, {400, 190});
    PanelFill(card, UiLook::Card);
    KeyLabel(PanelNode("Caption", card, {0, 45}, {380, 70}), caption, 40, GameTheme().text.ink)->SetAutoSize(true, 24, 40);
    RectTransform* plate = PanelNode("Amount", card, {0, -40}, {340, 80});
    PanelFill(plate, look);
    engine::Text* amount = PanelLabel(plate, 56, GameTheme().text.onDark);
    return amount;
}
} // namespace

CollectingItemsManager* BuildCollectingItems(RectTransform* content, StorageItemStageController* stages)
{
    // Below the pause button, over the upper edge of the garage.
    RectTransform* root = PanelNode("CollectingItemsPanel", content, {0, 560}, {880, 230});
    PanelFill(root, UiLook::PanelBody);
    auto* panel = root->gameObject()->AddComponent<UI_CollectingItemsPanel>();
    auto* open = root->gameObject()->AddComponent<AnimUiPanelOpenable>();
    open->PanelRect = root;
    panel->panelOpenable = open;
    panel->BougntPriceText = AmountCard("YouPaid", root, -220, Scene_Garage_UI::YouPaid, UiLook::BadgeMoney);
    // This extra node around the estimated value carries its own animation, so the card can pop
    // while the rest of the panel stays still.
    RectTransform* valueCard = PanelNode("ValueCard", root, {220, 0}, {400, 190});
    panel->EstimatedPriceText = AmountCard("EstimatedValue", valueCard, 0, Scene_Garage_UI::EstimatedValue, UiLook::BarProgress);
    auto* pop = valueCard->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = valueCard;
    // The pop plays on a card that is already showing, so it neither switches the object on and
    // off nor starts from zero size when enabled.
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;
    pop->popTime = 0.3f;
    panel->panelValuePop = pop;
    // Hidden until opened; the root's own openable keeps its default settings, unlike the card's.
    root->gameObject()->SetActive(false);

    auto* manager = content->gameObject()->AddComponent<CollectingItemsManager>();
    manager->CollectingItemsPanel = panel;
    manager->ItemStages = stages;
    manager->OnScreenText = GarageHintTemplate(8.0f);  // long enough to start tapping under it
    manager->OnScreenTextPosition = PanelNode("CollectHintPosition", content, {0, -480}, {10, 10})->gameObject();
    // The link runs both ways: the manager knows the stages, and the stages report picks to the
    // manager. Null stages leave both sides unlinked.
    if (stages) stages->myCollectingItemManager = manager->AsItemCollector();
    return manager;
}

void InstallFindingsScreens(GamePlayManager& visit, CollectingItemsManager* collecting)
{
    // The current screens are handed to the wrapper before visit.Screens is replaced, so they stay
    // alive inside it. A second call would wrap the first wrapper, not replace it.
    auto screens = std::make_shared<GarageFindingsScreens>(visit.Screens);
    screens->CollectingItemsMgr = collecting;
    visit.Screens = screens;
}
