/*
 * Builds the garage auction scene entirely in code, with GarageDesign giving the measures of the
 * world, of each garage and of the outlines. BuildGarageAuctionScene sets the order: the power-up
 * managers, the scaffold, the world and the screens come first, then the visit that joins them,
 * then whatever needs a running visit. The GameplayManagers object is the meeting point, since the
 * players, the auction, the visit, the outlines and the X-ray are components on it. Later steps
 * look up or receive what earlier ones made, so they cannot be reordered freely.
 */
#include "game/scenes/GarageSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/animation/AnimationAnimatorPlayer.h"
#include "game/auction/AuctionDesignData.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/CalculateVisibilityController.h"
#include "game/auction/CameraOutlineController.h"
#include "game/auction/GarageOutlineEffect.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/ApprisalManager.h"
#include "game/auction/KickOfPlayerManager.h"
#include "game/auction/PlayerManager.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/auction/XrayManager.h"
#include "game/auction/SceneVisitGarages.h"
#include "game/auction/XrayVision.h"
#include "game/bidding/GarageScreens.h"
#include "game/bidding/PowerUpPanelTemplates.h"
#include "game/findings/GarageFindingsScreens.h"
#include "game/garage/GarageDesign.h"
#include "game/result/GarageResultUI.h"
#include "game/result/UI_ResultPanel.h"
#include "game/rewards/LuckySpinDesignData.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/UI_LuckySpin.h"
#include "game/result/UI_Manager_Garage.h"
#include "game/scenes/HubAuctionTutorial.h"
#include "game/scenes/SceneScaffold.h"
#include "game/storage/GarageController.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageGenerator.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObjectParent.h"
#include "game/storage/StorageParentMover.h"
#include "game/storage/UnboxedObjectSeparator.h"
#include "game/storage/StorageTutorialLink.h"
#include "game/ui/UI_PanelTemplates.h"
#include "game/ui/UI_PausePanel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Each name serves both as the clip's own name and as its state in the animator, so adding a state
// and playing it must go through the same constant.
constexpr const char* CloseClip = "GarageClose";
constexpr const char* OpenClip = "GarageOpen";

// The items' design data (read once for the run) with their model templates,
// registered again whenever the loader has forgotten them.
const StorageDesignData& ItemData()
{
    const StorageDesignData& data = GameItemData();
    // One unregistered model is enough to register the whole set again, so the loop stops at the
    // first it finds. Items without a valid asset reference are passed over, or they would trigger
    // a new registration on every call.
    for (const StorageObjectSO* item : data.Items())
        if (item->AssetRef.valid() && !engine::AssetLoader::IsRegistered(item->AssetRef.path)) {
            RegisterItemModelTemplates(data);
            break;
        }
    return data;
}

// The position is the block's centre and the size its full extent, both in the parent's space: the
// floor, 0.1 thick and placed at y -0.05, has its upper face at exactly 0. The size is applied as
// the object's scale, so children of a block are measured in fractions of it.
GameObject* Block(const std::string& name, engine::Transform* parent, Vector3 position, Vector3 size, Color colour)
{
    // All blocks share this one unit cube and differ only in their transform and material.
    static const std::shared_ptr<engine::Mesh> unit = engine::Mesh::Box(Vector3::one());
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>(unit);
    // The material belongs to this block alone, which is what lets the lamp be made unlit without
    // changing any other block.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name, colour));
    return go;
}

// The door rolls up into the header: its height shrinks towards the top.
engine::AnimationClipPtr DoorClip(const char* name, float seconds, float closedHeight, float openHeight, bool opening)
{
    // Height and centre ease over the same time, so the upper edge stays put throughout the
    // movement. With a closed height of 2 and an open height of 0.5, the centre rises from 2 - 1 =
    // 1 to 2 - 0.25 = 1.75, and centre plus half the height is 2 at both ends.
    auto clip = std::make_shared<engine::AnimationClip>(name);
    const float from = opening ? closedHeight : openHeight, to = opening ? openHeight : closedHeight;
    const float top = closedHeight;  // the opening's top edge, where the roll sits
    // The curves find the door by name beneath the object that carries the animator, so the block
    // called Door must remain a child of WallsDoors.
    clip->SetCurve("Door", "localScale.y", engine::AnimationCurve::EaseInOut(0, from, seconds, to));
    clip->SetCurve("Door", "localPosition.y", engine::AnimationCurve::EaseInOut(0, top - from * 0.5f, seconds, top - to * 0.5f));
    clip->SetLength(seconds);
    return clip;
}

// The origin lies on the floor in the middle of the door opening, with x across, y up and z into
// the garage. The design's size is the free inner space, and the walls stand outside it: with a
// width of 4 and walls 0.2 thick, the left wall is centred at -2.1 and its inner face is at -2.
void BuildGarage(GameObject& root, const GarageDesign& g)
{
    auto* garage = root.AddComponent<GarageController>();
    engine::Transform* r = root.transform();
    const Vector3 s = g.size;
    const float t = g.wallThickness;
    // What the header leaves free is the door's closed height: a garage 3 high with a header of
    // 0.5 gets an opening of 2.5.
    const float opening = s.y - g.headerHeight;

    GameObject* walls = GameObject::Create("WallsDoors", r);
    engine::Transform* w = walls->transform();
    Block("Floor", w, {0, -0.05f, s.z * 0.5f}, {s.x, 0.1f, s.z}, g.floorColour);
    Block("BackWall", w, {0, s.y * 0.5f, s.z + t * 0.5f}, {s.x + 2 * t, s.y, t}, g.wallColour);
    Block("LeftWall", w, {-(s.x + t) * 0.5f, s.y * 0.5f, s.z * 0.5f}, {t, s.y, s.z}, g.wallColour);
    Block("RightWall", w, {(s.x + t) * 0.5f, s.y * 0.5f, s.z * 0.5f}, {t, s.y, s.z}, g.wallColour);
    Block("Ceiling", w, {0, s.y + t * 0.5f, s.z * 0.5f}, {s.x + 2 * t, t, s.z + t}, g.wallColour);
    Block("Header", w, {0, s.y - g.headerHeight * 0.5f, -t * 0.5f}, {s.x + 2 * t, g.headerHeight, t}, g.frameColour);
    Block("LeftPost", w, {-(s.x + t) * 0.5f, s.y * 0.5f, -t * 0.5f}, {t + 0.02f, s.y, t}, g.frameColour);
    Block("RightPost", w, {(s.x + t) * 0.5f, s.y * 0.5f, -t * 0.5f}, {t + 0.02f, s.y, t}, g.frameColour);
    Block("Lamp", w, {0, s.y - 0.05f, s.z * 0.5f}, {0.8f, 0.08f, 0.3f}, g.lampColour)
        ->GetComponent<engine::MeshRenderer>()
        ->sharedMaterial()
        ->lit = false;  // a lamp glows whatever the light

    // The door: closed it fills the opening; its slats are children in its own unit space.
    GameObject* door = Block("Door", w, {0, opening * 0.5f, -t * 0.5f}, {s.x, opening, 0.06f}, g.doorColour);
    // Seven slats at even eighths of the door, from -0.375 to 0.375, leave its upper and lower
    // edges free. At z -0.6 they stick out of the front face, which is at -0.5 in the door's
    // space. They follow the door's scale and so draw together as it rolls up.
    for (int i = 1; i < 8; ++i)
        Block("Slat", door->transform(), {0, -0.5f + i / 8.0f, -0.6f}, {1.0f, 0.015f, 0.3f}, g.slatColour);
    auto* animator = walls->AddComponent<engine::Animator>();
    // The open door keeps this share of its height as the visible roll: a share of 0.1 of an
    // opening of 2.5 leaves 0.25 hanging below the header.
    const float openHeight = opening * g.doorOpenShare;
    animator->AddState(CloseClip, DoorClip(CloseClip, g.doorSeconds, opening, openHeight, false));
    animator->AddState(OpenClip, DoorClip(OpenClip, g.doorSeconds, opening, openHeight, true));
    // The 1.0 starts the closing clip at its end, which gives the closed pose without showing the
    // door roll down.
    animator->Play(CloseClip, 0, 1.0f);  // at rest the door is closed
    auto* player = walls->AddComponent<AnimationAnimatorPlayer>();
    player->animator = animator;
    // This comes after both states are added and the animator is assigned, so that the two clip
    // names are there to be listed.
    player->UpdateNamesList();

    // Row spacing: the next garage stands half the outer box's width away.
    GameObject* outside = GameObject::Create("GarageOutsideBBox", r);
    // A row step of 5 makes the box 10 wide, and half of that is the step again. Change the factor
    // of 2 and the distance between garages changes with it.
    auto* outsideBox = outside->AddComponent<engine::BoxCollider>(Vector3(0, s.y * 0.5f, s.z * 0.5f),
                                                                  Vector3(g.rowStep * 2.0f, s.y, s.z));
    outsideBox->SetEnabled(false);  // measures only; never catches a tap
    GameObject* space = GameObject::Create("GarageSpaceBBox", r);
    auto* spaceBox = space->AddComponent<engine::BoxCollider>(g.spaceCenter, g.spaceSize);
    // Like the outer box it is kept only for its measures, and enabled it could catch taps meant
    // for the items inside.
    spaceBox->SetEnabled(false);

    GameObject* moverObject = GameObject::Create("StorageParentMover", r);
    auto* mover = moverObject->AddComponent<StorageParentMover>();
    // The items' parent hangs below the mover's object, while the separator is created from the
    // garage root. Moving the mover's object therefore carries the items and the back plane along
    // but leaves the separator at the opening.
    GameObject* items = GameObject::Create("StorageParent", moverObject->transform());
    // The plane is 0.02 thick and centred 0.02 before the back wall, so a gap of 0.01 remains
    // behind it and at each edge. Touching faces would flicker against each other.
    Block("BackPlane", items->transform(), {0, s.y * 0.5f, s.z - 0.02f}, {s.x - 0.02f, s.y - 0.02f, 0.02f},
          g.backPlaneColour);
    mover->StorageParent = items;
    mover->unboxedObjectsSeparator = UnboxedObjectSeparator::Create(r, s.x, opening, g.separatorColour);
    // The separator stands in the plane of the opening, centred on its height and not on that of
    // the whole garage, because the header covers the rest.
    mover->unboxedObjectsSeparator->transform()->SetLocalPosition({0, opening * 0.5f, 0});
    mover->MaxMovement = g.MaxMovement;

    garage->CameraGroupCenter = GameObject::Create("CameraGroupCenter", r);
    garage->CameraGroupCenter->transform()->SetLocalPosition({0, s.y * 0.5f, s.z * 0.5f});
    garage->CameraPoint = GameObject::Create("CameraPoint", r);
    garage->CameraPoint->transform()->SetLocalPosition(g.cameraPosition);
    garage->VoxelParent = GameObject::Create("VoxelParent", r);
    garage->StorageParentMover = mover;
    garage->GarageOutsideBBox = outsideBox;
    garage->GarageSpaceBBox = spaceBox;
    garage->GarageWallsDoorsParent = walls;
    garage->AnimatorPlayer = player;
}

} // namespace

engine::Template MakeGarageTemplate(const GarageDesign& design)
{
    // The design is captured by value because the template outlives the caller's copy: the visit
    // keeps it for further garages after BuildGarageAuctionScene has returned.
    return engine::Template("Garage", [design](GameObject& root) { BuildGarage(root, design); });
}

namespace {

// The bidders, the auction and the visit over the scene's garage row, with
// the camera riding on the group the visit moves from garage to garage.
GamePlayManager* BuildGarageVisit(engine::Scene& scene, GameObject* content, const SceneScaffold& scaffold,
                                  const GarageDesign& design)
{
    const AuctionDesignData& auctionData = GameAuctionData();
    // The row is found by the name BuildGarageContent gives it, so the two strings must stay
    // equal. Without the row, the storage manager or its first garage the function logs an error
    // and returns null, and the caller ends its set-up there.
    engine::Transform* row = content ? content->transform()->Find("Garages") : nullptr;
    auto* storage = content ? content->GetComponentInChildren<StorageManagerGarage>(true) : nullptr;
    if (!row || !storage || !storage->TestingGarage) {
        engine::Log::Error("Garage scene: no garage row to run a visit in");
        return nullptr;
    }

    // The visit starts with the garage already standing in the scene; the template and the row's
    // object are handed over for the others.
    auto garages = std::make_shared<SceneVisitGarages>(engine::Ref<GarageController>(storage->TestingGarage));
    garages->GarageParent = row->gameObject();
    garages->GaragePrefab = MakeGarageTemplate(design);

    GameObject* cameraGroup = scene.CreateRoot("CameraGroup");
    // The group is placed before the camera is attached, and attaching keeps the camera's world
    // pose, so the view set up by BuildGarageContent does not change. Moving the group afterwards
    // would drag the camera along, which is just what the visit relies on later.
    cameraGroup->transform()->SetPosition(garages->CameraGroupCenter(0));
    if (scaffold.camera) scaffold.camera->transform()->SetParent(cameraGroup->transform(), true);

    GameObject* managers = scene.CreateRoot("GameplayManagers");
    auto* players = managers->AddComponent<PlayerManager>();
    players->BiddingRatesGood = auctionData.BiddingRatesGood;
    players->BiddingRatesBad = auctionData.BiddingRatesBad;
    players->playerCurrentLevel = auctionData.PlayerCurrentLevel;
    players->YouCharacter = auctionData.YouCharacter;
    players->DisabledCharacter = auctionData.DisabledCharacter;
    auto* auction = managers->AddComponent<BiddingManager>();
    // The auction and the visit are given the same player manager, so both work on one set of
    // bidders.
    auction->playerManager = players;
    auctionData.FillPhrases(*auction);
    auto* visit = managers->AddComponent<GamePlayManager>();
    visit->playerManager = players;
    visit->BiddingMgr = auction;
    visit->StorageManagerGarage = storage;
    visit->Garages = garages;
    visit->CameraGroupParent = cameraGroup;
    // The item choice and the boxing ask which unit of the visit they make.
    StorageTutorialLink::CurrentStorageIndexForTutorialHook = [] {
        return GamePlayManager::instance ? GamePlayManager::instance->CurrentStorageIndexForTutorial : -1;
    };
    return visit;
}

// The garage's power-up managers, woken before the screens so the bidding
// bar's buttons find them when they connect.
void BuildPowerUpManagers(engine::Scene& scene)
{
    GameObject* root = scene.CreateRoot("PowerUpManagers");
    auto* list = root->AddComponent<PowerUpsManagers>();
    auto* apprisal = GameObject::Create("ApprisalManager", root->transform())->AddComponent<ApprisalManager>();
    auto* xray = GameObject::Create("XrayManager", root->transform())->AddComponent<XrayManager>();
    auto* kickout = GameObject::Create("KickOfPlayerManager", root->transform())->AddComponent<KickOfPlayerManager>();
    // Both lists are looked up by position, one place for each power-up type: apprisal, X-ray,
    // kick-out. Putting an entry in another place would pair a type with the wrong manager or
    // picture.
    list->PowerupManagersByPowerUpTypesEnum = {engine::Ref<PowerUpManagerAbstract>(apprisal),
                                               engine::Ref<PowerUpManagerAbstract>(xray),
                                               engine::Ref<PowerUpManagerAbstract>(kickout)};
    list->SpritesByPowerUpTypesEnum = PowerUpSprites();
}

// The screens' hub with the pause button over the HUD and the pause panel
// over everything of the garage screen.
UI_Manager_Garage* BuildGarageScreenHub(const SceneScaffold& scaffold, const GarageScreens& screens,
                                        const GarageResultUI& result)
{
    engine::RectTransform* content = scaffold.content;
    auto* ui = content->gameObject()->AddComponent<UI_Manager_Garage>();
    ui->CanvasRect = content;
    ui->resultPanel = result.resultPanel;
    ui->StorageValuePanel = result.StorageValuePanel;
    ui->GeneralUI = result.GeneralUI;
    ui->OpponentsPanel = screens.opponents;
    ui->PrebiddingLogic = screens.prebidding;
    ui->Bidding = screens.bidding;

    // Left of the seats' row (GarageScreens.cpp keeps the row clear of it),
    // placed in the 1080 x 1920 frame the heads-up display is laid out in, so
    // the display's counters keep clear of it on taller screens too; and
    // under all the screens: the opponents' cards, the result screen and the
    // panels that open over the garage cover it, each well inside its margin.
    engine::Transform* under = screens.root ? screens.root->transform() : content;
    // The frame reaches from -540 to 540 across, so a button 92 wide at -440 covers -486 to -394
    // and keeps 54 units from the left edge.
    engine::RectTransform* pause = PanelNode("PauseButton", under, {-440, 720}, {92, 92});
    pause->SetAsFirstSibling();
    PanelFill(pause, Color(0.20f, 0.22f, 0.28f, 0.9f), true);
    ui->PauseButton = pause->gameObject()->AddComponent<engine::Button>();
    PanelLabel(PanelNode("Text", pause, {0, 0}, {84, 84}), 50, Color(1, 1, 1, 1))->SetText("II");

    // As the newest child of the content the panel is drawn over its earlier siblings, which holds
    // only while this function runs after the other screens are built.
    engine::RectTransform* panelRoot = PanelNode("PausePanel", content, {0, 0}, {0, 0});
    panelRoot->Stretch();
    auto* group = panelRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* dim = PanelNode("Background", panelRoot, {0, 0}, {0, 0});
    dim->Stretch();
    engine::UiImage* shade = PanelFill(dim, Color(0, 0, 0, 0), true);  // catches every tap while paused
    engine::RectTransform* body = PanelNode("PanelRect", panelRoot, {0, 0}, {700, 520});
    PanelFill(body, Color(0.95f, 0.93f, 0.88f, 1), true);
    PanelLabel(PanelNode("Title", body, {0, 120}, {640, 160}), 110, Color(0.15f, 0.13f, 0.12f, 1))->SetText("II");
    engine::RectTransform* resume = PanelNode("ResumeButton", body, {0, -120}, {420, 150});
    PanelFill(resume, Color(0.20f, 0.62f, 0.30f, 1), true);
    PanelLabel(PanelNode("Text", resume, {0, 0}, {400, 130}), 80, Color(1, 1, 1, 1))->SetText("\u25B6");
    auto* panel = panelRoot->gameObject()->AddComponent<UI_PausePanel>();
    panel->ResumeButton = resume->gameObject()->AddComponent<engine::Button>();
    panel->myCanvasGroup = group;
    panel->BG_Image = shade;
    panel->PanelParent = body;
    // The panel is hidden once all its parts are assigned, so it is complete when pausing first
    // shows it.
    panelRoot->gameObject()->SetActive(false);
    ui->myPausePanel = panel;
    return ui;
}

// The outline camera rides on the view camera and renders the unit's mask
// into its own picture every frame; its materials switch for the mask and
// for the visibility measure; the rims it yields are drawn over the 3D view.
void BuildOutlines(const SceneScaffold& scaffold, const GarageDesign& design, GamePlayManager& visit,
                   StorageItemStageController* stages)
{
    // With no view camera to ride on, neither the outlines, the visibility measure nor the rim
    // picture is created.
    if (!scaffold.camera) return;
    const std::string props = "Props", selected = "Props_Selected", masked = "Props_Masked";
    // The names must be known as layers before GetMask turns them into bits for the culling mask.
    for (const std::string& layer : {props, selected, masked}) engine::Layers::Register(layer);

    // As a child with no offset of its own, this camera looks from the same place and in the same
    // direction as the view camera, even while the visit moves the group.
    GameObject* eye = GameObject::Create("OutlineCamera", scaffold.camera->transform());
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(design.outlineWidth, design.outlineHeight));
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 1);  // black marks where no item is
    // Props_Masked is left out on purpose: an object put on that layer disappears from this
    // camera's picture while the view camera is unaffected by this mask.
    camera->cullingMask = engine::Layers::MaskOf(engine::Layers::Default) | engine::Layers::GetMask({props, selected});
    // The lens must match the view camera's, or the rims would not lie on the items' edges. The
    // values are copied once, so BuildGarageContent has to set the view camera before this runs,
    // and a later change of its field of view is not followed here.
    camera->fieldOfView = scaffold.camera->fieldOfView;
    camera->nearClipPlane = scaffold.camera->nearClipPlane;
    camera->farClipPlane = scaffold.camera->farClipPlane;
    // One step below the view camera's depth, which puts the mask ahead of the view in the camera
    // order.
    camera->depth = scaffold.camera->depth - 1;
    camera->coarseMeshes = true;  // its mask and measure need outlines to half a pixel, not fine shading

    GameObject* host = visit.gameObject();
    auto* outline = host->AddComponent<CameraOutlineController>();
    outline->OutlineCamera = camera;
    outline->SelectedLayer = selected;
    outline->MaskingLayer = masked;
    // Black and the three pure channels keep the marks apart: each coloured mark fills one channel
    // fully and leaves the other two at zero, so a pixel can be told by its channels.
    outline->BlackMaterial = CameraOutlineController::MaskMaterial("MaskBlack", Color(0, 0, 0, 1));
    outline->RedMaterial = CameraOutlineController::MaskMaterial("MaskRed", Color(1, 0, 0, 1));
    outline->GreenMaterial = CameraOutlineController::MaskMaterial("MaskGreen", Color(0, 1, 0, 1));
    outline->BlueMaterial = CameraOutlineController::MaskMaterial("MaskBlue", Color(0, 0, 1, 1));
    outline->gamePlayManager = &visit;
    outline->stageController = stages;
    auto* measure = host->AddComponent<CalculateVisibilityController>();
    measure->gamePlayManager = &visit;
    measure->OutlineController = outline;

    engine::RectTransform* rims = PanelNode("Outlines", scaffold.content, {0, 0}, {0, 0});
    rims->Stretch();
    rims->SetSiblingIndex(0);  // under every screen of the garage
    auto* picture = rims->gameObject()->AddComponent<engine::RawImage>();
    // The picture covers the whole content, and as a tap target it would swallow taps meant for
    // the garage behind it.
    picture->raycastTarget = false;
    picture->SetTexture(std::make_shared<engine::Image>(1, 1));  // clear until the first outline render
    auto* effect = host->AddComponent<GarageOutlineEffect>();
    effect->outlineController = outline;
    effect->ViewCamera = scaffold.camera;
    effect->OutlineImage = picture;
    effect->Thickness = design.outlineThickness;
}

// The X-ray's presentation: the measure on the outline camera, the pictures'
// area and its skip button, the bidding bar it slides away.
void BuildXray(const SceneScaffold& scaffold, const GarageScreens& screens, GamePlayManager& visit)
{
    auto* xray = visit.gameObject()->AddComponent<XrayVision>();
    xray->gamePlayManager = &visit;
    // BuildOutlines adds this component to the same object, so it has to run before BuildXray.
    xray->calculateVisibilityController = visit.GetComponent<CalculateVisibilityController>();
    xray->itemStageController = screens.stages;
    xray->BiddingMenu = screens.biddingBar;
    xray->CanvasRect = scaffold.content;
    xray->SkipButton = screens.xraySkip;
    xray->UI_XrayPrefab = screens.xrayPicture;
    xray->XrayObjectsParent = screens.xrayPictures;
    xray->XrayShowMethod = ShowMethod::ImageInsideSquare;
}

} // namespace

void BuildGarageAuctionScene(engine::Scene& scene)
{
    BuildPowerUpManagers(scene);  // first: the scene's objects wake in the order of their roots
    const SceneScaffold scaffold = BuildSceneScaffold(scene, "Garage", engine::Color(0.53f, 0.70f, 0.86f, 1.0f));
    // The design is loaded once and passed on, so the standing garage, the template for further
    // ones and the outlines agree on their measures.
    const GarageDesign design = GarageDesign::Load();
    GameObject* content = BuildGarageContent(scene, scaffold.camera, design);
    const GarageScreens screens = BuildGarageScreens(scaffold.content, scaffold.canvas, scaffold.camera);
    GamePlayManager* visit = BuildGarageVisit(scene, content, scaffold, design);
    // Everything below wires itself to the visit, so without one the scene keeps only its world
    // and its unconnected screens.
    if (!visit) return;
    WireGarageScreens(screens, *visit);
    BuildOutlines(scaffold, design, *visit, screens.stages);
    BuildXray(scaffold, screens, *visit);
    auto tutorial = std::make_shared<HubAuctionTutorial>();
    if (screens.opponents) tutorial->OpponentsStartButton = screens.opponents->StartButton;
    visit->tutorial = tutorial;
    GarageResultUI result = BuildGarageResultUI(scaffold.content);
    // The lucky spin over the result screen, which runs it.
    const LuckySpinPieces spin = BuildLuckySpin(scaffold.content, LuckySpinDesignData::Load());
    if (result.resultPanel) result.resultPanel->luckySpin = spin.screen;
    // The spin manager has to be in the result before InstallResultScreens receives it.
    result.luckySpinMgr = spin.manager;
    InstallResultScreens(*visit, result);
    CollectingItemsManager* collecting = BuildCollectingItems(scaffold.content, screens.stages);
    BuildFindingsPanelManager(scaffold.content);
    InstallFindingsScreens(*visit, collecting);
    // The hub is built last because it gathers the screens made above and its pause panel must lie
    // over them. Only then can the visit and the item collecting be given their reference to it.
    UI_Manager_Garage* screenHub = BuildGarageScreenHub(scaffold, screens, result);
    visit->UiManagerGarage = screenHub;
    collecting->UiManager = screenHub;
}

GameObject* BuildGarageContent(engine::Scene& scene, engine::Camera* camera, const GarageDesign& design)
{
    // The item models are registered first, so they are available before anything in this scene
    // can ask for them.
    const StorageDesignData& items = ItemData();

    GameObject* root = scene.CreateRoot("GarageScene");
    engine::Transform* r = root->transform();

    GameObject* sun = GameObject::Create("Light", r);
    sun->transform()->SetLocalEulerAngles(design.lightRotation);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = design.lightColour;
    light->intensity = design.lightIntensity;

    if (camera) {
        GameObject* eye = camera->gameObject();
        // A tag the camera already has is kept; only an untagged one becomes the main camera.
        if (eye->tag().empty()) eye->SetTag("MainCamera");
        eye->transform()->SetPosition(design.cameraPosition);
        eye->transform()->SetEulerAngles(design.cameraRotation);
        camera->fieldOfView = design.cameraFieldOfView;
        camera->backgroundColor = design.skyColour;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 200.0f;
    }

    // The street's upper face is at -0.06 + 0.05 = -0.01, just under the garage floor at 0, so the
    // two never share a plane. In depth it runs from -20 to 0 and ends at the garage's front.
    Block("Street", r, {0, -0.06f, -10.0f}, {80.0f, 0.1f, 20.0f}, design.groundColour);

    GameObject* managerObject = GameObject::Create("StorageManagerGarage", r);
    auto* manager = managerObject->AddComponent<StorageManagerGarage>();
    auto* generator = managerObject->AddComponent<StorageGenerator>();
    // The manager and its generator sit on one object and point to each other, so both references
    // must be set.
    manager->myGenerator = generator;
    manager->AllBoxes = items.AllBoxes;
    manager->orderObjectsBy = items.orderObjectsBy;
    generator->storageManager = manager;
    generator->StorageObjectParentPrefab = StorageObjectParent::MakeTemplate(design.popScale, design.popSeconds, design.shadowStrength);
    generator->ContactShadowMargin = design.shadowMargin;
    generator->voxelBy = design.voxelBy;
    generator->voxelSize = design.voxelSize;
    generator->XAxisCount = design.XAxisCount;

    GameObject* row = GameObject::Create("Garages", r);
    // The first garage comes from the same kind of template as those the visit adds, so the row
    // looks alike. BuildGarageVisit refuses to start unless its controller is stored in
    // TestingGarage.
    GameObject* first = GameObject::Instantiate(MakeGarageTemplate(design), row->transform());
    manager->TestingGarage = first->GetComponent<GarageController>();
    return root;
}
