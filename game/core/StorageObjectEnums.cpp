/*
 * Holds the tables that pair the item enumerations' values with their design-data names, and the
 * lookup from a value back to its name. Each table is a function-local static, built on the first
 * call and returned by reference, so callers share one copy and it exists whenever it is asked
 * for. NameOf searches the table that its enumeration's accessor returns, so one entry serves both
 * directions.
 */
#include "game/core/StorageObjectEnums.h"

// A new enumerator needs an entry here too; without one NameOf answers "?" for it.
const StorageEnumNames<ObjectType>& ObjectTypeNames()
{
    static const StorageEnumNames<ObjectType> names = {{"Common", ObjectType::Common},
                                                       {"Rare", ObjectType::Rare},
                                                       {"Special", ObjectType::Special},
                                                       {"Underground", ObjectType::Underground},
                                                       {"_BOX", ObjectType::_BOX}};
    return names;
}

const StorageEnumNames<ObjectCategory>& ObjectCategoryNames()
{
    // NONE has its own entry, so NameOf gives "NONE" for 16 and "?" only for numbers not listed.
    static const StorageEnumNames<ObjectCategory> names = {
        {"Antique", ObjectCategory::Antique},   {"Art", ObjectCategory::Art},
        {"Decoration", ObjectCategory::Decoration}, {"Fashion", ObjectCategory::Fashion},
        {"Furniture", ObjectCategory::Furniture}, {"Jewelry", ObjectCategory::Jewelry},
        {"Military", ObjectCategory::Military}, {"Music", ObjectCategory::Music},
        {"Nature", ObjectCategory::Nature},     {"Sports", ObjectCategory::Sports},
        {"Tech", ObjectCategory::Tech},         {"Toys", ObjectCategory::Toys},
        {"Utilities", ObjectCategory::Utilities}, {"Vehicle", ObjectCategory::Vehicle},
        {"Fun", ObjectCategory::Fun},           {"Kitchen", ObjectCategory::Kitchen},
        {"NONE", ObjectCategory::NONE}};
    return names;
}

const StorageEnumNames<ObjectSettings>& ObjectSettingsNames()
{
    static const StorageEnumNames<ObjectSettings> names = {{"Box", ObjectSettings::Box},
                                                           {"InsideBox", ObjectSettings::InsideBox},
                                                           {"Endpoint", ObjectSettings::Endpoint},
                                                           {"EndpointOrInsideBox", ObjectSettings::EndpointOrInsideBox}};
    return names;
}

const StorageEnumNames<Stackable>& StackableNames()
{
    static const StorageEnumNames<Stackable> names = {
        {"No", Stackable::No}, {"FromFloor", Stackable::FromFloor}, {"Anywhere", Stackable::Anywhere}};
    return names;
}

const StorageEnumNames<CanBoxThese>& CanBoxTheseNames()
{
    static const StorageEnumNames<CanBoxThese> names = {{"SpecificObject", CanBoxThese::SpecificObject},
                                                        {"Categorys", CanBoxThese::Categorys}};
    return names;
}

namespace {
// Takes the table by reference because the result is a view: a name found in a by-value copy could
// dangle after the return.
template <typename E>
std::string_view Lookup(const StorageEnumNames<E>& names, E value)
{
    // A linear scan is enough for at most 17 entries; if two names shared a value, the first
    // listed would win.
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return "?";
}
} // namespace

std::string_view NameOf(ObjectType t) { return Lookup(ObjectTypeNames(), t); }
std::string_view NameOf(ObjectCategory c) { return Lookup(ObjectCategoryNames(), c); }

