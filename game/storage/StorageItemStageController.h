#pragma once
// The garage's item stage: what a tap on an item of the current unit does
// (a value guess before the auction, nothing under the X-ray, a pick while
// collecting), with the guess slider and texts, the price texts and money
// particles of picked items, their sounds, the unboxing popups of picked
// boxes, and the selection outline.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/audio/SoundFxTypes.h"
#include "game/core/records/CharacterGender.h"
#include "game/storage/StorageItemClickable.h"
#include "game/core/StorageObjectSO.h"

class StorageObject;
class GamePlayManager;

enum class ItemClickableStage : int { None = 0, GuessingPrice = 1, Xray = 2, PickingObject = 3 };

// Receives every picked item (the collecting phase).
class ItemCollector {
public:
    virtual ~ItemCollector() = default;
    virtual void RemoveCurrentItem(StorageObject* myStorageObj) = 0;
    virtual void RemoveCurrentItemUI(StorageObjectUI* myStorageObjUI) = 0;
    // Whether the item belongs to the unit being collected: a neighbouring garage shows at
    // the screen's edge on a wide screen, and its items are not the player's.
    virtual bool Collects(const StorageObject*) const { return true; }
};

// An unboxing popup: laid out afresh, then shown with the items until the
// player has picked them all (or, with auto-hide, for a while).
class UnboxingPopup : public engine::Component {
public:
    virtual void ClearParentAndReset() = 0;
    virtual engine::Routine ShowPanelRoutine(std::vector<const StorageObjectSO*> items, bool Autohide,
                                             bool useUnscaledTime) = 0;
};

class StorageItemStageController : public engine::Component {
public:
    static StorageItemStageController* instance;

    engine::Ref<GamePlayManager> gamePlayManager;  // not read
    std::shared_ptr<ItemCollector> myCollectingItemManager;
    engine::Template MoneyParticles;
    engine::Ref<engine::GameObject> UnboxingParent;
    engine::Template UnboxingPrefab;  // its root carries an UnboxingPopup
    engine::Ref<engine::Canvas> UI_UnboxingCanvas;
    engine::Ref<engine::Canvas> myCanvas;
    engine::Ref<engine::Camera> mainCam;
    std::string DefaultPropLayer = "Props";
    std::string PropHoweredLayer = "Props_Selected";
    ItemClickableStage itemClickableStage = ItemClickableStage::None;
    bool CurrentlyQuessing = false;
    engine::Template QuessingPrefab;      // root inactive, carries QuessingUISliderObject
    engine::Template QuessingTextPrefab;  // carries ShowMeTheMoneyCanvas and removes itself
    engine::Ref<engine::RectTransform> QuessingParent;
    std::string ItemFromCollection = "Item From Collection!";
    std::string SpecialItem = "Special Item!";
    std::vector<engine::Ref<UnboxingPopup>> UnboxingPanels;

    void Awake() override;
    void OnDestroy() override;
    // Taps on the garage that the UI did not take are cast into the world here.
    void Update() override;

    void ChangeStage(ItemClickableStage changeToStage);
    void ResetStage();
    void OnSelectClick(StorageObject* myStorageObj, StorageItemClickable* storageItemClickable);
    // False when the tap was not taken (not the picking stage): the icon can be tapped again.
    bool OnSelectClickUI(StorageObjectUI* myStorageObjUI);
    // Whether a tap on the item does anything now: while a unit is collected, only its own items.
    bool TakesTapOn(const StorageObject* item) const;
    void QuessThePrice(StorageObject* myObject, bool ShowText, bool UnscaledTime);
    engine::GameObject* InstantiateQuessingText(StorageObject* myObject);
    std::string QuessItemPrice(StorageObject* myObject);
    void QuessItemPriceLocalised(engine::Text* text, StorageObject* myObject);
    engine::GameObject* InstantiatePrioceText(StorageObject* myObject);
    engine::GameObject* InstantiatePrioceTextUI(StorageObjectUI* myObject);
    static void LocalisedTextNameAndPrice(engine::Text* text, const StorageObjectSO* item);
    engine::GameObject* InstantiateMoneyParticles(StorageObject* myObject);
    engine::GameObject* InstantiateMoneyParticlesUI(StorageObjectUI* myObject);
    void PlaySound(StorageObject* myStorageObj);
    static void PlayPickingSound(const StorageObjectSO* storageObject);
    engine::Routine PlayAnimAndRemoveStorageObject(engine::Ref<StorageObject> myStorageObj);
    engine::Routine PlayAnimAndRemoveStorageObjectUI(engine::Ref<StorageObjectUI> myStorageObjUI);
    engine::Routine PlayBoxedAnimation(engine::Ref<StorageObject> myStorageObj, bool Autohide, bool useUnscaledTime);
    void UnselectAll();
    engine::Vector3 worldToUISpace(engine::Canvas* parentCanvas, engine::RectTransform* RectTransformToMove,
                                   engine::Vector3 DesiredPosition) const;

    // The player's own line for a guessing tap on an item.
    static SoundFxTypes ReactionLine(const StorageObjectSO& item, CharacterGender gender);

private:
    // A copy of the template under QuessingParent at a place of its canvas.
    engine::GameObject* OverItem(const engine::Template& tpl, engine::Vector3 spot);
    static engine::Vector3 ScreenToUISpace(engine::Canvas* parentCanvas, engine::Vector2 screen, engine::Vector3 fallback);
    engine::Vector3 ItemSpot(StorageObject* item) const;
    engine::Vector3 IconSpot(StorageObjectUI* icon) const;
    engine::GameObject* PriceText(const StorageObjectSO* item, engine::Vector3 spot);
};
