/*
 * Presents the garage's hidden things one by one, with the skip button able to cut the show short.
 * EnableXrayVision takes the time hold, the visibility is measured, and records pairing each item
 * with its things are built and given pictures. The show runs as a separate routine, so stopping
 * it leaves the outer routine alive to run the finish, which brings both a full and a skipped show
 * to the same end state. The records stay in ObjectsBehingObjects afterwards, because EndRoutine
 * needs them to shrink and remove the pictures.
 */
#include "game/auction/XrayVision.h"

#include "game/storage/StorageObjectParent.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/AnimationCoroutine.h"
#include "game/auction/CalculateVisibilityController.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"
#include "game/storage/StorageTutorialLink.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

ObjectBehingObject::ObjectBehingObject(std::vector<const StorageObjectSO*> settings, StorageObject* item)
    : storageObjectSettings(std::move(settings)), storageObject(item)
{
}

XrayVision* XrayVision::instance = nullptr;

// The first instance stays; a later one destroys its whole game object. OnDestroy compares before
// clearing, so a duplicate's end does not wipe the pointer to the first.
void XrayVision::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void XrayVision::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void XrayVision::Start()
{
    XrayVisionRoutine = false;
    Initialize();
    XrayVisionRoutine = false;  // no presentation yet: Initialize marks one
}

// Called from Start and again at the head of each show. The repeat matters because a skip leaves
// the button disabled, and because the button has to be back at scale zero before it grows into
// view.
void XrayVision::Initialize()
{
    XrayVisionRoutine = true;
    if (SkipButton) {
        SkipButton->SetInteractable(true);
        AddSkipButtonListener();
        if (auto* parent = SkipButton->transform()->parent()) parent->SetLocalScale(Vector3::zero());
    }
}

void XrayVision::AddSkipButtonListener()
{
    if (!SkipButton) return;
    // Initialize comes here repeatedly; without the removal, a second show would have two
    // listeners on one button.
    SkipButton->onClick.RemoveAllListeners();
    Ref<XrayVision> self(this);
    // The listener holds a reference and tests it, so a click after this component is gone does
    // nothing.
    SkipButton->onClick.AddListener([self] {
        if (self) self->PressSkipButton();
    });
}

void XrayVision::PressSkipButton()
{
    if (SkipButton) SkipButton->SetInteractable(false);
    StopSkippableRoutine();
}

// Resetting the handle is what ends the waiting loop in SkippablePlayRoutineStart, which then goes
// on to the finish. With no show under way the handle is invalid and the call has no effect.
void XrayVision::StopSkippableRoutine()
{
    if (!SkippableRoutine.valid()) return;
    StopRoutine(SkippableRoutine);  // with whatever animation it was waiting on
    SkippableRoutine.reset();
}

void XrayVision::EnableXrayVision()
{
    if (running_) {
        engine::Log::Warning("The X-ray is already running: a second start is ignored");
        return;
    }
    running_ = true;
    // Taken here and not inside the routine, so time is held from the moment of the call. It is
    // released at the end of SkippablePlayRoutineStart, together with running_.
    hold_ = engine::Time::Hold();
    StartRoutine(PlayXrayVisionRoutineIn());
}

Routine XrayVision::PlayXrayVisionRoutineIn()
{
    Ref<XrayVision> self(this);
    // Covers a start that did not come through EnableXrayVision and so holds no time yet.
    if (!hold_.IsHeld()) hold_ = engine::Time::Hold();
    if (Ref<CalculateVisibilityController> measure = calculateVisibilityController) co_await measure->CalculateVisibility();
    // The component may have been destroyed during the measure; its members must not be touched
    // then.
    if (!self) co_return;
    co_await SkippablePlayRoutineStart();
}

// Yields one record per item, in the garage's order. A box is taken whatever its visibility and
// lists its contents; another item is taken when its visibility is at or below the threshold and
// lists itself. A box with three things and one hidden chair make two records and four pictures.
// An empty box still makes a record, so it is animated without pictures.
std::vector<ObjectBehingObject> XrayVision::GetAllNotVisibleObjects() const
{
    std::vector<ObjectBehingObject> records;
    GarageController* garage = gamePlayManager ? gamePlayManager->CurrentGarageController() : nullptr;
    if (!garage) return records;
    for (const Ref<StorageObject>& item : garage->StorageObjects) {
        if (!item || !item->ObjectSetting) continue;
        if (item->ObjectSetting->objectType == ObjectType::_BOX)
            records.emplace_back(item->InsideStorageObject, item.get());
        else if (item->RendererVisibility <= visibilityTreshold)
            records.emplace_back(std::vector<const StorageObjectSO*>{item->ObjectSetting}, item.get());
    }
    return records;
}

// Makes one picture per thing and stores it in that thing's record, which is why the records come
// by reference: the show and the finish find the pictures there. During the power-up lesson, the
// picture of the lesson's item is also remembered for the tutorial to point at.
void XrayVision::InstantiateXrayPanels(std::vector<ObjectBehingObject>& records)
{
    if (!UI_XrayPrefab || !XrayObjectsParent) return;
    const bool lesson = GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction);
    for (ObjectBehingObject& record : records)
        for (const StorageObjectSO* thing : record.storageObjectSettings) {
            engine::GameObject* copy = engine::GameObject::Instantiate(UI_XrayPrefab, XrayObjectsParent.get());
            auto* picture = copy->GetComponent<UI_XrayViewPanel>();
            if (!picture) {
                engine::Log::Error("The X-ray picture template has no picture component: nothing is pictured");
                engine::GameObject::Destroy(copy);
                return;
            }
            picture->Initialze(XrayShowMethod, thing);
            record.AddUIPanel(picture);
            if (lesson && thing && thing == StorageTutorialLink::XrayTutorialItem())
                Level2XrayBoxedObjectUIPanel = picture;
        }
}

Routine XrayVision::SkippablePlayRoutineStart()
{
    Ref<XrayVision> self(this);
    ObjectsBehingObjects = GetAllNotVisibleObjects();
    size_t pictures = 0;
    for (const ObjectBehingObject& record : ObjectsBehingObjects) pictures += record.storageObjectSettings.size();
    engine::Log::Info(engine::Log::Str("X-ray presents ", ObjectsBehingObjects.size(), ObjectsBehingObjects.size() == 1 ? " thing" : " things",
                                       " in ", pictures, pictures == 1 ? " picture" : " pictures"));
    // The show gets the address of the member list, not of a local one, so the records outlast
    // this routine and remain for EndRoutine.
    SkippableRoutine = StartRoutine(ShowObjectsBehingOBjects(&ObjectsBehingObjects));
    while (self && self->SkippableRoutine.valid() && self->SkippableRoutine.IsRunning()) co_await NextFrame();
    if (!self) co_return;
    SkippableRoutine.reset();
    // Reached after a full show and after a skip alike, so the clean-up does not depend on how the
    // show ended.
    co_await SkippablePlayRoutineFinish(&ObjectsBehingObjects);
    if (!self) co_return;
    // The power-up lesson then points at the lesson item's picture.
    if (AuctionTutorial* tutorial = GamePlayManager::Tutorial();
        tutorial && GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction)) {
        // The item's name for the bubble and its picture for the hole.
        using Kind = TutorialCustomDataWhatToFill;
        if (const StorageObjectSO* item = StorageTutorialLink::XrayTutorialItem())
            tutorial->FillCustomData(AuctionTutorialStep::XrayIntroductionPart3, Kind::TextBubbleLocalisedData,
                                     std::shared_ptr<LocalizationEnumClass>(
                                         std::make_shared<LocalizatianStorageObjectsNames>(item->LocalizedNamesEnum.ObjectNameEnum)),
                                     -1);
        if (UI_XrayViewPanel* picture = self->Level2XrayBoxedObjectUIPanel.get())
            tutorial->FillCustomData(AuctionTutorialStep::XrayIntroductionPart3, Kind::FocusFillPositionRect,
                                     engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(picture->transform())),
                                     -1);
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::XrayIntroductionPart3);
    }
    if (!self) co_return;
    // Comes last, after the finish and the lesson step, so time stays held through both and a new
    // start is refused until then.
    hold_.Release();
    running_ = false;
}

// A target of 1 shows the skip button and 0 hides it. Unscaled time is needed because this runs
// while time is held.
Routine XrayVision::ScaleSkipParent(float to)
{
    engine::Transform* parent = SkipButton ? SkipButton->transform()->parent() : nullptr;
    auto* rect = dynamic_cast<engine::RectTransform*>(parent);
    if (!rect) co_return;
    std::shared_ptr<AnimateVector> scale = AnimateRectTransformExtensions::AnimateLocalScale(rect, 0.5f, Vector3::one() * to);
    scale->withUnscaledDeltaTime(true);
    co_await scale->Run();
}

// Slides the menu down out of the canvas, or back to where it began. The finish uses the second
// form to undo the first.
Routine XrayVision::SlideBiddingMenu(bool out)
{
    if (!BiddingMenu) co_return;
    std::shared_ptr<AnimateVector> slide = AnimateRectTransformExtensions::AnimateOutOfRect(
        BiddingMenu.get(), 0.5f, CanvasRect.get(), out ? HideAnimTo::Down : HideAnimTo::GoToBegin, true);
    if (!slide) co_return;
    slide->Ease(out ? Ease::In : Ease::Out, With::Back);
    slide->withUnscaledDeltaTime(true);
    co_await slide->Run();
}

// The skippable part. It can be stopped at any wait, so whatever must hold afterwards is set in
// SkippablePlayRoutineFinish and not at the end of this routine.
Routine XrayVision::ShowObjectsBehingOBjects(std::vector<ObjectBehingObject>* records)
{
    Ref<XrayVision> self(this);
    Initialize();
    InstantiateXrayPanels(*records);
    co_await NextFrame();  // the new pictures take scale zero on their first frame
    co_await SlideBiddingMenu(true);
    // During the power-up lesson the button stays at scale zero, so the show is not offered for
    // skipping.
    if (!GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction)) co_await ScaleSkipParent(1);
    Ref<StorageItemStageController> stages = itemStageController;
    if (stages) stages->ChangeStage(ItemClickableStage::Xray);
    for (size_t i = 0; self && i < records->size(); ++i) {
        Ref<StorageObject> item = (*records)[i].storageObject;
        if (!item) continue;  // gone since the measure
        Ref<StorageItemClickable> clickable = item->GetComponent<StorageItemClickable>();
        if (clickable) clickable->AddOutherOutline();
        if (stages) stages->QuessThePrice(item.get(), false, true);
        SoundManager::Play(SoundFxTypes::XrayVison, 0);
        co_await item->PlayAnim(true);
        // Checked again because the item can disappear while its own animation plays.
        if (stages && item) co_await stages->PlayBoxedAnimation(item, true, true);
        if (!self) co_return;
        // A copy, because the loop waits between pictures and EndRoutine clears the record's list;
        // iterating over the original would break if that happened during a wait.
        const std::vector<Ref<UI_XrayViewPanel>> pictures = (*records)[i].UIPanels;
        for (const Ref<UI_XrayViewPanel>& picture : pictures) {
            if (!picture) continue;
            SoundManager::Play(SoundFxTypes::BubbleSound, 0);
            co_await picture->AnimInPlayRoutine(true);
        }
        if (clickable) clickable->ExitSelection();
    }
}

// Sets end states directly instead of playing the rest. If a skip came after two of five pictures,
// the other three jump from zero to full size here; after a full show they already have that size.
// The menu then slides back in.
Routine XrayVision::SkippablePlayRoutineFinish(std::vector<ObjectBehingObject>* records)
{
    Ref<XrayVision> self(this);
    Ref<StorageItemStageController> stages = itemStageController;
    if (stages)
        for (const Ref<UnboxingPopup>& popup : stages->UnboxingPanels)
            if (popup) popup->ClearParentAndReset();
    for (ObjectBehingObject& record : *records) {
        for (const Ref<UI_XrayViewPanel>& picture : record.UIPanels)
            if (picture) picture->SetEndSize();
        // A skip may have cut an item's pop short: it comes to rest at its own size.
        if (StorageObject* item = record.storageObject.get())
            if (::StorageObjectParent* parent = item->StorageObjectParent.get())
                if (AnimationPlayer* pop = parent->myAnimation.get(); pop && pop->WhatAnim == WhatToAnimate::Scale)
                    parent->transform()->SetLocalScale(pop->ToValue);
    }
    // Not waited on, so the skip button shrinks while the menu slides back.
    StartRoutine(ScaleSkipParent(0));
    if (stages) stages->ChangeStage(ItemClickableStage::None);
    co_await SlideBiddingMenu(false);
    if (!self) co_return;
    co_await NextFrame();
}

// Takes the pictures away once the show is no longer needed. Before the first show
// XrayVisionRoutine is false and nothing happens, unless Testing is set. The pictures shrink first
// and are destroyed after that, so they are seen going.
Routine XrayVision::EndRoutine(bool Testing)
{
    Ref<XrayVision> self(this);
    if (!XrayVisionRoutine && !Testing) co_return;
    std::vector<Routine> shrinks;
    for (ObjectBehingObject& record : ObjectsBehingObjects)
        for (const Ref<UI_XrayViewPanel>& picture : record.UIPanels)
            if (picture) shrinks.push_back(picture->AnimOutPlayRoutine());
    if (!shrinks.empty())
        co_await AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(Ref<engine::Component>(this), false, 0.1f,
                                                                       std::move(shrinks));
    if (!self) co_return;
    // The references are dropped before their objects are destroyed, so the records do not keep
    // pointing at removed pictures.
    for (ObjectBehingObject& record : ObjectsBehingObjects) record.UIPanels.clear();
    if (!XrayObjectsParent) co_return;
    // Collected first and destroyed afterwards, so the child lists do not change while they are
    // being walked. An active child goes as a whole; an inactive one stays but loses its active
    // direct children. Three active pictures and one inactive child with two active children make
    // five objects to destroy.
    std::vector<engine::GameObject*> doomed;
    for (size_t i = 0; i < XrayObjectsParent->childCount(); ++i) {
        engine::GameObject* child = XrayObjectsParent->GetChild(i)->gameObject();
        if (child->activeSelf()) {
            doomed.push_back(child);
            continue;
        }
        for (size_t k = 0; k < child->transform()->childCount(); ++k)
            if (engine::GameObject* inner = child->transform()->GetChild(k)->gameObject(); inner->activeSelf()) doomed.push_back(inner);
    }
    for (engine::GameObject* go : doomed) engine::GameObject::Destroy(go);
}
