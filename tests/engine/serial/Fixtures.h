#pragma once
// Access to the shared NRBF fixtures (Base64 streams with their JSON views).

#include "engine/serial/Base64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace serial_test {

inline std::filesystem::path NrbfDir() { return std::filesystem::path(STORAGE_FIXTURES_DIR) / "nrbf"; }

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The streams we keep: a first-run and a populated record of every saved slot,
// and the player record with a null name. Listed here rather than read from the
// folder, so the tests they name exist whatever the folder holds; a missing
// file fails its tests.
inline std::vector<std::string> FixtureNames()
{
    std::vector<std::string> names;
    for (const char* slot : {"AllObjects", "CityData", "PlayerData", "TimeStampData", "TutorialProgress",
                             "globalSettings", "leagueData", "pawnShopData"})
        for (const char* variant : {"first", "populated"}) names.push_back(std::string(slot) + "." + variant);
    names.push_back("PlayerData.nullname");
    std::sort(names.begin(), names.end());
    return names;
}

// Stems of every <stem>.b64 actually in the folder, sorted.
inline std::vector<std::string> FixtureFilesInFolder()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(NrbfDir(), ec))
        if (e.path().extension() == ".b64") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<uint8_t> FixtureBytes(const std::string& name)
{
    auto bytes = engine::Base64::Decode(ReadText(NrbfDir() / (name + ".b64")));
    if (!bytes) throw std::runtime_error(name + ".b64 is not Base64");
    return *bytes;
}

inline nlohmann::ordered_json FixtureJson(const std::string& name)
{
    return nlohmann::ordered_json::parse(ReadText(NrbfDir() / (name + ".json")));
}

} // namespace serial_test
