/*
 * Builds a modular panel from a settings record through nested coroutines. Awake registers the
 * templates and fills the list that GetPanelFromType searches, so it has to come before
 * BuildTestPanel. CreatePanel filters by type and uses PanelParent, while Build has no such filter
 * and takes its parent from the caller; both end in BuildRoutine. The routines are static and hold
 * a Ref to the creator, which can be tested again after a wait.
 */
#include "game/ui/modular/UI_GenericPanelCreator.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/animation/AnimationCoroutine.h"
#include "game/ui/modular/ModularPanelData.h"
#include "game/ui/modular/ModularPanelTemplates.h"
#include "game/ui/modular/UI_Panel_Base.h"

using engine::Ref;
using engine::Routine;

void UI_GenericPanelCreator::Awake()
{
    RegisterModularPanelTemplates();
    // A list that already has entries is used as it is; the file's records are not merged into it.
    if (AllPanelSettings.empty()) AllPanelSettings = LoadModularPanelSettings();
}

void UI_GenericPanelCreator::BuildTestPanel() { StartRoutine(CreatePanel(GetPanelFromType(TestPanel))); }

std::shared_ptr<const ModularPanelSettingsSO> UI_GenericPanelCreator::GetPanelFromType(GenericPanelType panelType) const
{
    for (const auto& settings : AllPanelSettings)
        if (settings && settings->CurrentPanelType == panelType) return settings;
    engine::Log::Info("Panel does not exists");
    return nullptr;
}

Routine UI_GenericPanelCreator::CreatePanel(std::shared_ptr<const ModularPanelSettingsSO> panelSettings)
{
    // The reference is made here, before the routine first runs, so the routine can test the
    // creator instead of relying on a bare this pointer.
    return CreateRoutine(Ref<UI_GenericPanelCreator>(this), std::move(panelSettings));
}

Routine UI_GenericPanelCreator::Build(std::shared_ptr<const ModularPanelSettingsSO> panelSettings,
                                      Ref<engine::RectTransform> parent, std::string /*name*/)
{
    return BuildRoutine(Ref<UI_GenericPanelCreator>(this), std::move(panelSettings), std::move(parent));
}

Routine UI_GenericPanelCreator::CreateRoutine(Ref<UI_GenericPanelCreator> self,
                                              std::shared_ptr<const ModularPanelSettingsSO> panelSettings)
{
    // A missing type was reported by GetPanelFromType: nothing to build.
    if (!self || !panelSettings) co_return;
    // Other types end without a log line, so setting TestPanel to one of them builds nothing even
    // when its settings exist.
    if (panelSettings->CurrentPanelType != GenericPanelType::PowerupsShouldEnableXray) co_return;
    Routine building = BuildRoutine(self, panelSettings, self->PanelParent);
    co_await building;
}

Routine UI_GenericPanelCreator::BuildRoutine(Ref<UI_GenericPanelCreator> self,
                                             std::shared_ptr<const ModularPanelSettingsSO> panelSettings,
                                             Ref<engine::RectTransform> parent)
{
    if (!self || !panelSettings) co_return;
    // 1-2. The base panel, initialised from the settings.
    auto base = std::make_shared<Ref<UI_Panel_Base>>();
    // The callback holds its own share of the slot, so the slot outlives either side. A failed
    // load skips the callback, the slot stays empty and the build ends below.
    Routine loadingBase = panelSettings->Instantiate_AS(Ref<engine::Transform>(parent.get()),
                                                        [base](UI_Panel_Base* made) { *base = made; });
    co_await loadingBase;
    if (!*base || !self) co_return;

    // 3. Every block at once; each lands in the content when its own load completes.
    std::vector<Routine> blocks;
    for (const auto& block : panelSettings->panelBlocks)
        if (block) blocks.push_back(block->Instantiate_AS(Ref<engine::Transform>((*base)->Content.get())));
    // The list of routines is moved into the runner, so blocks is spent after this call. Opening
    // waits for the runner, which keeps the animation behind the loading of the blocks.
    Routine loadingBlocks = AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(Ref<engine::Component>(self.get()),
                                                                                   false, 0.0f, std::move(blocks));
    co_await loadingBlocks;
    // The panel may have been destroyed during the wait. The creator is not tested again because
    // nothing below uses it.
    if (!*base) co_return;

    // 4. Open; the panel stays afterwards.
    if (!(*base)->panelAnim) co_return;
    // PlayIn returns a handle to the animation; awaiting it keeps this routine running until the
    // panel has opened.
    engine::RoutineHandle opening = (*base)->panelAnim->PlayIn();
    co_await opening;
}
