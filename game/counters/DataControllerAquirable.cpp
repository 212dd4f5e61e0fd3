/*
 * Wires a counter's optional buy-more button to the derived display's own action and to the click
 * sound, and shows or hides it.
 */
#include "game/counters/DataControllerAquirable.h"

#include "engine/core/GameObject.h"
#include "game/core/audio/SoundManager.h"

void DataControllerAquirable::Awake()
{
    DataController::Awake();
    BindBuyMoreButton();
}

void DataControllerAquirable::BindBuyMoreButton()
{
    if (!BuyMoreButton) return;
    // Clearing first makes a repeated call harmless; otherwise one click would run the buy-more
    // action twice.
    BuyMoreButton->onClick.RemoveAllListeners();
    engine::Ref<DataControllerAquirable> self(this);
    BuyMoreButton->onClick.AddListener([self] {
        if (self) self->SetBuyMoreButtonEvent();
    });
    BuyMoreButton->onClick.AddListener([] {
        if (SoundManager::instance) SoundManager::instance->PlayAudio(SoundFxTypes::ButtonClick, 1.0f);
    });
}

void DataControllerAquirable::ShowHideAquirableButton(bool show)
{
    if (BuyMoreButton) BuyMoreButton->gameObject()->SetActive(show);
}
