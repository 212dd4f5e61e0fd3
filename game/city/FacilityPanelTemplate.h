#pragma once
// The facility panel's template and what its play buttons cost (data/city/FacilityPanel.json).

#include "game/ui/SomethingForSomethigSO.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

struct FacilityPlayPrices {
    SomethingForSomethigSO GoButton;         // a level's or a daily or weekly auction's visit
    SomethingForSomethigSO GoButtonWithAds;  // the same visit after rewarded ads
    SomethingForSomethigSO DiamondButton;    // a city's collection auction

    static FacilityPlayPrices Read(engine::DataReader& r);
};

// Reads the file into the registry (record "FacilityPanel").
void LoadFacilityPanelDesignData(engine::DataRegistry& data);

// Registers the facility panel's template under GenericPanelType::FacilityPanel; the play
// buttons carry the given prices (default records: free).
void RegisterFacilityPanel(const FacilityPlayPrices& prices = {});
