#pragma once
// The small pieces the league panels are made of: a tier picture, the row
// of tier pictures, a player's row, a prize row with its cells, a prize
// category's block, and the welcome and results pages of the info panel.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/city/LeagueProgressData.h"
#include "game/core/localisation/TextKeysCity.h"
#include "game/storage/CollectionPrice.h"

class LocalizedTextmeshProInRuntime;

class UI_LegueSelector : public engine::Component {
public:
    engine::Ref<engine::GameObject> SelectImage;  // the highlight
    engine::Ref<engine::UiImage> LeagueImage;
    std::vector<std::shared_ptr<const engine::Sprite>> LeagueImages;  // one per tier

    void SelectThis(LeagueType tier);
    void SelectThis();
    void UnSelectThis();
};

class UI_LeagueTypeShower : public engine::Component {
public:
    std::vector<engine::Ref<UI_LegueSelector>> LegueIcon;  // one per tier

    void SelectLeague(LeagueType tier);
    void DisableAllSelections();
};

class UI_LeaguePlayerEntry : public engine::Component {
public:
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> CurrentLeagueProfitText;
    engine::Ref<engine::UiImage> BgImage;
    engine::Color SelfBGImage{1, 1, 1, 1};  // the player's own row
    bool Myself = false;

    void SetPlayer(int Rank, const std::string& playerName, int CurrentMoney, bool self);
};

class UI_LeaguePriceItem : public engine::Component {
public:
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::UiImage> LevelUpImageAddon;
    engine::Ref<engine::UiImage> LevelDownImageAddon;
};

class UI_LeaguePricesEntry : public engine::Component {
public:
    std::vector<engine::Ref<UI_LeaguePriceItem>> Prices;  // one per LeaguePrices value
    engine::Ref<engine::LayoutGroup> layoutGroup;

    void SetPrices(const LeaguePricesSO* prize);
    void TurnOfAllPrices();
    void setPrice(LeaguePrices kind, int howMuch, bool isLast);
    static bool isThisLastPrice(int Index, int currentIndex) { return currentIndex >= Index; }
};

class UI_LeaguePricesPlayerBlock : public engine::Component {
public:
    engine::Ref<engine::RectTransform> playerParent;
    engine::Ref<UI_LeaguePricesEntry> pricesBlock;
    engine::Template PlayerEntryTemplate;  // carries a UI_LeaguePlayerEntry

    void AddPlayer(int Rank, const std::string& playerName, int CurrentMoney, bool self);
};

class UI_LeagueInfoBegin : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> WelcomeToLeagueText_L;
    engine::Ref<UI_LegueSelector> LeagueSelector;

    void Initialize(const LeagueData& record);
};

class UI_LeagueInfoEnd : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> FinalLeagueText_L;
    engine::Ref<UI_LegueSelector> LeagueSelector;
    engine::Ref<UI_LeaguePricesEntry> LeaguePrices;
    engine::Ref<UI_LeaguePlayerEntry> playerEntry;

    // A prize of none hides the prize row and keeps the tier.
    void SetResults(const LeaguePlayer* myself, const LeagueData& record, const LeaguePricesSO* prices);
    static std::string GentFinalText(const LeaguePricesSO* prices);
};

// The tier's name as the texts give it.
std::string LeagueTierName(LeagueType tier);
std::string LeagueText(LeagueUIEnum key);
