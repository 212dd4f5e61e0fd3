#include "game/city/UI_AllCityParent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/city/CityController.h"
#include "game/city/UI_CityMap.h"

void UI_AllCityParent::Awake()
{
    AllGlobalPanles.clear();
    if (!CityGroupMover) return;
    for (UI_CityMap* page : CityGroupMover->gameObject()->GetComponentsInChildren<UI_CityMap>())
        AllGlobalPanles.emplace_back(page);
}

float UI_AllCityParent::TargetXOf(CityController* city) const
{
    if (!city || !city->ui_CityMap || !CityParentGlobal || !CityGroupMover) return CityGroupMover ? CityGroupMover->position().x : 0;
    return CityParentGlobal->position().x - city->ui_CityMap->transform()->position().x + CityGroupMover->position().x;
}

void UI_AllCityParent::switchToCityImmediate(CityController* city)
{
    if (!CityGroupMover || !city) return;
    engine::Vector3 p = CityGroupMover->position();
    p.x = TargetXOf(city);
    CityGroupMover->SetPosition(p);
}

engine::Routine UI_AllCityParent::switchToCity(engine::Ref<CityController> city)
{
    if (!CityGroupMover || !city) co_return;
    engine::Vector3 p = CityGroupMover->position();
    p.x = TargetXOf(city.get());
    auto move = AnimateRectTransformExtensions::AnimatePosition(CityGroupMover.get(), MoveSpeed, p);
    move->Ease(Ease::InOut, With::Sine);
    co_await move->Run();
}

void UI_AllCityParent::LateUpdate()
{
    // Only the pages on or next to the screen are drawn; the others keep
    // their state but cost nothing.
    if (!CityParentGlobal) return;
    const float centre = CityParentGlobal->position().x;
    const float width = CityParentGlobal->worldRect().width;
    for (const auto& page : AllGlobalPanles) {
        if (!page || !page->Art) continue;
        const bool near = std::fabs(page->transform()->position().x - centre) < width * 1.01f;
        if (page->Art->activeSelf() != near) page->Art->SetActive(near);
    }
}
