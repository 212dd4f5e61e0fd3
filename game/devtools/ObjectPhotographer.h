#pragma once
// The item picture bench: the photographer shows one item model after another
// fitted into a framing box, with its photo rotation; the grabber draws the
// pictures (data/pictures/items/) and repairs the models' materials; the
// cleaner strips texture maps the game never samples.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class StorageObject;
struct GarageDesign;
struct ItemModelDescription;
struct StorageObjectGroupSO;
struct StorageObjectSO;

namespace engine {
class RenderTexture;
}

class ObjectPhotographer : public engine::Component {
public:
    const StorageObjectGroupSO* StorageObjectGroup = nullptr;
    engine::Ref<engine::BoxCollider> BoxBounds;
    bool EnableControls = true;
    int CurrentIndex = 0;
    engine::Ref<StorageObject> CurrentStorageObject;
    engine::Vector3 Angles;
    engine::Vector3 TemplateRotation;
    engine::Vector3 OveriddenRotation;
    engine::Color myColor = engine::Color(0, 1, 0, 1);
    // Makes the model of a group entry (the tools build it from its model file).
    std::function<engine::GameObject*(const StorageObjectSO&)> CreateModel;

    void InstatiateAndFitInBounds(int index, bool RotateToPhotoshoot);
    void MoveToNext(bool RotateToPhotoShoot);
    void MovePrevious(bool RotateToPhotoShoot);
    void MoveToSpecificIndex(int index, bool RotateToPhotoShoot);
    void RotateToFotoRotation();
    void SetDefaultRotation();
    void SetFotoRotationFn();
    void TryFotoRotationFn();
    void SetOveriddenRotation(engine::Vector3 NewRot) { OveriddenRotation = NewRot; }
    void ChangeColor();

    // An item picture: the model lit by the garage's light on its contact
    // shadow, seen from the front, a little from above and the right, by an
    // orthographic camera, on a transparent ground. The same model gives the
    // same bytes every time. None when the model does not build.
    static std::optional<engine::Image> Photograph(const ItemModelDescription& model, const GarageDesign& garage,
                                                   int size);

private:
    int ItemCount() const;
};

class GrabRenderTexture : public engine::Component {
public:
    enum class ShaderType : int { SimpleLit = 0, Lit = 1 };

    ShaderType ShaderTypeToAssign = ShaderType::SimpleLit;
    engine::Ref<ObjectPhotographer> Photographer;
    bool cancelBatchPhoto = false;
    int StartIndex = 0;

    static engine::Image toTexture2D(engine::RenderTexture& rTex);
    // The renderers of the photographer's current model and its children.
    std::vector<engine::Renderer*> FillRenderer() const;
    // Every material of the current model made opaque again where its alpha
    // is 0, with a warning for every alpha that is not 1; returns the
    // materials changed.
    int FixShader();
    void CancelRoutine() { cancelBatchPhoto = true; }
};

// "Alpha is bad: <alpha x 255> <object>" for a colour whose alpha is not 1;
// true when the alpha was 0 and the colour was made opaque.
bool FixBaseColorAlpha(engine::Color& colour, const std::string& objectName);

class MaterialTextureCleaner {
public:
    std::vector<std::shared_ptr<engine::Material>> AllMaterials;

    // The texture maps the game does not draw with; RemoveTexture clears them.
    static const std::vector<std::string>& UnusedTextureProperties();
    int RemoveTexture();
};
