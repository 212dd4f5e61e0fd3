#pragma once
// Serves every price-and-reward button: keeps the set-up buttons in one list,
// decides for each whether it can be pressed now, and on a press plays the
// ads, takes the price and pays the reward into the counters.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/ButtonPresets.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/UI_Button_Aquirable.h"

class AdWatch;

class AquirableManager : public PernamentSceneAbstractComponent, public AquirableButtonsService {
public:
    static AquirableManager* instance;
    std::vector<::ButtonPresets> ButtonPresets;
    std::vector<GameAquirablesSpritePresets> AqurableSpritePresets;
    std::vector<GameTakeableSpritePresets> GameTakeableSpritesPresets;
    std::vector<::SpendingButtonPresets> SpendingButtonPresets;
    std::vector<engine::Ref<UI_Button_Aquirable>> CurrentAquirableButtonsList;

    void AwakeInitialize() override;
    void StartInitialize() override {}
    void OnDestroy() override;

    void AddButtonToList(UI_Button_Aquirable* myButton) override;
    void RemoveuttonFromList(UI_Button_Aquirable* myButton) override;
    // Pressable: always free, or the price affordable, the rewarded ad ready
    // when ads are needed, and the custom condition (if any) holding.
    bool CalculateAvailability(const SomethingForSomethigSO& settings, bool AlwaysAwailable,
                               const AquirableCustomCondition* condition) const;
    void RecalculateCurrentButtonAvailablility() override;
    // The press: ads (if any), the price, the reward, the owner's action.
    void TakeGet(UI_Button_Aquirable* AquirableButton) override;
    void TakeAction(const SomethingForSomethigSO& settings, std::function<void()> FinalAction);
    // Pays into the counter of `what` (no clamp, animated display); NONE pays nothing.
    void GettingReward(GameAquirableTypes what, int HowMuch) override;
    std::function<void()> RewardGettingAction(const SomethingForSomethigSO& somethigForSomething);
    // Ends the ads offer that a press of this button started, if one runs.
    void AbandonOffer(UI_Button_Aquirable* button) override;

    const ::ButtonPresets* GetButtonPreset(buttonType type) const;
    std::shared_ptr<const engine::Sprite> GetAguirableSprite(GameAquirableTypes type) const override;
    std::shared_ptr<const engine::Sprite> GetSpendableSprite(GameTakeTypes type) const;
    const ::SpendingButtonPresets* GetBTNPreset(GameTakeTypes type) const;
    ResultButtonPresets GetSpendingButtonPreset(GameTakeTypes buttonTypez, int needToWatchAd) const override;
    std::shared_ptr<const engine::Sprite> GetButtonSprite(buttonType type) const override;

private:
    struct PendingOffer {
        engine::Ref<UI_Button_Aquirable> button;
        std::weak_ptr<AdWatch> offer;
    };
    std::vector<PendingOffer> offers_;
};
