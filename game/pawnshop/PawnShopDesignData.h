#pragma once
// The pawn shop's prices: data/pawnshop/PawnShop.json, read once at start-up
// and kept by the pawn-shop manager for the sell slots and the sell panel.

#include "game/ui/SomethingForSomethigSO.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

struct PawnShopPrices {
    SomethingForSomethigSO RentSlot;         // an ad slot rented for one sale
    SomethingForSomethigSO AccelerateOffer;  // a sale started in half the wait
    SomethingForSomethigSO InstantOffer;     // the awaited offer now
    SomethingForSomethigSO NextOffer;        // another buyer instead of the offer received

    static PawnShopPrices Read(engine::DataReader& r);
};

// Reads the file into the registry (record "PawnShop").
void LoadPawnShopDesignData(engine::DataRegistry& data);
