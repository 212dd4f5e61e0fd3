#pragma once
// Base of the garage's three power-up managers: the count of one power-up,
// the bidding-bar button it drives, and one use from the button's click to
// the closing of the power-up's panel, with game time held meanwhile.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/DataManagerAbstract.h"
#include "game/ui/GenericPanelType.h"
#include "game/ui/PanelDataClass.h"

class UI_PowerUp_button_Controller;

class PowerUpManagerAbstract : public DataManagerAbstract {
public:
    engine::Ref<UI_PowerUp_button_Controller> Controller;  // the first button that connected; kept
    std::shared_ptr<PanelProgressButtonActionDataClass> panelData;  // made anew at each use
    bool AlreadyUsed = false;  // spent in the current storage unit

    void Awake() override;
    void OnDestroy() override;

    DataManagersTypes ManagerType() const override { return ManagerTypeDerived(); }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;
    void AddValue(int AddedValue, bool CanveMoreThanMax, bool JustInitializing, int waitBefore) override;
    virtual DataManagersTypes ManagerTypeDerived() const = 0;
    // Opens the power-up's panel with panelData; ends when it has closed.
    virtual engine::Routine RunPanelDerived() = 0;
    virtual void ChackIfAvailable();
    virtual engine::Routine RunPanel();

    void ResetAlreadyUsed() { AlreadyUsed = false; }
    // What the panel's progress button runs: one fewer, saved, used in this unit.
    void SpendOne();
    // True while a use's panel is open.
    bool IsRunning() const { return running_; }

protected:
    virtual bool IsAvailable() const;
    // Opens the panel of that class with panelData; ends when it has closed.
    engine::Routine OpenPanel(PanelClassId panel);

private:
    static engine::Routine RunPanelSteps(engine::Ref<PowerUpManagerAbstract> self);
    bool running_ = false;
};

// A garage manager that keeps itself in its class's static instance while it
// lives; a second copy's object goes.
template <typename T>
class PowerUpManager : public PowerUpManagerAbstract {
public:
    static inline T* instance = nullptr;

    void Awake() override
    {
        if (instance && instance != this) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        PowerUpManagerAbstract::Awake();
    }
    void OnDestroy() override
    {
        if (instance != this) return;
        instance = nullptr;
        PowerUpManagerAbstract::OnDestroy();
    }
};
