/*
 * Reaches the garage's power-up managers by type, using the enum value as index into the manager
 * and sprite lists. It makes them usable again for a new unit, draws a random free power-up and
 * shows its panel, and adds one to a chosen count. Types from callers are range-checked before
 * they index a list.
 */
#include "game/auction/PowerUpsManagers.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/PernamentScene.h"
#include "game/ui/UI_PanelSpawner.h"

PowerUpsManagers* PowerUpsManagers::instance = nullptr;

namespace {
// A value outside the lists is a fault of the caller: logged, nothing indexed.
bool InRange(PowerUpTypes type)
{
    const int i = static_cast<int>(type);
    if (i >= 0 && i < kPowerUpTypesCount) return true;
    engine::Log::Error("No power-up of type " + std::to_string(i));
    return false;
}
} // namespace

void PowerUpsManagers::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PowerUpsManagers::OnDestroy()
{
    // The second copy that Awake destroys must leave the first one registered.
    if (instance == this) instance = nullptr;
}

void PowerUpsManagers::MakeAvailableIfIOwn()
{
    for (const engine::Ref<PowerUpManagerAbstract>& manager : PowerupManagersByPowerUpTypesEnum) {
        if (!manager) continue;
        // The reset has to come before the check, because the default availability test reads
        // AlreadyUsed.
        manager->ResetAlreadyUsed();
        manager->ChackIfAvailable();
    }
}

PowerUpTypes PowerUpsManagers::giveMeRandomPowerUp()
{
    // The draw must stay below kPowerUpTypesCount: GetRandomPoweUp uses the result as an index
    // without a range check.
    return static_cast<PowerUpTypes>(engine::PlatformRandom::Default().Range(0, kPowerUpTypesCount));
}

void PowerUpsManagers::GetRandomPoweUp()
{
    const PowerUpTypes drawn = giveMeRandomPowerUp();
    static constexpr const char* names[kPowerUpTypesCount] = {"Apprisal", "Xray", "Kickof"};
    engine::Log::Info(std::string("Free power-up drawn: ") + names[static_cast<size_t>(drawn)]);
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) return;
    // Nothing is added to a count here; the panel only receives the drawn type.
    StartRoutine(hub->panelSpawner->CreatePanel(PanelClassId::Of<UI_Panel_GetFreePowerUpCongrats>(),
                                                  std::make_shared<PowerUpsData>(drawn), nullptr));
}

std::shared_ptr<const engine::Sprite> PowerUpsManagers::GetSpriteFromPowerUpTypeEnum(PowerUpTypes powerUpToRecive) const
{
    if (!InRange(powerUpToRecive)) return nullptr;
    return SpritesByPowerUpTypesEnum[static_cast<size_t>(powerUpToRecive)];
}

void PowerUpsManagers::AddOnePowerUpFromPowerupTypeEnum(PowerUpTypes powerUpToRecive)
{
    if (!InRange(powerUpToRecive)) return;
    // The manager's own AddValue also updates its button's availability, so a count going from 0
    // to 1 can enable the button at once. An empty slot is passed over and nothing is added.
    if (PowerUpManagerAbstract* manager = PowerupManagersByPowerUpTypesEnum[static_cast<size_t>(powerUpToRecive)].get())
        manager->AddValue(1, true, true, 0);
}
