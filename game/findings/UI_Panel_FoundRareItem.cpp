/*
 * Fills the congratulation panel for one special find and leaves its button handling to the shared
 * panel base. The two greeting texts are set before the input is checked, and the item's name, the
 * OK text and the picture after it, so input of the wrong type still leaves a readable heading.
 * The start and end routines each last one frame and add no animation.
 */
#include "game/findings/UI_Panel_FoundRareItem.h"

#include "engine/core/Log.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/TextKeysMenus.h"
#include "game/storage/StorageObPanelData.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;

namespace {
engine::Routine OneFrame() { co_await engine::NextFrame(); }

std::shared_ptr<LocalizationEnumClass> Key(LocalizationGroup group, int key) { return LocalizationEnumClass::Create(group, key); }
} // namespace

void UI_Panel_FoundRareItem::InitializeProgressButton(std::function<void()> ButtonAction)
{
    ProgressButtonActionOrClose(std::move(ButtonAction));
}

void UI_Panel_FoundRareItem::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::YouLevelUp, 0.25f, 1.0f);
    if (HeaderLabelText_L) HeaderLabelText_L->Initialize(Key(LocalizationGroup::UIPanels, static_cast<int>(UIPanels::Congratulations)));
    if (FistLineText_L) FistLineText_L->Initialize(Key(LocalizationGroup::UIPanels, static_cast<int>(UIPanels::YouFoundRareItem)));
    auto input = std::dynamic_pointer_cast<StorageObProp>(panelData);
    // The cast gives null both for no data and for data of another type, so one test covers both.
    if (!input) {
        // Shown empty rather than not at all: the haul's order of panels stays.
        engine::Log::Error("The rare-item panel was opened without its item");
        return;
    }
    // Only the raw item pointer is kept, not the StorageObProp, so the item must outlive the
    // panel.
    CurrentSpecialOrRareObject = input->myStorageObject;
    if (ItemNameText && CurrentSpecialOrRareObject)
        ItemNameText->Initialize(std::make_shared<LocalizatianStorageObjectsNames>(CurrentSpecialOrRareObject->LocalizedNamesEnum));
    if (ButtonText_L) ButtonText_L->Initialize(Key(LocalizationGroup::Shared_Text, static_cast<int>(LocalizatianSharedTextEnums::TextOK)));
    // With true, Fill stops after the full-size picture and never applies the empty-slot look.
    if (StorageObjectItem) StorageObjectItem->Fill(CurrentSpecialOrRareObject, true);
}

engine::Routine UI_Panel_FoundRareItem::StartRoutinePanelSpecific() { return OneFrame(); }

engine::Routine UI_Panel_FoundRareItem::EndRoutinePanelSpecific() { return OneFrame(); }

void UI_Panel_FoundRareItem::OveriddeCloseButton() { CloseButtonOnlyCloses(); }
