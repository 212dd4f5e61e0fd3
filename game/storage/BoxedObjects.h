#pragma once
// The two carriers of the boxing step: one planned box with its contents, and
// the split of a unit's items into loose ones and ones to pack.

#include <utility>
#include <vector>

#include "game/core/StorageObjectSO.h"

struct BoxedObjects {
    const StorageObjectSO* BoxObject = nullptr;
    std::vector<const StorageObjectSO*> InsideBoxObjects;

    BoxedObjects() = default;
    BoxedObjects(const StorageObjectSO* boxObject, std::vector<const StorageObjectSO*> insideBoxObjects)
        : BoxObject(boxObject), InsideBoxObjects(std::move(insideBoxObjects))
    {
    }
};

struct BoxedNoBoxedObjects {
    std::vector<const StorageObjectSO*> NoBoxedObjects;
    std::vector<const StorageObjectSO*> BoxedObjects;

    BoxedNoBoxedObjects() = default;
    BoxedNoBoxedObjects(std::vector<const StorageObjectSO*> noBoxedObjects,
                        std::vector<const StorageObjectSO*> boxedObjects)
        : NoBoxedObjects(std::move(noBoxedObjects)), BoxedObjects(std::move(boxedObjects))
    {
    }
};
