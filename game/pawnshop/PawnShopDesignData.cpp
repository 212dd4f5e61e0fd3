/*
 * Builds the price record from four named objects of the JSON file, all read by the same
 * SomethingForSomethigSO reader, and loads it into the registry.
 */
#include "game/pawnshop/PawnShopDesignData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

PawnShopPrices PawnShopPrices::Read(engine::DataReader& r)
{
    PawnShopPrices p;
    // The quoted names are the keys looked up in the file, so renaming one here means renaming it
    // there.
    p.RentSlot = r.Object<SomethingForSomethigSO>("RentSlot", &SomethingForSomethigSO::Read);
    p.AccelerateOffer = r.Object<SomethingForSomethigSO>("AccelerateOffer", &SomethingForSomethigSO::Read);
    p.InstantOffer = r.Object<SomethingForSomethigSO>("InstantOffer", &SomethingForSomethigSO::Read);
    p.NextOffer = r.Object<SomethingForSomethigSO>("NextOffer", &SomethingForSomethigSO::Read);
    return p;
}

void LoadPawnShopDesignData(engine::DataRegistry& data)
{
    data.LoadFile<PawnShopPrices>("pawnshop/PawnShop.json", &PawnShopPrices::Read);
}
