#pragma once
// Creates every generic panel and runs its whole life on the persistent hub,
// so a panel's life cycle survives the scene change it may start. A caller
// names the panel by its GenericPanelType or by its class, and either waits
// on the returned routine (resuming once the panel has closed) or only starts
// it.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/AssetLoader.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/ui/GenericPanelType.h"
#include "game/ui/PanelDataClass.h"
#include "game/ui/UI_Panel_Actions.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

enum class InstatiateType : int { Prefab = 0, Adressables = 1 };

class UI_PanelSpawner : public PernamentSceneAbstractComponent {
public:
    InstatiateType instatiateType = InstatiateType::Prefab;
    std::map<GenericPanelType, engine::Ref<UI_Panel_Logic_Abstact>> CurrentlyOpennedPanels;
    std::array<PanelClassId, kGenericPanelTypeCount> GenericPanelTypeTypes = DefaultGenericPanelTypeTypes();
    engine::Ref<engine::RectTransform> PanelParent;
    std::vector<engine::AssetReference> AllPanels;  // Adressables mode, by value
    std::vector<engine::Template> AllPanelPrefabs;  // Prefab mode, by value
    GenericPanelType TestPanelType = GenericPanelType::GameOptionsPanel;

    void AwakeInitialize() override;
    void StartInitialize() override;

    engine::Routine CreatePanel(GenericPanelType paneltype, std::shared_ptr<PanelDataClass> panelInputData = nullptr,
                                std::shared_ptr<UI_Panel_Actions> PanelActions = nullptr);
    template <typename T>
    engine::Routine CreatePanel(std::shared_ptr<PanelDataClass> panelInputData = nullptr,
                                std::shared_ptr<UI_Panel_Actions> PanelActions = nullptr);
    // By class identity, for callers that only know the panel's declaration;
    // the copy's class is taken on trust from the table.
    engine::Routine CreatePanel(PanelClassId PanelType, std::shared_ptr<PanelDataClass> panelInputData,
                                std::shared_ptr<UI_Panel_Actions> PanelActions);
    template <typename T>
    engine::Routine CreatePanelFromPrefab(std::shared_ptr<PanelDataClass> panelInputData,
                                          std::shared_ptr<UI_Panel_Actions> PanelActions);

    engine::AssetReference GetPanelFromEnum(GenericPanelType paneltype) const;
    engine::Template GetPanelPrefabFromEnum(GenericPanelType paneltype) const;
    // Empty when the class is not in the table.
    engine::AssetReference GetPanelFromType(PanelClassId PanelType) const;
    engine::Template GetPanelPrefabFromType(PanelClassId PanelType) const;

    // The first record for a value stays.
    void AddCurrentlyOpenPanelToDictionary(GenericPanelType paneltype, UI_Panel_Logic_Abstact* panel);
    void FillPanelSpawnerParentRecttransform(engine::RectTransform* _PanelParent);
    void TestCreatePanel();

private:
    // What to build and how to check the copy's class.
    struct PanelSource {
        bool fromAsset = false;
        engine::AssetReference asset;
        engine::Template prefab;
        std::function<bool(UI_Panel_Logic_Abstact*)> isRequested;  // null: any panel
        std::string label;    // names the panel when its template is missing
        std::string logLine;  // written when the routine starts, when set
    };
    // One routine from creation to the panel's after-close callback, so a
    // waiting caller resumes as soon after it as the frame loop allows.
    static engine::Routine SpawnAndRun(engine::Ref<UI_PanelSpawner> spawner, PanelSource source,
                                       std::shared_ptr<PanelDataClass> panelInputData,
                                       std::shared_ptr<UI_Panel_Actions> PanelActions);
    PanelSource SourceOfType(PanelClassId type) const;
};

template <typename T>
engine::Routine UI_PanelSpawner::CreatePanel(std::shared_ptr<PanelDataClass> panelInputData,
                                             std::shared_ptr<UI_Panel_Actions> PanelActions)
{
    if (instatiateType == InstatiateType::Prefab)
        return CreatePanelFromPrefab<T>(std::move(panelInputData), std::move(PanelActions));
    PanelSource source = SourceOfType(PanelClassId::Of<T>());
    source.fromAsset = true;
    source.isRequested = [](UI_Panel_Logic_Abstact* p) { return dynamic_cast<T*>(p) != nullptr; };
    return SpawnAndRun(engine::Ref<UI_PanelSpawner>(this), std::move(source), std::move(panelInputData),
                       std::move(PanelActions));
}

template <typename T>
engine::Routine UI_PanelSpawner::CreatePanelFromPrefab(std::shared_ptr<PanelDataClass> panelInputData,
                                                       std::shared_ptr<UI_Panel_Actions> PanelActions)
{
    PanelSource source = SourceOfType(PanelClassId::Of<T>());
    source.fromAsset = false;
    source.isRequested = [](UI_Panel_Logic_Abstact* p) { return dynamic_cast<T*>(p) != nullptr; };
    return SpawnAndRun(engine::Ref<UI_PanelSpawner>(this), std::move(source), std::move(panelInputData),
                       std::move(PanelActions));
}
