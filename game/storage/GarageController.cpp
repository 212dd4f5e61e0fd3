/*
 * Plays one garage's door clips, places the next garage of the row and swaps materials for a mask
 * pass. Start records the enabled renderers and their current materials in lists paired by index.
 * GenerateMaskMaterialList has to run after it and before AssignTemporaryMaskingMaterial;
 * AssignOriginalMaterials then puts the recorded arrays back. The door calls share one coroutine
 * that picks its clip by index, and opening also activates the item parent.
 */
#include "game/storage/GarageController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/audio/SoundManager.h"

namespace {

void PlayDoorSound()
{
    SoundManager::Play(SoundFxTypes::OpenGarage, GarageController::DoorSoundPitch);
}

// The door animator lists the close clip first and the open clip second.
engine::Routine PlayDoor(engine::Ref<AnimationAnimatorPlayer> player, size_t clip)
{
    // A garage without a door player finishes at once, so CloseGarageRoutine still goes on to hide
    // the items.
    if (!player) co_return;
    if (player->AnimNames.size() < 2) {
        engine::Log::Warning("GarageController: the door animator needs a close and an open clip");
        co_return;
    }
    engine::Routine play = player->PlayAnimatorWaitToFinish(player->AnimNames[clip], 1.0f, true, PlayDoorSound);
    co_await play;
}

void CollectRenderers(engine::GameObject* root, GarageController::RendererList& renderers,
                      GarageController::MaterialLists& materials)
{
    renderers.clear();
    materials.clear();
    if (!root) return;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false)) {
        // Disabled renderers are left out, and both lists grow together so that an index means the
        // same renderer in each.
        if (!r->enabled()) continue;
        renderers.push_back(r);
        materials.push_back(r->sharedMaterials());
    }
}

void FillMask(const GarageController::RendererList& renderers, GarageController::MaterialLists& masks,
              const std::shared_ptr<engine::Material>& material)
{
    // One array per renderer, an empty one if the renderer is gone, keeps the indices aligned. A
    // renderer with three materials gets three slots, all holding the same mask.
    for (const engine::Ref<engine::Renderer>& r : renderers)
        masks.push_back(engine::Renderer::MaterialArray(r ? r->sharedMaterials().size() : 0, material));
}

void Assign(const GarageController::RendererList& renderers, const GarageController::MaterialLists& materials)
{
    // The shorter list ends the loop, so assigning masks before any were generated changes
    // nothing.
    for (size_t i = 0; i < renderers.size() && i < materials.size(); ++i)
        if (renderers[i]) renderers[i]->SetSharedMaterials(materials[i]);
}

} // namespace

void GarageController::Start()
{
    CollectRenderers(GarageWallsDoorsParent.get(), GarageRendererList, GarageMaterials);
    engine::GameObject* items = StorageParentMover ? StorageParentMover->StorageParent.get() : nullptr;
    CollectRenderers(items, BackPlaneRendererList, BackPlaneMaterial);
}

GarageController* GarageController::GenerateNextGarage(engine::Transform* parent, const engine::Template& garageTemplate)
{
    engine::GameObject* copy = engine::GameObject::Instantiate(garageTemplate, parent);
    GarageController* next = copy ? copy->GetComponent<GarageController>() : nullptr;
    if (!next) {
        engine::Log::Error("GarageController: the garage template carries no GarageController");
        return nullptr;
    }
    engine::Vector3 here = transform()->position();
    // Half the scaled width: a box 8 wide at scale 0.5 shifts the copy by 8 * 0.5 * 0.5 = 2 along
    // world x. Without a box the copy lands on this garage's position.
    if (GarageOutsideBBox)
        here.x += GarageOutsideBBox->size.x * GarageOutsideBBox->transform()->localScale().x * 0.5f;
    copy->transform()->SetRotation(engine::Quaternion::identity());
    copy->transform()->SetPosition(here);
    return next;
}

engine::Routine GarageController::OpenGarage()
{
    // OpenGarage is a plain function, not a coroutine, so the items become active at the call,
    // before the returned routine plays the door.
    if (StorageParentMover && StorageParentMover->StorageParent) StorageParentMover->StorageParent->SetActive(true);
    return PlayDoor(AnimatorPlayer, 1);
}

engine::Routine GarageController::CloseGarage() { return PlayDoor(AnimatorPlayer, 0); }

engine::Routine GarageController::CloseGarageRoutine()
{
    engine::Routine close = PlayDoor(AnimatorPlayer, 0);
    co_await close;
    if (StorageParentMover && StorageParentMover->StorageParent) StorageParentMover->StorageParent->SetActive(false);
}

void GarageController::OpenGarageTest() { StartRoutine(OpenGarage()); }
void GarageController::CloseGarageTest() { StartRoutine(CloseGarage()); }

void GarageController::GenerateMaskMaterialList(std::shared_ptr<engine::Material> NewMaterial)
{
    GarageMaskMaterial.clear();
    BackPlaneMaskMaterial.clear();
    FillMask(GarageRendererList, GarageMaskMaterial, NewMaterial);
    FillMask(BackPlaneRendererList, BackPlaneMaskMaterial, NewMaterial);
}

void GarageController::AssignTemporaryMaskingMaterial()
{
    Assign(GarageRendererList, GarageMaskMaterial);
    Assign(BackPlaneRendererList, BackPlaneMaskMaterial);
}

void GarageController::AssignOriginalMaterials()
{
    Assign(GarageRendererList, GarageMaterials);
    Assign(BackPlaneRendererList, BackPlaneMaterial);
}

engine::Bounds GarageController::SpaceBounds() const
{
    return GarageSpaceBBox ? GarageSpaceBBox->bounds() : engine::Bounds{};
}
