#pragma once
// The 29 generic panels the spawner can create. Value k is also the index of
// the panel's entry in the spawner's class table and in both template lists,
// so the order is part of the design data.

#include <array>
#include <string>

enum class GenericPanelType : int {
    FreePowerUpsOpportunity = 0,
    FreePowerUpsCongratulation = 1,
    KickofOpponent = 2,
    PowerupsShouldEnableXray = 3,
    StorageApprisal = 4,
    FoundRareItem = 5,
    FoundRareItemShowCollection = 6,
    LevelUp = 7,
    Findings = 8,
    StorageApprisalComplete = 9,
    ChoosePlayerImageAndName = 10,
    Catalog = 11,
    CatalogSingleObject = 12,
    LeaguePanel = 13,
    LeagueInfo = 14,
    LeagueGaragePopup = 15,
    DumpsterDivingFinds = 16,
    DumpsterDivingOportunity = 17,
    MultipleAdsWatchToGetProduct = 18,
    PawnShopInventory = 19,
    PawnShopSellItemOffer = 20,
    PawnShopSellInventoryFullInfo = 21,
    PawnShopNotAvailable = 22,
    PawnShopPawnOffer = 23,
    GameOptionsPanel = 24,
    ChooseLanguagePanel = 25,
    QuitGame = 26,
    FacilityPanel = 27,
    StorePanel = 28,
};

inline constexpr int kGenericPanelTypeCount = 29;

// The value's name as the log and design data write it; "" outside the enumeration.
std::string GenericPanelTypeName(GenericPanelType value);
// The value of a name; false when no value has it.
bool GenericPanelTypeFromName(const std::string& name, GenericPanelType* out);

// The panel classes, one per value. Most belong to later subsystems and are
// only named here; the class table needs their identity, not their body.
class UI_Panel_GetFreePowerUp;
class UI_Panel_GetFreePowerUpCongrats;
class UI_Panel_KickOfOpponent;
class UI_Panel_ShouldEnableXray;
class UI_Panel_StorageApprisal;
class UI_Panel_FoundRareItem;
class UI_Panel_FoundRareItemShowCollection;
class UI_Panel_LevelUp;
class UI_Panel_Findings;
class UI_Panel_StorageApprisalComplete;
class UI_Panel_ChoosePlayerImageAndName;
class UI_Panel_Catalog;
class UI_Panel_CatalogShowSingleObject;
class UI_Panel_League;
class UI_Panel_LeagueInfo;
class UI_Panel_LeagueBiddingPopup;
class UI_Panel_DumpsterDivingFinds;
class UI_Panel_DumpsterDivingOportunity;
class UI_Panel_MultipleAdsWatchToGetProduct;
class UI_Panel_PawnShopInventory;
class UI_Panel_PawnShopSellItemOffer;
class UI_Panel_PawnShopInventoryFullInfo;
class UI_Panel_PawnShopNotAvailable;
class UI_Panel_PawnShopPawnOffer;
class UI_Panel_GameOptions;
class UI_Panel_ChooseLanguage;
class UI_Panel_QuitGame;
class UI_Panel_Facility;
class UI_Panel_Store;

// The identity of a panel class. It works on classes that are only declared,
// so the table can name panels whose subsystems are not built yet.
class PanelClassId {
public:
    constexpr PanelClassId() = default;
    template <typename T>
    static PanelClassId Of()
    {
        static const char tag = 0;
        return PanelClassId(&tag);
    }
    constexpr bool operator==(const PanelClassId&) const = default;
    constexpr explicit operator bool() const { return tag_ != nullptr; }

private:
    constexpr explicit PanelClassId(const char* tag) : tag_(tag) {}
    const char* tag_ = nullptr;
};

// The classes of the table, in value order.
std::array<PanelClassId, kGenericPanelTypeCount> DefaultGenericPanelTypeTypes();
