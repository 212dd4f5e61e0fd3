/*
 * Shows item models one at a time in a framing box, takes pictures of them and repairs their
 * materials. Each move of the photographer ends in InstatiateAndFitInBounds, which drops the
 * current model, builds the next through CreateModel and leaves it in CurrentStorageObject. The
 * rotation methods and GrabRenderTexture's FixShader work on that one model and do nothing while
 * it is empty. Photograph stands apart: it is static, uses none of this state and builds a whole
 * engine, light and camera for a single picture.
 */
#include "game/devtools/ObjectPhotographer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/garage/GarageDesign.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectGroupSO.h"

using namespace engine;

namespace {

// The box around every renderer of the model.
Bounds Measure(GameObject& model)
{
    Bounds all;
    // The first box is copied instead of merged, so the default box in `all` cannot stretch the
    // result. A model without renderers gives that default box.
    bool first = true;
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(true)) {
        if (first) {
            all = r->bounds();
            first = false;
        } else {
            all.Encapsulate(r->bounds());
        }
    }
    return all;
}

} // namespace

int ObjectPhotographer::ItemCount() const
{
    return StorageObjectGroup ? static_cast<int>(StorageObjectGroup->GroupedStorageObjects.size()) : 0;
}

void ObjectPhotographer::InstatiateAndFitInBounds(int index, bool RotateToPhotoshoot)
{
    if (CurrentStorageObject) {
        // Gone from view now; the object itself goes at the end of the frame.
        CurrentStorageObject->gameObject()->SetActive(false);
        GameObject::Destroy(CurrentStorageObject->gameObject());
    }
    // Cleared before the checks below, so a refused index or a failed build leaves no current
    // model for the other methods to act on.
    CurrentStorageObject = nullptr;
    // ItemCount is 0 without a group, so any index that passes also proves that StorageObjectGroup
    // is set.
    if (index < 0 || index >= ItemCount() || !CreateModel) {
        Log::Warning("ObjectPhotographer: no item " + std::to_string(index) + " to show");
        return;
    }
    GameObject* model = CreateModel(*StorageObjectGroup->GroupedStorageObjects[static_cast<size_t>(index)]);
    StorageObject* item = model ? model->GetComponent<StorageObject>() : nullptr;
    // A model lacking a StorageObject cannot be tracked as the current item, so it is destroyed
    // here and does not stay in the scene.
    if (!item) {
        Log::Warning("ObjectPhotographer: the model of item " + std::to_string(index) + " did not build");
        if (model) GameObject::Destroy(model);
        return;
    }
    CurrentStorageObject = item;
    // Taken before the photo rotation is applied, because ChangeColor compares against the
    // rotation the model was built with.
    TemplateRotation = model->transform()->eulerAngles();
    if (RotateToPhotoshoot) {
        EnableControls = false;
        RotateToFotoRotation();
    }
    // The fit comes after the turn, so the model is fitted in the pose it will be shown in.
    if (BoxBounds) item->FitInBounds(BoxBounds->bounds(), false, 0, false);
    model->SetActive(true);
}

void ObjectPhotographer::MoveToNext(bool RotateToPhotoShoot)
{
    // Stops at the last item: with 5 items, index 4 stays 4 and that model is built again. The
    // inner max keeps the upper limit at 0 for an empty group, as std::clamp needs a low limit no
    // greater than the high one.
    CurrentIndex = std::clamp(CurrentIndex + 1, 0, std::max(0, ItemCount() - 1));
    InstatiateAndFitInBounds(CurrentIndex, RotateToPhotoShoot);
}

void ObjectPhotographer::MovePrevious(bool RotateToPhotoShoot)
{
    // Stops at the first item: index 0 gives -1, which is clamped back to 0.
    CurrentIndex = std::clamp(CurrentIndex - 1, 0, std::max(0, ItemCount() - 1));
    InstatiateAndFitInBounds(CurrentIndex, RotateToPhotoShoot);
}

void ObjectPhotographer::MoveToSpecificIndex(int index, bool RotateToPhotoShoot)
{
    EnableControls = false;
    InstatiateAndFitInBounds(index, RotateToPhotoShoot);
}

void ObjectPhotographer::RotateToFotoRotation()
{
    if (CurrentStorageObject) CurrentStorageObject->transform()->SetEulerAngles(CurrentStorageObject->FotoRotation);
}

void ObjectPhotographer::SetDefaultRotation()
{
    if (CurrentStorageObject) CurrentStorageObject->DefaultRotation = CurrentStorageObject->transform()->eulerAngles();
}

void ObjectPhotographer::SetFotoRotationFn()
{
    // Captures the pose that RotateToFotoRotation brings back for this model.
    if (CurrentStorageObject) CurrentStorageObject->FotoRotation = CurrentStorageObject->transform()->eulerAngles();
}

void ObjectPhotographer::TryFotoRotationFn()
{
    if (!CurrentStorageObject) return;
    Transform* t = CurrentStorageObject->transform();
    // Each turn starts from the pose the one before left, so the order x, y, z matters, and
    // repeated calls add up instead of returning to a fixed pose.
    t->Rotate({Angles.x, 0, 0});
    t->Rotate({0, Angles.y, 0});
    t->Rotate({0, 0, Angles.z});
}

void ObjectPhotographer::ChangeColor()
{
    // The comparison is exact, per angle and without tolerance: 0 against 360 counts as different
    // and gives red, although the pose is the same.
    const bool same = OveriddenRotation.x == TemplateRotation.x && OveriddenRotation.y == TemplateRotation.y &&
                      OveriddenRotation.z == TemplateRotation.z;
    myColor = same ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}

std::optional<Image> ObjectPhotographer::Photograph(const ItemModelDescription& description, const GarageDesign& garage,
                                                    int size)
{
    if (Engine::Current()) {
        Log::Error("ObjectPhotographer: a photograph needs a world of its own; an engine is already running");
        return std::nullopt;
    }
    // This engine lives only until the method returns, so everything created below belongs to this
    // one picture.
    Engine engine;
    GameObject* root = GameObject::Instantiate(description.BuildTemplate(), nullptr);
    root->SetActive(true);
    const Bounds bounds = Measure(*root);
    // Both lengths follow the model's width: a model 2 units wide gives 0.16 and 0.5.
    ContactShadow::Create(nullptr, garage.shadowStrength)->Fit(bounds, 0.08f * bounds.size().x, 0.25f * bounds.size().x);

    GameObject* sun = GameObject::Create("light");
    sun->transform()->SetEulerAngles(garage.lightRotation);
    auto* light = sun->AddComponent<Light>();
    light->color = garage.lightColour;
    light->intensity = garage.lightIntensity;

    GameObject* eye = GameObject::Create("camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    auto target = std::make_shared<RenderTexture>(size, size);
    camera->SetTargetTexture(target);
    // The rotation must be set before the position, which is worked out from forward().
    eye->transform()->SetRotation(Quaternion::Euler(22.0f, -30.0f, 0.0f));
    // Half the diagonal of the box, so a sphere of this radius around the centre holds the model
    // from every angle. A box of 2 x 2 x 1 has extents 1, 1, 0.5 and radius 1.5; the camera then
    // stands 1.5 * 4 + 2 = 8 units away and the sphere spans depths 6.5 to 9.5, well between the
    // clip planes at 0.1 and 25.
    const float radius = bounds.extents.magnitude();
    eye->transform()->SetPosition(bounds.center - eye->transform()->forward() * (radius * 4.0f + 2.0f));
    camera->orthographicSize = radius;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = radius * 10.0f + 10.0f;
    camera->Render();
    return GrabRenderTexture::toTexture2D(*target);
}

Image GrabRenderTexture::toTexture2D(RenderTexture& rTex)
{
    return rTex.image();
}

std::vector<Renderer*> GrabRenderTexture::FillRenderer() const
{
    // An empty list makes FixShader return 0 when there is no model to repair.
    if (!Photographer || !Photographer->CurrentStorageObject) return {};
    return Photographer->CurrentStorageObject->gameObject()->GetComponentsInChildren<Renderer>(true);
}

bool FixBaseColorAlpha(Color& colour, const std::string& objectName)
{
    if (colour.a == 1.0f) return false;
    const std::string warning = "Alpha is bad: " + std::to_string(static_cast<int>(std::lround(colour.a * 255.0f))) + " " +
                                objectName;
    Log::Warning(warning);
    // Partial transparency is reported but kept: alpha 0.5 is logged as 128 and the colour stays
    // unchanged. Only an exact 0 is repaired.
    if (colour.a != 0.0f) return false;
    Log::Warning(warning);
    colour.a = 1.0f;
    return true;
}

int GrabRenderTexture::FixShader()
{
    int fixed = 0;
    // A material shared by several renderers is counted once, since its alpha is already 1 when it
    // is met again.
    for (Renderer* renderer : FillRenderer())
        for (const auto& material : renderer->sharedMaterials())
            if (material && FixBaseColorAlpha(material->color, renderer->gameObject()->name)) ++fixed;
    return fixed;
}

const std::vector<std::string>& MaterialTextureCleaner::UnusedTextureProperties()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> names{"_SpecGlossMap",    "_ParallaxMap", "_OcclusionMap", "_MetallicGlossMap",
                                                "_DetailNormalMap", "_DetailMask",  "_BumpMap"};
    return names;
}

int MaterialTextureCleaner::RemoveTexture()
{
    // Counts cleared textures, not materials: one material with two of these maps adds 2.
    int removed = 0;
    for (const auto& material : AllMaterials) {
        if (!material) continue;
        for (const std::string& property : UnusedTextureProperties())
            if (material->GetTexture(property)) {
                material->SetTexture(property, nullptr);
                ++removed;
            }
    }
    return removed;
}
