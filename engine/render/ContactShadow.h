#pragma once
// A soft dark patch on the ground under an object: a flat quad whose texture
// fades from a dark core to clear edges, drawn see-through after every opaque
// surface (depth-tested, never depth-written), so it darkens the floor or the
// top it lies on and never hides anything. Its mesh is a 3 x 3 grid whose
// border cells carry the fade, so the fade keeps its width on any size.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

class ContactShadow : public Component {
public:
    // From now on the patch is drawn only while caster is active in the
    // hierarchy; once the caster is destroyed the patch stays hidden.
    void Follow(GameObject* caster);

    // Lays the patch flat at the bottom of a world box, centred under it and
    // grow larger on every side; its darkness fades in over fade from its
    // edges (in world units, whatever the patch's size).
    void Fit(const Bounds& footprint, float grow, float fade);

    void LateUpdate() override;

    // A new patch object under parent; strength is the darkness at its core (0..1).
    static ContactShadow* Create(Transform* parent, float strength);
    // The fading texture every patch shares (white, alpha carries the shape).
    static const std::shared_ptr<const Image>& SoftTexture();

private:
    void Show(bool shown);

    std::shared_ptr<Mesh> mesh_;
    Ref<GameObject> caster_;
    bool follows_ = false;
};

} // namespace engine
