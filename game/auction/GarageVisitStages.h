#pragma once
// What a garage visit waits on besides the auction: the garages it fills
// and opens, and the screens that come before, between and after the
// auctions. The screens' default shows nothing and goes on, so a visit runs
// whole before (and without) them.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/CharacterSO.h"
#include "game/core/StorageObjectSO.h"
#include "game/storage/StorageUnit.h"

class PlayerManager;
class GarageController;

// The row of garages of one visit, by index; garage 0 is the scene's own.
class GarageVisitGarages {
public:
    virtual ~GarageVisitGarages() = default;
    virtual int GarageCount() const = 0;
    // A new garage next to the last one; returns its index.
    virtual int GenerateNextGarage() = 0;
    virtual engine::Vector3 CameraGroupCenter(int garage) const = 0;
    // Fills the garage with unit `index`; it becomes StorageManagerGarage's CurrentStorage.
    virtual engine::Routine GenerateStorage(int garage, int index) = 0;
    virtual engine::Routine OpenGarage(int garage) = 0;
    virtual engine::Routine CloseGarage(int garage) = 0;
    // The scene's garage at an index, or null (a row without scene garages).
    virtual GarageController* Controller(int) const { return nullptr; }
};

class GarageVisitScreens {
public:
    using ItemList = std::vector<const StorageObjectSO*>;
    using UnitList = std::vector<std::shared_ptr<StorageUnit>>;

    virtual ~GarageVisitScreens() = default;
    virtual engine::Routine OpponentsIntroduction(std::vector<const CharacterSO*> characters);
    virtual engine::Routine FreePowerUpOffer();
    virtual engine::Routine GeneralUIRun();
    virtual engine::Routine UpdateStorageIndexUI(int current, int count);
    virtual void ResetItemStage() {}
    virtual void MakePowerUpsAvailable() {}
    virtual engine::Routine Prebidding();
    virtual engine::Routine XrayEnd();
    virtual engine::Routine CollectItems(std::shared_ptr<StorageUnit> unit);
    virtual engine::Routine RunAllPanels();
    virtual engine::Routine ResultScreen(PlayerManager* players);
    // Every item of the units, highest price first.
    virtual ItemList GetAllItems(const UnitList& units);
    virtual engine::Routine ShowFindingsPanel(ItemList items);
    virtual engine::Routine ShowRareOrSpecialFoundItems(ItemList items);
};

// Screens that take some steps over and hand every other step to the screens
// they wrap (the defaults when none).
class WrappedVisitScreens : public GarageVisitScreens {
public:
    explicit WrappedVisitScreens(std::shared_ptr<GarageVisitScreens> inner);

    engine::Routine OpponentsIntroduction(std::vector<const CharacterSO*> characters) override;
    engine::Routine FreePowerUpOffer() override;
    engine::Routine GeneralUIRun() override;
    engine::Routine UpdateStorageIndexUI(int current, int count) override;
    void ResetItemStage() override;
    void MakePowerUpsAvailable() override;
    engine::Routine Prebidding() override;
    engine::Routine XrayEnd() override;
    engine::Routine CollectItems(std::shared_ptr<StorageUnit> unit) override;
    engine::Routine RunAllPanels() override;
    engine::Routine ResultScreen(PlayerManager* players) override;
    ItemList GetAllItems(const UnitList& units) override;
    engine::Routine ShowFindingsPanel(ItemList items) override;
    engine::Routine ShowRareOrSpecialFoundItems(ItemList items) override;

protected:
    std::shared_ptr<GarageVisitScreens> inner_;
};
