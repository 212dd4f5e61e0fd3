/*
 * Turns taps into guesses or picks, depending on the current stage, and shows the texts, coins,
 * sounds and popups that follow. Update casts a tap into the world and passes it through the
 * item's clickable, which comes back into OnSelectClick; popup icons enter through
 * OnSelectClickUI. A guess opens a slider over the item, while a pick starts a routine that plays
 * the animation, shows the price and reports to the collector. These routines run over several
 * frames, so they hold references and test them again after each wait. Labels and particles are
 * placed by converting a world or screen point into a point on the canvas.
 */
#include "game/storage/StorageItemStageController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/animation/AnimationPlayer.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/storage/GarageController.h"
#include "game/storage/GarageFeedback.h"
#include "game/storage/GaragePhrasesGroup.h"
#include "game/storage/QuessingUISliderObject.h"
#include "game/storage/ShowMeTheMoney.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {

// The pointer to member lets one helper serve the different phrase sets. A missing phrase group or
// an unassigned set gives an empty string.
std::string RandomPhrase(std::shared_ptr<PhrasesSO> GaragePhrasesGroup::*set)
{
    GaragePhrasesGroup* phrases = GaragePhrasesGroup::instance;
    if (!phrases || !(phrases->*set)) return {};
    return (phrases->*set)->GiveMeRandomPhrase();
}

// Points straight at the garage's own list, so the result is for immediate use and must not be
// kept across a wait. Null means there is no manager, no current unit or no garage behind the
// unit.
std::vector<Ref<StorageObject>>* CurrentItems()
{
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    if (!storage || !storage->CurrentStorage || !storage->CurrentStorage->garageController) return nullptr;
    return &storage->CurrentStorage->garageController->StorageObjects;
}

} // namespace

StorageItemStageController* StorageItemStageController::instance = nullptr;

void StorageItemStageController::Awake()
{
    // The first instance stays; a later one destroys its own object and leaves the static pointer
    // alone.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void StorageItemStageController::OnDestroy()
{
    // A duplicate destroyed by Awake also ends up here, and it must not clear the pointer to the
    // instance that stays.
    if (instance == this) instance = nullptr;
}

void StorageItemStageController::Update()
{
    // With no camera or in stage None the ray is not cast at all.
    if (!mainCam || itemClickableStage == ItemClickableStage::None) return;
    engine::RaycastHit hit;
    if (!engine::Physics::RaycastTap(*mainCam, &hit) || !hit.collider) return;
    // The collider that was hit may sit on a child of the model, so the item is looked for upwards
    // from it.
    StorageObject* item = hit.collider->gameObject()->GetComponentInParent<StorageObject>();
    if (!item) return;
    // Every placed item got its clickable when it was loaded.
    if (StorageItemClickable* clickable = item->GetComponent<StorageItemClickable>()) clickable->OnTap();
}

void StorageItemStageController::ChangeStage(ItemClickableStage changeToStage)
{
    itemClickableStage = changeToStage;
    // Only None drops the outlines; a change to another stage leaves the items' layers as they
    // are. Unlike ResetStage, this keeps the list of popups.
    if (changeToStage == ItemClickableStage::None) UnselectAll();
}

void StorageItemStageController::ResetStage()
{
    // Forgets the popups without destroying them; the list holds only references.
    UnboxingPanels.clear();
    itemClickableStage = ItemClickableStage::None;
    UnselectAll();
}

void StorageItemStageController::UnselectAll()
{
    std::vector<Ref<StorageObject>>* items = CurrentItems();
    if (!items) return;
    // The default layer is looked up once for the whole list, and a negative index means no layer
    // to set.
    const int layer = StorageItemClickable::LayerOf(DefaultPropLayer);
    for (const Ref<StorageObject>& item : *items)
        if (item && layer >= 0) item->gameObject()->SetLayerRecursively(layer);
}

void StorageItemStageController::OnSelectClick(StorageObject* myStorageObj, StorageItemClickable* storageItemClickable)
{
    if (!myStorageObj || !storageItemClickable) return;
    // Only two stages react to a tap on a 3D item. Under Xray and None both branches are skipped
    // and the item stays untouched.
    if (itemClickableStage == ItemClickableStage::PickingObject) {
        if (!TakesTapOn(myStorageObj)) return;
        // Set before the routine starts, because the animation takes time and a second tap during
        // it would otherwise start a second pick of the same item.
        storageItemClickable->Clicked = true;
        StartRoutine(PlayAnimAndRemoveStorageObject(myStorageObj));
    } else if (itemClickableStage == ItemClickableStage::GuessingPrice && !CurrentlyQuessing) {
        // Clicked is not set here, so a guess does not use the item up for the collecting phase.
        myStorageObj->StartRoutine(myStorageObj->PlayAnim(false));
        // Must come before the outline is added: it puts the unit's items back on the default
        // layer, the tapped one included.
        UnselectAll();
        storageItemClickable->AddOutherOutline();
        QuessThePrice(myStorageObj, true, false);
        PlaySound(myStorageObj);
    }
}

bool StorageItemStageController::TakesTapOn(const StorageObject* item) const
{
    // Only the collector can refuse, and only while picking. With no collector, or in another
    // stage, the answer is true.
    return itemClickableStage != ItemClickableStage::PickingObject || !myCollectingItemManager ||
           myCollectingItemManager->Collects(item);
}

bool StorageItemStageController::OnSelectClickUI(StorageObjectUI* myStorageObjUI)
{
    // False makes StorageItemClickableUI leave its flag unset, so the icon can be tapped again
    // once the picking stage is on.
    if (!myStorageObjUI || itemClickableStage != ItemClickableStage::PickingObject) return false;
    PlayPickingSound(myStorageObjUI->ObjectSettings);
    StartRoutine(PlayAnimAndRemoveStorageObjectUI(myStorageObjUI));
    return true;
}

// ---- placing over an item ----

Vector3 StorageItemStageController::worldToUISpace(engine::Canvas* parentCanvas, engine::RectTransform*,
                                                   Vector3 DesiredPosition) const
{
    // Without a camera the world point is returned unconverted.
    if (!mainCam) return DesiredPosition;
    const Vector3 screen = mainCam->WorldToScreenPoint(DesiredPosition);
    return ScreenToUISpace(parentCanvas, engine::Vector2(screen.x, screen.y), DesiredPosition);
}

// Works in two steps: the screen point becomes a point local to the canvas rectangle, then that
// point, with z 0, becomes a world position on the canvas plane. The fallback is returned when
// there is no canvas, its transform is not a RectTransform, or the screen point cannot be mapped.
Vector3 StorageItemStageController::ScreenToUISpace(engine::Canvas* parentCanvas, engine::Vector2 screen, Vector3 fallback)
{
    if (!parentCanvas) return fallback;
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(parentCanvas->gameObject()->transform());
    if (!canvasRect) return fallback;
    engine::Vector2 local;
    if (!canvasRect->ScreenPointToLocalPoint(screen, &local)) return fallback;
    return canvasRect->TransformPoint(Vector3(local.x, local.y, 0));
}

Vector3 StorageItemStageController::ItemSpot(StorageObject* item) const
{
    // The centre of the bounds is used, not the item's pivot. A null item falls back to the world
    // origin.
    return worldToUISpace(myCanvas.get(), nullptr, item ? item->GetBounds(false).center : Vector3::zero());
}

// An icon of the unboxing popup is on a canvas already: the label goes where
// it shows on the screen (not through the 3D camera, which put it in a corner).
Vector3 StorageItemStageController::IconSpot(StorageObjectUI* icon) const
{
    // The icon's own position serves when its centre on the screen cannot be found.
    const Vector3 fallback = icon ? icon->gameObject()->transform()->position() : Vector3::zero();
    engine::Vector2 screen;
    if (!icon || !engine::EventSystem::CentreOnScreen(icon->gameObject(), &screen)) return fallback;
    return ScreenToUISpace(myCanvas.get(), screen, fallback);
}

// The copy gets its parent first and its position after that, so the spot is a world position
// whatever the parent's own place. An empty template gives null, which callers have to expect.
engine::GameObject* StorageItemStageController::OverItem(const engine::Template& tpl, Vector3 spot)
{
    if (!tpl) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(tpl, QuessingParent ? QuessingParent.get() : nullptr);
    copy->transform()->SetPosition(spot);
    return copy;
}

// ---- value guess ----

void StorageItemStageController::QuessThePrice(StorageObject* myObject, bool ShowText, bool UnscaledTime)
{
    engine::GameObject* slider = OverItem(QuessingPrefab, ItemSpot(myObject));
    QuessingUISliderObject* check = slider ? slider->GetComponent<QuessingUISliderObject>() : nullptr;
    if (check) check->Initialize(myObject, ShowText, UnscaledTime);
}

engine::GameObject* StorageItemStageController::InstantiateQuessingText(StorageObject* myObject)
{
    engine::GameObject* text = OverItem(QuessingTextPrefab, ItemSpot(myObject));
    if (!text) return nullptr;
    ShowMeTheMoneyCanvas* label = text->GetComponent<ShowMeTheMoneyCanvas>();
    // The label keeps the callback and can run it later, when the item may already be destroyed.
    // Hence it captures a Ref and leaves the text alone once that is empty.
    if (label && label->TextLocalizationRuntime) {
        Ref<StorageObject> item = myObject;
        label->TextLocalizationRuntime->Initialize([this, item](engine::Text* t) {
            if (item) QuessItemPriceLocalised(t, item.get());
        });
    }
    return text;
}

std::string StorageItemStageController::QuessItemPrice(StorageObject* myObject)
{
    if (!myObject || !myObject->ObjectSetting) return {};
    const int p = myObject->ObjectSetting->price;
    const ObjectType t = myObject->ObjectSetting->objectType;
    // A price of zero or less has its own phrases, with a separate set for boxes. A box with a
    // positive price goes on to the normal phrase below.
    if (p <= 0)
        return RandomPhrase(t == ObjectType::_BOX ? &GaragePhrasesGroup::QuessingValueBox : &GaragePhrasesGroup::QuessingValueZero);
    // The price is passed as the phrase's argument, so a price of 120 goes in as "120".
    const std::string positive = FormatText(RandomPhrase(&GaragePhrasesGroup::QuessingValuePositive), {std::to_string(p)});
    // The tags enlarge and colour the heading line only; after the line break the colour turns
    // white and the size tag closes before the phrase.
    if (t == ObjectType::Rare) return "<size=+18><color=yellow>" + ItemFromCollection + "\n<color=white></size>" + positive;
    if (t == ObjectType::Special) return " <size=+18><color=yellow> " + SpecialItem + "\n<color=white></size>" + positive;
    return positive;
}

void StorageItemStageController::QuessItemPriceLocalised(engine::Text* text, StorageObject* myObject)
{
    if (text) text->SetText(QuessItemPrice(myObject));
}

// ---- picked items ----

void StorageItemStageController::LocalisedTextNameAndPrice(engine::Text* text, const StorageObjectSO* item)
{
    if (!text || !item) return;
    // Without a localisation manager the name is empty and the price line still appears: a price
    // of 40 gives a line break and "$40".
    const std::string name = LocalizationManager::Instance
                                 ? LocalizationManager::Instance->GetEnumText(item->LocalizedNamesEnum.LocalizationEnums())
                                 : std::string();
    text->SetText(name + "\n$" + std::to_string(item->price));
}

engine::GameObject* StorageItemStageController::PriceText(const StorageObjectSO* item, Vector3 spot)
{
    engine::GameObject* copy = OverItem(QuessingTextPrefab, spot);
    // With no item the copy is returned just as the template made it, without name, price or
    // colour.
    if (!copy || !item) return copy;
    ShowMeTheMoneyCanvas* label = copy->GetComponent<ShowMeTheMoneyCanvas>();
    if (label && label->TextLocalizationRuntime) {
        // Zero counts as a loss here: price 0 is red and price 1 is green.
        label->TextLocalizationRuntime->ChangeTextColor(item->price <= 0 ? engine::Color::red() : engine::Color::green());
        // The callback captures the bare design pointer, so the design data must live at least as
        // long as the label.
        label->TextLocalizationRuntime->Initialize([item](engine::Text* t) { LocalisedTextNameAndPrice(t, item); });
    }
    return copy;
}

engine::GameObject* StorageItemStageController::InstantiatePrioceText(StorageObject* myObject)
{
    return myObject ? PriceText(myObject->ObjectSetting, ItemSpot(myObject)) : nullptr;
}

engine::GameObject* StorageItemStageController::InstantiatePrioceTextUI(StorageObjectUI* myObject)
{
    return myObject ? PriceText(myObject->ObjectSettings, IconSpot(myObject)) : nullptr;
}

engine::GameObject* StorageItemStageController::InstantiateMoneyParticles(StorageObject* myObject)
{
    return OverItem(MoneyParticles, ItemSpot(myObject));
}

engine::GameObject* StorageItemStageController::InstantiateMoneyParticlesUI(StorageObjectUI* myObject)
{
    return OverItem(MoneyParticles, IconSpot(myObject));
}

// ---- sounds ----

SoundFxTypes StorageItemStageController::ReactionLine(const StorageObjectSO& item, CharacterGender gender)
{
    // The price matters only for Common items: 24 gives the worthless line, 25 the okFine one. A
    // box gets the hmm line at whatever price, and the remaining types share the approving one.
    const bool male = gender == CharacterGender::Male;
    switch (item.objectType) {
    case ObjectType::Common:
        if (item.price < 25) return male ? SoundFxTypes::MenMe_worthless : SoundFxTypes::WomenMe_worthless;
        return male ? SoundFxTypes::MenMe_okFine : SoundFxTypes::WomenMe_okFine;
    case ObjectType::_BOX: return male ? SoundFxTypes::MenMe_hmm : SoundFxTypes::WomenMe_hmm;
    default: return male ? SoundFxTypes::MenMe_looksgood : SoundFxTypes::WomenMe_looksgood;
    }
}

void StorageItemStageController::PlaySound(StorageObject* myStorageObj)
{
    SoundManager::Play(SoundFxTypes::ItemsPicking, 0);
    if (!myStorageObj || !myStorageObj->ObjectSetting) return;
    // The spoken line starts a quarter of a second after the picking sound, so the two do not
    // begin together.
    garage::PlayDelayed(ReactionLine(*myStorageObj->ObjectSetting, garage::SavedPlayerGender()), 0.25f, 1.0f);
}

void StorageItemStageController::PlayPickingSound(const StorageObjectSO* storageObject)
{
    if (!storageObject) return;
    // The box test comes first, so a box gives nothing away about its price by its sound. For
    // other items price 0 plays NotEnough and a non-zero price the cash register.
    if (storageObject->objectType == ObjectType::_BOX) SoundManager::Play(SoundFxTypes::ItemsPicking, 0);
    else SoundManager::Play(storageObject->price != 0 ? SoundFxTypes::CashRegister : SoundFxTypes::NotEnough, 1.0f);
}

// ---- pick routines ----

Routine StorageItemStageController::PlayAnimAndRemoveStorageObject(Ref<StorageObject> myStorageObj)
{
    if (!myStorageObj) co_return;
    // Read before the wait, so the type and price are at hand afterwards without going through the
    // item again.
    const StorageObjectSO* item = myStorageObj->ObjectSetting;
    PlayPickingSound(item);
    co_await myStorageObj->PlayAnim(false);
    // The item may have been destroyed while its animation ran; the Ref is then empty and the pick
    // ends without a report to the collector.
    if (!myStorageObj) co_return;

    // The shared copy keeps the collector alive to the end of this routine, even if the member is
    // replaced or cleared while the popup is open.
    std::shared_ptr<ItemCollector> collector = myCollectingItemManager;
    if (item && item->objectType == ObjectType::_BOX) {
        // The box is only hidden, not removed: the popup still needs its contents and its
        // position.
        myStorageObj->gameObject()->transform()->SetLocalScale(Vector3::zero());
        if (item->price != 0) {
            InstantiatePrioceText(myStorageObj.get());
            InstantiateMoneyParticles(myStorageObj.get());
        }
        // Waits for the popup to finish, so the collector hears of the box only after its contents
        // have been dealt with. The box is tested again because it may be gone by then.
        co_await PlayBoxedAnimation(myStorageObj, false, false);
        if (collector && myStorageObj) collector->RemoveCurrentItem(myStorageObj.get());
    } else {
        // Reported as soon as the animation ends, since no popup follows for an item that is not a
        // box.
        if (collector) collector->RemoveCurrentItem(myStorageObj.get());
        // The item goes only at the end of this frame: the texts still find it.
        InstantiatePrioceText(myStorageObj.get());
        InstantiateMoneyParticles(myStorageObj.get());
    }
}

Routine StorageItemStageController::PlayAnimAndRemoveStorageObjectUI(Ref<StorageObjectUI> myStorageObjUI)
{
    if (!myStorageObjUI) co_return;
    if (StorageObjectParent* parent = myStorageObjUI->StorageObjectParent.get(); parent && parent->myAnimation) {
        AnimationPlayer* player = parent->myAnimation.get();
        // Initialize runs before Anim is read. An icon without an animation goes straight on to
        // its price label.
        player->Initialize();
        if (player->Anim) co_await player->Anim->Run();
    }
    if (!myStorageObjUI) co_return;
    // The label and the coins go where the icon is, before it shrinks away.
    InstantiatePrioceTextUI(myStorageObjUI.get());
    InstantiateMoneyParticlesUI(myStorageObjUI.get());
    myStorageObjUI->ScaleDownItem();
    if (std::shared_ptr<ItemCollector> collector = myCollectingItemManager) collector->RemoveCurrentItemUI(myStorageObjUI.get());
}

Routine StorageItemStageController::PlayBoxedAnimation(Ref<StorageObject> myStorageObj, bool Autohide, bool useUnscaledTime)
{
    // Without an unboxing template the routine ends at once, and the caller goes on as if the
    // popup had closed.
    if (!myStorageObj || !UnboxingPrefab) co_return;
    engine::GameObject* copy = engine::GameObject::Instantiate(UnboxingPrefab, UnboxingParent ? UnboxingParent->transform() : nullptr);
    Ref<UnboxingPopup> popup = copy->GetComponent<UnboxingPopup>();
    if (!popup) {
        engine::Log::Error("The unboxing template has no popup: the box opens without one");
        co_return;
    }
    UnboxingPanels.push_back(popup);
    copy->transform()->SetPosition(worldToUISpace(UI_UnboxingCanvas.get(), nullptr, myStorageObj->gameObject()->transform()->position()));
    // The popup is cleared before it is shown, so that nothing left in the template's layout mixes
    // with this box's items.
    popup->ClearParentAndReset();
    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    // A box shows what is packed inside it, another item just itself. An item without settings
    // gives an empty list.
    std::vector<const StorageObjectSO*> contents;
    const StorageObjectSO* item = myStorageObj->ObjectSetting;
    if (item && item->objectType == ObjectType::_BOX) contents = myStorageObj->InsideStorageObject;
    else if (item) contents = {item};
    // Ends only when the panel routine ends; the pick routine relies on this to delay the removal
    // of the box.
    co_await popup->ShowPanelRoutine(contents, Autohide, useUnscaledTime);
}
