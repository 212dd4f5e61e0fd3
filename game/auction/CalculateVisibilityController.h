#pragma once
// How much of each item of a unit the player can see, measured with
// pictures: the outline camera renders the unit whole and then each item
// alone, garage walls black; the share of the item's own pixels that come
// out the same in both is its visibility, written into RendererVisibility.
// The renders are spread over frames; the X-ray waits on the measure.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"

class GamePlayManager;
class CameraOutlineController;
class StorageObject;

enum class CalculateVisibilityMode : int { FistStageOneByOne = 0, FistStageAtOnce = 1 };

class CalculateVisibilityController : public engine::Component {
public:
    using ItemList = std::vector<engine::Ref<StorageObject>>;

    engine::Ref<GamePlayManager> gamePlayManager;
    engine::Ref<CameraOutlineController> OutlineController;
    CalculateVisibilityMode visibilityMode = CalculateVisibilityMode::FistStageOneByOne;
    std::vector<engine::Rect> Rectlist;
    std::vector<engine::Image> FullCoveredTexture;
    std::vector<engine::Image> FullObjectVisibleTexture;

    // The measure of the unit on show with the outline camera.
    engine::Routine CalculateVisibility();
    engine::Routine CalculateVisibility(ItemList AllStorageObjects, engine::Ref<engine::Camera> RenderTextureCamera);

    static engine::Rect CalculateScreenSpaceRect(const engine::Bounds& bounds, const engine::Camera& myCamera);
    static std::vector<engine::Vector3> GetAllBoundsPoints(const engine::Bounds& bounds);
    static std::vector<engine::Vector3> GetAllPointsInScreenSpace(const std::vector<engine::Vector3>& PointList,
                                                                  const engine::Camera& myCamera);
    static engine::Rect MakeRectPoints(const std::vector<engine::Vector3>& PointList);
    // Clamped to the camera's pixels, y from the top edge; never below 1 x 1,
    // so an item wholly off screen still gives a picture of one pixel.
    static engine::Rect CalculateTextureSpaceRectFromScreenspace(engine::Rect rect, const engine::Camera& myCamera);
    static engine::Image RTImage(engine::Camera& camera, engine::Rect RenderRect);
    static std::vector<engine::Image> RTImageList(engine::Camera& camera, const std::vector<engine::Rect>& RenderRect);
    // (1 + the item's pixels unchanged by the others) / (1 + the item's
    // pixels), an item's pixels being the not opaque-black ones of the first
    // picture; 1 for an empty picture.
    static float Compare2Textures(const engine::Image& VisibleObjectTex, const engine::Image& CoveredObjectTex);

private:
    void SetGenerateVisibility(bool on);
};
