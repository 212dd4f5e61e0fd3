/*
 * Translates panel types to names and back, and lists the panel class that belongs to each type.
 * Both tables are indexed by the enumeration's integer value, so they must keep its order and
 * length. The two name functions share one table and therefore agree with each other, while the
 * class list is built anew on each call.
 */
#include "game/ui/GenericPanelType.h"

namespace {
// Inserting or moving a panel means changing the enumeration, this table and the class list
// together. One name too many does not compile, but one too few leaves a null pointer at the end,
// which the functions below would use as a string.
constexpr std::array<const char*, kGenericPanelTypeCount> kNames = {
    "FreePowerUpsOpportunity",
    "FreePowerUpsCongratulation",
    "KickofOpponent",
    "PowerupsShouldEnableXray",
    "StorageApprisal",
    "FoundRareItem",
    "FoundRareItemShowCollection",
    "LevelUp",
    "Findings",
    "StorageApprisalComplete",
    "ChoosePlayerImageAndName",
    "Catalog",
    "CatalogSingleObject",
    "LeaguePanel",
    "LeagueInfo",
    "LeagueGaragePopup",
    "DumpsterDivingFinds",
    "DumpsterDivingOportunity",
    "MultipleAdsWatchToGetProduct",
    "PawnShopInventory",
    "PawnShopSellItemOffer",
    "PawnShopSellInventoryFullInfo",
    "PawnShopNotAvailable",
    "PawnShopPawnOffer",
    "GameOptionsPanel",
    "ChooseLanguagePanel",
    "QuitGame",
    "FacilityPanel",
    "StorePanel",
};
} // namespace

std::string GenericPanelTypeName(GenericPanelType value)
{
    const int i = static_cast<int>(value);
    // An enumeration can hold a cast integer outside its values, hence the range check: 5 gives
    // "FoundRareItem", while 29 and -1 give an empty string.
    return i >= 0 && i < kGenericPanelTypeCount ? kNames[static_cast<size_t>(i)] : "";
}

// Compares whole names, case included, one by one. On failure the output is left untouched, and a
// null output turns the call into a plain test. The empty string matches nothing, so the result
// for an invalid value does not convert back.
bool GenericPanelTypeFromName(const std::string& name, GenericPanelType* out)
{
    for (int i = 0; i < kGenericPanelTypeCount; ++i)
        if (name == kNames[static_cast<size_t>(i)]) {
            if (out) *out = static_cast<GenericPanelType>(i);
            return true;
        }
    return false;
}

std::array<PanelClassId, kGenericPanelTypeCount> DefaultGenericPanelTypeTypes()
{
    // Position alone links a class to its type, and the names do not always match: entry 15,
    // LeagueGaragePopup, is UI_Panel_LeagueBiddingPopup. A missing entry would leave an empty id
    // at the end. The ids are addresses that hold only for the running program, so saved data must
    // use the type's number or name instead.
    return {
        PanelClassId::Of<UI_Panel_GetFreePowerUp>(),
        PanelClassId::Of<UI_Panel_GetFreePowerUpCongrats>(),
        PanelClassId::Of<UI_Panel_KickOfOpponent>(),
        PanelClassId::Of<UI_Panel_ShouldEnableXray>(),
        PanelClassId::Of<UI_Panel_StorageApprisal>(),
        PanelClassId::Of<UI_Panel_FoundRareItem>(),
        PanelClassId::Of<UI_Panel_FoundRareItemShowCollection>(),
        PanelClassId::Of<UI_Panel_LevelUp>(),
        PanelClassId::Of<UI_Panel_Findings>(),
        PanelClassId::Of<UI_Panel_StorageApprisalComplete>(),
        PanelClassId::Of<UI_Panel_ChoosePlayerImageAndName>(),
        PanelClassId::Of<UI_Panel_Catalog>(),
        PanelClassId::Of<UI_Panel_CatalogShowSingleObject>(),
        PanelClassId::Of<UI_Panel_League>(),
        PanelClassId::Of<UI_Panel_LeagueInfo>(),
        PanelClassId::Of<UI_Panel_LeagueBiddingPopup>(),
        PanelClassId::Of<UI_Panel_DumpsterDivingFinds>(),
        PanelClassId::Of<UI_Panel_DumpsterDivingOportunity>(),
        PanelClassId::Of<UI_Panel_MultipleAdsWatchToGetProduct>(),
        PanelClassId::Of<UI_Panel_PawnShopInventory>(),
        PanelClassId::Of<UI_Panel_PawnShopSellItemOffer>(),
        PanelClassId::Of<UI_Panel_PawnShopInventoryFullInfo>(),
        PanelClassId::Of<UI_Panel_PawnShopNotAvailable>(),
        PanelClassId::Of<UI_Panel_PawnShopPawnOffer>(),
        PanelClassId::Of<UI_Panel_GameOptions>(),
        PanelClassId::Of<UI_Panel_ChooseLanguage>(),
        PanelClassId::Of<UI_Panel_QuitGame>(),
        PanelClassId::Of<UI_Panel_Facility>(),
        PanelClassId::Of<UI_Panel_Store>(),
    };
}
