/*
 * Turns the rewards JSON into a record and hands that record to the managers that use it. Read
 * converts names in the file to enum values through the tables here and resolves icon names to
 * sprites at once, reporting what it cannot accept to the reader. Button plates are kept as looks
 * and become sprites only in ApplyTo, which copies the settings into AquirableManager and
 * AdsManager. Reading alone changes neither manager.
 */
#include "game/rewards/RewardsDesignData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "game/rewards/AquirableManager.h"
#include "game/rewards/RewardPictures.h"
#include "game/ui/AquirableTypeNames.h"

namespace {
// Built by counting up to UiLook::Count, so a new look is accepted without an edit here as long as
// the values run from 0 without gaps and Count stays last.
const engine::EnumNames<UiLook>& LookNames()
{
    static const engine::EnumNames<UiLook> names = [] {
        engine::EnumNames<UiLook> n;
        for (int i = 0; i < static_cast<int>(UiLook::Count); ++i)
            n.emplace_back(UiLookName(static_cast<UiLook>(i)), static_cast<UiLook>(i));
        return n;
    }();
    return names;
}

// The strings are the spellings the data file must use, including GetApprisal, so correcting one
// here would stop existing rows from matching.
const engine::EnumNames<AdRewardType>& RewardTypeNames()
{
    static const engine::EnumNames<AdRewardType> names = {
        {"GetMoney", AdRewardType::GetMoney},     {"GetEnergy", AdRewardType::GetEnergy},
        {"GetDiamonds", AdRewardType::GetDiamonds}, {"GetKickout", AdRewardType::GetKickout},
        {"GetXray", AdRewardType::GetXray},       {"GetApprisal", AdRewardType::GetApprisal},
        {"NONE", AdRewardType::NONE},
    };
    return names;
}

// A text added to MultiAdsPanels needs a row here before the file can name it.
const engine::EnumNames<MultiAdsPanels>& PanelTextNames()
{
    static const engine::EnumNames<MultiAdsPanels> names = {
        {"Receive_Money", MultiAdsPanels::Receive_Money},
        {"Watch_ads_to_get_some_money", MultiAdsPanels::Watch_ads_to_get_some_money},
        {"Receive_Energy", MultiAdsPanels::Receive_Energy},
        {"Watch_ads_to_get_some_energy", MultiAdsPanels::Watch_ads_to_get_some_energy},
        {"Receive_Diamonds", MultiAdsPanels::Receive_Diamonds},
        {"Watch_ads_to_get_some_diamonds", MultiAdsPanels::Watch_ads_to_get_some_diamonds},
        {"Receive_Kickout_Powerups", MultiAdsPanels::Receive_Kickout_Powerups},
        {"Watch_ads_to_get_some_kickout_powerups", MultiAdsPanels::Watch_ads_to_get_some_kickout_powerups},
        {"Receive_Xray_Powerups", MultiAdsPanels::Receive_Xray_Powerups},
        {"Watch_ads_to_get_some_Xray_powerups", MultiAdsPanels::Watch_ads_to_get_some_Xray_powerups},
        {"Receive_Apprisal_Powerups", MultiAdsPanels::Receive_Apprisal_Powerups},
        {"Watch_ads_to_get_some_apprisal_powerups", MultiAdsPanels::Watch_ads_to_get_some_apprisal_powerups},
        {"Watch_remainig_ads", MultiAdsPanels::Watch_remainig_ads},
        {"Watch_remainig_ads_to_finish_action", MultiAdsPanels::Watch_remainig_ads_to_finish_action},
    };
    return names;
}

// A picture by name; an unknown name is reported and leaves the picture absent.
std::shared_ptr<const engine::Sprite> Picture(engine::DataReader& r, const char* field)
{
    // An absent field is allowed and gives no picture without an error, unlike a name that is
    // present but unknown.
    if (!r.Has(field)) return nullptr;
    const std::string name = r.String(field, false);
    auto sprite = RewardPicture(name);
    if (!sprite) r.Error(field, "no picture named \"" + name + "\"");
    return sprite;
}
} // namespace

RewardsDesignData RewardsDesignData::Read(engine::DataReader& r)
{
    RewardsDesignData d;
    d.ButtonPresets = r.List<ButtonLook>("ButtonPresets", [](engine::DataReader& e) {
        return ButtonLook{e.Enum("ButtonType", ButtonTypeNames()), e.Enum("Look", LookNames())};
    });
    d.AqurableSpritePresets = r.List<GameAquirablesSpritePresets>("AqurableSpritePresets", [](engine::DataReader& e) {
        GameAquirablesSpritePresets row;
        row.AqurableType = e.Enum("AqurableType", GameAquirableTypesNames());
        row.TypeImage = Picture(e, "TypeImage");
        return row;
    });
    d.GameTakeableSpritesPresets =
        r.List<GameTakeableSpritePresets>("GameTakeableSpritesPresets", [](engine::DataReader& e) {
            GameTakeableSpritePresets row;
            row.TakeType = e.Enum("TakeType", GameTakeTypesNames());
            // Optional: without the field the row keeps the default its struct gives.
            if (e.Has("sameAqurableType")) row.sameAqurableType = e.Enum("sameAqurableType", GameAquirableTypesNames());
            row.TypeImage = Picture(e, "TypeImage");
            return row;
        });
    // The leading colons are needed because the record has a member of the same name, which would
    // otherwise hide the type.
    d.SpendingButtonPresets = r.List<::SpendingButtonPresets>("SpendingButtonPresets", [](engine::DataReader& e) {
        ::SpendingButtonPresets row;
        row.TakeType = e.Enum("TakeType", GameTakeTypesNames());
        row.butonType = e.Enum("butonType", ButtonTypeNames());
        return row;
    });
    // The check spans the whole list after it is read, so an empty list fails it as well; the row
    // for NONE may stand anywhere.
    bool adsRow = false;
    for (const auto& row : d.SpendingButtonPresets) adsRow = adsRow || row.TakeType == GameTakeTypes::NONE;
    if (!adsRow) r.Error("SpendingButtonPresets", "needs a row for NONE, the colour of buttons that need ads");
    d.AndroidGameId = r.String("AndroidGameId", false);
    d.testMode = r.Bool("testMode");
    d.AdsUISettings = r.List<::AdsUISettings>("AdsUISettings", [](engine::DataReader& e) {
        ::AdsUISettings row;
        row.awardType = e.Enum("awardType", RewardTypeNames());
        row.ImageTemplate = Picture(e, "ImageTemplate");
        row.PanelHeaderText_L = e.Enum("PanelHeaderText_L", PanelTextNames());
        row.PanelInfoText_L = e.Enum("PanelInfoText_L", PanelTextNames());
        return row;
    });
    return d;
}

void RewardsDesignData::ApplyTo(AquirableManager& aquirables, AdsManager& ads) const
{
    // Cleared first because the loop below appends; applying the record a second time would
    // otherwise double the rows.
    aquirables.ButtonPresets.clear();
    for (const ButtonLook& look : ButtonPresets) {
        ::ButtonPresets row;
        row.ButtonType = look.ButtonType;
        // Presets with the same look share one sprite, since the plate is drawn on the first
        // request and cached by look.
        row.ButtonSprite = ButtonPlateSprite(look.Look);
        aquirables.ButtonPresets.push_back(row);
    }
    // These lists are replaced whole, so rows a manager held before do not survive. The record
    // itself is left unchanged and can be applied again.
    aquirables.AqurableSpritePresets = AqurableSpritePresets;
    aquirables.GameTakeableSpritesPresets = GameTakeableSpritesPresets;
    aquirables.SpendingButtonPresets = SpendingButtonPresets;
    ads.AndroidGameId = AndroidGameId;
    ads.testMode = testMode;
    ads.AdsUISettings = AdsUISettings;
}

// Passes Read to the registry together with the path; the record then still has to be applied with
// ApplyTo before the managers see its values.
void LoadRewardsDesignData(engine::DataRegistry& data)
{
    data.LoadFile<RewardsDesignData>("rewards/Rewards.json", &RewardsDesignData::Read);
}
