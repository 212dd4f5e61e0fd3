#pragma once
// The item enumerations. Design data writes them by name; saved data and the
// text resources rely on the numbers, so never renumber.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/EnumNames.h"

enum class ObjectType : int { Common = 0, Rare = 1, Special = 2, Underground = 3, _BOX = 4 };

enum class ObjectCategory : int {
    Antique = 0,
    Art = 1,
    Decoration = 2,
    Fashion = 3,
    Furniture = 4,
    Jewelry = 5,
    Military = 6,
    Music = 7,
    Nature = 8,
    Sports = 9,
    Tech = 10,
    Toys = 11,
    Utilities = 12,
    Vehicle = 13,
    Fun = 14,
    Kitchen = 15,
    NONE = 16,
};
inline constexpr int ObjectCategoryCount = 17;

// Boxing role of an item.
enum class ObjectSettings : int { Box = 0, InsideBox = 1, Endpoint = 2, EndpointOrInsideBox = 3 };

// Where an item may stand and whether another may stand on it.
enum class Stackable : int { No = 0, FromFloor = 1, Anywhere = 2 };

enum class CanBoxThese : int { SpecificObject = 0, Categorys = 1 };

// The same table the design-data reader takes.
template <typename E>
using StorageEnumNames = engine::EnumNames<E>;

const StorageEnumNames<ObjectType>& ObjectTypeNames();
const StorageEnumNames<ObjectCategory>& ObjectCategoryNames();
const StorageEnumNames<ObjectSettings>& ObjectSettingsNames();
const StorageEnumNames<Stackable>& StackableNames();
const StorageEnumNames<CanBoxThese>& CanBoxTheseNames();

// The design-data name of a value ("?" for a number outside the enumeration).
std::string_view NameOf(ObjectType t);
std::string_view NameOf(ObjectCategory c);
