#pragma once
// One picture of the X-ray's hidden things: the thing's picture, with a
// square frame or a drop shadow by the chosen look, and an outline copy for
// rare and special things; it pops in and shrinks away by its parent's scale.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/StorageObjectSO.h"

enum class ShowMethod : int { JustImageWithShadow = 0, ImageInsideSquare = 1 };

class UI_XrayViewPanel : public engine::Component {
public:
    static constexpr float AnimSeconds = 0.5f;

    engine::Ref<engine::RectTransform> ParentTransform;
    engine::Ref<engine::UiImage> TargetImage;
    engine::Ref<engine::UiImage> OutlineImage;  // hidden in the template
    engine::Ref<engine::GameObject> SquarePanel;
    engine::Ref<engine::GameObject> ImageShadow;  // the picture's drop shadow
    const StorageObjectSO* thisObject = nullptr;

    // A new picture starts shrunk to nothing, so no frame draws it whole before its pop.
    void Awake() override;
    void Initialze(ShowMethod showMethod, const StorageObjectSO* _ObjectSettings);
    void SetEndSize();
    engine::Routine AnimInPlayRoutine(bool useUnsaledTime);
    engine::Routine AnimOutPlayRoutine();
};

// Spreads points over a rectangle, handing out the nearest free one. The
// presentation does not use it.
class UI_XrayFreePositionChecker : public engine::Component {
public:
    engine::Ref<engine::RectTransform> MainRect;
    int NumberOfColumsandRows = 10;
    std::vector<engine::Vector3> AllAvailablePositions;
    std::vector<engine::Vector3> AllAvailablePositionsSorted;
    engine::Vector3 corners[4];

    void InitializeFreePositionsArray();
    // The nearest free point, taken from the free ones; none left is an error
    // (logged; the point asked for comes back).
    engine::Vector3 GetNearestPosition(engine::Vector3 CurrentPosition);
    void DrawIndexes(const std::vector<engine::Vector3>&, engine::Color, engine::Vector3) {}
};

// The picture area's marker.
class UI_ShowXrayPanel : public engine::Component {};
