/*
 * Dresses an X-ray picture for one thing and animates it through the scale of its parent: zero at
 * Awake, one when shown, zero again on the way out. Initialze picks the sprite and frame before
 * the growth starts, and SetEndSize reaches the shown state without an animation. The position
 * checker below is independent of the pictures: its grid must be built before points can be taken,
 * and each point taken leaves the free list.
 */
#include "game/auction/UI_XrayViewPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/animation/AnimateRectTransformExtensions.h"

using engine::Routine;
using engine::Vector3;

void UI_XrayViewPanel::Awake()
{
    if (ParentTransform) ParentTransform->SetLocalScale(Vector3::zero());
}

void UI_XrayViewPanel::Initialze(ShowMethod showMethod, const StorageObjectSO* _ObjectSettings)
{
    // A null thing, or one without a valid sprite, is accepted: the images then get no sprite, and
    // a null thing counts as Common further down.
    thisObject = _ObjectSettings;
    std::shared_ptr<const engine::Sprite> picture =
        thisObject && thisObject->ObjectSprite.valid() ? engine::SpriteCache::Load(thisObject->ObjectSprite.path) : nullptr;
    if (TargetImage) TargetImage->sprite = picture;
    if (ImageShadow) {
        if (auto* shadow = ImageShadow->GetComponent<engine::UiImage>()) shadow->sprite = picture;
        ImageShadow->SetActive(false);
    }
    // Both frames are switched off before the chosen one goes on, so a second call with another
    // look does not leave two showing.
    if (SquarePanel) SquarePanel->SetActive(false);
    if (showMethod == ShowMethod::ImageInsideSquare && SquarePanel) SquarePanel->SetActive(true);
    if (showMethod == ShowMethod::JustImageWithShadow && ImageShadow) ImageShadow->SetActive(true);
    const ObjectType type = thisObject ? thisObject->objectType : ObjectType::Common;
    // The outline is switched on here but not off, so it relies on being hidden beforehand.
    if ((type == ObjectType::Rare || type == ObjectType::Special) && OutlineImage) {
        OutlineImage->sprite = picture;
        OutlineImage->gameObject()->SetActive(true);
    }
}

void UI_XrayViewPanel::SetEndSize()
{
    if (ParentTransform) ParentTransform->SetLocalScale(Vector3::one());
}

Routine UI_XrayViewPanel::AnimInPlayRoutine(bool useUnsaledTime)
{
    engine::Ref<engine::RectTransform> parent = ParentTransform;
    if (!parent) co_return;
    std::shared_ptr<AnimateVector> grow = AnimateRectTransformExtensions::AnimateLocalScale(parent.get(), AnimSeconds, Vector3::one());
    grow->Ease(Ease::Out, With::Back);
    // Unscaled time lets the picture grow while the game's clock is held.
    grow->withUnscaledDeltaTime(useUnsaledTime);
    co_await grow->Run();
}

Routine UI_XrayViewPanel::AnimOutPlayRoutine()
{
    engine::Ref<engine::RectTransform> parent = ParentTransform;
    if (!parent) co_return;
    std::shared_ptr<AnimateVector> shrink = AnimateRectTransformExtensions::AnimateLocalScale(parent.get(), AnimSeconds, Vector3::zero());
    shrink->Ease(Ease::In, With::Back);
    co_await shrink->Run();
}

void UI_XrayFreePositionChecker::InitializeFreePositionsArray()
{
    AllAvailablePositions.clear();
    if (!MainRect) return;
    const auto world = MainRect->worldCorners();  // bottom left, top left, top right, bottom right
    std::copy(world.begin(), world.end(), corners);
    const float w = Vector3::Distance(corners[0], corners[3]), h = Vector3::Distance(corners[0], corners[1]);
    const int n = NumberOfColumsandRows;
    // Points lie at the cell centres, column by column from the bottom left. A rectangle 100 wide
    // with 10 columns has cells of 10, so the points sit at 5, 15 and so on up to 95 from the left
    // edge. Ten columns and rows give 100 points.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            AllAvailablePositions.emplace_back(corners[0].x + w / static_cast<float>(n) * (static_cast<float>(c) + 0.5f),
                                               corners[0].y + h / static_cast<float>(n) * (static_cast<float>(r) + 0.5f),
                                               corners[0].z);
}

Vector3 UI_XrayFreePositionChecker::GetNearestPosition(Vector3 CurrentPosition)
{
    if (AllAvailablePositions.empty()) {
        engine::Log::Error("UI_XrayFreePositionChecker: no free position is left");
        return CurrentPosition;
    }
    // A copy is sorted, so the free list keeps its grid order. Squared distances rank the same as
    // true ones, and the stable sort settles a tie in favour of the point that comes first in the
    // grid.
    AllAvailablePositionsSorted = AllAvailablePositions;
    std::stable_sort(AllAvailablePositionsSorted.begin(), AllAvailablePositionsSorted.end(), [&](const Vector3& a, const Vector3& b) {
        return (a - CurrentPosition).sqrMagnitude() < (b - CurrentPosition).sqrMagnitude();
    });
    const Vector3 nearest = AllAvailablePositionsSorted.front();
    AllAvailablePositions.erase(std::find(AllAvailablePositions.begin(), AllAvailablePositions.end(), nearest));
    return nearest;
}
