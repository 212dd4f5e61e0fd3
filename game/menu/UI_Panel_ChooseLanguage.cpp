/*
 * Builds buttons for the enabled languages under Selector and pairs their end labels with text
 * keys in LocalizedTextList. A tap loads the language at once, but it is stored when the closing
 * button is pressed. IupdateDynamicText rewrites the labels from that same list.
 */
#include "game/menu/UI_Panel_ChooseLanguage.h"

#include "engine/core/GameObject.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/menu/MenuShared.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;

void UI_Panel_ChooseLanguage::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    FillLanguages();
    UpdateButtonLocalization();
    // FillLanguages has set CurrentLanguageButton by now if an enabled row matches the current
    // language.
    if (Selector) Selector->SelectButtonAndDeselectRest(CurrentLanguageButton.get());
}

void UI_Panel_ChooseLanguage::FillLanguages()
{
    LocalizedTextList.clear();
    LocalizationManager* loc = MenuLocalization();
    if (!loc || !Selector || !loc->LanguageButtonPrefab) return;
    for (const GameLanguage& row : loc->gameLanguages) {
        if (!row.Enabled) continue;
        engine::GameObject* go = engine::GameObject::Instantiate(loc->LanguageButtonPrefab, Selector->transform());
        auto* button = go ? go->GetComponent<UI_Button_Controller>() : nullptr;
        if (!button) continue;
        const engine::SystemLanguage language = row.language;
        // The tap comes long after this loop, so the lambda holds the language by value and looks
        // the manager up again instead of keeping row or loc.
        button->InitializeButton(MenuPicture(row.FlagImage), [language] {
            if (LocalizationManager* l = MenuLocalization()) l->Load(language, false);
        });
        // Stands in the end label until Initialize calls UpdateButtonLocalization, which updates
        // the same label from the row's text key.
        button->SetText(engine::SystemLanguageName(language), ButtonTextPlacement::End);
        Selector->AddAndInitializeButton(button);
        LocalizedTextList.emplace_back(button->EndButtonText.get(), TextKey(row.LocalizationEnun));
        if (row.language == loc->CurrentLanguage) CurrentLanguageButton = button;
    }
}

void UI_Panel_ChooseLanguage::UpdateButtonLocalization()
{
    for (TextForLocalization& pair : LocalizedTextList) pair.UpdateText();
}

void UI_Panel_ChooseLanguage::IupdateDynamicText() { UpdateButtonLocalization(); }

void UI_Panel_ChooseLanguage::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

void UI_Panel_ChooseLanguage::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    UIOpenable->ClosingButton->onClick.RemoveAllListeners();
    Ref<UI_Panel_ChooseLanguage> self(this);
    UIOpenable->ClosingButton->onClick.AddListener([self] {
        if (!self) return;
        if (LocalizationManager* l = MenuLocalization()) l->StoreCurrentLanguage();
        self->ClearPanelRoutine();
        // Closing has begun, so further clicks are shut out and the language is not stored twice.
        if (self->UIOpenable && self->UIOpenable->ClosingButton) self->UIOpenable->ClosingButton->SetInteractable(false);
    });
}

engine::Routine UI_Panel_ChooseLanguage::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_ChooseLanguage::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }
