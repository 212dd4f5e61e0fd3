#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/scenes/PersistentHubBuilder.h"

using engine::DateTime;
using engine::TimeSpan;

// A countdown label routed by its stamp through the hub as the game builds it
// reaches the manager that owns it, which shows its time left at once.
TEST(CountdownRouting, LeagueAndPawnShopCountdownsAreFedWhenTheyConnect)
{
    PlayerPrefs::UseInMemory();
    const DateTime now(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Local);
    engine::Clock::SetSource(std::make_shared<engine::FixedClock>(now));
    TimeBasedRepeatableSettings::SetUnitTextSource([](TimeDataEnum) -> std::string { return "u"; });
    engine::Engine engine;
    engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
    engine::SceneManager::Get().LoadSceneNow("Hub");
    engine.Step(1.0 / 60);
    TimeStampManager* stamps = PernamentScene::instance->timeStampManager.get();
    ASSERT_TRUE(stamps);

    // The league's label shows the time left to its stamp; a sell slot's label the time left to
    // its item's next offer (the shop open); the labels of the buy stamps are fed by nobody.
    PawnShopData& shop = *PernamentScene::instance->saveLoadMgr->LastSavedData.pawnShopData;
    shop.pawnShopEnabled = true;
    shop.SellSlots[2].itemState = SellItemState::Occupied;
    shop.SellSlots[2].SlotItem = PawnShopItem(7, now + TimeSpan(0, 0, 2, 0), 3);
    const struct {
        AllTimeStampTypes stamp;
        TimeSpan left;
        const char* shown;
    } cases[] = {
        {AllTimeStampTypes::LeagueTimeStamp, TimeSpan(0, 0, 4, 5), "04 u 05 u "},
        {AllTimeStampTypes::PawnShopSell3, TimeSpan(0, 5, 0, 0), "2u "},
        {AllTimeStampTypes::PawnShopBuy6, TimeSpan(0, 0, 0, 30), ""},
    };
    for (const auto& c : cases) {
        stamps->SetTimeBasedData(c.stamp, now + c.left);
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Countdown");
        go->SetActive(false);
        auto* label = go->AddComponent<engine::Text>();
        auto* shower = go->AddComponent<UI_Panel_RemainingTimeShower>();
        shower->timeShowerText = label;
        shower->ConnectionType = c.stamp;
        go->SetActive(true);
        EXPECT_EQ(label->text(), c.shown) << static_cast<int>(c.stamp);
    }
    engine::SceneManager::Get().Clear();
    TimeBasedRepeatableSettings::SetUnitTextSource(nullptr);
    engine::Clock::ResetSource();
}
