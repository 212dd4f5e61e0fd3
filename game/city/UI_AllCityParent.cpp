/*
 * Slides the row of city pages behind a fixed frame and keeps the roads and the drawn pages in
 * step with it. Both switch methods take their goal from TargetXOf, one jumping there and the
 * other animating. A changed frame size, noticed in LateUpdate, and a turned screen both lead to
 * UpdateSplineShapeAndFitter, which restarts a single refresh that has each page's road rebuilt.
 * The page list gathered in Awake serves both that refresh and the switching of the pages' art.
 */
#include "game/city/UI_AllCityParent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/city/CityController.h"
#include "game/city/SplineShapeToUI.h"
#include "game/city/UI_CityMap.h"
#include "game/screen/OrientationChange.h"

void UI_AllCityParent::Awake()
{
    AllGlobalPanles.clear();
    if (!CityGroupMover) return;
    for (UI_CityMap* page : CityGroupMover->gameObject()->GetComponentsInChildren<UI_CityMap>())
        AllGlobalPanles.emplace_back(page);
}

float UI_AllCityParent::TargetXOf(CityController* city) const
{
    // When a part is missing the row's present x is returned, so a move to it leaves the row in
    // place.
    if (!city || !city->ui_CityMap || !CityParentGlobal || !CityGroupMover) return CityGroupMover ? CityGroupMover->position().x : 0;
    // The row moves by the gap between frame and page. With the frame at 500, the page at 1700 and
    // the row at 900, the result is -300: the row goes 1200 to the left and carries the page to
    // 500.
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

void UI_AllCityParent::OnEnable()
{
    // The orientation object may not exist yet when the row is enabled, so a second try follows
    // one frame later.
    if (OrientationChange::instance)
        Subscribe();
    else
        StartRoutine(SubscribeLater(engine::Ref<UI_AllCityParent>(this)));
}

engine::Routine UI_AllCityParent::SubscribeLater(engine::Ref<UI_AllCityParent> self)
{
    co_await engine::NextFrame();
    if (self && OrientationChange::instance) self->Subscribe();
}

void UI_AllCityParent::Subscribe()
{
    // A listener id of zero means not subscribed; this test keeps the row from being registered
    // twice.
    if (orientationListener_ || !OrientationChange::instance) return;
    engine::Ref<UI_AllCityParent> self(this);
    orientationListener_ = OrientationChange::instance->AddOnOrientationChange([self] {
        if (self) self->UpdateSplineShapeAndFitter();
    });
}

void UI_AllCityParent::OnDisable()
{
    if (orientationListener_ && OrientationChange::instance) OrientationChange::instance->RemoveOnOrientationChange(orientationListener_);
    // Reset even if the orientation object is already gone, so that the next OnEnable can
    // subscribe again.
    orientationListener_ = 0;
}

void UI_AllCityParent::UpdateSplineShapeAndFitter()
{
    if (!gameObject()->activeInHierarchy()) return;
    // Stopping the earlier refresh means that several calls within one frame lead to one rebuild
    // of the roads.
    if (UpdateSplineShapeRoutine) StopRoutine(*UpdateSplineShapeRoutine);
    UpdateSplineShapeRoutine = StartRoutine(RefreshRoads(engine::Ref<UI_AllCityParent>(this)));
}

engine::Routine UI_AllCityParent::RefreshRoads(engine::Ref<UI_AllCityParent> self)
{
    co_await engine::EndOfFrame();
    if (!self) co_return;
    // Each rebuild is started on its own page and not awaited, so the roads are refitted side by
    // side.
    for (const auto& page : self->AllGlobalPanles)
        if (page && page->UISplineShape) page->StartRoutine(SplineShapeToUI::UpdateGeo(page->UISplineShape));
}

void UI_AllCityParent::LateUpdate()
{
    if (CityParentGlobal) {
        const engine::Rect rect = CityParentGlobal->worldRect();
        const engine::Vector2 size{rect.width, rect.height};
        // lastSize_ starts at -1, so the first frame just records the size and starts no refresh.
        if (lastSize_.x >= 0 && (size.x != lastSize_.x || size.y != lastSize_.y)) UpdateSplineShapeAndFitter();
        lastSize_ = size;
    }
    // Only the pages on or next to the screen are drawn; the others keep
    // their state but cost nothing.
    if (!CityParentGlobal) return;
    const float centre = CityParentGlobal->position().x;
    const float width = CityParentGlobal->worldRect().width;
    for (const auto& page : AllGlobalPanles) {
        if (!page || !page->Art) continue;
        // The extra one percent absorbs rounding for the direct neighbour: with a width of 1080
        // the limit is 1090.8, so a page 1080 away is drawn and one 2160 away is not.
        const bool near = std::fabs(page->transform()->position().x - centre) < width * 1.01f;
        // The comparison avoids calling SetActive each frame on pages whose state has not changed.
        if (page->Art->activeSelf() != near) page->Art->SetActive(near);
    }
}
