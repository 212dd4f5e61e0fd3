#pragma once
// The lucky spin's wheel: a ring of prize slots filled with shuffled kinds
// and their values, a draw of the outcome kind, the turn that stops the chosen
// slot under the pointer, and the increase of the prizes for a second spin.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/serial/DotNetRandom.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/result/LuckySpinScreen.h"

enum class PriceType : int { NoPrice = 0, SmallPrice = 1, BigPrice = 2 };

// Keeps a value label over its place on the turning wheel, level on screen:
// it sits outside the wheel's turning part and follows the place each frame.
class FollowLevel : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    void LateUpdate() override
    {
        if (target) transform()->SetPosition(target->position());
    }
};

class SpinSlot : public engine::Component {
public:
    engine::Ref<engine::GameObject> BonusParticles;
    engine::Ref<engine::RectTransform> SlotParent;
    engine::Ref<engine::Text> SpinText;
    std::vector<engine::Ref<engine::GameObject>> PriceTypesList;  // 0 small, 1 big, 2 none
    PriceType myPriceType = PriceType::NoPrice;
    int SpinPrice = 0;
    bool IsWinning = false;

    void FillPrice(PriceType priceType, int InitialPrice);
    void Initiaze(int Price, PriceType _myPriceType);
    void DisableAllSprites();
    float GetRotation() const;
    engine::Routine ChangePrice();

private:
    void WriteValue();
};

class SpinController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> SpinCenter;
    engine::Ref<engine::RectTransform> SpinPointer;
    std::vector<engine::Ref<SpinSlot>> AllSlots;
    engine::Ref<engine::RectTransform> PriceParent;
    engine::Ref<engine::Text> PriceText;

    void FillSlots(const std::vector<PriceType>& ListOfPrices, int initialPrice);
    void ResetPriceText();
    // The chosen slot of that kind; a kind no slot has falls back to a slot of
    // no prize, else to any slot (logged); none on a wheel without slots.
    SpinSlot* MakeWinigSlot(PriceType currentPrice);
    engine::Routine GetPrice(int currentPrice);
    engine::Routine IncreasePrices(int currentPrice);
};

class LuckySpinManager : public LuckySpinPrize {
public:
    engine::AnimationCurve SpinningCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float SpinTime = 4;
    int HowManySpins = 4;
    engine::Ref<SpinController> spinController;
    float WinBigPrice = 0.2f;
    int BigPriceCount = 2;
    float WinSmallPrice = 0.3f;
    int SmallPriceCount = 3;
    float WinningRotation = 0;
    engine::Ref<SpinSlot> WinningSlot;
    int CurrentInitialPrice = 100;
    PriceType CurrentPriceType = PriceType::NoPrice;
    int WinningIndex = 0;  // not used
    // For the draw only; made on the first fill unless set before.
    std::unique_ptr<engine::DotNetRandom> random;

    void FillPrices();
    std::vector<PriceType> PreparePriceLists() const;
    PriceType CheckIfIWon();
    // The kind a draw k (0..99) gives, by the thresholds in single precision.
    PriceType KindOfDraw(int k) const;
    engine::Routine SpinTheWheel();
    engine::Routine IncreasePrices();
    // The faults of the wheel's set-up, "" when it can serve every kind.
    std::string CheckWheel() const;

private:
    static engine::Routine Spin(engine::Ref<LuckySpinManager> self);
    void MakeRandom();
};

const char* PriceTypeName(PriceType type);
