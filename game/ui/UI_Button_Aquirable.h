#pragma once
// Every button that buys, unlocks or rewards something: it shows one
// price-and-reward record and, when pressed, hands itself to the service that
// plays the ads, takes the price and pays the reward. The service (the
// rewards' AquirableManager) registers itself here, so the panels of any
// subsystem can carry the button.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/core/services/AquirableService.h"
#include "game/ui/ButtonPresets.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/UI_Button_Controller.h"

namespace engine {
class Transform;
}
class UI_Button_Aquirable;

// An extra condition an owner puts on its button (the city unlock); it changes it later.
class AquirableCustomCondition {
public:
    bool CustomCondition = false;
    explicit AquirableCustomCondition(bool customCondition) : CustomCondition(customCondition) {}
};

// What the buttons need of their service, besides what the counters ask of it.
class AquirableButtonsService : public AquirableService {
public:
    virtual ~AquirableButtonsService() = default;
    virtual void AddButtonToList(UI_Button_Aquirable* myButton) = 0;
    virtual void RemoveuttonFromList(UI_Button_Aquirable* myButton) = 0;
    virtual void TakeGet(UI_Button_Aquirable* AquirableButton) = 0;
    // Ends the ads offer a press of the button started: nothing is taken or paid.
    virtual void AbandonOffer(UI_Button_Aquirable* button) = 0;
    virtual ResultButtonPresets GetSpendingButtonPreset(GameTakeTypes buttonTypez, int needToWatchAd) const = 0;
    virtual std::shared_ptr<const engine::Sprite> GetAguirableSprite(GameAquirableTypes type) const = 0;
    virtual std::shared_ptr<const engine::Sprite> GetButtonSprite(buttonType type) const = 0;

    // The running service; none before the hub has started or after it has gone.
    static AquirableButtonsService* current;
};

class UI_Button_Aquirable : public engine::Component {
public:
    engine::Ref<UI_Button_Controller> butonCtrl;
    float AdButonRotation = 20;  // degrees about the screen axis, for ads-only buttons
    std::shared_ptr<AquirableCustomCondition> customCondition;
    SomethingForSomethigSO ButtonSettings;
    bool AlwaysAwailableAndForFree = false;
    bool MakeUnvailable = false;
    engine::Ref<engine::UiImage> AquireIcon;
    engine::Ref<LocalizedTextmeshProInRuntime> AquireCount_L;
    std::function<void()> buttonAvailableAction;
    // The owner's last word on a press, asked when it is pressed and again just
    // before the price is taken: false takes nothing, gives nothing and leaves
    // the button as it was (a visit that would be refused). None: always served.
    std::function<bool()> buttonServeCondition;
    std::string FrontFormattedString = "{0}";
    std::string MiddleFormattedString = "{0}";
    std::string EndFormattedString = "{0}";

    // The owner's entry point, again whenever the button must be refilled: the
    // only way a button is registered, and the end of its busy time.
    void InitializeAqurable(std::function<void()> ButtonAction, std::string _FrontFormattedString,
                            std::string _MiddleFormattedString, std::string _EndFormattedString);
    void InitializeGettings(engine::UiImage* _AquireIcon, LocalizedTextmeshProInRuntime* _AquireCount,
                            int differentShowingValue);

    void SetButtonAsAvailable();
    void SetButtonAsNotAvailable();
    void OverrideButtonBG(buttonType btnType);
    void FillButtonBG(std::shared_ptr<const engine::Sprite> BGSprite);
    void FillButtonIcon(std::shared_ptr<const engine::Sprite> BtnSprite, float Rotation);
    void FillButtonText(const std::string& ButtonText, ButtonTextPlacement buttonPlacement);
    void MakeUnavailable() { MakeUnvailable = true; }
    void SetAlwaysAvailable(bool value) { AlwaysAwailableAndForFree = value; }
    void SetExternalSettings(const SomethingForSomethigSO& settings) { ButtonSettings = settings; }
    void SetServeCondition(std::function<bool()> condition) { buttonServeCondition = std::move(condition); }
    bool ServesPress() const { return !buttonServeCondition || buttonServeCondition(); }

    // A press is served once: from the press until the owner sets the button
    // up again the button is busy (not pressable), unless the service gives
    // the press back because its ads were not watched.
    bool busy() const { return busy_; }
    void MarkBusy() { busy_ = true; }
    void ReleaseBusy() { busy_ = false; }
    // The owner leaves the button: not pressable until set up again, and an
    // ads offer it started ends without its deal.
    void AbandonPress();

    // A set-up button that comes back into view (a map page scrolled back)
    // joins the service's list again, so it follows the balance.
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeAquirableButton(const SomethingForSomethigSO& settings);
    void FillButtonSettings(const SomethingForSomethigSO& buttonSettings);
    void FillGettingSettings(const SomethingForSomethigSO& buttonSettings, int differentShowingValue);
    void FitTextsToPlate();

    bool busy_ = false;
    bool initialized_ = false;
};

// The button as scenes place it, centred at pos in the parent: a plate with,
// in one centred row, the front text, the front picture, the icon, the middle
// and the end text. The plate is named `name`, its holder `name`+"Parent".
UI_Button_Aquirable* BuildAquirableButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                          engine::Vector2 size = {560, 150});
