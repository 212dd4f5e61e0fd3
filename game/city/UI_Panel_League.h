#pragma once
// The league's panels: the standings (the tier, the time left and one
// block of players per prize category), the info panel (a league not yet
// open, the welcome to a new league, or the results with the claim) and the
// garage popup that counts the league score up after an auction.

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/city/LeagueProgressData.h"
#include "game/city/LeagueWidgets.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class LocalizedTextmeshProInRuntime;

class UI_Panel_League : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<UI_LeagueTypeShower> leagueShower;
    engine::Ref<UI_Panel_RemainingTimeShower> timeShower;
    engine::Ref<LocalizedTextmeshProInRuntime> CurrentLeagueName_L;
    engine::Ref<engine::RectTransform> LeagueGroupsParent;
    engine::Template LeagueBlockTemplate;  // carries a UI_LeaguePricesPlayerBlock
    engine::Ref<engine::LayoutGroup> LeagueContentLayoutGroup;
    engine::Ref<engine::ScrollRect> legueScrollRect;
    engine::Ref<engine::GameObject> LeagueFinished;  // the off-season notice

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void OnDisable() override;

    void FillLeague(const LeagueProgressData& standings);
    // The period ended while the panel was open: the info panel takes over.
    void FinishAction();
    engine::Routine RefreshLayout();
    void ShowMyRow();
    void ReplacePanelActions();
};

class UI_Panel_LeagueInfo : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::GameObject> LeagueDisabled;
    engine::Ref<UI_LeagueInfoBegin> LeagueFirstTimeEnabled;
    engine::Ref<UI_LeagueInfoEnd> LeagueFirstTimeFinished;
    engine::Ref<engine::Text> LeagueDisabledLevelUpText;
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> ProgressButtonText_L;

    // The prize shown on the results page, captured when it opened; the
    // claim pays this one, once.
    std::optional<LeaguePricesSO> ShownPrize;
    bool Claimed = false;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void Claim();
};

class UI_Panel_LeagueBiddingPopup : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::Text> LeagueProgress;
    int FromValue = 0;
    int ToValue = 0;

    void InitializeProgressButton(std::function<void()> /*ButtonAction*/) override {}
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    // Counts, then ends without closing the popup: the result screen closes it.
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override {}
    // The count has ended (the popup still shows).
    bool Counted() const;
};
