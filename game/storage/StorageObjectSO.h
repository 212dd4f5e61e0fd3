#pragma once
// One item of the game's design data.

#include <string>

struct StorageObjectSO {
    int ObjectID = 0;
    int price = 0;
    std::string name;
};
