// The league's panels: the standings with the tier medals, the time left
// and a block per prize category (its prize row over its players); the info
// panel's three pages; the popup that counts the score over the result
// screen. The map's league button is a cup with an attention mark.

#include "game/city/LeaguePanelTemplates.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/bidding/PowerUpPanelTemplates.h"
#include "game/city/ButtonLeagueController.h"
#include "game/city/LeagueLook.h"
#include "game/city/LeagueWidgets.h"
#include "game/city/UI_Panel_League.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The step from one player row to the next. FillPlayerRow makes the row 8 shorter, so 70 units of
// row and 8 of gap fill each step of 78.
constexpr float kRowHeight = 78;
// The strip at a block's top kept for its prize row. BlockTemplate and LeagueBlockSizer both
// measure from it, so a change here moves the players and the block's height together.
constexpr float kPrizeHeight = 110;
constexpr float kBlockWidth = 860;

Color Ink() { return GameTheme().text.ink; }

// The key's int value only points at the right text together with the League group, so the two are
// paired here.
engine::Text* KeyLabel(RectTransform* rect, LeagueUIEnum key, float size, Color colour)
{
    return PanelKeyLabel(rect, LocalizationGroup::League, static_cast<int>(key), size, colour);
}

// Anchors the node to the parent's top centre, so y counts down from the top edge and inner nodes
// take negative values. The position is set again after the anchors because it is relative to
// them. With a centred pivot, y = -370 and a height of 76 cover 332 to 408 below the top.
RectTransform* TopNode(const std::string& name, RectTransform* parent, float y, Vector2 size)
{
    RectTransform* rect = PanelNode(name, parent, {0, 0}, size);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, y});
    return rect;
}

// A tier's medal with the ring shown round the chosen one.
UI_LegueSelector* Medal(RectTransform* parent, const std::string& name, Vector2 pos, float size, LeagueType tier)
{
    RectTransform* rect = PanelNode(name, parent, pos, {size, size});
    auto* selector = rect->gameObject()->AddComponent<UI_LegueSelector>();
    // The ring is 24 larger than the medal and made before it, so the medal covers its middle and
    // a rim of 12 shows: a medal of 110 has a ring of 134.
    engine::UiImage* ring = PanelFill(PanelNode("Selected", rect, {0, 0}, {size + 24, size + 24}), GameTheme().selectedBorder);
    ring->box.cornerRadius = 999;
    selector->SelectImage = ring->gameObject();
    engine::UiImage* image = PanelFill(PanelNode("Medal", rect, {0, 0}, {size, size}), Color(1, 1, 1, 1));
    image->sprite = LeagueMedalSprite(tier);
    selector->LeagueImage = image;
    // Pushed in LeagueType order because SelectThis(tier) uses the tier's value as the index into
    // this list.
    for (int t = 0; t < LeagueSettingsSO::TierCount; ++t) selector->LeagueImages.push_back(LeagueMedalSprite(static_cast<LeagueType>(t)));
    // Has to follow the SelectImage assignment above: without the ring set, the call does nothing
    // and the medal would start ringed.
    selector->UnSelectThis();
    return selector;
}

} // namespace

// One cell of a prize row: a badge and its amount, or the tier arrow.
UI_LeaguePriceItem* LeaguePriceCell(RectTransform* row, LeaguePrices kind)
{
    // The tier cell has no amount, so it is narrower, centres its badge and leaves priceText
    // unset. setPrice tests priceText before using it.
    const bool tierCell = kind == LeaguePrices::LegueUpDownStay;
    RectTransform* cell = PanelNode("Price" + std::to_string(static_cast<int>(kind)), row, {0, 0}, {tierCell ? 80.0f : 215.0f, 100});
    auto* item = cell->gameObject()->AddComponent<UI_LeaguePriceItem>();
    RectTransform* badge = PanelNode("Badge", cell, {tierCell ? 0.0f : -72.0f, 0}, {66, 66});
    if (tierCell) {
        engine::UiImage* up = PanelFill(PanelNode("Up", badge, {0, 0}, {66, 66}), Color(0.25f, 0.70f, 0.30f, 1));
        up->box.cornerRadius = 999;
        PanelLabel(PanelNode("Arrow", up->rectTransform(), {0, 2}, {66, 66}), 44, GameTheme().text.onDark)->SetText("\u25B2");
        engine::UiImage* down = PanelFill(PanelNode("Down", badge, {0, 0}, {66, 66}), Color(0.82f, 0.25f, 0.20f, 1));
        down->box.cornerRadius = 999;
        PanelLabel(PanelNode("Arrow", down->rectTransform(), {0, -2}, {66, 66}), 44, GameTheme().text.onDark)->SetText("\u25BC");
        item->LevelUpImageAddon = up;
        item->LevelDownImageAddon = down;
        // Both discs sit on the same spot, so one has to be hidden. setPrice later switches the
        // pair according to the tier change.
        down->gameObject()->SetActive(false);
    } else {
        const auto powerUps = PowerUpSprites();
        std::shared_ptr<const engine::Sprite> picture;
        // These defaults are Money's look: Money has no case of its own and reaches default with
        // them unchanged.
        UiLook look = UiLook::BadgeMoney;
        const char* glyph = "$";
        // Energy and gems swap the badge and glyph, while the power-ups fetch a picture by their
        // PowerUpTypes value. The badge and glyph are used only when picture is empty.
        switch (kind) {
        case LeaguePrices::Energy: look = UiLook::BadgeEnergy, glyph = "\u26A1"; break;
        case LeaguePrices::Gems: look = UiLook::BadgeDiamonds, glyph = "\u25C6"; break;
        case LeaguePrices::Xray: picture = powerUps[static_cast<size_t>(PowerUpTypes::Xray)]; break;
        case LeaguePrices::Kickout: picture = powerUps[static_cast<size_t>(PowerUpTypes::Kickof)]; break;
        case LeaguePrices::Apprisal: picture = powerUps[static_cast<size_t>(PowerUpTypes::Apprisal)]; break;
        default: break;
        }
        if (picture) {
            PanelFill(badge, Color(1, 1, 1, 1))->sprite = picture;
        } else {
            PanelFill(badge, look);
            PanelLabel(PanelNode("Glyph", badge, {0, 0}, {66, 66}), 40, GameTheme().text.onDark)->SetText(glyph);
        }
        // The amount starts where the badge ends: the badge is centred at -72 and 66 wide, so it
        // ends at -39, and this label, centred at 36 and 150 wide, begins at -39.
        item->priceText = PanelLabel(PanelNode("Amount", cell, {36, 0}, {150, 100}), 38, Ink());
        item->priceText->SetAlignment(engine::TextAnchor::MiddleLeft);
    }
    return item;
}

namespace {

// Builds a cell for every LeaguePrices value, in enum order, so that a kind's value is also its
// index in entry->Prices. setPrice finds its cell that way, so the loop's order must not change.
UI_LeaguePricesEntry* PrizeRow(RectTransform* parent, Vector2 pos, float width)
{
    RectTransform* row = PanelNode("Prizes", parent, pos, {width, 100});
    auto* entry = row->gameObject()->AddComponent<UI_LeaguePricesEntry>();
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetSpacing(8);
    // The group places the cells but leaves their sizes alone, so the widths of 215 and 80 from
    // LeaguePriceCell hold.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    entry->layoutGroup = layout;
    for (int k = 0; k <= static_cast<int>(LeaguePrices::LegueUpDownStay); ++k) entry->Prices.emplace_back(LeaguePriceCell(row, static_cast<LeaguePrices>(k)));
    // The cells are created active. Hiding them all here keeps blank amounts off the screen until
    // SetPrices shows the ones that are paid.
    entry->TurnOfAllPrices();
    return entry;
}

// A player's row: the rank in a disc, the name, the score.
void FillPlayerRow(engine::GameObject& root, float width)
{
    // root must already have a RectTransform: the row template supplies one through its second
    // callback, and FillInfo passes a finished panel node.
    auto* rect = root.GetComponent<RectTransform>();
    rect->SetSizeDelta({width, kRowHeight - 8});
    auto* entry = root.AddComponent<UI_LeaguePlayerEntry>();
    engine::UiImage* bg = PanelFill(rect, Color(1, 1, 1, 0.55f));
    bg->box.cornerRadius = 16;
    entry->BgImage = bg;
    // A colour, not an image. SetPlayer puts it on BgImage for the player's own row, while other
    // rows keep the pale white above.
    entry->SelfBGImage = Color(1.0f, 0.86f, 0.42f, 1);
    // The parts are placed from the row's centre. At a width of 820 the disc covers -390 to -330,
    // the name -260 to 180 and the score 185 to 395, which leaves 15 to the right edge. A narrower
    // row takes the difference from the name: at 780 it is 400 wide instead of 440.
    engine::UiImage* disc = PanelFill(PanelNode("RankDisc", rect, {-width / 2 + 50, 0}, {60, 60}), UiLook::BadgeLevel);
    disc->box.cornerRadius = 999;
    entry->RankText = PanelLabel(PanelNode("Rank", disc->rectTransform(), {0, 0}, {60, 60}), 34, GameTheme().text.onDark);
    entry->PlayerNameText = PanelLabel(PanelNode("Name", rect, {-40, 0}, {width - 380, 64}), 40, Ink());
    entry->PlayerNameText->SetAlignment(engine::TextAnchor::MiddleLeft);
    OneLineName(entry->PlayerNameText.get());
    entry->CurrentLeagueProfitText = PanelLabel(PanelNode("Score", rect, {width / 2 - 120, 0}, {210, 64}), 40, Ink());
    entry->CurrentLeagueProfitText->SetAlignment(engine::TextAnchor::MiddleRight);
}

// The width is captured by value because the callback runs when a row is instantiated, after this
// function has returned.
engine::Template PlayerRowTemplate(float width)
{
    return engine::Template("UI_LeaguePlayerEntry", [width](engine::GameObject& root) { FillPlayerRow(root, width); },
                            [] { return std::make_unique<RectTransform>(); });
}

// A prize category's block: its prize row over its players, sized to them.
class LeagueBlockSizer : public engine::Component {
public:
    // Recounts the rows on every late update, so AddPlayer only has to add a child and needs no
    // layout call. Rows stand in child order, which makes the order of the AddPlayer calls the
    // order on screen.
    void LateUpdate() override
    {
        auto* rect = gameObject()->GetComponent<RectTransform>();
        auto* block = gameObject()->GetComponent<UI_LeaguePricesPlayerBlock>();
        if (!rect || !block || !block->playerParent) return;
        int rows = 0;
        for (size_t i = 0; i < block->playerParent->childCount(); ++i) {
            auto* row = dynamic_cast<RectTransform*>(block->playerParent->GetChild(i));
            // A child without a RectTransform takes no slot, since rows counts only the children
            // that were placed.
            if (!row) continue;
            row->SetAnchors({0.5f, 1}, {0.5f, 1});
            // Row centres lie at -39, -117, -195 and so on, measured from the top of the players'
            // area.
            row->SetAnchoredPosition({0, -kRowHeight / 2 - kRowHeight * rows});
            ++rows;
        }
        // Three rows give 110 + 24 + 234 = 368. The players' area starts 122 below the block's
        // top, so 12 units remain under the last row.
        const float height = kPrizeHeight + 24 + kRowHeight * rows;
        // The size is written only when the row count has changed the height. The exact comparison
        // of floats works because the stored value came from this same formula.
        if (rect->sizeDelta().y != height) rect->SetSizeDelta({kBlockWidth, height});
    }
};

engine::Template BlockTemplate()
{
    return engine::Template(
        "UI_LeaguePricesPlayerBlock",
        [](engine::GameObject& root) {
            auto* rect = root.GetComponent<RectTransform>();
            // The height LeagueBlockSizer computes for no rows, 134, so an empty block already has
            // its final size.
            rect->SetSizeDelta({kBlockWidth, kPrizeHeight + 24});
            PanelFill(rect, UiLook::Card);
            auto* block = root.AddComponent<UI_LeaguePricesPlayerBlock>();
            // Centred 61 below the top and 98 tall, the strip covers 12 to 110, so it ends exactly
            // at kPrizeHeight.
            RectTransform* prizes = TopNode("PrizeRow", rect, -kPrizeHeight / 2 - 6, {kBlockWidth - 30, kPrizeHeight - 12});
            PanelFill(prizes, UiLook::Inset)->color = Color(0.20f, 0.18f, 0.16f, 0.10f);
            block->pricesBlock = PrizeRow(prizes, {0, 0}, kBlockWidth - 40);
            RectTransform* players = PanelNode("Players", rect, {0, 0}, {kBlockWidth - 30, 0});
            // Stretched over the block's height, so the area grows when LeagueBlockSizer resizes
            // the block. The size of -122 and the shift of -61 together keep the bottom edge on
            // the block's and put the top edge 122 below the block's top, clear of the prize row.
            players->SetAnchors({0.5f, 0}, {0.5f, 1});
            players->SetSizeDelta({kBlockWidth - 30, -(kPrizeHeight + 12)});
            players->SetAnchoredPosition({0, -(kPrizeHeight + 12) / 2});
            block->playerParent = players;
            block->PlayerEntryTemplate = PlayerRowTemplate(kBlockWidth - 40);
            // Belongs on the root, because it looks up both the block and the RectTransform on its
            // own object.
            root.AddComponent<LeagueBlockSizer>();
        },
        [] { return std::make_unique<RectTransform>(); });
}

void FillStandings(UI_Panel_League& p, PanelFrame& f)
{
    // A runtime label, as the name depends on the tier. The nodes from here to the notice are
    // stacked from the top by fixed offsets: title 25 to 165, tiers 180 to 310, time 332 to 408,
    // notice 417 to 487. Moving one means checking its neighbours.
    p.CurrentLeagueName_L = PanelRuntimeLabel(TopNode("Title", f.body, -95, {640, 140}), 56, Ink());
    // The five tiers, the current one ringed.
    RectTransform* tiers = TopNode("Tiers", f.body, -245, {800, 130});
    // SelectLeague indexes LegueIcon by tier value, so the medals are added in that order. They
    // stand at -320, -160, 0, 160 and 320, and with rings 134 wide there are 26 units between
    // neighbours.
    auto* shower = tiers->gameObject()->AddComponent<UI_LeagueTypeShower>();
    for (int t = 0; t < LeagueSettingsSO::TierCount; ++t)
        shower->LegueIcon.emplace_back(Medal(tiers, "Tier" + std::to_string(t), {-320.0f + 160.0f * t, 0}, 110, static_cast<LeagueType>(t)));
    p.leagueShower = shower;
    // The time left, on a dark plate.
    RectTransform* time = TopNode("TimeLeft", f.body, -370, {520, 76});
    PanelFill(time, UiLook::Pill);
    auto* shower2 = time->gameObject()->AddComponent<UI_Panel_RemainingTimeShower>();
    shower2->ConnectionType = AllTimeStampTypes::LeagueTimeStamp;
    shower2->timeShowerText = PanelLabel(PanelNode("Text", time, {0, 0}, {500, 70}), 40, GameTheme().text.onDark);
    p.timeShower = shower2;
    // The off-season notice.
    RectTransform* finished = TopNode("LeagueFinished", f.body, -452, {600, 70});
    PanelFill(finished, UiLook::ButtonWarm);
    KeyLabel(PanelNode("Text", finished, {0, 0}, {580, 64}), LeagueUIEnum::League_finished, 40, GameTheme().text.onDark);
    p.LeagueFinished = finished->gameObject();
    // Hidden to begin with; p.LeagueFinished is the handle for showing it.
    finished->gameObject()->SetActive(false);
    // The list: one block per prize category.
    RectTransform* view = PanelNode("List", f.body, {0, 0}, {900, 0});
    // Stretches with the body: 540 less than its height and moved down by 240, the list begins 510
    // below the top, under the notice, and ends 30 above the bottom.
    view->SetAnchors({0.5f, 0}, {0.5f, 1});
    view->SetSizeDelta({900, -540});
    view->SetAnchoredPosition({0, -240});
    view->gameObject()->AddComponent<engine::Mask>();
    // The mask clips to a graphic on its own node, so the view needs a fill. An alpha of 0.001
    // keeps it practically invisible.
    PanelFill(view, Color(1, 1, 1, 0.001f), true);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::MovementType::Clamped;
    RectTransform* content = PanelNode("Content", view, {0, 0}, {kBlockWidth, 0});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot at the top, content grows downwards when its height changes, and the first
    // block stays at the top edge.
    content->SetPivot({0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(18);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Block sizes are left to LeagueBlockSizer. If the group controlled them too, both would write
    // the same heights.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // Gives content the height of its blocks and gaps, which sets how far the list scrolls. Blocks
    // of 3, 12 and 15 players are 368, 1070 and 1304 tall, and with two gaps of 18 that makes
    // 2778.
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    scroll->content = content;
    p.legueScrollRect = scroll;
    p.LeagueGroupsParent = content;
    p.LeagueContentLayoutGroup = layout;
    p.LeagueBlockTemplate = BlockTemplate();
}

// The three pages share one place and size and none is hidden here, so the panel has to show one
// at a time through the handles stored in p.
void FillInfo(UI_Panel_LeagueInfo& p, PanelFrame& f)
{
    p.HeaderText_L = PanelRuntimeLabel(TopNode("Title", f.body, -125, {640, 180}), GameTheme().type.heading, Ink());
    // Not yet open: a padlocked cup and the city that opens it.
    RectTransform* disabled = PanelNode("LeagueDisabled", f.body, {0, 40}, {880, 800});
    engine::UiImage* cup = PanelFill(PanelNode("Cup", disabled, {0, 170}, {300, 300}), Color(1, 1, 1, 1));
    cup->sprite = LeagueCupSprite(LeagueCupLook::Disabled);
    engine::UiImage* badge = PanelFill(PanelNode("City", disabled, {120, 70}, {120, 120}), UiLook::BadgeLevel);
    badge->box.cornerRadius = 999;
    // Left without text here; the panel writes the number into it.
    p.LeagueDisabledLevelUpText = PanelLabel(PanelNode("Number", badge->rectTransform(), {0, 0}, {110, 110}), 64, GameTheme().text.onDark);
    KeyLabel(PanelNode("Text", disabled, {0, -160}, {760, 220}), LeagueUIEnum::League_available_when_unlock_city,
             GameTheme().type.body, Ink());
    p.LeagueDisabled = disabled->gameObject();
    // Welcome: the tier's medal and the invitation.
    RectTransform* begin = PanelNode("LeagueFirstTimeEnabled", f.body, {0, 40}, {880, 800});
    auto* welcome = begin->gameObject()->AddComponent<UI_LeagueInfoBegin>();
    // Bronze is just a starting picture. UI_LeagueInfoBegin::Initialize replaces it with the
    // record's tier and shows the ring.
    welcome->LeagueSelector = Medal(begin, "Medal", {0, 170}, 260, LeagueType::Bronze);
    welcome->WelcomeToLeagueText_L = PanelRuntimeLabel(PanelNode("Welcome", begin, {0, -60}, {780, 130}), GameTheme().type.heading, Ink());
    KeyLabel(PanelNode("Invite", begin, {0, -190}, {760, 100}), LeagueUIEnum::Beat_the_best_and_Win, GameTheme().type.body, Ink());
    p.LeagueFirstTimeEnabled = welcome;
    // Results: the coming tier, the verdict, the player's row and the prize.
    RectTransform* end = PanelNode("LeagueFirstTimeFinished", f.body, {0, 40}, {880, 800});
    auto* results = end->gameObject()->AddComponent<UI_LeagueInfoEnd>();
    // Bronze again only until SetResults puts in the tier of the coming league.
    results->LeagueSelector = Medal(end, "Medal", {0, 230}, 200, LeagueType::Bronze);
    results->FinalLeagueText_L = PanelRuntimeLabel(PanelNode("Verdict", end, {0, 50}, {800, 130}), GameTheme().type.body, Ink());
    RectTransform* me = PanelNode("Player", end, {0, -80}, {780, kRowHeight - 8});
    // Uses the same builder as the rows of the standings, but fills an existing node at once
    // instead of going through a template.
    FillPlayerRow(*me->gameObject(), 780);
    results->playerEntry = me->gameObject()->GetComponent<UI_LeaguePlayerEntry>();
    RectTransform* rewards = PanelNode("Rewards", end, {0, -240}, {820, 170});
    PanelFill(rewards, UiLook::Card);
    KeyLabel(PanelNode("Caption", rewards, {0, 45}, {700, 60}), LeagueUIEnum::Rewards, 40, Ink());
    results->LeaguePrices = PrizeRow(rewards, {0, -30}, 800);
    p.LeagueFirstTimeFinished = results;
    // The main button under the pages.
    RectTransform* button = PanelNode("ProgressButton", f.body, {0, 0}, {440, 140});
    // Anchored to the bottom: centred 130 above it and 140 tall, the button covers 60 to 200. In a
    // body of 1220 the pages end 250 above the bottom, so 50 units stay free between them.
    button->SetAnchors({0.5f, 0}, {0.5f, 0});
    button->SetAnchoredPosition({0, 130});
    engine::Text* caption = nullptr;
    // PanelButton hands back its label through caption, so this call must come before the lines
    // that attach the localiser to that label.
    p.ProgressButton = PanelButton(button, UiLook::ButtonPrimary, &caption);
    auto* loc = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    loc->thisText = caption;
    p.ProgressButtonText_L = loc;
}

void FillPopup(UI_Panel_LeagueBiddingPopup& p, PanelFrame& f)
{
    // Made fully transparent so that the result screen shows through. The frame may come without a
    // background or a canvas group, hence both tests.
    if (f.background) f.background->color = Color(0, 0, 0, 0);
    if (f.canvasGroup) f.canvasGroup->SetBlocksRaycasts(false);  // the result screen stays tappable
    // Hangs the popup from the top edge: centred 330 below it and 260 tall, it covers 200 to 460.
    f.body->SetAnchors({0.5f, 1}, {0.5f, 1});
    f.body->SetAnchoredPosition({0, -330});
    engine::UiImage* medal = PanelFill(PanelNode("Cup", f.body, {-220, 0}, {150, 150}), Color(1, 1, 1, 1));
    medal->sprite = LeagueCupSprite(LeagueCupLook::Enabled);
    KeyLabel(PanelNode("Caption", f.body, {80, 45}, {420, 70}), LeagueUIEnum::LeagueScrore, 44, Ink());
    p.LeagueProgress = PanelLabel(PanelNode("Score", f.body, {80, -35}, {420, 90}), 72, Ink());
}

} // namespace

void RegisterLeaguePanels()
{
    PanelFrameLook standings;
    // The list takes the body's height less 540, so 1640 leaves 1100 for the blocks, and the width
    // of 960 holds the 900 of the list.
    standings.bodySize = {960, 1640};
    RegisterPanelTemplate(GenericPanelType::LeaguePanel,
                          MakePanelTemplate<UI_Panel_League>("UI_Panel_League", standings, FillStandings));
    PanelFrameLook info;
    info.bodySize = {960, 1220};
    RegisterPanelTemplate(GenericPanelType::LeagueInfo,
                          MakePanelTemplate<UI_Panel_LeagueInfo>("UI_Panel_LeagueInfo", info, FillInfo));
    PanelFrameLook popup;
    popup.bodySize = {720, 260};
    // FillPopup stops the popup from catching taps, so a close button on it could not be pressed.
    popup.withCloseButton = false;
    RegisterPanelTemplate(GenericPanelType::LeagueGaragePopup,
                          MakePanelTemplate<UI_Panel_LeagueBiddingPopup>("UI_Panel_LeagueBiddingPopup", popup, FillPopup));
}

// Builds the button and hands the controller the parts it switches later. Until then it shows the
// disabled cup and no mark.
ButtonLeagueController* BuildLeagueButton(RectTransform* parent, Vector2 pos)
{
    RectTransform* rect = PanelNode("LeagueButton", parent, pos, {170, 170});
    auto* controller = rect->gameObject()->AddComponent<ButtonLeagueController>();
    // Sits on the root, so it acts on the cup and the mark as well as on the button itself.
    controller->ButtonCanvasGroup = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Button* button = PanelButton(rect, UiLook::ButtonWarm);
    controller->OpenLeagueButton = button;
    engine::UiImage* cup = PanelFill(PanelNode("Cup", rect, {0, 4}, {140, 140}), Color(1, 1, 1, 1));
    controller->ButtonImage = cup;
    controller->LeagueDisabledSprite = LeagueCupSprite(LeagueCupLook::Disabled);
    controller->LeagueEnabledSprite = LeagueCupSprite(LeagueCupLook::Enabled);
    controller->LeagueOffSeasonSprite = LeagueCupSprite(LeagueCupLook::OffSeason);
    cup->sprite = controller->LeagueDisabledSprite;
    // Centred at 62, 62 with a radius of 31, the mark reaches 93 from the centre and so sticks out
    // 8 past the button's top and right edges.
    engine::UiImage* mark = PanelFill(PanelNode("Exclamation", rect, {62, 62}, {62, 62}), UiLook::ButtonDanger);
    mark->box.cornerRadius = 999;
    PanelLabel(PanelNode("Text", mark->rectTransform(), {0, 0}, {60, 60}), 44, GameTheme().text.onDark)->SetText("!");
    controller->Exclamation = mark->gameObject();
    mark->gameObject()->SetActive(false);
    return controller;
}
