/*
 * Reads language resources into id-to-text tables and answers text lookups from them. Startup
 * publishes the instance, settles on a language with an enabled row and fills the default table;
 * later switches go through Load, which fills the main table and then refreshes the labels. Both
 * paths share Load_Internal, which moves CurrentLanguage only after a successful read. Lookups try
 * the main table first and the default table second, so a partly translated language still shows
 * text.
 */
#include "game/core/localisation/LocalizationManager.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/records/GlobalSettings.h"

using engine::Log;
using engine::SystemLanguage;

// A plain pointer that owns nothing; it is null before the first AwakeInitialize and again after
// that object's OnDestroy.
LocalizationManager* LocalizationManager::Instance = nullptr;

namespace {

// Room reserved up front to save rehashing while a table fills; larger resources still fit.
constexpr size_t kTableCapacity = 128;

// A decimal 32-bit integer with an optional sign, nothing else.
std::optional<int> ParseId(std::string_view piece)
{
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand and "+-5" is
    // refused explicitly. "+12" gives 12, while "12a" and numbers too large for int give none.
    const bool plus = !piece.empty() && piece.front() == '+';
    if (plus) piece.remove_prefix(1);
    if (piece.empty() || (plus && piece.front() == '-')) return std::nullopt;
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

const char* Name(SystemLanguage language) { return engine::SystemLanguageName(language); }

} // namespace

LocalizationManager::LocalizationManager()
{
    m_Database.reserve(kTableCapacity);
    m_DefaultDatabase.reserve(kTableCapacity);
}

void LocalizationManager::AwakeInitialize()
{
    // The first instance wins; a later one destroys its own game object and leaves the pointer
    // alone.
    if (!Instance)
        Instance = this;
    else if (Instance != this)
        engine::GameObject::Destroy(gameObject());

    const SystemLanguage saved = SavedLanguage();
    const std::optional<SystemLanguage> start = StartLanguage(saved);
    if (!start) {
        Log::Error("LocalizationManager: no enabled language row; every text stays empty");
        // Keeping the saved language means that a later store does not replace the player's
        // choice.
        CurrentLanguage = saved;
        return;
    }
    if (*start != saved)
        Log::Warning(Log::Str("LocalizationManager: the saved language ", Name(saved),
                              " has no enabled language row; starting in ", Name(*start)));
    CurrentLanguage = *start;
    // The load must be forced: CurrentLanguage already equals the start language, and an unforced
    // load would return without reading.
    Load_Internal(*start, m_DefaultDatabase, true);
}

void LocalizationManager::StartInitialize()
{
    // A developer aid for trying device languages; normal play never runs it.
    if (DeveloperFlags::Flag(&DeveloperFlags::CheckSystemLanguageInUpdate)) StartRoutine(CheckSystemLanguage());
}

void LocalizationManager::OnDestroy()
{
    // A destroyed duplicate must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

std::string LocalizationManager::GetEnumText(TextKey value) const { return GetText(GetEnumTextID(value)); }

int LocalizationManager::GetEnumTextID(TextKey value) const { return TextIdOf(value); }

// An empty entry in the main table counts as untranslated: if its line is "10000 " with nothing
// after the blank, the text comes from the default table.
std::string LocalizationManager::GetText(int key) const
{
    if (key == 0) return "";
    if (auto it = m_Database.find(key); it != m_Database.end() && !it->second.empty()) return it->second;
    if (auto it = m_DefaultDatabase.find(key); it != m_DefaultDatabase.end()) return it->second;
    return "";
}

void LocalizationManager::Load(SystemLanguage language, bool force)
{
    // The fallback runs first, so loading Slovak with Czech enabled makes Czech the current
    // language. The refresh has to follow, so that labels read the new table.
    Load_Internal(FallbackToLanguage(language), m_Database, force);
    ReloadAllStaticTexts();
    ReloadAllDynamicTexts();
}

void LocalizationManager::StoreCurrentLanguage()
{
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* save = hub ? hub->saveLoadMgr.get() : nullptr;
    if (!save || !save->LastSavedData.globalSettings) {
        Log::Warning("LocalizationManager: no global settings record to store the language in");
        return;
    }
    // Stores the language in use after any fallback, not the one asked for; the record must be set
    // before it is saved.
    save->LastSavedData.globalSettings->GameLanguage = CurrentLanguage;
    save->SaveSpecific(SaveLoadThis::globalSettings);
}

// The pointer leads into gameLanguages and is invalid once that vector reallocates.
const GameLanguage* LocalizationManager::GetLanguageFromEnum(SystemLanguage language) const
{
    for (const GameLanguage& row : gameLanguages)
        if (row.Enabled && row.language == language) return &row;
    return nullptr;
}

const GameLanguage* LocalizationManager::GetCurrentGameLanguage() const { return GetLanguageFromEnum(CurrentLanguage); }

SystemLanguage LocalizationManager::GetSystemLanguage() const
{
    return FallbackToLanguage(engine::Device::SystemLanguage());
}

// The Slovak rule comes before the check for the language's own row, so Czech wins even when
// Slovak is enabled. With only German and French enabled, in that order, Spanish gives German.
// With no enabled row the result is still English, so callers must check that a row exists.
SystemLanguage LocalizationManager::FallbackToLanguage(SystemLanguage desired) const
{
    // Slovak players get the Czech texts whenever Czech is offered.
    if (desired == SystemLanguage::Slovak && GetLanguageFromEnum(SystemLanguage::Czech)) return SystemLanguage::Czech;
    if (GetLanguageFromEnum(desired)) return desired;
    if (GetLanguageFromEnum(SystemLanguage::English)) return SystemLanguage::English;
    for (const GameLanguage& row : gameLanguages)
        if (row.Enabled) return row.language;
    return SystemLanguage::English;
}

void LocalizationManager::ReloadAllStaticTexts()
{
    for (ILocalizedStaticText* label : engine::FindObjectsOfType<ILocalizedStaticText>()) label->IupdateStaticText();
}

void LocalizationManager::ReloadAllDynamicTexts()
{
    for (ILocalizedDynamicText* label : engine::FindObjectsOfType<ILocalizedDynamicText>()) label->IupdateDynamicText();
}

std::vector<std::string> LocalizationManager::SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A byte-order mark would otherwise spoil the first id.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        // For "\r\n" the carriage return ends the line, and the empty piece before the line feed
        // is dropped here.
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void LocalizationManager::CreateDatabase(const std::vector<std::string>& lines, TextTable& table,
                                         const std::string& source)
{
    table.clear();
    for (const std::string& line : lines) {
        // Only the first blank separates: "10000 Go on" gives id 10000 and the text "Go on". A
        // line that starts with a blank has an empty id and is skipped.
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::optional<int> id = ParseId(std::string_view(line).substr(0, blank));
        if (!id) continue;
        auto [it, added] = table.emplace(*id, line.substr(blank + 1));
        if (!added)
            Log::Warning(Log::Str("LocalizationManager: ", source.empty() ? std::string("text resource") : source,
                                  " repeats text id ", *id, "; its first text is kept"));
    }
}

engine::Routine LocalizationManager::CheckSystemLanguage()
{
    co_await engine::RealSeconds(1.0f);
    for (;;) {
        const SystemLanguage device = engine::Device::SystemLanguage();
        // Unforced, so Load_Internal skips the read when the fallback leads to the language
        // already in use.
        if (CurrentLanguage != device) Load(device, false);
        co_await engine::RealSeconds(1.0f);
    }
}

// The row and the resource are checked before the table is touched, so a failed load leaves the
// old texts and CurrentLanguage in place.
void LocalizationManager::Load_Internal(SystemLanguage language, TextTable& table, bool force)
{
    if (!force && language == CurrentLanguage) return;
    const GameLanguage* row = GetLanguageFromEnum(language);
    if (!row) {
        Log::Warning(Log::Str("LocalizationManager: no enabled language row for ", Name(language)));
        return;
    }
    const std::string path = FormatText("Texts/{0}", {row->fileName});
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Warning("LocalizationManager: text resource " + path + " not found");
        return;
    }
    m_CurrentAsset = std::move(text);
    CreateDatabase(SplitLines(*m_CurrentAsset), table, path);
    CurrentLanguage = language;
}

// A saved language with its own enabled row is kept as it is. The fallback's answer is checked
// again because it can be English without a row.
std::optional<SystemLanguage> LocalizationManager::StartLanguage(SystemLanguage saved) const
{
    if (GetLanguageFromEnum(saved)) return saved;
    const SystemLanguage fallback = FallbackToLanguage(saved);
    if (GetLanguageFromEnum(fallback)) return fallback;
    return std::nullopt;
}

// Without a hub, save manager or settings record, the device language after the fallback stands
// in.
SystemLanguage LocalizationManager::SavedLanguage() const
{
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* save = hub ? hub->saveLoadMgr.get() : nullptr;
    if (save && save->LastSavedData.globalSettings) return save->LastSavedData.globalSettings->GameLanguage;
    return GetSystemLanguage();
}
