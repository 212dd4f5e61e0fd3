/*
 * Checks how the persistent hub starts its managers and links counter displays to them. A template
 * builds a hub whose managers are spies, and each spy notes its phase call in one shared log
 * before running the real phase. Creating the hub runs the first phase at once, and the next
 * engine step runs the second, so the tests compare the log before and after a step. The same hub
 * then serves displays that are enabled before or after it exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/LeagueManager.h"
#include "game/counters/DataController.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/dumpster/CityDumpsterConnector.h"
#include "game/dumpster/DumpsterDivingManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopPawnPeopleManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/TransitionManager.h"
#include "game/ui/UI_PanelSpawner.h"

using namespace engine;

namespace {

// Shared by all spies, and it outlives a single test, so the fixture clears it before each one.
std::vector<std::string> g_log;

// Records each phase call, then runs the real manager's phase.
template <typename Base>
struct Spy : Base {
    // Set after the component is created. That is early enough, because the hub calls the phases
    // only once the template has been built.
    std::string label;
    void AwakeInitialize() override
    {
        // The entry is made before the real phase runs, so the log shows the order in which phases
        // begin, even for one that fails halfway.
        g_log.push_back("A:" + label);
        Base::AwakeInitialize();
    }
    void StartInitialize() override
    {
        g_log.push_back("S:" + label);
        Base::StartInitialize();
    }
};

// Stands in for the ads manager to show that an exception from one manager is contained. It makes
// no log entry, so its place is missing from the log.
struct Throws : AdsManager {
    void AwakeInitialize() override { throw std::runtime_error("ads broke"); }
};

// Puts each spy on a child object of its own and returns it, so the caller can store it in the
// matching hub field.
template <typename T>
T* AddSpy(GameObject* root, const char* label)
{
    auto* s = GameObject::Create(label, root->transform())->AddComponent<Spy<T>>();
    s->label = label;
    return s;
}

// The order each phase has to follow. The names must equal the labels given in the template below,
// as the log is compared with them text by text.
const std::vector<std::string> kOrder = {
    "SaveLoadManager",   "AdsManager",         "UI_PanelSpawner",       "TransitionManager",
    "CityDumpster",      "CityPawnShop",       "CityGarage",            "TimeStampManager",
    "Money",             "Energy",             "Diamonds",              "League",
    "Dumpster",          "PawnShop",           "PawnPeople",            "Tutorial",
    "Sound",             "Music",              "Aquirable",             "Localization",
    "ApprisalShower",    "XrayShower",         "KickoutShower",         "ItemsDistribution"};

// Fills a hub with spies; `skip` leaves one field unset.
Template HubTemplate(std::string skip = "")
{
    // `skip` is captured by value because the template keeps this function and runs it after
    // HubTemplate has returned.
    return Template("Hub", [skip](GameObject& root) {
        // The hub component is added before its fields are filled, so the test relies on the
        // template holding back the hub's start until the whole object is built.
        auto* hub = root.AddComponent<PernamentScene>();
        auto want = [&](const char* l) { return skip != l; };
        if (want("SaveLoadManager")) hub->saveLoadMgr = AddSpy<SaveLoadManager>(&root, "SaveLoadManager");
        if (want("AdsManager")) hub->adsManager = AddSpy<AdsManager>(&root, "AdsManager");
        if (want("UI_PanelSpawner")) hub->panelSpawner = AddSpy<UI_PanelSpawner>(&root, "UI_PanelSpawner");
        if (want("TransitionManager")) hub->TransitionMgr = AddSpy<TransitionManager>(&root, "TransitionManager");
        if (want("CityDumpster")) hub->CityDumpsterConnector = AddSpy<CityDumpsterConnector>(&root, "CityDumpster");
        if (want("CityPawnShop")) hub->CityPawnShopConnector = AddSpy<CityPawnShopConnector>(&root, "CityPawnShop");
        if (want("CityGarage")) hub->CityGarageConnector = AddSpy<CityGarageConnector>(&root, "CityGarage");
        if (want("TimeStampManager")) hub->timeStampManager = AddSpy<TimeStampManager>(&root, "TimeStampManager");
        if (want("Money")) hub->moneyManager = AddSpy<MoneyManager>(&root, "Money");
        if (want("Energy")) hub->energyManager = AddSpy<EnergyManager>(&root, "Energy");
        if (want("Diamonds")) hub->diamondsManager = AddSpy<DiamondsManager>(&root, "Diamonds");
        if (want("League")) hub->leagueManager = AddSpy<LeagueManager>(&root, "League");
        if (want("Dumpster")) hub->dumpsterDivingManager = AddSpy<DumpsterDivingManager>(&root, "Dumpster");
        if (want("PawnShop")) hub->pawnShopmanager = AddSpy<PawnShopManager>(&root, "PawnShop");
        if (want("PawnPeople")) hub->pawnShopPawnPeopleManager = AddSpy<PawnShopPawnPeopleManager>(&root, "PawnPeople");
        if (want("Tutorial")) hub->tutorialManager = AddSpy<TutorialManager>(&root, "Tutorial");
        if (want("Sound")) hub->SoundManager = AddSpy<SoundManager>(&root, "Sound");
        if (want("Music")) hub->MusicManager = AddSpy<MusicManager>(&root, "Music");
        if (want("Aquirable")) hub->aguirableManager = AddSpy<AquirableManager>(&root, "Aquirable");
        if (want("Localization")) hub->localizationManager = AddSpy<LocalizationManager>(&root, "Localization");
        if (want("ApprisalShower")) hub->ApprisalShowerManager = AddSpy<PowerUpShowerApprisal>(&root, "ApprisalShower");
        if (want("XrayShower")) hub->XrayShowerManager = AddSpy<PowerUpShowerXray>(&root, "XrayShower");
        if (want("KickoutShower")) hub->KickoutShowerManager = AddSpy<PowerUpShowerKickout>(&root, "KickoutShower");
        if (want("ItemsDistribution"))
            hub->itemDistributMgr = AddSpy<ItemsDistributionManager>(&root, "ItemsDistribution");
    });
}

// The smallest display that can connect: it only names the manager it wants, and the base class
// does the rest.
struct MoneyDisplay : DataController {
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::moneyManager; }
};

class PernamentSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        PlayerPrefs::UseInMemory();
    }
    // Builds the full log of a start: the first phase of every manager, then the second phase of
    // every manager. That makes 48 entries for 24 managers, or 46 with one skipped, since a
    // skipped manager is missing from both phases.
    std::vector<std::string> Expected(const std::string& skip = "") const
    {
        std::vector<std::string> out;
        for (const char* phase : {"A:", "S:"})
            for (const auto& m : kOrder)
                if (m != skip) out.push_back(phase + m);
        return out;
    }
    // A new fixture is made for each test, so every test has an engine of its own and no hub is
    // left from the one before.
    Engine engine;
};

} // namespace

TEST_F(PernamentSceneTest, RunsBothPhasesOverTheManagersInOrderAndIgnoresADuplicateHub)
{
    GameObject::Instantiate(HubTemplate());
    ASSERT_NE(PernamentScene::instance, nullptr);
    EXPECT_EQ(g_log.size(), 24u);  // the first phase ran inside the creation handler
    PernamentScene* first = PernamentScene::instance;
    // A second hub has 24 spies of its own. If it started them, their entries would be added to
    // the log and the comparison below would fail.
    GameObject::Instantiate(HubTemplate());  // e.g. a scene that holds a second hub
    engine.Step(1.0 / 60);
    EXPECT_EQ(g_log, Expected());
    EXPECT_EQ(PernamentScene::instance, first);
    // The surviving hub must have moved to the persistent scene, which keeps it alive when other
    // scenes change.
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::Get().PersistentScene());
}

TEST_F(PernamentSceneTest, UnsetManagerIsSkippedAndAFailingOneDoesNotStopTheOthers)
{
    GameObject::Instantiate(HubTemplate("Sound"));
    engine.Step(1.0 / 60);
    // The unset field must neither stop the start nor shift the order of the managers around it.
    EXPECT_EQ(g_log, Expected("Sound"));

    // Replace the ads manager of a fresh hub with one whose phase throws.
    GameObject::Destroy(PernamentScene::instance->gameObject());
    // Destroying takes effect during a step. The old hub has to be gone first, or the next one
    // would be ignored as a duplicate.
    engine.Step(1.0 / 60);
    ASSERT_EQ(PernamentScene::instance, nullptr);
    g_log.clear();
    LogCapture log;
    Template broken("Hub", [](GameObject& root) {
        // Builds the complete hub first and then replaces only the ads field, so everything else
        // matches the normal case.
        HubTemplate().build(root);
        auto* hub = root.GetComponent<PernamentScene>();
        hub->adsManager = GameObject::Create("Broken", root.transform())->AddComponent<Throws>();
    });
    GameObject::Instantiate(broken);
    EXPECT_TRUE(log.Contains("ads broke"));
    // The broken manager is second in the order, so 23 entries ending with the last manager show
    // that the 22 after it still ran.
    EXPECT_EQ(g_log.size(), 23u);
    EXPECT_EQ(g_log.back(), "A:ItemsDistribution");
}

TEST_F(PernamentSceneTest, DisplaysConnectAtOnceOrRetryOneFrameLater)
{
    // A display enabled before the hub exists is connected one frame later.
    GameObject* early = GameObject::Create("EarlyDisplay");
    auto* earlyDisplay = early->AddComponent<MoneyDisplay>();
    // There is no hub to connect to yet, and enabling the display must cope with that instead of
    // failing.
    EXPECT_FALSE(earlyDisplay->connected);
    GameObject::Instantiate(HubTemplate());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(earlyDisplay->connected);

    GameObject* later = GameObject::Create("Display");
    auto* display = later->AddComponent<MoneyDisplay>();
    // The hub exists now, so the display is connected as soon as it is added, without a step in
    // between.
    EXPECT_TRUE(display->connected);
    later->SetActive(false);
    // Disabling a display has to break its connection, so that a hidden counter is no longer
    // served by the manager.
    EXPECT_FALSE(display->connected);

    // Values without a manager do nothing.
    auto* hub = PernamentScene::instance;
    hub->ConnectToManager(7, display, false);
    hub->ConnectToManager(13, display, false);
    hub->ConnectToManager(DataManagersTypes::powerUpXrayManager, display, false);
    EXPECT_FALSE(display->connected);
}
