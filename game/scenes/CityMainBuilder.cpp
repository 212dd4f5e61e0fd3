// The city scene "_01_City_Main": the map as a row of city pages, one per
// city, each with its background, its name ribbon, its lock and the road of
// its facilities on a strip that scrolls sideways; the player's counters on
// top and the arrows between the pages at the bottom.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/city/AuctionData.h"
#include "game/city/CityController.h"
#include "game/city/CityDesignData.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/city/ButtonLeagueController.h"
#include "game/city/LeaguePanelTemplates.h"
#include "game/city/LevelManager.h"
#include "game/city/SpecialLevelController.h"
#include "game/city/SpecialLevelManager.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/city/SplineShapeToUI.h"
#include "game/city/UI_AllCityParent.h"
#include "game/city/UI_CityMap.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/city/UI_StoragePlace.h"
#include "game/pawnshop/PawnShopSceneContent.h"
#include "game/scenes/CityMapLook.h"
#include "game/screen/OrientationChange.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeysCity.h"
#include "game/counters/CounterWidgets.h"
#include "game/counters/ParticleComponents.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// sizeDelta is counted from the span of the anchors, so zero after anchoring to both corners means
// exactly the parent's size on any screen.
RectTransform* Stretched(const std::string& name, engine::Transform* parent)
{
    RectTransform* rect = PanelNode(name, parent, {0, 0}, {0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::UiImage* Box(RectTransform* rect, Color colour, float radius = 0)
{
    engine::UiImage* image = PanelFill(rect, colour);
    image->box.cornerRadius = radius;
    return image;
}

LocalizedTextmeshProInRuntime* Localised(engine::Text* text)
{
    auto* loc = text->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    loc->thisText = text;
    return loc;
}

// A burst of gold sparks at pos that plays on request and then switches itself off.
ParticleEnablePlayDisable* BuildBurst(RectTransform* parent, Vector2 pos, Color colour)
{
    RectTransform* rect = PanelNode("Burst", parent, pos, {10, 10});
    GameObject* go = rect->gameObject();
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->looping = false;
    system->playOnEnable = false;
    system->duration = 0.2f;
    // No steady stream: the 30 sparks come at once at time 0 and fill maxParticles exactly, so a
    // bigger burst needs both numbers raised. They live up to 1.2 seconds, well past the 0.2 of
    // duration.
    system->rateOverTime = 0;
    system->bursts = {{0, 30}};
    system->maxParticles = 30;
    system->startLifetime = engine::ParticleRange(0.8f, 1.2f);
    system->startSpeed = engine::ParticleRange(400.0f, 800.0f);
    system->startSize = engine::ParticleRange(18.0f, 34.0f);
    system->startColor = colour;
    system->shapeRadius = 30;
    // In world space the sparks already thrown stay on their course when the strip or the page
    // moves under them.
    system->simulationSpace = engine::SimulationSpace::World;
    go->AddComponent<engine::UiParticleRenderer>()->system = system;
    auto* burst = go->AddComponent<ParticleEnablePlayDisable>();
    burst->Particles = system;
    go->SetActive(false);
    return burst;
}

// One facility of the road: a storage building whose look tells its state,
// its number on a sign, its star above once finished.
UI_StoragePlace* BuildFacility(RectTransform* strip, int number, Vector2 pos, const CityMapLook& look)
{
    RectTransform* rect = PanelNode("Facility_" + std::to_string(number), strip, pos, look.facilitySize);
    GameObject* go = rect->gameObject();
    auto* level = go->AddComponent<LevelController>();
    auto* place = go->AddComponent<UI_StoragePlace>();
    level->LevelUICtrl = place;
    // The fill is invisible and takes the presses for the whole facility, whichever building is
    // shown on it.
    place->myButton = ThemeButton(go->AddComponent<engine::Button>(), PanelFill(rect, Color(0, 0, 0, 0), true));

    // Builds one complete building for one state. The three made from it lie in the same place
    // under the facility and differ in colour only; the parts are added back to front, wall, roof,
    // doors, since a later sibling is drawn over an earlier one.
    auto building = [&](const std::string& name, Color wall, Color door, Color roof) {
        RectTransform* b = PanelNode(name, rect, {0, 0}, look.facilitySize);
        engine::UiImage* body = Box(PanelNode("Wall", b, {0, -18}, {look.facilitySize.x - 20, look.facilitySize.y - 80}), wall, 14);
        body->box.borderWidth = 5;
        body->box.borderColor = roof;
        body->box.shadowOffset = {0, -8};
        body->box.shadowBlur = 14;
        body->box.shadowColor = Color(0, 0, 0, 0.35f);
        Box(PanelNode("Roof", b, {0, look.facilitySize.y / 2 - 42}, {look.facilitySize.x, 44}), roof, 12);
        for (float x : {-52.0f, 52.0f}) {
            engine::UiImage* d = Box(PanelNode("Door", b, {x, -40}, {82, 96}), door, 4);
            d->box.gradient = engine::BoxPaint::Direction::Vertical;
            d->box.gradientTint = Color(0.72f, 0.72f, 0.72f, 1);
            for (int i = 1; i < 4; ++i) Box(PanelNode("Slat", d->rectTransform(), {0, 48.0f - 24.0f * i}, {74, 3}), roof);
        }
        return b->gameObject();
    };
    place->StageLocked = building("StageLocked", look.lockedWall, look.lockedDoor, look.lockedRoof);
    place->UnlockedLocked = building("UnlockedLocked", look.wall, look.door, look.roof);
    // Has the same colours as UnlockedLocked; the plate and the pin added below are what set it
    // apart, and being its children they come and go with it.
    place->StageActive = building("StageActive", look.wall, look.door, look.roof);
    // The selected facility stands on a glowing plate, with a pin above it.
    RectTransform* ring = PanelNode("Ring", place->StageActive->transform(), {0, -18},
                                    {look.facilitySize.x + 30, look.facilitySize.y - 46});
    engine::UiImage* glow = Box(ring, look.selected, 24);
    glow->box.borderWidth = 4;
    glow->box.borderColor = Color(1, 1, 1, 1);
    // The ring was added after the wall and would cover it. As first sibling it lies behind,
    // reaching 25 units past the wall on either side and 17 below it.
    ring->SetAsFirstSibling();
    // The pin: a ball on a point, over the facility's sign.
    RectTransform* pin = PanelNode("Pin", place->StageActive->transform(), {0, look.facilitySize.y / 2 + 70}, {76, 110});
    RectTransform* tip = PanelNode("Tip", pin, {0, -22}, {44, 44});
    // Turned by 45 degrees, the square of 44 stands on a corner about 31 below its centre, at y =
    // -53. The ball ends at -24, so the last 29 units stick out as the point.
    tip->SetLocalEulerAngles({0, 0, 45});
    Box(tip, look.pinEdge, 6);
    engine::UiImage* ball = Box(PanelNode("Ball", pin, {0, 14}, {76, 76}), look.selected, 999);
    ball->box.borderWidth = 7;
    ball->box.borderColor = look.pinEdge;
    Box(PanelNode("Dot", pin, {0, 14}, {26, 26}), Color(1, 1, 1, 1), 999);
    // The sign hangs on the facility, not on a building, and comes after all three, so the number
    // stays visible over whichever state is shown.
    RectTransform* sign = PanelNode("Sign", rect, {0, look.facilitySize.y / 2 - 42}, {112, 62});
    engine::UiImage* plate = PanelFill(sign, UiLook::BadgeMoney);
    (void)plate;
    place->stageText = PanelLabel(PanelNode("Number", sign, {0, 0}, {108, 60}), 44, GameTheme().text.ink);

    RectTransform* lock = PanelNode("LockIcon", rect, {0, -40}, {84, 96});
    engine::UiImage* shackle = Box(PanelNode("Shackle", lock, {0, 26}, {56, 56}), look.lockMetal, 999);
    Box(PanelNode("Hole", shackle->rectTransform(), {0, -4}, {30, 34}), look.lockedDoor, 999);
    engine::UiImage* lockBody = Box(PanelNode("Body", lock, {0, -16}, {84, 62}), look.lockBody, 12);
    lockBody->box.borderWidth = 4;
    lockBody->box.borderColor = look.lockMetal;
    place->LockIcon = lock->gameObject();

    RectTransform* star = PanelNode("Star", rect, {look.facilitySize.x / 2 - 18, look.facilitySize.y / 2 - 6}, {92, 92});
    engine::UiImage* starImage = PanelFill(star, look.star);
    starImage->sprite = StarSprite();
    place->star = star;
    place->Particles = BuildBurst(rect, {0, 0}, look.star);
    return place;
}

// Looks the text up afresh on each call and gives an empty string while there is no
// LocalizationManager.
template <class Key>
std::string KeyText(Key key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(TextKey(key)) : std::string();
}

// The name a special auction's button carries: the daily or weekly kind, or
// an in-city auction's category ("Toys auction").
std::string AuctionName(const SpecialAuctionSO* auction)
{
    if (!auction) return {};
    if (auction->auctionType != AuctionType::InCity) return KeyText(auction->auctionType);
    const ObjectCategory category = auction->CollectionObjects ? auction->CollectionObjects->CollectionCategory : ObjectCategory::NONE;
    return FormatText(KeyText(UIPanels::Collectible_Auction), {KeyText(category)});
}

// A special auction's map button: a round plate with the auction's picture and
// its name on a tag below. The holder stays active (a timer on it keeps
// running); AuctionParent is what shows and hides. Named `name`, its plate
// `name`+"Button".
SpecialLevelController* BuildSpecialAuctionButton(engine::Transform* parent, const std::string& name, Vector2 pos,
                                                  const SpecialAuctionSO* auction)
{
    RectTransform* holder = PanelNode(name, parent, pos, {300, 260});
    auto* controller = holder->gameObject()->AddComponent<SpecialLevelController>();
    RectTransform* shown = PanelNode("AuctionParent", holder, {0, 0}, {300, 260});
    controller->AuctionParent = shown->gameObject();
    RectTransform* plateRect = PanelNode(name + "Button", shown, {0, 30}, {190, 190});
    engine::UiImage* plate = PanelFill(plateRect, UiLook::ButtonWarm, true);
    plate->box.cornerRadius = 999;
    plate->box.borderWidth = 7;
    plate->box.borderColor = Color(1, 1, 1, 0.95f);
    controller->myButton = ThemeButton(plateRect->gameObject()->AddComponent<engine::Button>(), plate);
    engine::UiImage* inner = Box(PanelNode("Inner", plateRect, {0, 0}, {150, 150}), GameTheme().text.onDark, 999);
    (void)inner;
    engine::UiImage* picture = PanelFill(PanelNode("Picture", plateRect, {0, 0}, {124, 124}), Color(1, 1, 1, 1));
    picture->preserveAspect = true;
    picture->sprite = StarSprite();
    picture->SetColor(Color(1.0f, 0.84f, 0.20f, 1));
    controller->AuctioImage = picture;
    // Narrower than the button's place, so its words keep clear of the screen's side.
    RectTransform* tag = PanelNode("Tag", shown, {0, -95}, {260, 70});
    PanelFill(tag, UiLook::Pill);
    LocalizedTextmeshProInRuntime* label = PanelRuntimeLabel(PanelNode("Name", tag, {0, 0}, {240, 60}), 34,
                                                             GameTheme().text.onDark, 20);
    // The label gets a function instead of a finished string, so the name can be worked out again
    // whenever the label calls it. It keeps the bare auction pointer, so the auction must outlive
    // the label; a null one gives an empty name.
    label->Initialize([auction](engine::Text* t) { t->SetText(AuctionName(auction)); });
    return controller;
}

// A timed auction's badges over its button's corner: the time left while it
// waits, a mark once it is ready.
void BuildTimedBadges(TimeBasedAuctionController* timer, SpecialLevelController* button)
{
    // The badges hang on the plate, inside AuctionParent, so they vanish with the button while the
    // timer on the holder goes on. myButton must already be set. Both badges sit at the same
    // corner, 70 right and 80 up, as they stand for different times.
    engine::Transform* plate = button->myButton->transform();
    RectTransform* waiting = PanelNode("WaitingBadge", plate, {70, 80}, {120, 64});
    engine::UiImage* waitingPlate = PanelFill(waiting, UiLook::Pill);
    waitingPlate->box.borderWidth = 4;
    waitingPlate->box.borderColor = Color(1, 1, 1, 0.9f);
    timer->isWaitingAlert = waiting;
    timer->isWaitingAlertText_L = PanelRuntimeLabel(PanelNode("TimeLeft", waiting, {0, 0}, {108, 56}), 36,
                                                    GameTheme().text.onDark, 22);
    RectTransform* ready = PanelNode("ReadyBadge", plate, {70, 80}, {72, 72});
    engine::UiImage* mark = PanelFill(ready, UiLook::ButtonPrimary);
    mark->box.cornerRadius = 999;
    mark->box.borderWidth = 4;
    mark->box.borderColor = Color(1, 1, 1, 0.95f);
    PanelLabel(PanelNode("Text", ready, {0, 0}, {60, 60}), 46, GameTheme().text.onDark)->SetText("!");
    timer->isActiveAlert = ready;
}

// Builds one page from back to front: ground, strip with scenery, road and facilities, ribbon,
// auction buttons, and the lock over all of it. pageIndex and pageCount give the page's share of
// the mover, firstNumber is the number of its first facility, and levels is how many it has. The
// ribbon parent is also handed out through ribbonsOut, which must not be null.
CityController* BuildCityPage(RectTransform* mover, const CitiesSO& city, int pageIndex, int pageCount, int firstNumber,
                              int levels, UI_CityRibbonParent** ribbonsOut, const CityMapLook& look)
{
    const std::string name(MapCityIndexNames()[size_t(city.CityIndex)].first);
    RectTransform* page = PanelNode(name, mover, {0, 0}, {0, 0});
    // Each page takes an equal share of the mover: of 4 pages, page 1 spans 0.25 to 0.5. The float
    // cast matters, as whole-number division would give every page a left edge of 0. pageCount
    // must be at least 1.
    page->SetAnchors({float(pageIndex) / pageCount, 0}, {float(pageIndex + 1) / pageCount, 1});
    page->SetSizeDelta({0, 0});
    GameObject* go = page->gameObject();
    auto* controller = go->AddComponent<CityController>();
    controller->CityIndex = city.CityIndex;
    controller->Parent = page;
    auto* map = go->AddComponent<UI_CityMap>();
    controller->ui_CityMap = map;

    RectTransform* art = Stretched("Art", page);
    // What can be seen of the page hangs under Art, apart from the object that carries the
    // controllers, so the picture can be switched off without stopping them.
    map->Art = art->gameObject();
    map->CityBgImage = Box(Stretched("Background", art), look.GroundOf(pageIndex));

    // The strip of facilities scrolls sideways inside the page.
    RectTransform* view = PanelNode("Strip", art, {0, look.stripY}, {1080, look.stripHeight});
    view->SetAnchors({0, 0.5f}, {1, 0.5f});
    // Set again after the anchors: these now span the page's width, and the 1080 from creation
    // would be added on top of it.
    view->SetSizeDelta({0, look.stripHeight});
    view->gameObject()->AddComponent<engine::Mask>();
    PanelFill(view, Color(1, 1, 1, 0.001f), true);  // catches the drags between the facilities
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::MovementType::Clamped;
    // There is one gap fewer than facilities: 5 of them need 4 spacings plus the margin at both
    // ends. The max keeps a city with no facilities from losing a spacing.
    const float width = look.stripMargin * 2 + look.facilitySpacing * float(std::max(levels - 1, 0));
    RectTransform* content = PanelNode("Content", view, {0, 0}, {width, look.stripHeight});
    // Anchored and pivoted at the left edge, so a longer strip grows to the right and x in stops
    // counts from its start.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    scroll->content = content;
    map->scrollRect = scroll;

    std::vector<Vector2> stops;
    // The heights repeat when there are more facilities than entries: with 4 heights, the fifth
    // facility takes the first again. stopY must not be empty, or the remainder divides by zero.
    for (int i = 0; i < levels; ++i)
        stops.push_back({look.stripMargin + look.facilitySpacing * float(i), look.stopY[size_t(i) % look.stopY.size()]});
    // Scenery goes in first, then the road, then the facilities, because later siblings are drawn
    // on top.
    BuildScenery(content, stops, look, pageIndex);
    // The road winds through the facilities, drawn under them from the spline
    // the page lays on them at the end of its first frame.
    RectTransform* roadRect = PanelNode("Road", content, {0, 0}, {0, 0});
    roadRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    auto* road = roadRect->gameObject()->AddComponent<SplineShapeToUI>();
    road->texture = RoadTexture(look);
    // The road lies over the strip's drag area and is only a picture, so touches must pass through
    // it.
    road->raycastTarget = false;
    road->RoadWidth = look.roadWidth;
    road->TextureLength = look.roadWidth * 1.5f;
    roadRect->gameObject()->SetActive(false);
    map->UISplineShape = road;
    map->SplineShapePath = RoadSplineTemplate();
    for (int i = 0; i < levels; ++i) {
        // A box of no size at the left middle of the content. All of them lie on that one point;
        // it is the facility's offset from it that places the building, in the same coordinates as
        // stops.
        RectTransform* anchorBox = PanelNode("Stop", content, {0, 0}, {0, 0});
        anchorBox->SetAnchors({0, 0.5f}, {0, 0.5f});
        BuildFacility(anchorBox, firstNumber + i, stops[size_t(i)], look);
    }

    // The city's name on a ribbon of its colour.
    RectTransform* ribbonParent = PanelNode("Ribbons", art, {0, look.ribbonY}, {760, 150});
    ribbonParent->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* ribbons = ribbonParent->gameObject()->AddComponent<UI_CityRibbonParent>();
    // One ribbon per colour is built, all in the same place; RibbonColor is what tells them apart
    // when one is picked to show.
    for (CityRibonColor colour : {CityRibonColor::Orange, CityRibonColor::Yellow, CityRibonColor::Green}) {
        RectTransform* r = PanelNode("Ribbon", ribbonParent, {0, 0}, {760, 150});
        // The tails come before the band, so their inner 35 units, from 285 to 320, are hidden
        // behind it.
        for (float side : {-1.0f, 1.0f})
            Box(PanelNode("Tail", r, {side * 360, -22}, {150, 110}), look.RibbonShade(colour), 10);
        engine::UiImage* band = Box(PanelNode("Band", r, {0, 0}, {640, 130}), look.RibbonColour(colour), 18);
        band->box.borderWidth = 6;
        band->box.borderColor = Color(1, 1, 1, 0.85f);
        band->box.shadowOffset = {0, -8};
        band->box.shadowBlur = 16;
        band->box.shadowColor = Color(0, 0, 0, 0.4f);
        auto* ribbon = r->gameObject()->AddComponent<UI_CityRibbon>();
        ribbon->RibbonColor = colour;
        engine::Text* label = PanelLabel(PanelNode("CityName", r, {0, 4}, {600, 110}), GameTheme().type.heading,
                                         GameTheme().text.onDark);
        ribbon->CityText_L = Localised(label);
        ribbons->Ribbons.emplace_back(ribbon);
    }
    map->RibbonParent = ribbons;
    *ribbonsOut = ribbons;

    // The city's own auctions of collectibles, under its name.
    auto* specials = art->gameObject()->AddComponent<CitySpecialAuctionsController>();
    controller->FirstSpecialAuction = BuildSpecialAuctionButton(art, "FirstSpecialAuction", {-370, 0}, city.FirstSpecialAuction);
    controller->SecondSpecialAuction = BuildSpecialAuctionButton(art, "SecondSpecialAuction", {370, 0}, city.SecondSpecialAuction);
    for (SpecialLevelController* button : {controller->FirstSpecialAuction.get(), controller->SecondSpecialAuction.get()}) {
        auto* rect = button->gameObject()->GetComponent<RectTransform>();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        // New anchors change what the position is measured from, so it is set again: x is kept and
        // y now counts from the top of the page. The button, 260 high, then starts at ribbonY -
        // 80, just under the ribbon's lower edge at ribbonY - 75.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, look.ribbonY - 210});
        specials->SpecialAuctions.emplace_back(button);
    }

    // The lock covers the page of a city not reached yet: a shade that takes
    // the page's taps, and a card with the padlock, the city's name and its price.
    RectTransform* lockRect = Stretched("CityLock", art);
    // As the last child of Art the lock covers the strip, the ribbon and the auctions. Box makes a
    // plain fill, so taking the touches has to be switched on here.
    Box(lockRect, look.lockShade)->raycastTarget = true;
    auto* lock = lockRect->gameObject()->AddComponent<UI_CityLock>();
    lock->LockCanvasGroup = lockRect->gameObject()->AddComponent<engine::CanvasGroup>();
    // The padlock hangs over a card with the city's name and its price; once
    // the city is reached the card alone stays, to be paid.
    RectTransform* panel = PanelNode("LockPanel", lockRect, {0, 40}, {680, 820});
    lock->PanelParent = panel;
    RectTransform* header = PanelNode("LockHeader", panel, {0, 340}, {600, 120});
    engine::UiImage* band = Box(header, look.lockMetal, 24);
    band->box.borderWidth = 5;
    band->box.borderColor = Color(1, 1, 1, 0.7f);
    band->box.shadowOffset = {0, -6};
    band->box.shadowBlur = 12;
    band->box.shadowColor = Color(0, 0, 0, 0.4f);
    PanelKeyLabel(PanelNode("Text", header, {0, 0}, {560, 100}), LocalizationGroup::Scene_City_UI,
                  static_cast<int>(Scene_City_UI::City_Locked), GameTheme().type.heading, GameTheme().text.onDark, 40);
    lock->LockedHeader = header;
    RectTransform* card = PanelNode("Card", panel, {0, -200}, {640, 380});
    ApplyLook(PanelFill(card, UiLook::PanelBody), UiLook::PanelBody);
    lock->CityName_L = PanelRuntimeLabel(PanelNode("CityName", card, {0, 95}, {600, 110}), GameTheme().type.heading,
                                         GameTheme().text.ink, 40);
    lock->AquirableButton = BuildAquirableButton("Unlock" + name, card, {0, -70}, {460, 150});
    RectTransform* padlockIcon = PanelNode("LockIcon", panel, {0, 110}, {300, 340});
    // Ring, hole and body overlap in this order: the body hides the lower end of the ring, leaving
    // a shackle that seems to go into it.
    engine::UiImage* loop = Box(PanelNode("Loop", padlockIcon, {0, 70}, {160, 190}), look.lockMetal, 70);
    Box(PanelNode("Hole", loop->rectTransform(), {0, -20}, {84, 150}), look.lockShade, 40);
    engine::UiImage* padlock = Box(PanelNode("Padlock", padlockIcon, {0, -50}, {240, 180}), look.lockBody, 28);
    padlock->box.borderWidth = 8;
    padlock->box.borderColor = look.lockMetal;
    padlock->box.shadowOffset = {0, -8};
    padlock->box.shadowBlur = 14;
    padlock->box.shadowColor = Color(0, 0, 0, 0.45f);
    Box(PanelNode("Keyhole", padlock->rectTransform(), {0, 0}, {36, 70}), look.lockMetal, 18);
    lock->LockedIcon = padlockIcon;
    lock->Particles = BuildBurst(lockRect, {0, 60}, look.star);
    map->cityLock = lock;
    return controller;
}

} // namespace

// Builds the scene from the bottom layer up: managers first, then the row of city pages, the fixed
// counters and buttons, and at last the input blocker. Children added to s.content later are drawn
// over earlier ones, so the order of these blocks is also the order on screen. The design data
// must be loaded before this runs, as pages, numbers and schedules come from it.
void BuildCityMainScene(engine::Scene& scene)
{
    const CityMapLook look = GameCityMapLook();
    SceneScaffold s = BuildSceneScaffold(scene, "City_Main", look.ground);
    const CityDesignData& data = GameCityData();

    // The roads follow a turned screen; the watcher has its own object, as a second one removes its own.
    GameObject::Create("OrientationWatcher", s.root->transform())->AddComponent<OrientationChange>();
    GameObject* managers = GameObject::Create("CityManagers", s.root->transform());
    auto* global = managers->AddComponent<CityGlobalManager>();
    auto* levels = managers->AddComponent<LevelManager>();
    levels->AllLevels = data.Levels();
    global->levelManager = levels;
    auto* specialLevels = managers->AddComponent<SpecialLevelManager>();
    specialLevels->AllSpecialLevels = data.SpecialAuctions();
    specialLevels->DaylyAuction = data.DaylyAuction().Auction;
    specialLevels->WeeklyAuction = data.WeeklyAuction().Auction;
    global->specialLevelManager = specialLevels;

    RectTransform* row = Stretched("AllCities", s.content);
    auto* mapManager = row->gameObject()->AddComponent<CityMapManager>();
    mapManager->CitieSOData = data.Cities();
    global->CityMapMgr = mapManager;
    auto* rowParent = row->gameObject()->AddComponent<UI_AllCityParent>();
    rowParent->CityParentGlobal = s.content;
    mapManager->ui_AllCityParent = rowParent;

    const int pages = static_cast<int>(data.Cities().size());
    RectTransform* mover = Stretched("CityGroupMover", row);
    // The mover is as many rows wide as there are cities: anchored from 0 to 4 for 4 pages, so
    // each page is as wide as the row whatever the screen. Shifting the mover by one row width
    // changes the page. The max keeps its width above zero without cities.
    mover->SetAnchors({0, 0}, {float(std::max(pages, 1)), 1});
    rowParent->CityGroupMover = mover;
    // Facility numbers run on from city to city: if the first has 5 and the second 6, they are 1
    // to 5 and 6 to 11.
    int number = 1;
    for (int i = 0; i < pages; ++i) {
        const CitiesSO& city = *data.Cities()[size_t(i)];
        int count = 0;
        // Counted from the level list itself, so a new level in the data adds a building to its
        // city without a change here.
        for (const StorageLevelSO* level : data.Levels()) count += level->BelongsToCity == city.CityIndex ? 1 : 0;
        UI_CityRibbonParent* ribbons = nullptr;
        BuildCityPage(mover, city, i, std::max(pages, 1), number, count, &ribbons, look);
        number += count;
    }

    // The player's counters along the top.
    RectTransform* bar = PanelNode("TopBar", s.content, {0, -70}, {1080, 110});
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The four counters fit the 1080 of the bar with 8 units between neighbours: level ends at
    // -255, money runs from -247 to 11, diamonds from 19 to 249, energy from 257 to 507. Widening
    // one means moving the rest.
    BuildLevelBar(bar, {-385, 0}, {260, 90});
    BuildMoneyCounter(bar, {-118, 0}, {258, 90});
    BuildDiamondsCounter(bar, {134, 0}, {230, 90});
    BuildEnergyCounter(bar, {382, 0}, {250, 90});

    // The league's cup between the arrows.
    RectTransform* leagueButton = BuildLeagueButton(s.content, {0, 150})->gameObject()->GetComponent<RectTransform>();
    leagueButton->SetAnchors({0.5f, 0}, {0.5f, 0});
    leagueButton->SetAnchoredPosition({0, 150});

    // The pawn shop's button sits in the bottom row, between the left arrow and the league's cup.
    BuildPawnShopCityButton(s.content);
    // The button is looked up by its object name; if the name does not match, nothing fails and
    // the button keeps the place it was built with.
    if (engine::Transform* shop = s.content->Find("PawnShop"))
        if (auto* rect = dynamic_cast<RectTransform*>(shop)) {
            rect->SetAnchors({0.5f, 0}, {0.5f, 0});
            rect->SetAnchoredPosition({-205, 150});
            rect->SetLocalScale({0.7f, 0.7f, 1});
        }

    // The daily and the weekly auction, above the arrows.
    struct Timed {
        const char* name;
        const TimedAuctionSchedule& schedule;
        float x;
        engine::Ref<TimeBasedAuctionController>* slot;
    };
    for (const Timed& t : {Timed{"DailyAuction", data.DaylyAuction(), -370, &global->DaylyAuctionController},
                           Timed{"WeeklyAuction", data.WeeklyAuction(), 370, &global->WeeklyAuctionController}}) {
        SpecialLevelController* button = BuildSpecialAuctionButton(s.content, t.name, {t.x, 400}, t.schedule.Auction);
        auto* rect = button->gameObject()->GetComponent<RectTransform>();
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetAnchoredPosition({t.x, 400});
        auto* timer = button->gameObject()->AddComponent<TimeBasedAuctionController>();
        timer->WhatToSave = t.schedule.WhatToSave;
        timer->TimedAuctionSettings = t.schedule.TimedAuctionSettings;
        timer->TimedAuctionController = button;
        BuildTimedBadges(timer, button);
        *t.slot = timer;
    }

    // The arrows between the pages.
    engine::Ref<CityMapManager> manager(mapManager);
    for (int side : {-1, 1}) {
        RectTransform* arrow = PanelNode(side < 0 ? "PreviousCity" : "NextCity", s.content, {side * 400.0f, 150}, {170, 170});
        arrow->SetAnchors({0.5f, 0}, {0.5f, 0});
        engine::Text* caption = nullptr;
        engine::Button* button = PanelButton(arrow, UiLook::ButtonSecondary, &caption);
        caption->SetText(side < 0 ? "<" : ">");
        caption->SetFontSize(96);
        // side is copied into the listener, since the loop variable is gone by the time of a
        // press. The manager is held in a Ref and tested, so a press after it is gone does
        // nothing.
        button->onClick.AddPersistentListener([manager, side] {
            if (!manager) return;
            if (side < 0)
                manager->MoveToPreviousAvailableCity();
            else
                manager->MoveToNextAvailableCity();
        });
    }
    // Over everything of the map, under the panels: takes the taps while a level or a city unlocks.
    RectTransform* blocker = Stretched("MapInputBlocker", s.content);
    // Invisible yet set to take touches, so while active it stops presses from reaching the map.
    // It must stay the last child added to s.content; anything added after it would lie above and
    // remain pressable. It starts inactive, as otherwise the map could not be used.
    PanelFill(blocker, Color(0, 0, 0, 0), true);
    blocker->gameObject()->SetActive(false);
    global->MapInputBlocker = blocker->gameObject();
}
