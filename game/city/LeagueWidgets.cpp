/*
 * Puts league data on the widgets that the panel templates build. A standings block receives its
 * rows one by one and a prize row switches on the cells of what is paid, while the two info pages
 * combine a medal with text made from the league record. Most widget parts are tested before use,
 * so a partly wired widget shows less instead of failing. Pictures, medals and prize cells are
 * found by enum value, so those lists must be filled in enum order.
 */
#include "game/city/LeagueWidgets.h"

#include "engine/ui/RectTransform.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

// Gives an empty string while there is no LocalizationManager, as LeagueText does, so callers can
// set the result without a test.
std::string LeagueTierName(LeagueType tier)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(tier) : std::string();
}

std::string LeagueText(LeagueUIEnum key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(key) : std::string();
}

// A tier beyond the list, or a negative one, which turns into a huge size_t, keeps the old
// picture. The ring is shown either way.
void UI_LegueSelector::SelectThis(LeagueType tier)
{
    const size_t i = static_cast<size_t>(tier);
    if (LeagueImage && i < LeagueImages.size()) LeagueImage->sprite = LeagueImages[i];
    SelectThis();
}

void UI_LegueSelector::SelectThis()
{
    if (SelectImage) SelectImage->SetActive(true);
}

void UI_LegueSelector::UnSelectThis()
{
    if (SelectImage) SelectImage->SetActive(false);
}

// Clears every ring first, so at most one medal is ringed; a tier without an icon leaves none.
void UI_LeagueTypeShower::SelectLeague(LeagueType tier)
{
    DisableAllSelections();
    const size_t i = static_cast<size_t>(tier);
    if (i < LegueIcon.size() && LegueIcon[i]) LegueIcon[i]->SelectThis();
}

void UI_LeagueTypeShower::DisableAllSelections()
{
    for (const auto& icon : LegueIcon)
        if (icon) icon->UnSelectThis();
}

void UI_LeaguePlayerEntry::SetPlayer(int Rank, const std::string& playerName, int CurrentMoney, bool self)
{
    if (RankText) RankText->SetText(std::to_string(Rank));
    if (PlayerNameText) PlayerNameText->SetText(playerName);
    if (CurrentLeagueProfitText) {
        // The sign goes before the dollar, so -5 reads "-$5". The value is widened before it is
        // negated because the lowest int has no positive counterpart in int.
        std::string money(CurrentMoney < 0 ? "-$" : "$");
        money.append(std::to_string(CurrentMoney < 0 ? -static_cast<long long>(CurrentMoney) : CurrentMoney));
        CurrentLeagueProfitText->SetText(money);
    }
    Myself = self;
    if (self && BgImage) BgImage->color = SelfBGImage;
}

void UI_LeaguePricesEntry::TurnOfAllPrices()
{
    for (const auto& cell : Prices)
        if (cell) cell->gameObject()->SetActive(false);
}

void UI_LeaguePricesEntry::SetPrices(const LeaguePricesSO* prize)
{
    // Off while cells are switched, so the row is arranged for the finished set when the group
    // comes back on below.
    if (layoutGroup) layoutGroup->SetEnabled(false);
    TurnOfAllPrices();
    if (prize) {
        // Listed in LeaguePrices order, because the loop below uses the kind as the index.
        const int values[] = {prize->Money, prize->energy, prize->Xray, prize->KickOut, prize->Apprisal, prize->Gems,
                              static_cast<int>(prize->LeagueWinLoose)};
        // Ends as the position of the last non-zero value, counted from 0: money, gems and a
        // non-zero tier change give 2. number counts on the same scale, skipping the zeros.
        int last = -1;
        for (int v : values) last += v != 0 ? 1 : 0;
        int number = 0;
        for (int kind = 0; kind <= static_cast<int>(LeaguePrices::LegueUpDownStay); ++kind) {
            if (values[kind] == 0) continue;
            const bool tier = kind == static_cast<int>(LeaguePrices::LegueUpDownStay);
            setPrice(static_cast<LeaguePrices>(kind), values[kind], tier || isThisLastPrice(last, number));
            ++number;
        }
    }
    if (layoutGroup) layoutGroup->SetEnabled(true);
}

void UI_LeaguePricesEntry::setPrice(LeaguePrices kind, int howMuch, bool isLast)
{
    const size_t i = static_cast<size_t>(kind);
    if (i >= Prices.size() || !Prices[i]) return;
    UI_LeaguePriceItem* cell = Prices[i].get();
    cell->gameObject()->SetActive(true);
    // Here howMuch is a LeageWinLooseType value and not an amount, so it picks an arrow and the
    // method returns before the text.
    if (kind == LeaguePrices::LegueUpDownStay) {
        if (cell->priceText) cell->priceText->gameObject()->SetActive(false);
        const bool up = howMuch == static_cast<int>(LeageWinLooseType::LevelUp);
        const bool down = howMuch == static_cast<int>(LeageWinLooseType::LevelDown);
        if ((up || down) && cell->LevelUpImageAddon) cell->LevelUpImageAddon->gameObject()->SetActive(up);
        if ((up || down) && cell->LevelDownImageAddon) cell->LevelDownImageAddon->gameObject()->SetActive(down);
        return;
    }
    if (cell->priceText) cell->priceText->SetText(std::to_string(howMuch) + (isLast ? "" : " +"));
}

// LeagueBlockSizer stacks rows in child order, so players must be added best rank first.
void UI_LeaguePricesPlayerBlock::AddPlayer(int Rank, const std::string& playerName, int CurrentMoney, bool self)
{
    if (!playerParent) return;
    engine::GameObject* row = engine::GameObject::Instantiate(PlayerEntryTemplate, playerParent.get());
    if (auto* entry = row ? row->GetComponent<UI_LeaguePlayerEntry>() : nullptr) entry->SetPlayer(Rank, playerName, CurrentMoney, self);
}

void UI_LeagueInfoBegin::Initialize(const LeagueData& record)
{
    // A copy, so the callback does not depend on record still existing when it runs.
    const LeagueType tier = record.leagueType;
    if (WelcomeToLeagueText_L)
        WelcomeToLeagueText_L->Initialize([tier](engine::Text* t) {
            t->SetText(FormatText(LeagueText(LeagueUIEnum::Welcome_to_the_League), {LeagueTierName(tier)}));
        });
    if (LeagueSelector) LeagueSelector->SelectThis(tier);
}

// Without prizes there is no verdict, and the text is empty.
std::string UI_LeagueInfoEnd::GentFinalText(const LeaguePricesSO* prices)
{
    if (!prices) return {};
    switch (prices->LeagueWinLoose) {
    case LeageWinLooseType::StayInSame: return LeagueText(LeagueUIEnum::You_stayed_in_same_League);
    case LeageWinLooseType::LevelUp: return LeagueText(LeagueUIEnum::Congratulation_you_are_promoted);
    case LeageWinLooseType::LevelDown: return LeagueText(LeagueUIEnum::You_have_degraded);
    }
    return {};
}

void UI_LeagueInfoEnd::SetResults(const LeaguePlayer* myself, const LeagueData& record, const LeaguePricesSO* prices)
{
    // 1. The tier of the coming league.
    const LeagueType next = prices ? LeagueTierAfter(record.leagueType, prices->LeagueWinLoose) : record.leagueType;
    if (LeagueSelector) LeagueSelector->SelectThis(next);
    // 2. - 4.
    std::shared_ptr<const LeaguePricesSO> captured = prices ? std::make_shared<const LeaguePricesSO>(*prices) : nullptr;
    // The callback holds its own copy of the prize, since prices may point into standings that are
    // gone by the time the text is made.
    if (FinalLeagueText_L)
        FinalLeagueText_L->Initialize([captured](engine::Text* t) { t->SetText(GentFinalText(captured.get())); });
    // The score is the record's, not the one in myself. Passing false for self keeps the row's
    // plain background.
    if (playerEntry && myself) playerEntry->SetPlayer(myself->Ranking, myself->PlayerName, record.LeagueProgress, false);
    // LeaguePrices is the page's prize row here, not the enum of that name. With no prize the
    // whole row is hidden.
    if (LeaguePrices) {
        LeaguePrices->gameObject()->SetActive(prices != nullptr);
        LeaguePrices->SetPrices(prices);
    }
}
