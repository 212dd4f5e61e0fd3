#pragma once
// Base of every counter manager: the stored number, its bounded or unbounded
// adds, and the displays connected to it.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/DataManagersTypes.h"
#include "game/core/PernamentSceneAbstractComponent.h"

class DataController;

class DataManagerAbstract : public PernamentSceneAbstractComponent {
public:
    int MaxValue = 0;

    void AwakeInitialize() override { AwakeInitializeDerived(); }
    void StartInitialize() override { StartInitializeDerived(); }
    virtual DataManagersTypes ManagerType() const = 0;
    virtual void ConnectController(DataController* dataController, bool Disconect) = 0;
    virtual void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) = 0;
    virtual void AwakeInitializeDerived() {}
    virtual void StartInitializeDerived() {}
    virtual void AddValue(int Value, bool CanbeMoreThanMaxvalue, bool JustInitializing, int WaitBefore);

    // Managers that live in a scene rather than the hub (the garage's power-up
    // managers) register here while they exist, so displays reach them by type.
    static void RegisterSceneManager(DataManagerAbstract* manager);
    static void UnregisterSceneManager(DataManagerAbstract* manager);
    static DataManagerAbstract* SceneManagerOf(DataManagersTypes type);

    static int GetStoredIntData(DataManagersTypes dataManagerTypes);
    static int SetStoredIntData(DataManagersTypes dataManagerTypes, int Value);
    int StoreValue(int AddedValue, bool CanBeMoreThanMax);
    bool DoIHaveEnough(int howMuchINeed) const;
    void ShowTextNoParams();
};
