/*
 * Runs the auction of one storage unit as routines that wait on each other. WholeBiddingRoutine
 * resets the state and shows the screen, then waits on PlayersBidding, which opens the offer and
 * polls StorageSold each frame. Bids by opponents and by the player both go through
 * someOnePlacedOffer, which stores the offer and restarts the countdown in AuctionBiddingRoutine.
 * Only a countdown that no bid or pass replaces reaches Sell, and Sell sets StorageSold. The
 * shared state is currentOffer, CurrentPersonWithLastOffer, SkipBidding and biddingOpen_, which
 * has to be reset before each unit.
 */
#include "game/auction/BiddingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serial/PlatformRandom.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/KickOfPlayerManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/storage/StorageManagerGarage.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

namespace {

// Needs a non-null player; missing character data or an empty name falls back to a general wording
// for the log.
std::string BuyerName(const Player* p)
{
    return p->characterData && !p->characterData->CharacterName.empty() ? p->characterData->CharacterName : std::string("an opponent");
}

void PlayMusic(MusicTypes type, bool fresh, float volume)
{
    if (MusicManager::instance) MusicManager::instance->PlayMusic(type, fresh, volume);
}

// Draws a phrase and puts the amount in as its only argument. A phrase set that was never assigned
// gives an empty pattern instead of a crash.
std::string Line(const std::shared_ptr<PhrasesSO>& phrases, int amount)
{
    const std::string phrase = phrases ? phrases->GiveMeRandomPhrase() : std::string();
    return FormatText(phrase, {std::to_string(amount)});
}

MoneyManager* Money()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->moneyManager.get() : nullptr;
}

// Without a garage or a current unit the price is 0, which GetStartingPrice turns into an opening
// offer of 25.
int CurrentUnitPrice()
{
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    return storage && storage->CurrentStorage ? storage->CurrentStorage->Price : 0;
}

int CurrentUnitIndex()
{
    return GamePlayManager::instance ? GamePlayManager::instance->CurrentStorageIndexForTutorial : 0;
}

bool CanRun(TutorialProgressGlobal milestone) { return GamePlayManager::CanIRunGlobalTutorial(milestone); }

// Unit 1 of the power-ups visit, which comes after the first visit's lesson: the first visit's
// unit 1 must not enter the kick-out lesson, though the power-up milestone is open then too.
bool InKickOutLessonUnit()
{
    return CanRun(TutorialProgressGlobal::PowerUpsIntroduction) && !CanRun(TutorialProgressGlobal::BiddingIntroduction) &&
           CurrentUnitIndex() == 1;
}

} // namespace

// ---- offers ----

int BiddingManager::CalculateNewOffer(int c)
{
    // Each step depends on the offer it starts from, so a bid may cross a boundary: 475 goes to
    // 500, 500 to 550, 2499 to 2599, but 2500 to 2750. The order of the tests matters, as each one
    // relies on the smaller ranges being gone already.
    if (c == 0) return 0;
    if (c < 500) return c + 25;
    if (c < 1000) return c + 50;
    if (c <= 2499) return c + 100;
    if (c <= 4999) return c + 250;
    if (c <= 9999) return c + 500;
    return c > INT32_MAX - 1000 ? INT32_MAX : c + 1000;  // saturates at the top
}

// Nearest must not be zero, as it is the divisor. With the default rounding mode nearbyint sends
// exact halves to the even multiple: 63 to the nearest 25 is 2.52 steps and gives 75, while 125 to
// the nearest 50 is 2.5 steps and gives 100.
int BiddingManager::RoundToNearest(int StorageStartingPrice, int Nearest)
{
    const float steps = std::nearbyint(static_cast<float>(StorageStartingPrice) / static_cast<float>(Nearest));
    return static_cast<int>(steps) * Nearest;
}

int BiddingManager::RoundMyNumber(int StorageStartingPrice) const
{
    // The multiple follows the current offer's step, which is 25 at the opening.
    const int step = currentOffer == 0 ? SmallestStep : CalculateNewOffer(currentOffer) - currentOffer;
    // At a current offer of 600 the step is 50, so 130 is 2.6 steps and becomes 150.
    return RoundToNearest(StorageStartingPrice, step);
}

int BiddingManager::GetStartingPrice(int StoragePrice)
{
    // The opening lies between a quarter and half of the unit's price. For a price of 1000 and a
    // draw of 0.33, s is 330, which is 13.2 steps and opens at 325. For a price of 40 and a draw
    // of 0.25, s is 10, which rounds to 0, and the lower bound lifts it to 25.
    const float f = engine::PlatformRandom::Default().Range(0.25f, 0.5f);
    const int s = static_cast<int>(f * static_cast<float>(StoragePrice));
    return std::max(RoundToNearest(s, SmallestStep), SmallestStep);
}

// ---- the whole auction ----

UI_BiddingPanel* BiddingManager::Buttons() const { return Bidding ? Bidding->BiddingUI.get() : nullptr; }

UI_BubbleText* BiddingManager::Auctioneer() const
{
    return Bidding ? Bidding->AuctioneermyTextBubble.get() : nullptr;
}

// Compares addresses, so the pointer has to be the one playerManager hands out. Null counts as not
// the player, which callers rely on while nobody has bid yet.
bool BiddingManager::IsPlayer(const Player* p) const
{
    return p && playerManager && p == playerManager->ReturnMyself();
}

void BiddingManager::ResetBidding()
{
    if (playerManager) {
        Player::UnselectAll(playerManager->AllPersons);
        Player::ClearOffers(playerManager->AllPersons);
        Player::MakeActive(playerManager->AllPersons);
        playerManager->CalculateBiddingLimits();
    }
    // Opponents kicked out of the last unit are back: the kick-out may be usable again.
    if (KickOfPlayerManager::instance) KickOfPlayerManager::instance->ChackIfAvailable();
    CurrentPersonWithLastOffer = nullptr;
    // Stays false until PlayersBidding has announced the opening, so that both button handlers
    // ignore taps before then.
    biddingOpen_ = false;
    SkipBidding = false;
    StorageSold = false;
    currentOffer = 0;
    if (UI_BiddingPanel* buttons = Buttons()) {
        buttons->EnableBidButtonInteractbility(false);
        buttons->ButtonBidPressed([this] { YouPlaceOffer(); });
        buttons->EnablePassButtonInteractbility(false);
        buttons->ButtonPassPressed([this] { PassBidding(); });
    }
}

Routine BiddingManager::WholeBiddingRoutine()
{
    ResetBidding();
    // A local reference keeps the closing animation on the screen that was opened, and it is
    // tested again after the auction because many frames have passed.
    engine::Ref<UI_Bidding> screen = Bidding;
    if (screen) screen->gameObject()->SetActive(true);
    PlayMusic(MusicTypes::GarageBidding, true, 0.5f);
    if (screen) co_await screen->AnimIn();
    co_await PlayersBidding();
    PlayMusic(MusicTypes::GarageIdle, false, 1.0f);
    if (screen) co_await screen->AnimOut();
}

Routine BiddingManager::RunTutorial()
{
    AuctionTutorial* tutorial = GamePlayManager::Tutorial();
    if (!tutorial) co_return;
    // Both milestones can be open at once, so the order of the branches decides: the bidding
    // lesson goes first, and the power-up lessons run only when it can no longer run.
    if (CanRun(TutorialProgressGlobal::BiddingIntroduction)) {
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::BiddingIntroduction);
    } else if (CanRun(TutorialProgressGlobal::PowerUpsIntroduction)) {
        const int unit = CurrentUnitIndex();
        if (unit == 0) co_await tutorial->RunIfAvailable(AuctionTutorialStep::ApprisalIntroduction);
        if (unit == 1) co_await tutorial->RunIfAvailable(AuctionTutorialStep::XrayIntroduction);
    }
}

Routine BiddingManager::PlayersBidding()
{
    // The lesson is waited on before the opening offer is drawn, so no countdown or bid can run
    // beneath it.
    co_await RunTutorial();

    // This is the auctioneer's price and has no bidder. The first bid lies one step above it: an
    // opening of 300 makes the first bid 325.
    currentOffer = GetStartingPrice(CurrentUnitPrice());
    SoundManager::Play(SoundFxTypes::Actioneer_LetsStartBidding, 1.0f);
    engine::Ref<UI_BubbleText> auctioneer = Auctioneer();
    if (auctioneer) {
        std::string opening = Line(AuctioneerStartBiddingPhrases, currentOffer);
        co_await auctioneer->CustomTalkRoutine(opening, 1.0f);
    }

    if (UI_BiddingPanel* buttons = Buttons()) {
        buttons->EnableBidButtonInteractbility(true);
        buttons->EnablePassButtonInteractbility(true);
    }
    biddingOpen_ = true;
    co_await Seconds(engine::PlatformRandom::Default().Range(0.1f, 0.5f));
    // The player may already have bid or passed during the short wait, so offer, bidder and skip
    // flag are read only now. If no opponent is interested, no countdown starts here, and the
    // auction stays open until the player bids or passes.
    TryToMakeOffer(currentOffer, CurrentPersonWithLastOffer, SkipBidding);

    while (!StorageSold) co_await NextFrame();
    if (UI_BiddingPanel* buttons = Buttons()) {
        buttons->EnableBidButtonInteractbility(false);
        buttons->EnablePassButtonInteractbility(false);
    }
    co_await NextFrame();
}

void BiddingManager::TryToMakeOffer(int currentoffer, Player* LastPersonWithOffer, bool Skip)
{
    if (!playerManager) return;
    // The last bidder is handed over along with the offer, so the choice of candidates can take
    // into account who holds it.
    std::vector<Player*> interested = playerManager->GetInterestedPersons(currentoffer, LastPersonWithOffer);
    // The player bids only by his own button; picking him here would bid for him
    // (and at offer 0 restart the countdown at 0 for ever).
    std::erase_if(interested, [this](const Player* p) { return IsPlayer(p); });
    if (interested.empty()) return;
    // The pick indexes the list directly, so with three interested opponents it has to be 0, 1 or
    // 2.
    const int pick = engine::PlatformRandom::Default().Range(0, static_cast<int>(interested.size()));
    someOnePlacedOffer(interested[static_cast<size_t>(pick)], CalculateNewOffer(currentoffer), Skip);
}

// The one way in for every bid; PersonOffer must not be null. Offer and bidder are written before
// the countdown starts because the countdown reads them from the members, not from arguments.
void BiddingManager::someOnePlacedOffer(Player* PersonOffer, int NewOffer, bool Skip)
{
    CurrentPersonWithLastOffer = PersonOffer;
    currentOffer = NewOffer;
    if (playerManager) PersonOffer->SelectPerson(playerManager->AllPersons);
    // Sell charges this value, not currentOffer, so the two have to be set together.
    PersonOffer->CurrentOffer = NewOffer;

    // The player's own voice is left out here, since YouPlaceOffer plays it.
    if (!IsPlayer(PersonOffer) && PersonOffer->characterData) {
        const CharacterSO& who = *PersonOffer->characterData;
        SoundManager::Play(who.Gender == CharacterGender::Female ? SoundFxTypes::OpponentWoman_Bidding
                                                   : SoundFxTypes::OpponentMen_Bidding,
             who.SoundPitch);
    }
    if (PersonOffer->UiPerson && PersonOffer->UiPerson->myTextBubble)
        PersonOffer->UiPerson->myTextBubble->CustomTalk(Line(OpponentsBiddingPhrases, NewOffer), 1.0f, 0.5f);

    // At most one countdown may run, or a unit could be sold twice. When an opponent bids from
    // inside the countdown, the routine stopped here is the very one making this call.
    StopRoutine(AuctionRoutine);
    AuctionRoutine = StartRoutine(AuctionBiddingRoutine(Skip));
}

// The countdown after a bid or a pass. Without Skip the waits add up to 9.5 to 11 seconds before
// the sale, and the opponents get one chance to answer, after the auctioneer's question. With Skip
// only the first half second remains, so after a pass the opponents quickly outbid each other
// until none is interested.
Routine BiddingManager::AuctionBiddingRoutine(bool Skip)
{
    AuctionTutorial* tutorial = GamePlayManager::Tutorial();
    Player* first = playerManager && !playerManager->AllPersons.empty() ? &playerManager->AllPersons[0] : nullptr;
    // The lesson needs the first entry of AllPersons to hold the offer after the player has bid in
    // this unit, so there is a rival to be kicked out.
    if (tutorial && InKickOutLessonUnit() && CurrentPersonWithLastOffer == first && tutorial->Level2KickoutIAlreadyBidded) {
        co_await Seconds(1.0f);
        // Game time stands still for the lesson; the hold goes with this
        // countdown, also when a bid or a pass replaces it mid-lesson.
        engine::TimeHold lesson = engine::Time::Hold();
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::KickOutIntroduction);
        lesson.Release();
        engine::Ref<UI_BiddingPanel> buttons = Buttons();
        if (buttons) co_await buttons->ShowKickOutButton();
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::KickOutIntroductionPart2);
        co_await Seconds(1.0f);
        co_await Seconds(0.5f);
    } else {
        co_await Seconds(0.5f);
    }

    // While the player himself holds the offer the button stays off, which keeps him from
    // outbidding himself.
    if (!IsPlayer(CurrentPersonWithLastOffer))
        if (UI_BiddingPanel* buttons = Buttons()) buttons->EnableBidButtonInteractbility(true);
    co_await Seconds(Skip ? 0.0f : engine::PlatformRandom::Default().Range(2.0f, 2.5f));

    if (!Skip) {
        SoundManager::Play(SoundFxTypes::Actioneer_DoIHear, 1.0f);
        // Names the next offer, not the present one: with 475 standing, the auctioneer asks for
        // 500.
        if (UI_BubbleText* auctioneer = Auctioneer())
            auctioneer->CustomTalk(Line(AuctioneerBiddingPhrases, CalculateNewOffer(currentOffer)), 1.5f, 0);
        co_await Seconds(engine::PlatformRandom::Default().Range(2.0f, 3.0f));
    }

    TryToMakeOffer(currentOffer, CurrentPersonWithLastOffer, Skip);  // a bid here replaces this countdown
    co_await Seconds(Skip ? 0.0f : 1.0f);

    if (!Skip) {
        SoundManager::Play(SoundFxTypes::Actioneer_GoingOnce, 1.0f);
        if (UI_BubbleText* auctioneer = Auctioneer())
            auctioneer->CustomTalk(Line(AuctioneerGoingOnce, currentOffer), 2.0f, 0);
        co_await Seconds(2.0f);
        SoundManager::Play(SoundFxTypes::Actioneer_GoingTwice, 1.0f);
        if (UI_BubbleText* auctioneer = Auctioneer())
            auctioneer->CustomTalk(Line(AuctioneerGoingTwice, currentOffer), 2.0f, 0);
        co_await Seconds(2.0f);
    }

    // The lessons never let an opponent win while the player can still outbid
    // him (his bid replaces this countdown); a player short of the money, or
    // one who passed and has no bidding bar left, is not held for ever.
    auto playerCanOutbid = [this] {
        const PlayerSavedData* saved = SaveLoadManager::LivePlayerData();
        // Having exactly the next offer is enough: with 475 standing, a player with 500 can still
        // outbid. The test is repeated on each round of the loop, so money spent meanwhile or a
        // pass ends the waiting.
        return !SkipBidding && saved && saved->MoneyCount >= CalculateNewOffer(currentOffer);
    };
    while (tutorial && !IsPlayer(CurrentPersonWithLastOffer) && playerCanOutbid() &&
           (CanRun(TutorialProgressGlobal::BiddingIntroduction) || CanRun(TutorialProgressGlobal::PowerUpsIntroduction))) {
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::BiddingDontLooseThisOne);
        co_await Seconds(10.0f);
    }

    // Null when the player passed before anybody bid and no opponent answered; Sell then leaves
    // the unit unsold.
    if (CurrentPersonWithLastOffer) {
        SoundManager::Play(SoundFxTypes::Actioneer_Sold, 1.0f);
        if (UI_BubbleText* auctioneer = Auctioneer())
            auctioneer->CustomTalk(Line(AuctioneerItsYours, currentOffer), 2.0f, 0);
        co_await Seconds(Skip ? 0.0f : 1.0f);
    }
    Sell();
}

// Ends the auction whatever the outcome. The checks that return early leave the unit without a
// buyer, and nothing is paid or recorded.
void BiddingManager::Sell()
{
    // Set before any early return, because PlayersBidding waits on this flag and would never end
    // for an unsold unit.
    StorageSold = true;
    biddingOpen_ = false;
    Player* buyer = CurrentPersonWithLastOffer;
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    std::shared_ptr<StorageUnit> unit = storage ? storage->CurrentStorage : nullptr;
    if (!buyer || !unit) {
        engine::Log::Info("Nobody bid on the unit: it stays unsold");
        return;
    }
    const int price = buyer->CurrentOffer;
    // The payment and the haul it buys are stored together: a kill before the findings are
    // settled gives the items at the next start, a quit settles them.
    DealWrites deal;
    if (IsPlayer(buyer)) {
        // Power-ups may have been bought since the bid: check the money once more.
        const PlayerSavedData* saved = SaveLoadManager::LivePlayerData();
        MoneyManager* money = Money();
        if (!saved || !money || saved->MoneyCount < price) {
            engine::Log::Info(engine::Log::Str("The player cannot pay ", price, " any more: the unit stays unsold"));
            if (money) money->AddValue(0, true, false, 0);
            SoundManager::Play(SoundFxTypes::NotEnough, 1.0f);
            return;
        }
        money->AddValue(-price, true, false, 0);
        std::vector<int> items;
        // Summed in 64 bits and capped at INT32_MAX before the cast, so a very valuable unit
        // cannot wrap to a negative value.
        long long value = 0;
        for (const StorageObjectSO* item : unit->StorageOBjects) {
            if (!item) continue;
            items.push_back(item->ObjectID);
            value += item->price;
        }
        if (PernamentScene* hub = PernamentScene::instance; hub && hub->saveLoadMgr)
            hub->saveLoadMgr->AddToPendingHaul(items, static_cast<int>(std::min<long long>(value, INT32_MAX)));
    }
    // From here on opponents and player are treated alike: an opponent's purchase is recorded too,
    // though no money is taken for it here.
    unit->BoughtPrice = price;
    buyer->BoughtStorageUnits.push_back(unit);
    engine::Log::Info(engine::Log::Str("Unit sold to ", IsPlayer(buyer) ? std::string("the player") : BuyerName(buyer),
                                       " for ", price, " (worth ", unit->Price, ")"));
}

// ---- the player's buttons ----

// A tap that reaches a button outside the bidding of a unit (between units,
// after the sale) would bid on or sell a unit twice: it does nothing.
void BiddingManager::YouPlaceOffer()
{
    if (!biddingOpen_) return;
    const int n = CalculateNewOffer(currentOffer);
    const PlayerSavedData* saved = SaveLoadManager::LivePlayerData();
    MoneyManager* money = Money();
    // The money is only checked here; it is taken in Sell, so a player who is outbid needs no
    // refund.
    if (!saved || saved->MoneyCount < n) {
        if (money) money->AddValue(0, true, false, 0);
        SoundManager::Play(SoundFxTypes::NotEnough, 1.0f);
        return;
    }
    Player* me = playerManager ? playerManager->ReturnMyself() : nullptr;
    if (!me) return;
    someOnePlacedOffer(me, n, SkipBidding);
    // The countdown switches the button on again only once an opponent holds the offer.
    if (UI_BiddingPanel* buttons = Buttons()) buttons->EnableBidButtonInteractbility(false);
    SoundManager::Play(saved->playerGender == CharacterGender::Female ? SoundFxTypes::WomenMe_bidding : SoundFxTypes::MenMe_bidding,
         1.0f);
    AuctionTutorial* tutorial = GamePlayManager::Tutorial();
    // The countdown reads this flag together with who holds the offer, so the player's bid alone
    // does not settle whether the kick-out lesson starts.
    if (tutorial && InKickOutLessonUnit()) tutorial->Level2KickoutIAlreadyBidded = true;
}

// Passing does not withdraw an offer already made: if the player is the last bidder and no
// opponent goes higher, Sell still charges him. A second pass does nothing, as it would only
// restart the countdown.
void BiddingManager::PassBidding()
{
    if (!biddingOpen_ || SkipBidding) return;
    SkipBidding = true;
    UI_BiddingPanel* buttons = Buttons();
    if (buttons) buttons->EnablePassButtonInteractbility(false);
    StopRoutine(AuctionRoutine);
    // Started even when no countdown was running, so a pass also ends an auction in which nobody
    // has bid.
    AuctionRoutine = StartRoutine(AuctionBiddingRoutine(true));
    if (buttons) buttons->StartRoutine(buttons->AnimOutPlay());
}
