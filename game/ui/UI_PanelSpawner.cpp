/*
 * Turns a request for a panel, by enum value or by class, into a live panel under PanelParent and
 * follows it until it has closed. Both CreatePanel forms gather a PanelSource and hand it to
 * SpawnAndRun, which waits for a parent, instantiates the template, initializes the panel and
 * starts its life cycle on the spawner. A caller that awaits the routine continues once the panel
 * is done. Spawner and panel can vanish during a wait, so the references are tested again
 * afterwards.
 */
#include "game/ui/UI_PanelSpawner.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/AS_Instantiator.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;

void UI_PanelSpawner::AwakeInitialize()
{
    CurrentlyOpennedPanels.clear();
    // Templates set on the hub win; otherwise the ones the panels registered.
    if (AllPanelPrefabs.empty()) AllPanelPrefabs = AllPanelTemplates();
}

void UI_PanelSpawner::StartInitialize() {}

engine::AssetReference UI_PanelSpawner::GetPanelFromEnum(GenericPanelType paneltype) const
{
    // The enum value is the index into the list, so the list's order must follow the enum. A value
    // past the end gives an empty reference, which SpawnAndRun reports instead of opening
    // anything.
    const auto i = static_cast<size_t>(paneltype);
    return i < AllPanels.size() ? AllPanels[i] : engine::AssetReference();
}

engine::Template UI_PanelSpawner::GetPanelPrefabFromEnum(GenericPanelType paneltype) const
{
    const auto i = static_cast<size_t>(paneltype);
    return i < AllPanelPrefabs.size() ? AllPanelPrefabs[i] : engine::Template();
}

engine::AssetReference UI_PanelSpawner::GetPanelFromType(PanelClassId PanelType) const
{
    // The position in the type table is the enum value: a class found at index 4 yields panel 4.
    // If a class stood there twice, the first entry would win.
    for (size_t i = 0; i < GenericPanelTypeTypes.size(); ++i)
        if (GenericPanelTypeTypes[i] == PanelType) return GetPanelFromEnum(static_cast<GenericPanelType>(i));
    return {};
}

engine::Template UI_PanelSpawner::GetPanelPrefabFromType(PanelClassId PanelType) const
{
    for (size_t i = 0; i < GenericPanelTypeTypes.size(); ++i)
        if (GenericPanelTypeTypes[i] == PanelType) return GetPanelPrefabFromEnum(static_cast<GenericPanelType>(i));
    return {};
}

UI_PanelSpawner::PanelSource UI_PanelSpawner::SourceOfType(PanelClassId type) const
{
    PanelSource source;
    // Stays as the label when no entry matches; both lookups below then come back empty and the
    // error line still says what went wrong.
    source.label = "a panel class missing from the type table";
    for (size_t i = 0; i < GenericPanelTypeTypes.size(); ++i)
        if (GenericPanelTypeTypes[i] == type) {
            source.label = GenericPanelTypeName(static_cast<GenericPanelType>(i));
            break;
        }
    // Both kinds of template are looked up here; the caller sets fromAsset afterwards, and that
    // decides which one is used.
    source.asset = GetPanelFromType(type);
    source.prefab = GetPanelPrefabFromType(type);
    return source;
}

Routine UI_PanelSpawner::CreatePanel(GenericPanelType paneltype, std::shared_ptr<PanelDataClass> panelInputData,
                                     std::shared_ptr<UI_Panel_Actions> PanelActions)
{
    PanelSource source;
    source.fromAsset = instatiateType == InstatiateType::Adressables;
    source.label = GenericPanelTypeName(paneltype);
    if (source.fromAsset) {
        source.asset = GetPanelFromEnum(paneltype);
        source.logLine = "Trying to create " + source.label;
    } else {
        source.prefab = GetPanelPrefabFromEnum(paneltype);
    }
    // The routine gets a Ref and not a bare this, because it can still be waiting when the spawner
    // is destroyed.
    return SpawnAndRun(Ref<UI_PanelSpawner>(this), std::move(source), std::move(panelInputData),
                       std::move(PanelActions));
}

Routine UI_PanelSpawner::CreatePanel(PanelClassId PanelType, std::shared_ptr<PanelDataClass> panelInputData,
                                     std::shared_ptr<UI_Panel_Actions> PanelActions)
{
    PanelSource source = SourceOfType(PanelType);
    source.fromAsset = instatiateType == InstatiateType::Adressables;
    return SpawnAndRun(Ref<UI_PanelSpawner>(this), std::move(source), std::move(panelInputData),
                       std::move(PanelActions));
}

// The arguments are taken by value so that the coroutine owns them: the caller's own copies may be
// gone when it resumes after a wait.
Routine UI_PanelSpawner::SpawnAndRun(Ref<UI_PanelSpawner> spawner, PanelSource source,
                                     std::shared_ptr<PanelDataClass> panelInputData,
                                     std::shared_ptr<UI_Panel_Actions> PanelActions)
{
    if (!source.logLine.empty()) engine::Log::Info(source.logLine);
    const bool present = source.fromAsset ? source.asset.valid() : static_cast<bool>(source.prefab);
    if (!spawner || !present) {
        engine::Log::Error("No panel template for " + source.label + ": nothing opens");
        co_return;
    }
    // During a scene switch the old scene's panel parent is gone and the new
    // one has not registered yet: wait for a live one rather than place the
    // panel nowhere.
    if (!spawner->PanelParent) engine::Log::Warning("Panel parent is missing: " + source.label + " waits for one");
    while (spawner && !spawner->PanelParent) co_await engine::NextFrame();
    // The wait also ends when the spawner itself goes, and then there is no parent to use.
    if (!spawner) co_return;

    Ref<UI_Panel_Logic_Abstact> panel;
    if (source.fromAsset) {
        AS_Instantiator<UI_Panel_Logic_Abstact> make(source.asset, spawner->PanelParent.get(), engine::Vector3(),
                                                    engine::Quaternion(0, 0, 0, 0));
        Routine making = make.Instantiate_AS();
        co_await making;
        // The result is read only after the awaited instantiation has ended.
        panel = make.result;
    } else {
        engine::GameObject* copy = engine::GameObject::Instantiate(source.prefab, spawner->PanelParent.get());
        if (copy) panel = copy->GetComponent<UI_Panel_Logic_Abstact>();
    }
    if (!panel || (source.isRequested && !source.isRequested(panel.get()))) {
        engine::Log::Error("The template of " + source.label + " is not that panel: nothing opens");
        co_return;
    }
    if (!spawner) co_return;

    // The data goes in before the life cycle starts. Both references are tested again after it,
    // since Initialize runs the panel's own code.
    panel->Initialize(panelInputData);
    if (!panel || !spawner) co_return;
    // Shared ownership keeps the flag alive for whichever of the two routines ends last.
    auto afterClose = std::make_shared<bool>(false);
    engine::RoutineHandle life = spawner->StartRoutine(panel->PanelLogicRoutine(PanelActions, afterClose));
    // Looked at when the frame's routines have run, so this routine ends in
    // the frame of the after-close callback and its caller resumes one frame
    // later; also when the life cycle was stopped with the spawner.
    while (!*afterClose && life.IsRunning()) co_await engine::EndOfFrame();
}

void UI_PanelSpawner::AddCurrentlyOpenPanelToDictionary(GenericPanelType paneltype, UI_Panel_Logic_Abstact* panel)
{
    // A record whose panel is gone (its scene unloaded) no longer blocks the value.
    auto it = CurrentlyOpennedPanels.find(paneltype);
    // While a recorded panel is alive, a second one of the same type isn't recorded and the first
    // entry stays.
    if (it != CurrentlyOpennedPanels.end() && it->second) return;
    CurrentlyOpennedPanels[paneltype] = Ref<UI_Panel_Logic_Abstact>(panel);
}

void UI_PanelSpawner::FillPanelSpawnerParentRecttransform(engine::RectTransform* _PanelParent)
{
    // Setting a live parent also releases the panels waiting in SpawnAndRun, which look at it
    // again each frame.
    PanelParent = _PanelParent;
}

void UI_PanelSpawner::TestCreatePanel() { StartRoutine(CreatePanel(TestPanelType, nullptr, nullptr)); }
