#pragma once
// The text service: loads a language's text resource into an id-to-text
// table, answers lookups by text key, chooses the language from the saved
// setting, the device language and the enabled language rows, stores the
// player's choice and refreshes the labels on screen after a switch.
//
// Two tables: the default table holds the language the game started in and
// answers whatever the main table (the language picked since) lacks.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Device.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/localisation/GameLanguage.h"
#include "game/core/localisation/TextKeys.h"

class LocalizationManager : public PernamentSceneAbstractComponent {
public:
    using TextTable = std::unordered_map<int, std::string>;

    static LocalizationManager* Instance;

    // The text resource read last.
    std::optional<std::string> m_CurrentAsset;
    // The language picked while the game runs.
    TextTable m_Database;
    // The language the game started in; lookups fall back to it.
    TextTable m_DefaultDatabase;
    // Template of a language button, for the language panel.
    engine::Template LanguageButtonPrefab;
    std::vector<GameLanguage> gameLanguages;
    // The language whose resource was read last.
    engine::SystemLanguage CurrentLanguage = engine::SystemLanguage::English;

    LocalizationManager();

    // Fills the default table with the saved language.
    void AwakeInitialize() override;
    void StartInitialize() override;
    void OnDestroy() override;

    // "" when the value has no text in either table.
    std::string GetEnumText(TextKey value) const;
    int GetEnumTextID(TextKey value) const;
    std::string GetText(int key) const;

    // Switches the main table to the language the fallback gives for the wish,
    // then refreshes every active label (also when nothing was reloaded).
    void Load(engine::SystemLanguage language, bool force);
    // Saves CurrentLanguage as the player's setting.
    void StoreCurrentLanguage();

    // The first enabled row of the language, or none.
    const GameLanguage* GetLanguageFromEnum(engine::SystemLanguage language) const;
    const GameLanguage* GetCurrentGameLanguage() const;
    // The device's language after the fallback (first-run settings).
    engine::SystemLanguage GetSystemLanguage() const;
    // Slovak reads Czech when Czech is offered; a language without an enabled
    // row reads English, or the first enabled row when English is not offered.
    engine::SystemLanguage FallbackToLanguage(engine::SystemLanguage desired) const;

    void ReloadAllStaticTexts();
    void ReloadAllDynamicTexts();

    // Replaces the table's contents with the lines "<id> <text>"; lines
    // without a blank or a numeric id are skipped; a repeated id keeps its
    // first text (logged with source).
    static void CreateDatabase(const std::vector<std::string>& lines, TextTable& table,
                               const std::string& source = "");
    // A resource's text split at every CR and LF, empty lines dropped.
    static std::vector<std::string> SplitLines(const std::string& text);

    // Developer aid: every second, loads the device language when it differs
    // from the current one.
    engine::Routine CheckSystemLanguage();

private:
    void Load_Internal(engine::SystemLanguage language, TextTable& table, bool force);
    // The language to start in for the saved one, when its row is gone.
    std::optional<engine::SystemLanguage> StartLanguage(engine::SystemLanguage saved) const;
    engine::SystemLanguage SavedLanguage() const;
};
