#pragma once
// One row of the result screen: a participant's rank, picture, money text
// and a bar measured against the level's goal, with the crown and the
// lucky-spin icon of the top row.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/audio/SoundFxTypes.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

class Player;
struct CharacterSO;

class UI_PlayerResult : public engine::Component {
public:
    engine::Ref<engine::GameObject> particles;
    engine::Ref<engine::RectTransform> PanelParent;
    engine::Ref<engine::Text> RatingsText;
    engine::Ref<engine::UiImage> PlayerImage;
    engine::Ref<engine::RectTransform> CrownObject;
    engine::Ref<engine::RectTransform> LuckySpinObject;
    engine::Ref<LocalizedTextmeshProInRuntime> ProgressText_L;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Slider> LuckySpinGoalSlider;
    std::shared_ptr<const engine::Sprite> SliderColorSpriteProfit;
    std::shared_ptr<const engine::Sprite> SliderColorSpriteDepth;
    Player* thisPlayer = nullptr;  // lives in the PlayerManager for the whole visit
    float SliderToValue = 0;
    engine::Ref<engine::Text> SliderText;
    // The bidder the row is about, by the name his seat showed (optional).
    engine::Ref<engine::Text> NameText;
    // The money text's colour for a gain and for a loss (a row that bought nothing keeps its
    // own), and the bar's colour for a loss (a gain keeps the bar's own).
    engine::Color ProfitTextColor{0.10f, 0.50f, 0.20f, 1};
    engine::Color LossTextColor{0.80f, 0.12f, 0.10f, 1};
    engine::Color LossBarColor{0.85f, 0.20f, 0.15f, 1};

    // The character the row's picture shows (the seat's picture at the end of the auction).
    const CharacterSO* ShownCharacter = nullptr;
    bool ShowsLoss = false;
    std::optional<engine::Color> gainBarColor_;  // the bar's own colour, kept when a loss recolours it

    void FillPlayer(Player* myPlayer, int StorageFacilityGoal, int Profit);
    void SetRatingText(int rating);
    engine::Routine AnimateSlider(float StartValue, int Profit, int StorageFacilityGoal, SoundFxTypes StartSound);
    engine::Routine ShowCrownRoutine();
    engine::Routine ShowLuckySpinObject();
    engine::Routine PopLuckySpinObject();
    bool CheckLuckySpinGoal() const;
    float LuckySpinMark() const;

    void OnEnable() override;

    static engine::Routine ScaleIn(engine::Ref<engine::RectTransform> rect, float seconds, int with);
};
