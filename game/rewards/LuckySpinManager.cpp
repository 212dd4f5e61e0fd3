/*
 * Fills the wheel with shuffled prizes, draws an outcome, turns the wheel to a matching slot and
 * can raise the prizes afterwards. FillPrices has to run before SpinTheWheel, since the slots'
 * kinds and values come from it. A spin draws a kind first, then MakeWinigSlot picks the slot, and
 * the turn merely shows that choice; the prize is read from the slot when the turn ends.
 * IncreasePrices changes the slots' values in place, so a later spin pays the raised ones.
 */
#include "game/rewards/LuckySpinManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/serial/PlatformRandom.h"
#include "game/animation/AnimateList.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/CustomCoroutine.h"
#include "game/core/Utility.h"
#include "game/core/audio/SoundManager.h"

using engine::Ref;
using engine::Routine;

const char* PriceTypeName(PriceType type)
{
    switch (type) {
    case PriceType::NoPrice: return "NoPrice";
    case PriceType::SmallPrice: return "SmallPrice";
    case PriceType::BigPrice: return "BigPrice";
    }
    return "";
}

// A value label reads "$" and the digits; built by append so the optimiser sees no overlapping copy.
static std::string PrizeLabel(int value)
{
    std::string label = "$";
    label.append(std::to_string(value));
    return label;
}

// ---- SpinSlot -----------------------------------------------------------------

void SpinSlot::FillPrice(PriceType priceType, int InitialPrice)
{
    // The kind is stored here because Initiaze only shows it; MakeWinigSlot and IncreasePrices
    // later pick slots by myPriceType.
    myPriceType = priceType;
    int value = 0;
    switch (priceType) {
    // With an initial price of 100 a big slot holds 1000, while a small one holds 100 times the
    // factor drawn for that slot.
    case PriceType::BigPrice: value = InitialPrice * 10; break;
    case PriceType::SmallPrice: value = InitialPrice * engine::PlatformRandom::Default().Range(1, 4); break;
    case PriceType::NoPrice: value = 0; break;
    }
    Initiaze(value, priceType);
}

void SpinSlot::Initiaze(int Price, PriceType _myPriceType)
{
    DisableAllSprites();
    SpinPrice = Price;
    WriteValue();
    // The looks are listed small, big, none, whereas the enum counts none, small, big, so its
    // value cannot serve as the index.
    const size_t look = _myPriceType == PriceType::SmallPrice ? 0 : _myPriceType == PriceType::BigPrice ? 1 : 2;
    if (look < PriceTypesList.size() && PriceTypesList[look]) PriceTypesList[look]->SetActive(true);
}

void SpinSlot::DisableAllSprites()
{
    for (const auto& look : PriceTypesList)
        if (look) look->SetActive(false);
}

// The absolute angle of the slot's parent, which Spin uses to work out where the wheel must stop;
// a slot without a parent counts as 0.
float SpinSlot::GetRotation() const
{
    return SlotParent ? std::fabs(SlotParent->localEulerAngles().z) : 0.0f;
}

void SpinSlot::WriteValue()
{
    if (SpinText) SpinText->SetText(PrizeLabel(SpinPrice));
}

// Multiplies the value the slot already has, so 300 with a factor of 2 becomes 600 and repeated
// calls compound. After the wait the slot is reached through a reference, because it may be gone
// by then.
Routine SpinSlot::ChangePrice()
{
    Ref<SpinSlot> self(this);
    if (BonusParticles) BonusParticles->SetActive(true);
    co_await engine::Seconds(0.1f);
    if (!self) co_return;
    self->SpinPrice *= engine::PlatformRandom::Default().Range(1, 4);
    self->WriteValue();
}

// ---- SpinController -------------------------------------------------------------

void SpinController::FillSlots(const std::vector<PriceType>& ListOfPrices, int initialPrice)
{
    // Stops at the shorter of the two lists; a null slot uses up its entry all the same.
    for (size_t i = 0; i < AllSlots.size() && i < ListOfPrices.size(); ++i)
        if (AllSlots[i]) AllSlots[i]->FillPrice(ListOfPrices[i], initialPrice);
    ResetPriceText();
}

void SpinController::ResetPriceText()
{
    if (PriceText) PriceText->SetText("");
    if (PriceParent) PriceParent->gameObject()->SetActive(false);  // no empty plate before a spin
}

SpinSlot* SpinController::MakeWinigSlot(PriceType currentPrice)
{
    auto ofKind = [this](PriceType kind) {
        std::vector<SpinSlot*> found;
        for (const auto& slot : AllSlots)
            if (slot && slot->myPriceType == kind) found.push_back(slot.get());
        return found;
    };
    std::vector<SpinSlot*> candidates = ofKind(currentPrice);
    if (candidates.empty()) {
        engine::Log::Warning(std::string("Lucky spin: no slot holds ") + PriceTypeName(currentPrice) +
                             "; the spin lands on a slot of no prize");
        candidates = ofKind(PriceType::NoPrice);
    }
    if (candidates.empty())
        for (const auto& slot : AllSlots)
            if (slot) candidates.push_back(slot.get());
    if (candidates.empty()) return nullptr;
    SpinSlot* chosen = *Utility::RandomFromList(candidates);
    // Marks the chosen slot and clears the mark a former spin left on another.
    for (const auto& slot : AllSlots)
        if (slot) slot->IsWinning = slot.get() == chosen;
    return chosen;
}

Routine SpinController::GetPrice(int currentPrice)
{
    if (PriceText) PriceText->SetText(PrizeLabel(currentPrice));
    if (!PriceParent) co_return;
    PriceParent->gameObject()->SetActive(true);
    auto pulse = AnimateRectTransformExtensions::AnimateLocalScale(PriceParent.get(), 0.3f, engine::Vector3::one() * 1.1f);
    pulse->From(engine::Vector3::one()).Ease(Ease::InOut, With::Sine).Looping(LoopType::PingPong, 4);
    Routine run = pulse->Run();
    co_await run;
}

namespace {
// One stage of the increase: a member per prize slot, started `between` apart, all waited on.
Routine RunStage(Ref<SpinController> owner, std::vector<std::shared_ptr<Animate>> members, float between)
{
    if (!owner || members.empty()) co_return;
    auto list = std::make_shared<AnimateList>(owner.get(), ListPlaybackType::RunAtOnce, std::move(members));
    list->WaitInBetween(between).Looping(LoopType::Once, 1);
    Routine run = list->Run();
    co_await run;
}
} // namespace

Routine SpinController::IncreasePrices(int /*currentPrice*/)
{
    Ref<SpinController> self(this);
    std::vector<Ref<SpinSlot>> prizes;
    for (const auto& slot : AllSlots)
        if (slot && slot->myPriceType != PriceType::NoPrice) prizes.push_back(slot);

    std::vector<std::shared_ptr<Animate>> grow, change, shrink;
    for (const auto& slot : prizes) {
        auto rect = static_cast<engine::RectTransform*>(slot->transform());
        auto up = AnimateRectTransformExtensions::AnimateLocalScale(rect, 0.25f, engine::Vector3::one() * 1.2f);
        up->Ease(Ease::Out, With::Back);
        grow.push_back(up);
        auto down = AnimateRectTransformExtensions::AnimateLocalScale(rect, 0.25f, engine::Vector3::one());
        down->Ease(Ease::In, With::Back);
        shrink.push_back(down);
    }
    // Each stage is awaited before the next one starts, so the values change while the slots are
    // enlarged.
    Routine first = RunStage(self, grow, 0.25f);
    co_await first;
    // The value routines are made only once the growing has ended, and a slot gone in the meantime
    // is skipped.
    for (const auto& slot : prizes)
        if (slot) change.push_back(std::make_shared<CustomCoroutine>(slot->ChangePrice()));
    Routine second = RunStage(self, change, 0.3f);
    co_await second;
    Routine third = RunStage(self, shrink, 0.25f);
    co_await third;
}

// ---- LuckySpinManager -------------------------------------------------------------

std::string LuckySpinManager::CheckWheel() const
{
    const size_t slots = spinController ? spinController->AllSlots.size() : 0;
    const int prizes = SmallPriceCount + BigPriceCount;
    std::string faults;
    if (static_cast<int>(slots) <= prizes)
        faults += "the wheel has " + std::to_string(slots) + " slots, not more than its " + std::to_string(prizes) +
                  " prizes; ";
    if (SmallPriceCount < 1 || BigPriceCount < 1) faults += "each prize kind needs a slot; ";
    return faults;
}

void LuckySpinManager::FillPrices()
{
    PriceWon = 0;
    // Making the generator takes its seed from the platform random, which FillPrice also draws
    // from. Doing this after the slots are filled would change the prizes a seeded run gets.
    MakeRandom();
    if (const std::string faults = CheckWheel(); !faults.empty())
        engine::Log::Warning("Lucky spin: " + faults + "a draw of a missing kind lands on an empty slot");
    if (spinController) spinController->FillSlots(PreparePriceLists(), CurrentInitialPrice);
}

void LuckySpinManager::MakeRandom()
{
    // Seeded from the platform random rather than the clock, so that a seeded run spins the same.
    if (!random) random = std::make_unique<engine::DotNetRandom>(engine::PlatformRandom::Default().Range(0, 2147483647));
}

std::vector<PriceType> LuckySpinManager::PreparePriceLists() const
{
    // Negative counts are raised to 0, because the cast to size_t would make them huge. With 3
    // small, 2 big and 10 slots, 5 entries of no prize fill up the list; with more prizes than
    // slots the list stays longer than the wheel and FillSlots ignores the tail.
    std::vector<PriceType> kinds(static_cast<size_t>(std::max(0, SmallPriceCount)), PriceType::SmallPrice);
    kinds.insert(kinds.end(), static_cast<size_t>(std::max(0, BigPriceCount)), PriceType::BigPrice);
    const size_t slots = spinController ? spinController->AllSlots.size() : 0;
    while (kinds.size() < slots) kinds.push_back(PriceType::NoPrice);
    return Utility::ShuffleList(kinds);
}

PriceType LuckySpinManager::KindOfDraw(int k) const
{
    // Both limits are inclusive. With chances of 0.2 and 0.3, draws 0 to 20 give a big prize, 21
    // to 50 a small one and 51 to 99 nothing.
    const float r = static_cast<float>(k) * 0.01f;
    if (r <= WinBigPrice) return PriceType::BigPrice;
    const float small = WinBigPrice + WinSmallPrice;
    if (r <= small) return PriceType::SmallPrice;
    return PriceType::NoPrice;
}

PriceType LuckySpinManager::CheckIfIWon()
{
    MakeRandom();
    const int k = random->Next(100);
    const PriceType kind = KindOfDraw(k);
    engine::Log::Info(" myNumber: " + std::to_string(static_cast<float>(k) * 0.01f) + " myPrice " + PriceTypeName(kind));
    return kind;
}

// Passes a reference as a parameter, which the coroutine keeps in its frame, so that Spin can
// notice when the manager goes away during the turn.
Routine LuckySpinManager::SpinTheWheel() { return Spin(Ref<LuckySpinManager>(this)); }

Routine LuckySpinManager::Spin(Ref<LuckySpinManager> self)
{
    if (!self || !self->spinController) co_return;
    // 1. The draw and its slot.
    const PriceType kind = self->CheckIfIWon();
    // This is the kind drawn; the slot landed on is of another kind when the wheel lacks this one.
    self->CurrentPriceType = kind;
    SpinSlot* slot = self->spinController->MakeWinigSlot(kind);
    if (!slot) {
        engine::Log::Warning("Lucky spin: the wheel has no slots; nothing is won");
        self->PriceWon = 0;
        co_return;
    }
    self->WinningSlot = slot;
    self->WinningRotation = slot->GetRotation();
    // 2. - 4. The turn, ending with the chosen slot under the pointer.
    engine::RectTransform* center = self->spinController->SpinCenter.get();
    const float start = center ? center->localEulerAngles().z : 0.0f;
    // The full turns are added to the slot's own angle and the sum is negated: a slot at 72
    // degrees with 4 spins gives -1512, four whole turns and then 72 degrees back against the
    // slot's angle.
    const float target = -(self->WinningRotation + static_cast<float>(self->HowManySpins) * 360.0f);
    float elapsed = 0;
    SoundManager::Play(SoundFxTypes::WheelSpinning);
    while (self && elapsed <= self->SpinTime) {
        elapsed += engine::Time::deltaTime();
        // A spin time of 0 goes straight to the end instead of dividing by zero, and the clamp
        // keeps a long last frame from running past the end.
        const float t = engine::Mathf::Clamp01(self->SpinTime > 0 ? elapsed / self->SpinTime : 1.0f);
        const float angle = engine::Mathf::Lerp(start, target, self->SpinningCurve.Evaluate(t));
        if (self->spinController && self->spinController->SpinCenter)
            self->spinController->SpinCenter->SetLocalEulerAngles({0, 0, angle});
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    // Sets the exact final angle, whatever the curve gave on the last frame.
    if (self->spinController && self->spinController->SpinCenter)
        self->spinController->SpinCenter->SetLocalEulerAngles({0, 0, target});
    self->PriceWon = self->WinningSlot ? self->WinningSlot->SpinPrice : 0;
    // The sound of what was won: a missing kind that fell back to an empty slot won nothing.
    const PriceType landed = self->WinningSlot ? self->WinningSlot->myPriceType : PriceType::NoPrice;
    SoundManager::Play(landed != PriceType::NoPrice ? SoundFxTypes::YouLevelUp : SoundFxTypes::NotEnough);
    // 5. The won value on the label.
    if (!self->spinController) co_return;
    Routine shown = self->spinController->GetPrice(self->PriceWon);
    co_await shown;
}

Routine LuckySpinManager::IncreasePrices()
{
    Ref<LuckySpinManager> self(this);
    if (!spinController) co_return;
    Routine increase = spinController->IncreasePrices(CurrentInitialPrice);
    co_await increase;
}
