#pragma once
// The stored form of the eight records: Base64 text of the MS-NRBF stream the
// .NET serialiser writes for the record as the root object. Class names,
// member names, types and order are the format.

#include <optional>
#include <string>

#include "game/core/records/DataToSave.h"

class SaveLoadController {
public:
    static std::string SaveToStringBinary(const TimeStampData& o);
    static std::string SaveToStringBinary(const CitySavedData& o);
    static std::string SaveToStringBinary(const PlayerSavedData& o);
    static std::string SaveToStringBinary(const CollectedObjectSavedData& o);
    static std::string SaveToStringBinary(const TutorialProgressData& o);
    static std::string SaveToStringBinary(const GlobalSettings& o);
    static std::string SaveToStringBinary(const LeagueData& o);
    static std::string SaveToStringBinary(const PawnShopData& o);

    // Each gives nothing and the reason in *error for text that is not
    // Base64, not a valid stream, or a record of another class.
    template <typename T>
    static std::optional<T> LoadBinaryFromString(const std::string& str, std::string* error);
};

template <>
std::optional<TimeStampData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<CitySavedData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<PlayerSavedData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<CollectedObjectSavedData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<TutorialProgressData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<GlobalSettings> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<LeagueData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
template <>
std::optional<PawnShopData> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
