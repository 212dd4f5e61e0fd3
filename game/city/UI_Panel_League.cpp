/*
 * Drives three league panels: the standings, the info panel that announces the league's state and
 * pays out prizes, and a popup that counts the player's progress up. They reach the league manager
 * and the panel spawner through the scene hub, and the helpers for this give null when the hub is
 * missing, so callers test the result. The standings panel connects itself to the manager in
 * Initialize and disconnects in OnDisable, while FillLeague draws the standings it is given. The
 * info panel picks its button action and its page from the stored leagueState in two separate
 * steps. The popup fixes its start and end values in Initialize, and its start routine animates
 * between them.
 */
#include "game/city/UI_Panel_League.h"

#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/city/LeagueManager.h"
#include "game/city/LeagueWidgets.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
LeagueManager* League()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->leagueManager.get() : nullptr;
}

UI_PanelSpawner* Spawner()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->panelSpawner.get() : nullptr;
}

void PlayMusic(MusicTypes music)
{
    if (MusicManager::instance) MusicManager::instance->PlayMusic(music, false, 1.0f);
}

void Show(engine::Component* c, bool on)
{
    if (c) c->gameObject()->SetActive(on);
}

// An overload for plain game objects, so page fields of either kind can be passed with get() and
// may be null.
void Show(engine::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

// TextKey lets one helper serve keys from different enums, such as the shared OK text and the
// Claim text.
std::string SharedText(TextKey key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(key) : std::string();
}
} // namespace

// The standings.

void UI_Panel_League::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

void UI_Panel_League::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    engine::Button* close = UIOpenable->ClosingButton.get();
    // The base's listeners are dropped first, so a press does just the two things added here.
    close->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_League> self(this);
    close->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
    // Undoes the league music that Initialize starts. It needs no handle to the panel, so it works
    // even if the panel is already gone.
    close->onClick.AddListener([] { PlayMusic(MusicTypes::CityMusic); });
}

void UI_Panel_League::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    PlayMusic(MusicTypes::LeagueMusic);
    // The manager keeps this panel until OnDisable takes it back out, so the two calls belong
    // together.
    if (LeagueManager* league = League()) league->ConnectUIPanel(this);
    ReplacePanelActions();
}

void UI_Panel_League::ReplacePanelActions()
{
    engine::Ref<engine::ScrollRect> scroll = legueScrollRect;
    engine::Ref<UI_Panel_League> self(this);
    auto own = std::make_shared<UI_Panel_Actions>();
    // Opened to its full size, the list shows the player's own row.
    own->AfterOpenAction = [scroll, self] {
        // FillLeague switches scrolling off while it builds the list; it comes back on here,
        // before the list is moved to the player's row.
        if (scroll) scroll->SetEnabled(true);
        if (self) self->ShowMyRow();
    };
    // The earlier actions are folded into the new set before the member is replaced. Swapping
    // first would hand the new set to itself and drop the old one.
    own->includeActions(panelActions);
    panelActions = own;
}

void UI_Panel_League::FillLeague(const LeagueProgressData& standings)
{
    const LeagueData& record = standings.Record();
    // 1. The title: the tier while a league runs, the next start in the off-season.
    const LeagueType tier = standings.currentLeagueType;
    if (record.RunningWaiting) {
        Show(LeagueFinished.get(), false);
        if (CurrentLeagueName_L)
            CurrentLeagueName_L->Initialize([tier](engine::Text* t) {
                t->SetText(LeagueTierName(tier) + " " + LeagueText(LeagueUIEnum::League));
            });
    } else {
        if (CurrentLeagueName_L)
            CurrentLeagueName_L->Initialize([](engine::Text* t) { t->SetText(LeagueText(LeagueUIEnum::Next_league_starts_in)); });
        Show(LeagueFinished.get(), true);
    }
    // 2. - 4. One block per prize category, its players in rank order.
    if (legueScrollRect) legueScrollRect->SetEnabled(false);
    if (leagueShower) leagueShower->SelectLeague(tier);
    if (LeagueGroupsParent) {
        for (const LeaguePriceCategory& category : standings.priceCategoryList) {
            engine::GameObject* copy = engine::GameObject::Instantiate(LeagueBlockTemplate, LeagueGroupsParent.get());
            // A copy without the block component is passed over, and the players of that category
            // are then not listed.
            auto* block = copy ? copy->GetComponent<UI_LeaguePricesPlayerBlock>() : nullptr;
            if (!block) continue;
            if (block->pricesBlock) block->pricesBlock->SetPrices(&category.CategoryPrices);
            for (const LeaguePlayer& entry : category.leguePlayerList)
                block->AddPlayer(entry.Ranking, entry.PlayerName, entry.CurrentAquredMoney, entry.Myself);
        }
    }
    // 5.
    StartRoutine(RefreshLayout());
}

engine::Routine UI_Panel_League::RefreshLayout()
{
    // The wait lets the frame that created the blocks finish before the layout group is switched
    // off and on to arrange them anew.
    co_await engine::EndOfFrame();
    if (LeagueContentLayoutGroup) {
        LeagueContentLayoutGroup->SetEnabled(false);
        LeagueContentLayoutGroup->SetEnabled(true);
    }
}

// The standings open where the player's own row shows whole, not cut by the
// list's edge or out of sight below the others.
void UI_Panel_League::ShowMyRow()
{
    engine::ScrollRect* scroll = legueScrollRect.get();
    if (!scroll || !scroll->content || !LeagueGroupsParent) return;
    // A scroll view without a viewport of its own is measured by its own rectangle.
    engine::RectTransform* view = scroll->viewport ? scroll->viewport.get() : scroll->gameObject()->GetComponent<engine::RectTransform>();
    UI_LeaguePlayerEntry* mine = nullptr;
    // The search runs to the end, so if several rows were marked as the player's, the last one
    // would be used.
    for (UI_LeaguePlayerEntry* row : LeagueGroupsParent->gameObject()->GetComponentsInChildren<UI_LeaguePlayerEntry>(false))
        if (row->Myself) mine = row;
    auto* rowRect = mine ? mine->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!view || !rowRect) return;
    const engine::Rect shown = view->worldRect(), row = rowRect->worldRect();
    // Half a row of space is kept between the player's row and the edge of the list.
    const float air = row.height * 0.5f;
    float shift = 0;
    // Take a view from 0 to 400 and rows 40 high, so air is 20. A row from -60 to -20 gets a shift
    // of 0 + 20 + 60 = 80 and ends at 20 to 60. A row from 390 to 430 gets 400 - 20 - 430 = -50
    // and ends at 340 to 380.
    if (row.yMin() < shown.yMin() + air) shift = shown.yMin() + air - row.yMin();
    else if (row.yMax() > shown.yMax() - air) shift = shown.yMax() - air - row.yMax();
    if (shift == 0) return;
    // Any leftover scrolling is stopped first, or it could carry the list on from the new
    // position. The shift comes from world rectangles and is added to the content's position,
    // which carries the rows along.
    scroll->StopMovement();
    scroll->content->SetPosition(scroll->content->position() + engine::Vector3(0, shift, 0));
}

void UI_Panel_League::FinishAction()
{
    // The info panel is requested before this one starts to close, since the routine that creates
    // it runs on this component.
    if (UI_PanelSpawner* spawner = Spawner()) StartRoutine(spawner->CreatePanel(GenericPanelType::LeagueInfo));
    if (timeShower) timeShower->gameObject()->SetActive(false);
    ClearPanelRoutine();
}

void UI_Panel_League::OnDisable()
{
    LeagueManager* league = League();
    // Disconnects only if the manager still holds this very panel; otherwise a panel that
    // connected later would be cut off by the closing of an older one.
    if (league && league->UI_LeaguePanel.get() == this) league->DisconnectUIPanel();
}

engine::Routine UI_Panel_League::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_League::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }

// The info panel. The base enables it before Initialize, so the buttons see
// the state as it was when the panel opened.

void UI_Panel_LeagueInfo::InitializeProgressButton(std::function<void()> /*ButtonAction*/)
{
    if (UIOpenable && UIOpenable->ClosingButton) UIOpenable->ClosingButton->onClick.RemoveAllListeners();
    LeagueManager* league = League();
    const LeagueData* record = league ? league->GetStoredleagueData() : nullptr;
    // Without a stored record the progress button keeps the listeners it had, because the state
    // that chooses an action is unknown.
    if (!ProgressButton || !record) return;
    ProgressButton->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_LeagueInfo> self(this);
    // One action per state: claim the prize, go on to the standings, or just close. Any other
    // state leaves the button with no listener.
    switch (record->leagueState) {
    case LeagueState::FirstTimeFinished:
        ProgressButton->onClick.AddListener([self] {
            if (self) self->Claim();
        });
        break;
    case LeagueState::FistTimeENABLED:
        ProgressButton->onClick.AddListener([self] {
            if (!self) return;
            self->ClearPanelRoutine();
            // The handle captured above is used to start the routine, so the standings are opened
            // from this panel although it has been told to close.
            if (UI_PanelSpawner* spawner = Spawner()) self->StartRoutine(spawner->CreatePanel(GenericPanelType::LeaguePanel));
        });
        break;
    case LeagueState::DISABLED:
        ProgressButton->onClick.AddListener([self] {
            if (self) self->ClearPanelRoutine();
        });
        break;
    default: break;
    }
}

void UI_Panel_LeagueInfo::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_LeagueInfo::Claim()
{
    if (Claimed) return;  // a second tap pays nothing
    Claimed = true;
    LeagueManager* league = League();
    engine::Ref<UI_Panel_LeagueInfo> self(this);
    // Closing is passed to the manager as a callback along with the prize; with no manager it is
    // run at once, so the panel does not stay open.
    auto finish = [self] {
        if (self) self->ClearPanelRoutine();
    };
    if (!league) {
        finish();
        return;
    }
    // Pays the copy that Initialize showed, so standings that change in between do not alter the
    // prize. With no prize found a default-constructed one is passed.
    league->ReceivePrice(ShownPrize.value_or(LeaguePricesSO{}), finish);
}

void UI_Panel_LeagueInfo::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    // These general texts are set first and hold for most states; a finished league replaces both
    // further down.
    if (HeaderText_L) HeaderText_L->Initialize([](engine::Text* t) { t->SetText(LeagueText(LeagueUIEnum::League)); });
    if (ProgressButtonText_L)
        ProgressButtonText_L->Initialize([](engine::Text* t) { t->SetText(SharedText(LocalizatianSharedTextEnums::TextOK)); });
    // All pages go off before the record is tested, so without one the panel shows just its header
    // and button text.
    Show(LeagueDisabled.get(), false);
    Show(LeagueFirstTimeEnabled.get(), false);
    Show(LeagueFirstTimeFinished.get(), false);
    LeagueManager* league = League();
    const LeagueData* record = league ? league->GetStoredleagueData() : nullptr;
    if (!record) return;
    engine::Button* close = UIOpenable ? UIOpenable->ClosingButton.get() : nullptr;
    // Shows either the progress button or the close button, never both: a page with something to
    // confirm takes the first, the disabled page the second.
    auto buttons = [this, close](bool progress) {
        if (ProgressButton) ProgressButton->gameObject()->SetActive(progress);
        if (close) close->gameObject()->SetActive(!progress);
    };
    switch (record->leagueState) {
    case LeagueState::FirstTimeFinished: {
        SoundManager::Play(SoundFxTypes::YouLevelUp, 1.0f);
        if (HeaderText_L) HeaderText_L->Initialize([](engine::Text* t) { t->SetText(LeagueText(LeagueUIEnum::Claim_Show_Results)); });
        if (ProgressButtonText_L)
            ProgressButtonText_L->Initialize([](engine::Text* t) { t->SetText(SharedText(DumpsterDivingLocalisedEnum::Claim)); });
        buttons(true);
        // The standings may not have been built yet. The manager is asked to update, and the
        // pointer is then read again and still tested, since it can remain null.
        if (!league->progressData) league->UpdateTimeNow();
        const LeagueProgressData* standings = league->progressData.get();
        const LeaguePricesSO* prize = standings ? standings->GetMyPrices() : nullptr;
        // Copied into the panel, because Claim needs the prize later and must not depend on the
        // standings still being there. SetResults gets a pointer to this copy, or null if there is
        // none.
        if (prize) ShownPrize = *prize;
        if (LeagueFirstTimeFinished)
            LeagueFirstTimeFinished->SetResults(standings ? standings->GetMyself() : nullptr, *record,
                                                ShownPrize ? &*ShownPrize : nullptr);
        Show(LeagueFirstTimeFinished.get(), true);
        // The state moves on with the claim, once the prize is paid: a quit
        // before it brings this page back.
        return;
    }
    case LeagueState::FistTimeENABLED:
        PlayMusic(MusicTypes::LeagueMusic);
        SoundManager::Play(SoundFxTypes::YouLevelUp, 1.0f);
        buttons(true);
        if (LeagueFirstTimeEnabled) LeagueFirstTimeEnabled->Initialize(*record);
        Show(LeagueFirstTimeEnabled.get(), true);
        break;
    case LeagueState::DISABLED:
        // Shows the player level at which the league opens, taken from the manager so that text
        // and rule agree.
        if (LeagueDisabledLevelUpText) LeagueDisabledLevelUpText->SetText(std::to_string(league->PlayerLevelValueToEnableLeague));
        buttons(false);
        Show(LeagueDisabled.get(), true);
        break;
    default: break;
    }
    // Runs last, because it may change the state that the switch has just read; called earlier, it
    // could bring up a different page from the one the button was wired for. The manager is not
    // null here, since the record came from it.
    league->CheckAndChangeLeagueState(true);
}

engine::Routine UI_Panel_LeagueInfo::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_LeagueInfo::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }

// The garage popup.

void UI_Panel_LeagueBiddingPopup::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    if (LeagueProgress) LeagueProgress->SetText("");
    if (UI_PanelSpawner* spawner = Spawner()) spawner->AddCurrentlyOpenPanelToDictionary(GenericPanelType::LeagueGaragePopup, this);
    LeagueManager* league = League();
    const LeagueData* record = league ? league->GetStoredleagueData() : nullptr;
    ToValue = record ? record->LeagueProgress : 0;
    // The count starts where progress stood before the latest gain: progress 1500 with an
    // increment of 400 runs from 1100 to 1500. The subtraction is done in long long and narrowed
    // only at the end. Without a manager both values are 0.
    FromValue = static_cast<int>(static_cast<long long>(ToValue) - (league ? league->currentProgressIncrement : 0));
    // The starting value is written at once, so the popup does not open blank before the count
    // begins.
    if (LeagueProgress) LeagueProgress->SetText(FormatText("${0}", {std::to_string(FromValue)}));
}

engine::Routine UI_Panel_LeagueBiddingPopup::StartRoutinePanelSpecific()
{
    // The coin sound is left out when the two values are equal, since nothing then moves.
    if (FromValue != ToValue && SoundManager::instance) SoundManager::instance->PlayAudioInLoop(SoundFxTypes::CoinWining, 4, 1.0f);
    if (LeagueProgress) {
        auto count = AnimateTMProUGuiExtensions::AnimateFormatted(LeagueProgress.get(), 2.0f, static_cast<float>(FromValue),
                                                                  static_cast<float>(ToValue), "${0}");
        // The animation is held in a local of this coroutine, which keeps it alive until its run
        // has ended.
        co_await count->Run();
    } else {
        // Without a label the popup still waits the same two seconds, so it stays up as long as it
        // would with one.
        co_await engine::Seconds(2.0f);
    }
}

// False before the routine has been started as well as while it runs, so a popup that has not
// begun is not taken for a finished one.
bool UI_Panel_LeagueBiddingPopup::Counted() const { return PanelRoutine && !PanelRoutine->IsRunning(); }

engine::Routine UI_Panel_LeagueBiddingPopup::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }
