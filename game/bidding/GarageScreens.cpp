/*
 * Builds the garage's auction interface in code and connects it to the visit that plays through
 * it. BuildGarageScreens assembles the screens back to front under one root and collects pointers
 * to their parts in a GarageScreens; things that appear repeatedly or later, such as hints, popups
 * and X-ray pictures, are described as templates instead. WireGarageScreens then gives the
 * pointers to the visit, its bidding manager and its player manager. From there the visit drives
 * the screens through GarageBiddingScreens, which does nothing where a panel or manager is absent.
 * Parts that must start hidden are left at scale zero or switched off.
 */
#include "game/bidding/GarageScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/PlayerManager.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/auction/UI_PowerUp_button_Controller.h"
#include "game/auction/UI_XrayViewPanel.h"
#include "game/auction/XrayVision.h"
#include "game/bidding/UI_BidOfferShower.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/core/localisation/TextKeysPawnShop.h"
#include "game/garage/UI_BiddingPanel.h"
#include "game/storage/QuessingUISliderObject.h"
#include "game/storage/ShowMeTheMoney.h"
#include "game/storage/UI_UnboxingPanel.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// A template whose root is a UI rectangle.
engine::Template UiTemplate(const char* name, std::function<void(GameObject&)> build)
{
    // The factory makes the root's transform a RectTransform, which is what allows the builders
    // below to static_cast root.transform(). With a plain Transform as root those casts would be
    // undefined behaviour.
    return engine::Template(name, std::move(build), [] { return std::make_unique<RectTransform>(); });
}

Color Ink() { return GameTheme().text.ink; }

// Both anchors are the same point, so size is the rectangle's real size and pos its offset from
// that point of the parent. A seat with anchor {0.5, 1} and y -190 hangs 190 below the top edge,
// however tall the screen is.
RectTransform* Node(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size)
{
    auto* rect = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* Centered(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size)
{
    return PanelNode(name, parent, pos, size);
}

// Takes its size from the parent and follows it when that changes, so it suits full-screen layers
// and inner layers such as a button's icons.
RectTransform* Stretched(const std::string& name, engine::Transform* parent)
{
    auto* rect = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rect->Stretch();
    return rect;
}

// Works on a rectangle that already exists, so a text can share the object of its plate, as the
// tap hint does. The alignment is set after PanelLabel so that this argument has the last word.
engine::Text* Label(RectTransform* rect, float size, Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    engine::Text* t = PanelLabel(rect, size, color);
    t->SetAlignment(align);
    return t;
}

// Writes no words into the label: the component gets the label, a group and a number, and the
// number identifies a text only together with its group.
void KeyText(engine::Text* label, Scene_Garage_UI key)
{
    auto* loc = label->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = label;
    loc->Localization = LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI, static_cast<int>(key));
}

// The caption box is 8 units smaller than the button on each side, and the text may shrink from
// textSize down to 20 so that long translations fit. The caption's name "Text" matters:
// BuildBiddingScreen finds the Bid caption by it.
engine::Button* KeyButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                          UiLook look, Scene_Garage_UI caption, float textSize)
{
    RectTransform* rect = Node(name, parent, anchor, pos, size);
    engine::Button* button = ThemeButton(rect->gameObject()->AddComponent<engine::Button>(), PanelFill(rect, look, true));
    engine::Text* text = Label(Centered("Text", rect, {0, 0}, size - Vector2(16, 16)), textSize, GameTheme().text.onDark);
    text->SetAutoSize(true, 20, textSize);
    KeyText(text, caption);
    return button;
}

// A power-up button of the bar: its caption and count under one canvas group
// (faded while it cannot be used, popped when it can), the count in a badge at
// the top left and the buy-more "+" at the top right. Its controller connects
// to the garage's manager of that power-up once the button is set up.
engine::Button* PowerUpButton(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                              UiLook look, Scene_Garage_UI caption, DataManagersTypes manager)
{
    RectTransform* rect = Node(name, parent, {0.5f, 0.5f}, pos, size);
    engine::Button* button = ThemeButton(rect->gameObject()->AddComponent<engine::Button>(), PanelFill(rect, look, true));
    // Caption and count hang under this layer while the plate and the buy-more button do not, so
    // fading or popping the layer leaves those two as they are.
    RectTransform* icons = Stretched("Icons", rect);
    auto* group = icons->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Text* text = Label(Centered("Text", icons, {0, -22}, {size.x - 16, 100}), 40, GameTheme().text.onDark);
    text->SetAutoSize(true, 20, 40);
    KeyText(text, caption);
    // On a 196 x 170 button the badge's centre is (-58, 49); at 64 x 56 it ends 8 units inside the
    // left and top edges. The buy-more button, 60 wide and 38 from the right edge, keeps the same
    // 8 units on its side.
    RectTransform* badge = Centered("Count", icons, {-size.x / 2 + 40, size.y / 2 - 36}, {64, 56});
    PanelFill(badge, UiLook::Inset);
    engine::Text* count = Label(Centered("Text", badge, {0, 0}, {60, 52}), 36, Color::white());
    count->SetAutoSize(true, 18, 36);

    RectTransform* more = Centered("BuyMore", rect, {size.x / 2 - 38, size.y / 2 - 36}, {60, 56});
    // A second button lying on top of the power-up's own, so its plate has to take taps itself.
    engine::Button* buyMore = ThemeButton(more->gameObject()->AddComponent<engine::Button>(),
                                          PanelFill(more, UiLook::ButtonPrimary, true));
    Label(Centered("Text", more, {0, 0}, {56, 52}), 44, Color::white())->SetText("+");

    // Set up while inactive, so the button connects with all of it in place.
    rect->gameObject()->SetActive(false);
    auto* ctrl = rect->gameObject()->AddComponent<UI_PowerUp_button_Controller>();
    ctrl->ConnectToManager = manager;
    ctrl->thisButton = button;
    ctrl->IconsCanvasGroup = group;
    ctrl->TextMeshProField = count;
    ctrl->BuyMoreButton = buyMore;
    auto* pop = rect->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = icons;  // the bar scales the button itself
    pop->ResetToZeroOnEnabled = false;
    ctrl->openablePanel = pop;
    rect->gameObject()->SetActive(true);
    return button;
}

// One speech bubble: a paper plate whose text wraps inside it.
UI_BubbleText* Bubble(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, float textSize)
{
    RectTransform* rect = Centered(name, parent, pos, size);
    PanelFill(rect, UiLook::Bubble);
    auto* bubble = rect->gameObject()->AddComponent<UI_BubbleText>();
    bubble->BubbleTextParent = rect;
    // The text keeps 12 units free at each side and 8 above and below: the auctioneer's 900 x 170
    // plate leaves it 876 x 154. Longer phrases shrink down to size 18 before they run out of
    // room.
    engine::Text* text = Label(Centered("Text", rect, {0, 0}, size - Vector2(24, 16)), textSize, Ink());
    text->SetAutoSize(true, 18, textSize);
    bubble->BubbleText = text;
    bubble->PopAnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return bubble;
}

// The seats' row along the top: four cards right of the garage's pause
// button (54 to 146 across from the left of the 1080-wide frame it is placed
// in, the narrowest the canvas gets), their bubbles too.
constexpr float SeatWidth = 214;
// Centres measured from the middle, 230 apart, which leaves 16 between cards 214 wide. In the 1080
// frame the first card spans 160 to 374, 14 clear of the pause button, and the last one ends at
// 1064. A change of width or step has to keep both ends inside these limits.
constexpr float SeatsX[] = {-273, -43, 187, 417};

UI_Person* Seat(engine::Transform* parent, float x)
{
    RectTransform* seat = Node("Seat", parent, {0.5f, 1}, {x, -190}, {SeatWidth, 330});
    PanelFill(seat, UiLook::Seat);
    auto* person = seat->gameObject()->AddComponent<UI_Person>();
    person->ParentRect = seat;
    // Made before the portrait so that it is drawn behind it: 204 square against the portrait's
    // 184, it shows as a rim of 10 units once it is scaled up from zero.
    RectTransform* highlight = Centered("Selection", seat, {0, 40}, {SeatWidth - 10, SeatWidth - 10});
    PanelFill(highlight, UiLook::Selection);
    highlight->SetLocalScale(Vector3::zero());
    person->RectSelection = highlight;
    person->CharacterImage = PanelFill(Centered("Portrait", seat, {0, 40}, {SeatWidth - 30, SeatWidth - 30}), Color::white());
    // Narrower than the seat: the outer seats' names keep clear of the screen's sides.
    person->NameLabel = Label(Centered("Name", seat, {0, -122}, {SeatWidth - 40, 70}), 38, GameTheme().text.onDark);
    OneLineName(person->NameLabel.get());
    // A little narrower than a seat's step, so two bubbles at once stay apart.
    person->myTextBubble = Bubble("Bubble", seat, {0, -270}, {230, 150}, 34);
    // The bubble is a child of the seat, so scale zero hides both, and a bubble can be seen only
    // after its seat has been scaled up.
    seat->SetLocalScale(Vector3::zero());
    return person;
}

// Has to run before BuildPrebidding, which borrows the auctioneer's bubble made here.
void BuildBiddingScreen(GarageScreens& s, engine::Transform* root)
{
    RectTransform* screen = Stretched("Bidding", root);
    s.bidding = screen->gameObject()->AddComponent<UI_Bidding>();

    RectTransform* seats = Stretched("Persons", screen);
    s.seatsRoot = seats->gameObject();
    auto* panel = seats->gameObject()->AddComponent<UI_PersonPanel>();
    for (float x : SeatsX) s.seats.push_back(Seat(seats, x));
    // The panel receives the seats in the same left-to-right order as s.seats, which
    // WireGarageScreens gives to the player manager, so an index means the same seat in both
    // lists.
    for (UI_Person* seat : s.seats) panel->uiPersonsList.emplace_back(seat);
    s.bidding->personPanel = panel;

    s.bidding->AuctioneermyTextBubble = Bubble("Auctioneer", screen, {0, 330}, {900, 170}, 48);

    // The bar rests inside a screen-sized menu at anchored position zero, which the X-ray slides away and back.
    RectTransform* menu = Stretched("BiddingMenu", screen);
    s.biddingBar = menu;
    // Five buttons 196 wide stand 210 apart, which leaves gaps of 14. The outer ones reach 518
    // from the middle, inside the bar's half width of 530.
    RectTransform* bar = Node("Buttons", menu, {0.5f, 0}, {0, 130}, {1060, 190});
    auto* buttons = bar->gameObject()->AddComponent<UI_BiddingPanel>();
    const Vector2 size{196, 170};
    buttons->Pass = KeyButton("Pass", bar, {0.5f, 0.5f}, {-420, 0}, size, UiLook::ButtonDanger, Scene_Garage_UI::Pass, 44);
    buttons->CalculatePrice = PowerUpButton("CalculatePrice", bar, {-210, 0}, size, UiLook::ButtonSecondary,
                                            Scene_Garage_UI::GetPrice, DataManagersTypes::powerUpApprisalManager);
    buttons->X_Ray = PowerUpButton("X_Ray", bar, {0, 0}, size, UiLook::ButtonSpecial, Scene_Garage_UI::XRay,
                                   DataManagersTypes::powerUpXrayManager);
    buttons->KickOut = PowerUpButton("KickOut", bar, {210, 0}, size, UiLook::ButtonWarm, Scene_Garage_UI::KickOut,
                                     DataManagersTypes::powerUpKickOfManager);
    buttons->Bid = KeyButton("Bid", bar, {0.5f, 0.5f}, {420, 0}, size, UiLook::ButtonPrimary, Scene_Garage_UI::Bid, 48);
    // Comes after all five button fields are set, so that none of them is still empty when the
    // list is filled.
    buttons->FillButtonList();
    s.bidding->BiddingUI = buttons;

    // What the offer stands at, between the money counter and the unit badge, and on the Bid
    // button what the next bid costs: its caption moves up to make room.
    auto* offer = screen->gameObject()->AddComponent<UI_BidOfferShower>();
    RectTransform* offerPlate = Node("Offer", screen, {0.5f, 0}, {45, 320}, {400, 100});
    PanelFill(offerPlate, Color(0.1f, 0.1f, 0.1f, 0.8f));
    // Caption and amount are each 190 wide and centred 95 left and right of the middle, so they
    // meet there and leave 10 units at both ends of the plate.
    engine::Text* offerCaption = Label(Centered("Caption", offerPlate, {-95, 0}, {190, 90}), 38, Color(0.85f, 0.85f, 0.85f, 1));
    // Set up by hand because the word comes from the PawnShop group, while KeyText is tied to
    // Scene_Garage_UI.
    auto* offerKey = offerCaption->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    offerKey->thisText = offerCaption;
    offerKey->Localization = LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(PawnShopLocalisedEnum::Offer));
    offer->OfferText = Label(Centered("Amount", offerPlate, {95, 0}, {190, 90}), 50, Color::white());
    offer->OfferPanel = offerPlate->gameObject();
    RectTransform* bidRect = static_cast<RectTransform*>(buttons->Bid->gameObject()->transform());
    // KeyButton gave the caption nearly the whole button. Its centre goes up to 30 and its height
    // down to 90, which leaves the lower part to the price at -42. If no child had that name, the
    // price would still be made and BidCaption would stay unset.
    if (engine::Transform* caption = bidRect->Find("Text")) {
        auto* captionRect = static_cast<RectTransform*>(caption);
        captionRect->SetAnchoredPosition({0, 30});
        captionRect->SetSizeDelta({size.x - 16, 90});
        offer->BidCaption = caption->gameObject()->GetComponent<engine::Text>();
    }
    engine::Text* price = Label(Centered("Price", bidRect, {0, -42}, {size.x - 16, 60}), 36, Color::white());
    price->SetAutoSize(true, 18, 36);
    offer->BidPriceText = price;
    offer->BidPlate = buttons->Bid->gameObject()->GetComponent<engine::UiImage>();
    // Read from the plate while it still has the colour the theme gave it, so a change of the Bid
    // button's look carries over without a second constant.
    if (offer->BidPlate) offer->CanPayColor = offer->BidPlate->color;
    s.offer = offer;
}

void BuildOpponentsPanel(GarageScreens& s, engine::Transform* root)
{
    RectTransform* panelRect = Stretched("OpponentsPanel", root);
    auto* bg = PanelFill(panelRect, UiLook::Dim, true);  // blocks taps on the garage meanwhile
    RectTransform* body = Centered("PanelParent", panelRect, {0, 0}, {980, 1560});
    PanelFill(body, UiLook::PanelBody);
    KeyText(Label(Centered("Title", body, {0, 690}, {900, 110}), 68, Ink()), Scene_Garage_UI::OpponentsPanel);

    RectTransform* cards = Centered("Cards", body, {0, 30}, {900, 1140});
    auto* group = cards->gameObject()->AddComponent<engine::CanvasGroup>();
    std::vector<engine::Ref<UI_Opponent>> list;
    // Cards 360 high at steps of 390 leave 30 between them and fill the 1140 of their parent
    // exactly: 390 + 180 = 570, half its height. The number of cards is fixed here, however many
    // characters Play is given, and a fourth would need a new layout.
    for (float y : {390.0f, 0.0f, -390.0f}) {
        RectTransform* card = Centered("Opponent", cards, {0, y}, {900, 360});
        PanelFill(card, UiLook::Card);
        auto* opponent = card->gameObject()->AddComponent<UI_Opponent>();
        opponent->FaceImage = PanelFill(Centered("Face", card, {-290, 0}, {300, 300}), Color::white());
        engine::Text* text = Label(Centered("Text", card, {150, 0}, {560, 320}), 40, Ink(), engine::TextAnchor::MiddleLeft);
        text->SetAutoSize(true, 22, 40);
        opponent->TMPText = text;
        list.emplace_back(opponent);
    }
    // The panel gets this parent separately from the button, so the parent can be animated while
    // the button inside keeps its own scale.
    RectTransform* buttonParent = Centered("ButtonParent", body, {0, -660}, {440, 150});
    engine::Button* start = KeyButton("Start", buttonParent, {0.5f, 0.5f}, {0, 0}, {440, 150}, UiLook::ButtonPrimary,
                                      Scene_Garage_UI::Start, 60);

    auto* panel = panelRect->gameObject()->AddComponent<UI_OpponentsPanel>();
    panel->myCanvasGroup = group;
    panel->BG_Image = bg;
    panel->PanelParent = body;
    panel->Opponents = list;
    panel->StartButton = start;
    panel->ButtonParent = buttonParent;
    panel->Awake();  // added after its object woke: scale and dim now
    panelRect->gameObject()->SetActive(false);
    s.opponents = panel;
}

// lifeTime is captured by copy because the builder can run after this function has returned, when
// a reference would dangle. Plate and text share the root, so one canvas group fades them
// together.
engine::Template HintTemplate(float lifeTime = 4.0f)
{
    return UiTemplate("TapHint", [lifeTime](GameObject& root) {
        auto* rect = static_cast<RectTransform*>(root.transform());
        rect->SetSizeDelta({900, 110});
        PanelFill(rect, Color(0.08f, 0.08f, 0.10f, 0.72f));  // a banner of its own: it reads over the garage's rims
        engine::Text* text = Label(rect, 58, GameTheme().text.accent);
        auto* loc = root.AddComponent<LocalisedTMPInRuntime>();
        loc->thisText = text;
        root.AddComponent<ShowMeTheMoney>()->myText_L = loc;
        auto* life = root.AddComponent<FloatAway>();
        life->lifeTime = lifeTime;
        life->fadeTime = 0.75f;
        life->fade = root.AddComponent<engine::CanvasGroup>();
    });
}

void BuildPrebidding(GarageScreens& s, engine::Transform* root)
{
    RectTransform* pre = Stretched("Prebidding", root);
    auto* look = pre->gameObject()->AddComponent<UI_Prebidding>();
    // Skip sits in the strip of the bidding buttons, which are hidden until the auction: above it the
    // money counter and the unit badge would lie over it.
    RectTransform* skipParent = Node("SkipButtonParent", pre, {1, 0}, {-160, 130}, {260, 120});
    look->SkipButton = KeyButton("Skip", skipParent, {0.5f, 0.5f}, {0, 0}, {260, 120}, UiLook::ButtonQuiet,
                                 Scene_Garage_UI::Skip, 52);
    // This parent is what shows and hides the skip button: scaling it up reveals the button, whose
    // own scale is not touched.
    skipParent->SetLocalScale(Vector3::zero());
    look->SkipButtonParrent = skipParent;
    // An empty object that draws nothing; only its place, 480 below the centre, counts.
    look->OnScreenTextPosition = Centered("HintPosition", pre, {0, -480}, {10, 10})->gameObject();
    // The bidding screen's own bubble, shared, so the auctioneer speaks from one place before and
    // during the auction and two bubbles cannot cover each other.
    look->AuctionnerSpeechBubble = s.bidding->AuctioneermyTextBubble;
    s.prebidding = look;
}

engine::Template SliderTemplate()
{
    return UiTemplate("QuessingSlider", [](GameObject& root) {
        auto* rect = static_cast<RectTransform*>(root.transform());
        rect->SetSizeDelta({240, 44});
        PanelFill(rect, UiLook::Inset);
        // The area is 8 units smaller than the plate on each side and the fill lies inside it, so
        // the plate stays visible as a frame even when the slider is full.
        RectTransform* area = Centered("FillArea", rect, {0, 0}, {224, 28});
        RectTransform* fill = Stretched("Fill", area);
        PanelFill(fill, UiLook::BadgeMoney);
        auto* slider = root.AddComponent<engine::Slider>();
        slider->fillRect = fill;
        // The slider only displays a value: code moves it and the player cannot drag it.
        slider->SetInteractable(false);
        auto* check = root.AddComponent<QuessingUISliderObject>();
        check->ParentRect = rect;
        check->mySLider = slider;
        root.SetActive(false);  // Initialize starts it
    });
}

engine::Template FloatingTextTemplate()
{
    return UiTemplate("FloatingText", [](GameObject& root) {
        auto* rect = static_cast<RectTransform*>(root.transform());
        rect->SetSizeDelta({520, 120});
        PanelFill(rect, Color(0.08f, 0.08f, 0.10f, 0.78f));  // a plate of its own: the words read over any item
        auto* plate = root.AddComponent<FloatingPlate>();
        RectTransform* inner = Stretched("Text", rect);
        // The text is inset by the padding the plate component itself holds, so the two agree if
        // that padding changes. The component therefore has to be added first.
        inner->Stretch(plate->padding.x, plate->padding.y, plate->padding.x, plate->padding.y);
        engine::Text* text = Label(inner, 40, Color::white());
        plate->label = text;
        auto* loc = root.AddComponent<LocalizedTextmeshProInRuntime>();
        loc->thisText = text;
        root.AddComponent<ShowMeTheMoneyCanvas>()->TextLocalizationRuntime = loc;
        auto* life = root.AddComponent<FloatAway>();
        life->lifeTime = 2.5f;
        life->fadeTime = 0.6f;
        life->rise = 90;
        life->fade = root.AddComponent<engine::CanvasGroup>();
    });
}

engine::Template MoneyParticlesTemplate()
{
    return UiTemplate("MoneyParticles", [](GameObject& root) {
        static_cast<RectTransform*>(root.transform())->SetSizeDelta({10, 10});
        const Vector2 spots[] = {{-60, 10}, {-25, 45}, {0, -5}, {30, 40}, {60, 5}};
        // The coins carry no motion of their own. FloatAway and the canvas group sit on the root,
        // so all five rise and fade as one piece.
        for (Vector2 p : spots) PanelFill(Centered("Coin", root.transform(), p, {26, 26}), UiLook::BadgeMoney);
        auto* life = root.AddComponent<FloatAway>();
        life->lifeTime = 1.2f;
        life->fadeTime = 0.6f;
        life->rise = 160;
        life->fade = root.AddComponent<engine::CanvasGroup>();
    });
}

// One icon of a box's popup: the item's picture on a card, an outline
// behind it shown for rare and special items, taken with a tap.
engine::Template UnboxingIconTemplate()
{
    return UiTemplate("UnboxingIcon", [](GameObject& root) {
        auto* rect = static_cast<RectTransform*>(root.transform());
        rect->SetSizeDelta({150, 150});
        // The three layers are stacked in the order they are made. The outline is 150, the card
        // 134 and the picture 118, so 8 units of outline show around the card and 8 of card around
        // the picture.
        RectTransform* outline = Centered("AnimatedOutline", rect, {0, 0}, {150, 150});
        engine::UiImage* rim = PanelFill(outline, UiLook::Selection);
        outline->gameObject()->SetActive(false);
        PanelFill(Centered("Card", rect, {0, 0}, {134, 134}), UiLook::Card, true);
        RectTransform* picture = Centered("Picture", rect, {0, 0}, {118, 118});
        auto* image = picture->gameObject()->AddComponent<engine::UiImage>();
        image->preserveAspect = true;
        // Taps pass through the picture to the card below it, whose plate is the one made to
        // receive them.
        image->raycastTarget = false;
        auto* icon = root.AddComponent<StorageObjectUI>();
        icon->myImage = image;
        icon->AnimatedOutlineImage = rim;
        root.AddComponent<StorageItemClickableUI>();
    });
}

// A box's popup: a plate over the box whose row of icons grows with the contents.
engine::Template UnboxingPopupTemplate()
{
    return UiTemplate("UnboxingPopup", [](GameObject& root) {
        static_cast<RectTransform*>(root.transform())->SetSizeDelta({10, 10});
        RectTransform* body = Centered("AnimatablePanel", root.transform(), {0, 120}, {200, 190});
        PanelFill(body, UiLook::PanelBody, true);
        // The row leaves the icons at their own 150 x 150 and only places them. Three icons make
        // it 20 + 3 * 150 + 2 * 12 + 20 = 514 wide and 20 + 150 + 20 = 190 high.
        auto* row = body->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetPadding({20, 20, 20, 20});
        row->SetSpacing(12);
        row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        row->SetChildControlSize(false, false);
        row->SetChildForceExpand(false, false);
        // Sets the plate to the row's preferred size in both directions, so the 200 x 190 given
        // above is only a starting value.
        auto* fit = body->gameObject()->AddComponent<engine::ContentSizeFitter>();
        fit->SetHorizontalFit(engine::FitMode::PreferredSize);
        fit->SetVerticalFit(engine::FitMode::PreferredSize);
        body->SetLocalScale(Vector3::zero());
        auto* popup = root.AddComponent<UI_UnboxingPanel>();
        // Content parent and animated panel are the same object, so the icons scale together with
        // the plate behind them.
        popup->ContentParent = body->gameObject();
        popup->AnimatablePanel = body->gameObject();
        popup->Prefab = UnboxingIconTemplate();
        root.SetActive(false);
    });
}

// One picture of the X-ray: a square frame, a drop shadow, an outline copy
// for rare and special things and the picture itself, all under a parent
// that pops in and shrinks away.
engine::Template XrayPictureTemplate()
{
    return UiTemplate("UI_XrayViewPanel", [](GameObject& root) {
        static_cast<RectTransform*>(root.transform())->SetSizeDelta({120, 120});
        // The grid places the root in its cell, so popping and shrinking are done on this child:
        // scaling it does not shift the neighbouring pictures.
        RectTransform* parent = Centered("Parent", root.transform(), {0, 0}, {120, 120});
        RectTransform* square = Centered("SquarePanel", parent, {0, 0}, {116, 116});
        PanelFill(square, UiLook::Card);
        auto picture = [&](const char* name, Vector2 pos, Vector2 size, Color tint) {
            RectTransform* rect = Centered(name, parent, pos, size);
            auto* image = rect->gameObject()->AddComponent<engine::UiImage>();
            image->preserveAspect = true;
            image->raycastTarget = false;
            image->color = tint;
            return image;
        };
        // Made in drawing order: shadow, outline, picture. The shadow is moved 4 right and 4 down
        // to show beside the picture, and the outline, 108 against 96, leaves a rim of 6 units.
        engine::UiImage* shadow = picture("ImageShadow", {4, -4}, {96, 96}, Color(0, 0, 0, 0.45f));
        engine::UiImage* outline = picture("OutlineImage", {0, 0}, {108, 108}, Color(1.0f, 0.85f, 0.2f, 1));
        outline->gameObject()->SetActive(false);
        engine::UiImage* target = picture("TargetImage", {0, 0}, {96, 96}, Color::white());
        auto* view = root.AddComponent<UI_XrayViewPanel>();
        view->ParentTransform = parent;
        view->TargetImage = target;
        view->OutlineImage = outline;
        view->SquarePanel = square->gameObject();
        view->ImageShadow = shadow->gameObject();
    });
}

// The X-ray's pictures fill a grid between the garage and the money row, so
// the seats, the bubbles and the bar stay clear; its skip button sits where
// the bidding bar was, hidden until it is needed.
void BuildXrayArea(GarageScreens& s, RectTransform* root)
{
    // Eight columns need 8 * 120 + 7 * 10 = 1030 of the 1040 width, and two rows need 2 * 120 + 10
    // = 250, the full height. Sixteen pictures fit, the ninth starting the second row; a change of
    // cell size or spacing has to be matched here.
    RectTransform* area = Node("XrayObjectsParent", root, {0.5f, 0}, {0, 545}, {1040, 250});
    auto* grid = area->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({120, 120});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 8);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    area->gameObject()->AddComponent<UI_ShowXrayPanel>();
    s.xrayPictures = area;
    s.xrayPicture = XrayPictureTemplate();
    RectTransform* skipParent = Node("XraySkipParent", root, {0.5f, 0}, {0, 200}, {360, 130});
    s.xraySkip = KeyButton("XraySkip", skipParent, {0.5f, 0.5f}, {0, 0}, {360, 130}, UiLook::ButtonQuiet, Scene_Garage_UI::Skip, 52);
    skipParent->SetLocalScale(Vector3::zero());
}

} // namespace

engine::Template GarageHintTemplate(float lifeTime) { return HintTemplate(lifeTime); }

GarageScreens BuildGarageScreens(RectTransform* content, engine::Canvas* canvas, engine::Camera* camera)
{
    // The bidding bar pops in the buttons of the lesson the visit's tutorial can run.
    UI_BiddingPanel::LessonHook = [] {
        // Evaluated when the hook is called, not while the screens are built, so it sees the
        // tutorial progress and the visit of that moment. It captures nothing, so it holds no
        // pointer to these screens once they are gone.
        BiddingBarLesson lesson;
        lesson.BiddingIntroduction = GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction);
        // The bidding lesson goes first: while it can run, the power-up lesson is not even asked
        // about, so at most one of the two flags is true.
        lesson.PowerUpsIntroduction =
            !lesson.BiddingIntroduction && GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction);
        // Without a visit the index falls back to 0.
        lesson.StorageIndex = GamePlayManager::instance ? GamePlayManager::instance->CurrentStorageIndexForTutorial : 0;
        return lesson;
    };
    GarageScreens s;
    RectTransform* root = Stretched("GarageScreens", content);
    // Fitting this one rectangle is enough, since the screens below are its children and take
    // their bounds from it.
    root->gameObject()->AddComponent<engine::SafeAreaFitter>();
    s.root = root->gameObject();

    s.phrases = root->gameObject()->AddComponent<GaragePhrasesGroup>();
    s.phrases->FillFromDesignData();

    // Floating texts lie under the screens: a panel or a button stays readable over them.
    RectTransform* floating = Stretched("ItemStageTexts", root);
    GameObject* stageObject = GameObject::Create("StorageItemStageController", root);
    s.stages = stageObject->AddComponent<StorageItemStageController>();
    s.stages->myCanvas = canvas;
    s.stages->UI_UnboxingCanvas = canvas;
    s.stages->mainCam = camera;
    // Sliders and floating texts go to the low layer, while the unboxing popups get the root
    // itself as parent, so they are not confined beneath the screens.
    s.stages->QuessingParent = floating;
    s.stages->UnboxingParent = root->gameObject();
    s.stages->QuessingPrefab = SliderTemplate();
    s.stages->QuessingTextPrefab = FloatingTextTemplate();
    s.stages->MoneyParticles = MoneyParticlesTemplate();
    s.stages->UnboxingPrefab = UnboxingPopupTemplate();

    BuildBiddingScreen(s, root);
    // Needs both steps before it: BuildBiddingScreen makes the bubble and FillFromDesignData fills
    // the phrases.
    s.bidding->AuctioneermyTextBubble->AuctioneerPreBiddingPhrases = s.phrases->AuctioneerPreBiddingPhrases;
    BuildPrebidding(s, root);
    s.prebidding->OnScreenText = HintTemplate();
    BuildXrayArea(s, root);
    // Built last so that its dim lies over the other screens and takes the taps meant for them.
    BuildOpponentsPanel(s, root);
    return s;
}

// ---- the visit's screens ----

engine::Routine GarageBiddingScreens::OpponentsIntroduction(std::vector<const CharacterSO*> characters)
{
    // characters is taken by value, so the list lives in the routine's own frame until it is moved
    // into Play. The routine ends when the introduction does, and the visit can wait on it.
    engine::Ref<UI_OpponentsPanel> panel = opponents;
    if (!panel) co_return;
    engine::RoutineHandle intro = panel->Play(std::move(characters));
    co_await intro;
}

engine::Routine GarageBiddingScreens::Prebidding()
{
    engine::Ref<UI_Prebidding> look = prebidding;
    if (!look) co_return;
    co_await look->SkippablePlayRoutine();
}

// Without the permanent scene's hub or its spawner the offer is passed over and the visit goes on.
engine::Routine GarageBiddingScreens::FreePowerUpOffer()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) co_return;
    engine::Routine offer = hub->panelSpawner->CreatePanel(PanelClassId::Of<UI_Panel_GetFreePowerUp>(), nullptr, nullptr);
    co_await offer;
}

void GarageBiddingScreens::MakePowerUpsAvailable()
{
    if (PowerUpsManagers::instance) PowerUpsManagers::instance->MakeAvailableIfIOwn();
}

// Finishes only when EndRoutine has, so a visit that awaits it does not move on while pictures are
// still shrinking. In a scene without an X-ray it ends at once.
engine::Routine GarageBiddingScreens::XrayEnd()
{
    engine::Ref<XrayVision> xray = XrayVision::instance;
    if (!xray) co_return;
    co_await xray->EndRoutine(false);
}

void GarageBiddingScreens::ResetItemStage()
{
    if (stages) stages->ResetStage();
}

// Call it once the visit's managers are assigned: an absent one is skipped silently and not tried
// again later. The X-ray's area, picture template, skip button and bar stay in screens for the
// caller to pass on.
void WireGarageScreens(const GarageScreens& screens, GamePlayManager& visit)
{
    auto visitScreens = std::make_shared<GarageBiddingScreens>();
    visitScreens->opponents = screens.opponents;
    visitScreens->prebidding = screens.prebidding;
    visitScreens->stages = screens.stages;
    // The visit shares ownership of this object, which therefore outlives the function. The panels
    // it refers to belong to the scene.
    visit.Screens = visitScreens;
    visit.Bidding = screens.bidding;
    if (screens.stages) screens.stages->gamePlayManager = &visit;
    if (visit.BiddingMgr) visit.BiddingMgr->Bidding = screens.bidding;
    if (screens.offer) screens.offer->biddingManager = visit.BiddingMgr;
    if (visit.playerManager) {
        visit.playerManager->PersonParent = screens.seatsRoot;
        // assign replaces what the list held, so wiring a second time does not double the seats.
        visit.playerManager->ui_Persons.assign(screens.seats.begin(), screens.seats.end());
    }
}
