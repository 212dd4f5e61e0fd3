#pragma once
// A label filled by code: from a text key, by the caller's fill callback, or
// with a fixed string. It keeps its fill for as long as it exists, so every
// language switch re-runs the same fill. It never refreshes itself on
// enabling: a label filled while inactive keeps that moment's language until
// the next switch or the next Initialize.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/core/localisation/LocalizationEnumClass.h"

enum class RuntimeLocalizationTypeEnum : int {
    NONE = 0,
    DirectFromEnum = 1,
    RunRemoteAction = 2,
    NoTranslatedString = 3,
};

class LocalizedTextmeshProInRuntime : public engine::Component, public ILocalizedDynamicText {
public:
    engine::Ref<engine::Text> thisText;
    RuntimeLocalizationTypeEnum LocalizationType = RuntimeLocalizationTypeEnum::NONE;
    std::function<void(engine::Text*)> UpdateLocalizedText;
    std::string NoTranslatedString;
    std::shared_ptr<LocalizationEnumClass> DirectEnumSetting;

    void Initialize(std::function<void(engine::Text*)> callback);
    void Initialize(std::shared_ptr<LocalizationEnumClass> key);
    void Initialize(const std::string& text);
    void IupdateDynamicText() override;
    void ChangeTextColor(engine::Color color);

    void Awake() override;

private:
    void UpdateOnce();
};

// The same for a label placed in the 3D scene (a world-space canvas).
class LocalisedTMPInRuntime : public LocalizedTextmeshProInRuntime {
};
