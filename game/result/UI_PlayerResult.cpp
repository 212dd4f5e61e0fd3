/*
 * Fills one result row from a Player and animates it. FillPlayer sets the name, picture, colours
 * and bar target, and AnimateSlider then moves the bar and the money text together. SliderToValue
 * links the two with the lucky-spin check, so that check means something only after one of them
 * has run.
 */
#include "game/result/UI_PlayerResult.h"

#include <cmath>

#include "game/animation/Animate.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/AnimateSliderExtensions.h"
#include "game/animation/Easing.h"
#include "game/auction/Player.h"
#include "game/garage/CharacterPortraits.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/result/ResultRanking.h"

void UI_PlayerResult::OnEnable()
{
    if (CrownObject) CrownObject->SetLocalScale(engine::Vector3(0, 0, 0));
    if (LuckySpinObject) LuckySpinObject->SetLocalScale(engine::Vector3(0, 0, 0));
    if (ProgressSlider) ProgressSlider->SetValueWithoutNotify(0);
}

void UI_PlayerResult::FillPlayer(Player* myPlayer, int StorageFacilityGoal, int /*Profit*/)
{
    thisPlayer = myPlayer;
    // Emptied because AnimateSlider writes the text only for a non-zero profit; a zero profit gets
    // its BoughtNothing text further down.
    if (ProgressText_L && ProgressText_L->thisText) ProgressText_L->thisText->SetText("");
    ShownCharacter = myPlayer->characterData;
    // What the seat shows wins over the player's own character data, which is the fallback.
    if (myPlayer->UiPerson && myPlayer->UiPerson->ShownCharacter()) ShownCharacter = myPlayer->UiPerson->ShownCharacter();
    if (PlayerImage && ShownCharacter) {
        PlayerImage->sprite = CharacterPortrait(*ShownCharacter);
        PlayerImage->color = engine::Color::white();  // the row's placeholder tint would darken the face
    }
    if (NameText) {
        // With no seat, or an empty name from it, the character's name is used.
        std::string name = myPlayer->UiPerson ? myPlayer->UiPerson->ShownNameOrCharacters() : std::string();
        if (name.empty() && myPlayer->characterData) name = myPlayer->characterData->CharacterName;
        NameText->SetText(name);
    }
    ShowsLoss = myPlayer->Profit < 0;
    if (ProgressText_L && ProgressText_L->thisText && myPlayer->Profit != 0)
        ProgressText_L->thisText->color = ShowsLoss ? LossTextColor : ProfitTextColor;
    if (ProgressSlider && ProgressSlider->fillRect)
        if (auto* fill = ProgressSlider->fillRect->gameObject()->GetComponent<engine::UiImage>()) {
            fill->sprite = ShowsLoss ? SliderColorSpriteDepth : SliderColorSpriteProfit;
            // Without pictures of their own a loss still shows apart: the bar turns red.
            if (!gainBarColor_) gainBarColor_ = fill->color;
            fill->color = ShowsLoss && !SliderColorSpriteDepth ? LossBarColor : *gainBarColor_;
        }
    if (myPlayer->Profit == 0 && ProgressText_L)
        ProgressText_L->Initialize(std::make_shared<LocalizatianScene_Garage_UI>(Scene_Garage_UI::BoughtNothing));
    // A profit of 600 against a goal of 1500 gives 0.4.
    SliderToValue = ResultBarFraction(myPlayer->Profit, StorageFacilityGoal);
}

void UI_PlayerResult::SetRatingText(int rating)
{
    // Ranks count from 0, so rank 0 reads "1.".
    if (RatingsText) RatingsText->SetText(std::to_string(rating + 1) + ".");
}

float UI_PlayerResult::LuckySpinMark() const { return LuckySpinGoalSlider ? LuckySpinGoalSlider->value() : 0.0f; }

// Reaching the mark exactly counts. Without a mark slider the mark is 0, so even an empty bar
// passes.
bool UI_PlayerResult::CheckLuckySpinGoal() const { return LuckySpinMark() <= SliderToValue; }

engine::Routine UI_PlayerResult::AnimateSlider(float StartValue, int Profit, int StorageFacilityGoal,
                                               SoundFxTypes StartSound)
{
    // Worked out again because the profit may have grown since FillPlayer, as it does after a spin
    // prize.
    SliderToValue = ResultBarFraction(Profit, StorageFacilityGoal);
    if (Profit == 0) {
        co_await engine::NextFrame();
        co_return;
    }
    engine::Ref<engine::Text> label = ProgressText_L ? ProgressText_L->thisText : engine::Ref<engine::Text>();
    const float magnitude = std::fabs(static_cast<float>(Profit));
    auto fill = AnimateSliderExtensions::AnimateSlider(ProgressSlider.get(), 1.0f, 1.0f, SliderToValue);
    fill->RunIfInTo(true).AddStartAction([StartSound] { SoundManager::Play(StartSound); });
    // Counts in magnitudes and takes the sign from Profit: from 200 to 700, p = 0.5 reads +$450.
    // StartValue must therefore be a magnitude too.
    fill->AddEveryFrameAction([label, StartValue, magnitude, Profit](float p) {
        if (label) label->SetText(SignedMoneyText(Profit, StartValue + (magnitude - StartValue) * p));
    });
    co_await fill->Run();
}

// The parameter "with" carries a With value as an int and is cast back below. The rect ends at
// full scale, whatever scale it had before.
engine::Routine UI_PlayerResult::ScaleIn(engine::Ref<engine::RectTransform> rect, float seconds, int with)
{
    if (!rect) co_return;
    auto scale = AnimateRectTransformExtensions::AnimateLocalScale(rect.get(), seconds, engine::Vector3(1, 1, 1));
    scale->From(engine::Vector3(0, 0, 0)).Ease(Ease::Out, static_cast<With>(with));
    co_await scale->Run();
}

engine::Routine UI_PlayerResult::ShowCrownRoutine() { return ScaleIn(CrownObject, 0.5f, static_cast<int>(With::Back)); }

engine::Routine UI_PlayerResult::ShowLuckySpinObject()
{
    return ScaleIn(LuckySpinObject, 0.5f, static_cast<int>(With::Back));
}

engine::Routine UI_PlayerResult::PopLuckySpinObject()
{
    // Played ahead of the check, so the sound is heard even on a row without the icon.
    SoundManager::Play(SoundFxTypes::YouLevelUp);
    if (!LuckySpinObject) co_return;
    auto pop = AnimateRectTransformExtensions::AnimateLocalScale(LuckySpinObject.get(), 0.3f,
                                                                 engine::Vector3(1.1f, 1.1f, 1.1f));
    pop->From(engine::Vector3(1, 1, 1)).Looping(LoopType::PingPong, 4).Ease(Ease::InOut, With::Sine);
    co_await pop->Run();
}
