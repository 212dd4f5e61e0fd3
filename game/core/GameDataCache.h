#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

// One loaded copy of a design-data set per data folder: loaded on first use,
// loaded again when the folder changes (tests point the game at their own).
// T needs Load(dir) -> bool and ErrorReport().
template <class T>
const T& CachedGameData()
{
    static std::unique_ptr<T> data;
    static std::filesystem::path loadedFrom;
    const std::filesystem::path dir = engine::Resources::DataDir();
    if (!data || loadedFrom != dir) {
        data = std::make_unique<T>();
        loadedFrom = dir;
        if (!data->Load(dir)) engine::Log::Error(data->ErrorReport());
    }
    return *data;
}
