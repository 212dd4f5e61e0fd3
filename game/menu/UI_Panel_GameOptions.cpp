/*
 * Shows the current settings and opens the language and player panels from its two rows. Each row
 * is filled from live data and then wired through OpenOnTap, which hands the opened panel a
 * callback to the same fill method. That way a choice made there shows up here without this panel
 * being rebuilt. A change of language also reaches the language row through IupdateDynamicText.
 */
#include "game/menu/UI_Panel_GameOptions.h"

#include "game/core/PlayerSettingsManager.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/menu/MenuShared.h"
#include "game/menu/UI_Panel_ChooseLanguage.h"
#include "game/menu/UI_Panel_ChoosePlayerImageAndName.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;

void UI_Panel_GameOptions::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    // The managers are handed the toggles to set up; a missing manager leaves its toggle as it was
    // built.
    if (SoundManager::instance) SoundManager::instance->InitializeToggleUI(SoundToggle.get());
    if (MusicManager::instance) MusicManager::instance->InitializeToggleUI(MusicToggle.get());
    InitializeChooseLanguage();
    InitializeChoosePlayer();
}

void UI_Panel_GameOptions::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

void UI_Panel_GameOptions::FillLanguageButtonData()
{
    LocalizationManager* loc = MenuLocalization();
    if (!ChooseLanguageBtnCtrl || !loc) return;
    const GameLanguage* row = loc->GetCurrentGameLanguage();
    if (!row) return;
    // The flag and the name come from the same row, so they cannot disagree.
    ChooseLanguageBtnCtrl->FillData(MenuPicture(row->FlagImage), loc->GetEnumText(row->LocalizationEnun));
}

void UI_Panel_GameOptions::FillPlayerButtonData()
{
    PlayerSettingsManager* settings = MenuSettings();
    if (!ChoosePlayerBtnCtrl) return;
    const PlayerNameIDData stored = PlayerSettingsManager::GetStoredPlayerData();
    // PID -1 falls back to portrait 0, the same one the player panel preselects. Without a face
    // the row still gets the name, with a null picture.
    const CharacterSO* face = settings ? settings->GetCharacterSOFromGroupByID(stored.PID < 0 ? 0 : stored.PID) : nullptr;
    ChoosePlayerBtnCtrl->FillData(face ? MenuPicture(face->CharacterImage) : nullptr, stored.Pname);
    // The name is the player's own text: no tags.
    if (ChoosePlayerBtnCtrl->btnController && ChoosePlayerBtnCtrl->btnController->EndButtonText)
        ChoosePlayerBtnCtrl->btnController->EndButtonText->SetRichText(false);
}

namespace {
// A tap on the row opens panel T on top of the options panel, which refills
// the row before T plays out.
template <typename T>
void OpenOnTap(UI_Panel_GameOptions* options, UI_Button_Controller_WithLabel* row,
               void (UI_Panel_GameOptions::*refill)())
{
    // The row is built from nested parts, and a missing one leaves it without a tap action.
    if (!row || !row->btnController || !row->btnController->Button) return;
    engine::Button* button = row->btnController->Button.get();
    button->onClick.RemoveAllListeners();
    Ref<UI_Panel_GameOptions> self(options);
    // The weak point is lifetime, so self is tested both at the tap and in the refill: this panel
    // may be gone by either time. The member pointer lets one template serve both rows.
    button->onClick.AddListener([self, refill] {
        UI_PanelSpawner* spawner = MenuSpawner();
        if (!self || !spawner) return;
        // The refill goes in the third action slot, whereas the start button puts its callback in
        // the fourth. Moving it would change when the row is refreshed.
        auto actions = std::make_shared<UI_Panel_Actions>(nullptr, nullptr, [self, refill] {
            if (self) (self.get()->*refill)();
        }, nullptr);
        // The routine runs on the options panel, which stays open beneath T.
        self->StartRoutine(spawner->CreatePanel<T>(nullptr, actions));
    });
}
} // namespace

void UI_Panel_GameOptions::InitializeChooseLanguage()
{
    // Filled once here for the first showing; later fills come from the callback passed below.
    FillLanguageButtonData();
    OpenOnTap<UI_Panel_ChooseLanguage>(this, ChooseLanguageBtnCtrl.get(), &UI_Panel_GameOptions::FillLanguageButtonData);
}

void UI_Panel_GameOptions::InitializeChoosePlayer()
{
    FillPlayerButtonData();
    OpenOnTap<UI_Panel_ChoosePlayerImageAndName>(this, ChoosePlayerBtnCtrl.get(),
                                                 &UI_Panel_GameOptions::FillPlayerButtonData);
}

void UI_Panel_GameOptions::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    UIOpenable->ClosingButton->onClick.RemoveAllListeners();
    Ref<UI_Panel_GameOptions> self(this);
    UIOpenable->ClosingButton->onClick.AddListener([self] {
        // Nothing needs storing on close, so ending the panel routine is enough.
        if (self) self->ClearPanelRoutine();
    });
}

void UI_Panel_GameOptions::IupdateDynamicText()
{
    LocalizationManager* loc = MenuLocalization();
    if (!loc || !ChooseLanguageBtnCtrl || !ChooseLanguageBtnCtrl->btnController) return;
    const GameLanguage* row = loc->GetCurrentGameLanguage();
    // Replaces the text alone. The flag follows when the language panel's callback runs
    // FillLanguageButtonData.
    if (row && ChooseLanguageBtnCtrl->btnController->EndButtonText)
        ChooseLanguageBtnCtrl->btnController->EndButtonText->SetText(loc->GetEnumText(row->LocalizationEnun));
}

engine::Routine UI_Panel_GameOptions::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_GameOptions::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }
