/*
 * Starts the city scene on the game's hub with a chosen saved record and gives tests short ways to
 * its map, connector, levels and buttons. The constructor fixes the screen size, puts the record
 * in place and then steps three frames, so the map builds itself from that record. Tests then tap
 * or call the connector, step the world and read the results back. The destructor clears the
 * scenes and resets the log and device state that tests share.
 */
#pragma once
// The city scene from its builder on the game's hub, started from a given
// saved city record; taps reach the controls as a player's would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/city/LevelManager.h"
#include "game/city/UI_AllCityParent.h"
#include "game/city/UI_CityMap.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/TutorialProgressData.h"
#include "tests/support/GameWorld.h"

// The pointers handed out belong to the scenes or the hub, so none may be used once this object is
// gone.
class CityWorld {
public:
    // prepare runs on the scene's level manager before the map's first frame.
    explicit CityWorld(const CitySavedData& saved, const std::function<void(LevelManager&)>& prepare = {})
    {
        // Quiet output and a fixed size come before the scene is built, so the first layout
        // already uses 540 by 960.
        engine::Log::SetQuiet(true);
        engine::Screen::SetSize(540, 960);
        engine::Device::SetScreenSize(540, 960);
        hub = world.StartWithHub("_01_City_Main");
        // Without a hub there is nothing to fill in or step. Map() and Connector() can report that
        // with a null, but Saved() and SetVisited() need the hub to be there.
        if (!hub) return;
        *hub->saveLoadMgr->LastSavedData.CurrentCityData = saved;
        // Runs after the scene's objects exist but before the frames below, the one moment when
        // design data can still be changed ahead of the map reading it.
        if (prepare && LevelManager::instance) prepare(*LevelManager::instance);
        world.Step(3);
    }
    ~CityWorld()
    {
        // Clears the scenes while the world member is still alive, since members are destroyed
        // after this body has run.
        engine::SceneManager::Get().Clear();
        engine::Log::SetQuiet(false);
        engine::Device::Reset();
    }

    CityMapManager* Map() const { return CityGlobalManager::instance ? CityGlobalManager::instance->CityMapMgr.get() : nullptr; }
    CityGarageConnector* Connector() const { return hub ? hub->CityGarageConnector.get() : nullptr; }
    std::shared_ptr<CitySavedData> Saved() const { return hub->saveLoadMgr->LastSavedData.CurrentCityData; }
    // Replaces the whole list and doesn't add to it. Nothing is saved by this, so it leaves no
    // entry in the write log.
    void SetVisited(std::vector<TutorialProgressGlobal> visited)
    {
        hub->saveLoadMgr->LastSavedData.TutorialProgressData->VisitedGlobalTutorials = std::move(visited);
    }

    // Every level in map order.
    std::vector<LevelController*> Levels() const
    {
        // Goes city by city, which gives the index city * 10 + level that tests rely on. The list
        // is empty when there is no map.
        std::vector<LevelController*> all;
        if (Map())
            for (const auto& city : Map()->MapCityData)
                for (const auto& level : city->LevelControllersList) all.push_back(level.get());
        return all;
    }

    float PageX(CityController* city) const { return city->ui_CityMap->transform()->position().x; }
    float ScreenCentreX() const
    {
        auto* parent = Map()->ui_AllCityParent.get();
        return parent->CityParentGlobal->position().x;
    }

    // Taps the last active object of that name, as a player's tap would reach it.
    bool Tap(const std::string& name)
    {
        engine::GameObject* found = nullptr;
        for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : scene->roots()) Find(root.get(), name, &found);
        // False both when no active object has the name and when the tap reached nothing that took
        // it.
        return found && engine::EventSystem::Get().TapObject(found) != nullptr;
    }

    UI_Panel_Facility* FacilityPanel() const { return engine::FindObjectOfType<UI_Panel_Facility>(); }

    test_support::GameWorld world;
    PernamentScene* hub = nullptr;

private:
    // Walks parents before children and keeps overwriting the result, so a later match wins: a
    // child over its parent, a later sibling over an earlier one.
    static void Find(engine::GameObject* go, const std::string& name, engine::GameObject** found)
    {
        // An inactive object ends the search of its whole branch, because nothing below it can be
        // seen or tapped.
        if (!go->activeInHierarchy()) return;
        if (go->name == name) *found = go;
        for (const auto& child : go->children()) Find(child.get(), name, found);
    }
};
