/*
 * Runs the result screen as one long routine, Play, which awaits each stage before starting the
 * next: rows, league, spin, rewards, level goal, OK button, closing. The stages share me->Profit:
 * FillPlayers has it calculated, the spin prize raises it, and the stages after the spin read the
 * raised value, so their order decides what is paid. Rows are held in ranking order with index 0
 * on top, while the animation walks a reversed copy.
 */
#include "game/result/UI_ResultPanel.h"

#include <optional>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/animation/Animate.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/Easing.h"
#include "game/auction/PlayerManager.h"
#include "game/core/records/LeagueData.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/services/LeagueService.h"
#include "game/counters/ParticleToTarget.h"
#include "game/result/ResultRanking.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

namespace {
// An absent component gives an empty Ref, which ZeroScale and ScaleIn both skip.
engine::Ref<engine::RectTransform> RectOf(engine::Component* c)
{
    return c ? engine::Ref<engine::RectTransform>(c->gameObject()->GetComponent<engine::RectTransform>())
             : engine::Ref<engine::RectTransform>();
}

void ZeroScale(engine::Component* c)
{
    if (auto rect = RectOf(c)) rect->SetLocalScale(engine::Vector3(0, 0, 0));
}
} // namespace

void UI_ResultPanel::OnEnable()
{
    // Whatever is revealed later starts at zero scale. ButtonPressed is cleared so that a press
    // from an earlier showing cannot close this one.
    ZeroScale(storageResult.get());
    ZeroScale(OkButton.get());
    for (auto& row : myPlayersResult) ZeroScale(row.get());
    ButtonPressed = false;
}

void UI_ResultPanel::Start()
{
    if (!OkButton) return;
    OkButton->onClick.RemoveAllListeners();
    engine::Ref<UI_ResultPanel> self(this);
    OkButton->onClick.AddListener([self] {
        if (self) self->PressButton();
    });
    OkButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick); });
}

void UI_ResultPanel::FillPlayers(PlayerManager* playerManager)
{
    // Every profit is calculated before the ranking, which sorts by the stored values.
    for (Player& p : playerManager->AllPersons) p.CalculateProfit();
    std::vector<Player*> order = RankByProfit(playerManager->AllPersons);
    std::vector<int> profits;
    for (Player* p : order) profits.push_back(p->Profit);
    // Index k means the same bidder in order, profits and ranks.
    const std::vector<int> ranks = DenseRanks(profits);
    for (size_t k = 0; k < myPlayersResult.size(); ++k) {
        if (!myPlayersResult[k]) continue;
        // A row beyond the last bidder must drop any earlier player, because AnimateCharactersList
        // reveals just the rows whose thisPlayer is set.
        if (k >= order.size()) {
            myPlayersResult[k]->thisPlayer = nullptr;  // no bidder for this row: it stays hidden
            continue;
        }
        myPlayersResult[k]->FillPlayer(order[k], playerManager->StorageGoal, order[k]->Profit);
        myPlayersResult[k]->SetRatingText(ranks[k]);
    }
}

engine::Routine UI_ResultPanel::AnimateCharactersList(PlayerManager* playerManager, Player* mySelf)
{
    // The reversed copy is made once and kept, so rows added to myPlayersResult after the first
    // showing would not be animated.
    if (!reversed_) {
        animationOrder_.assign(myPlayersResult.rbegin(), myPlayersResult.rend());
        reversed_ = true;
    }
    const int goal = playerManager->StorageGoal;
    co_await engine::NextFrame();
    // Stops before the last entry, the top row, which has its own sequence below. Written as i + 1
    // < size() because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < animationOrder_.size(); ++i) {
        engine::Ref<UI_PlayerResult> row = animationOrder_[i];
        if (!row || !row->thisPlayer) continue;
        SoundManager::Play(SoundFxTypes::BubbleSound);
        co_await UI_PlayerResult::ScaleIn(RectOf(row.get()), 0.5f, static_cast<int>(With::Sine));
        co_await row->AnimateSlider(0.0f, row->thisPlayer->Profit, goal, SoundFxTypes::SliderFilling);
    }
    if (animationOrder_.empty()) co_return;
    engine::Ref<UI_PlayerResult> top = animationOrder_.back();
    if (!top || !top->thisPlayer) co_return;
    const bool playerOnTop = top->thisPlayer == mySelf;
    SoundManager::Play(SoundFxTypes::BubbleSound);
    co_await UI_PlayerResult::ScaleIn(RectOf(top.get()), 0.5f, static_cast<int>(With::Sine));
    if (playerOnTop && top->particles) top->particles->SetActive(true);
    // A top profit of exactly 0 gets neither the crown nor the spin icon.
    if (top->thisPlayer->Profit != 0) {
        co_await top->ShowCrownRoutine();
        if (playerOnTop) co_await top->ShowLuckySpinObject();
    }
    co_await top->AnimateSlider(0.0f, top->thisPlayer->Profit, goal, SoundFxTypes::SliderFilling);
    // With a goal of 1000 and a profit of 750 the bar ends at 0.75, so a mark at 0.6 pops the
    // icon.
    if (playerOnTop && top->LuckySpinMark() <= top->SliderToValue) co_await top->PopLuckySpinObject();
}

UI_PlayerResult* UI_ResultPanel::GetMyslefUIPanel(PlayerManager* playerManager)
{
    // Relies on Play having checked that there is a player, since a null would match a row without
    // a bidder. The result is null when no row holds the player.
    Player* me = playerManager->ReturnMyself();
    for (auto& row : myPlayersResult)
        if (row && row->thisPlayer == me) return row.get();
    return nullptr;
}

engine::Routine UI_ResultPanel::ThrowParticles(engine::Vector3 StartPosition, ParticleSpriteType particleType,
                                               int Amounth)
{
    // The counters credit the reward as the burst leaves, so a scene change
    // during its flight loses nothing; the wait keeps the screen's pace.
    ParticleToTarget::ThrowReward(particleType, StartPosition, Amounth);
    co_await engine::RealSeconds(1.0f);
}

void UI_ResultPanel::ChangeLayoutSize(float progress)
{
    // Straight-line blend between two sizes: at progress 0.5 the height is 525 and the spacing 45.
    if (LEScaleDownSize) LEScaleDownSize->SetMinHeight(600.0f + (450.0f - 600.0f) * progress);
    if (VLGScaleDownSpacing) VLGScaleDownSpacing->SetSpacing(60.0f + (30.0f - 60.0f) * progress);
}

engine::Routine UI_ResultPanel::SizeFitterFit()
{
    // Has no end of its own: it switches the layout group off and on each frame until Play stops
    // it through FitterRoutine.
    engine::Ref<engine::LayoutGroup> layout = myLayout;
    for (;;) {
        if (layout) {
            layout->SetEnabled(false);
            layout->SetEnabled(true);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine UI_ResultPanel::Play(PlayerManager* playerManager, LuckySpinPrize* luckySpingMgr)
{
    // Checked before the panel is activated, so nothing appears in this case; the stages below use
    // the player without testing again.
    if (!playerManager || !playerManager->ReturnMyself()) {
        engine::Log::Error("The result screen has no bidders to show: it is skipped");
        co_return;
    }
    // 1. Rows filled, the panel opens.
    gameObject()->SetActive(true);
    FillPlayers(playerManager);
    SoundManager::Play(SoundFxTypes::OpenClosePanel);
    if (OpenablePanel) {
        engine::RoutineHandle open = OpenablePanel->PlayIn();
        co_await open;
    }

    // 2. The rows, bottom up.
    Player* me = playerManager->ReturnMyself();
    co_await AnimateCharactersList(playerManager, me);

    // What the visit pays (league score, spin prize, experience, the level's progress) is one
    // write of the store, made when the goal has been shown: a kill before it pays none of it.
    std::optional<DealWrites> payment;
    // Held in an optional so that it can be ended in the middle of the routine and need not last
    // until the routine itself is over.
    payment.emplace();

    // 3. League: the profit before any spin prize.
    PernamentScene* hub = PernamentScene::instance;
    LeagueService* league = hub ? hub->League() : nullptr;
    if (league) {
        LeagueData* stored = league->GetStoredleagueData();
        if (stored && stored->leagueState != LeagueState::DISABLED && stored->RunningWaiting) {
            // The profit goes in with its sign, so a loss is passed on as well.
            league->IncreaseLeagueProgress(me->Profit);
            UI_PanelSpawner* spawner = hub->panelSpawner.get();
            const size_t popup = static_cast<size_t>(GenericPanelType::LeagueGaragePopup);
            // The enum value serves as an index into the prefab list, so both the range and the
            // entry are checked first.
            if (spawner && popup < spawner->AllPanelPrefabs.size() && spawner->AllPanelPrefabs[popup]) {
                engine::RoutineHandle pop = spawner->StartRoutine(spawner->CreatePanel(GenericPanelType::LeagueGaragePopup));
                // Named, not a temporary in the co_await: g++ 12 destroys such temporaries twice.
                // The popup has counted (it stays on screen until step 12), or it is gone.
                auto popupShown = [spawner, pop] {
                    // Looked up afresh on each check, as the map can change between frames. A
                    // finished creation routine ends the wait; while it runs, an unlisted popup
                    // means keep waiting, and a listed one is waited for until its PanelRoutine is
                    // absent or done.
                    auto it = spawner->CurrentlyOpennedPanels.find(GenericPanelType::LeagueGaragePopup);
                    if (!pop.IsRunning()) return true;
                    if (it == spawner->CurrentlyOpennedPanels.end() || !it->second) return false;
                    const auto& own = it->second->PanelRoutine;
                    return !own || !own->IsRunning();
                };
                co_await engine::Until(popupShown);
            }
        }
    }

    // 4. Lucky spin for a winning player.
    engine::Ref<UI_PlayerResult> top = myPlayersResult.empty() ? engine::Ref<UI_PlayerResult>() : myPlayersResult[0];
    int prize = 0;
    // The spin needs the player in the top row with a real gain; leading with 0 or with a loss is
    // not enough.
    if (top && top->thisPlayer == me && me->Profit > 0 && luckySpin) {
        // The same comparison that made the icon pop, so a popped icon and a free spin go
        // together.
        const bool isFree = top->LuckySpinMark() <= top->SliderToValue;
        co_await luckySpin->SkippablePlayRoutine(luckySpingMgr, isFree);
        // Read after the spin's routine has ended, when the prize is final; without a holder it
        // counts as 0.
        prize = luckySpingMgr ? luckySpingMgr->PriceWon : 0;
        if (prize != 0) {
            // The count goes on from the old profit: 400 with a prize of 250 runs from +$400 to
            // +$650.
            const int oldProfit = me->Profit;
            me->Profit += prize;
            co_await top->AnimateSlider(static_cast<float>(oldProfit), me->Profit, playerManager->StorageGoal,
                                        SoundFxTypes::SliderFilling);
        }
    }

    // 5-6. The prize into money, then the profit into experience.
    UI_PlayerResult* mine = GetMyslefUIPanel(playerManager);
    // If the player has no row, the burst starts from the panel itself.
    const engine::Vector3 from = mine ? mine->transform()->position() : transform()->position();
    if (prize > 0) co_await ThrowParticles(from, ParticleSpriteType::Coin, prize);
    // The profit includes the prize by now: 400 with a prize of 250 throws 250 as Coin and 650 as
    // LevelUp.
    if (me->Profit > 0) {
        co_await ThrowParticles(from, ParticleSpriteType::LevelUp, me->Profit);
        co_await engine::RealSeconds(3.0f);
    }

    // 7. The first opponent, for a beat-the-opponent goal.
    Player* first = playerManager->AllPersons.empty()
                        ? nullptr
                        : playerManager->FindPlayerFromCharacterSO(playerManager->AllPersons[0].characterData);
    const int firstProfit = first ? first->CalculateProfit() : 0;
    // Started without being awaited, so that it runs beside the goal animation that changes the
    // sizes.
    FitterRoutine = StartRoutine(SizeFitterFit());

    // 8-9. The level's goal.
    int progressAdded = 0;
    if (playerManager->goalType == StorageGoalType::NONE || !storageResult) {
        co_await engine::Seconds(1.0f);
    } else {
        // For EarnMoney a profit of 650 adds 650. For BeatOpponent a higher profit than the first
        // opponent's adds 1 and a tie adds nothing.
        const int increment = LevelProgressIncrement(playerManager->goalType, me->Profit, firstProfit);
        // Each pointer on the way to the city data is tested before it is followed, and an
        // increment of 0 causes no save.
        const bool counts = increment > 0 && CountsForCurrentLevel && hub && hub->saveLoadMgr &&
                            hub->saveLoadMgr->LastSavedData.CurrentCityData;
        if (counts) {
            // A reference into the saved data, so the new progress is in place before SaveSpecific
            // is called.
            LevelSaveableData& level = hub->saveLoadMgr->LastSavedData.CurrentCityData->LastlevelData;
            level.progress = AddToProgress(level.progress, increment);
            progressAdded = increment;
            hub->saveLoadMgr->SaveSpecific(SaveLoadThis::CityData);
        }
        storageResult->FillSorageGoal(playerManager, me->Profit, me->Profit > firstProfit,
                                      first ? first->characterData : nullptr);
        auto grow = AnimateRectTransformExtensions::AnimateLocalScale(RectOf(storageResult.get()).get(), 0.5f,
                                                                      engine::Vector3(1, 1, 1));
        engine::Ref<UI_ResultPanel> self(this);
        // The layout shrinks in step with the box's growth, as both follow the same p.
        grow->From(engine::Vector3(0, 0, 0)).AddEveryFrameAction([self](float p) {
            if (self) self->ChangeLayoutSize(p);
        });
        co_await grow->Run();
        co_await engine::Seconds(0.5f);
        co_await storageResult->AnimateSlider();
        co_await engine::Seconds(1.0f);
    }
    engine::Log::Info(engine::Log::Str("Visit result: profit ", me->Profit, ", spin prize ", prize,
                                       ", level progress +", progressAdded));
    // Ended before the wait for OK, so the payment does not stay open for as long as the player
    // takes to tap.
    payment.reset();

    // 10-11. The OK button, then the player's tap.
    co_await UI_PlayerResult::ScaleIn(RectOf(OkButton.get()), 0.5f, static_cast<int>(With::Sine));
    // The sizes have settled by now; left alone, the loop would go on toggling the layout
    // throughout the wait.
    StopRoutine(FitterRoutine);
    engine::Ref<UI_ResultPanel> self(this);
    // A panel that is gone also counts as pressed, so the wait cannot go on forever.
    auto pressed = [self] { return !self || self->ButtonPressed; };
    co_await engine::Until(pressed);

    // 12. The league popup goes with the screen.
    if (hub && hub->panelSpawner) {
        auto& open = hub->panelSpawner->CurrentlyOpennedPanels;
        auto it = open.find(GenericPanelType::LeagueGaragePopup);
        if (it != open.end()) {
            // Copied out of the map before the erase, which invalidates the iterator. The popup is
            // unlisted before its closing animation is awaited.
            engine::Ref<UI_Panel_Logic_Abstact> popup = it->second;
            open.erase(it);
            if (popup && popup->UIOpenable) {
                engine::RoutineHandle out = popup->UIOpenable->PlayOut(false, true, nullptr);
                co_await out;
            }
        }
    }

    // 13. Close.
    SoundManager::Play(SoundFxTypes::OpenClosePanel);
    if (OpenablePanel) {
        engine::RoutineHandle out = OpenablePanel->PlayOut(false, false, nullptr);
        co_await out;
    }
    // Comes last, because switching the object off earlier would hide the closing animation.
    gameObject()->SetActive(false);
}
