/*
 * Lets the player pick a portrait and type a name, starting from the stored record. Initialize
 * must fill the portrait buttons before it preselects one, because the stored PID is a position in
 * the selector's button list. Confirming turns the selection back into such a position, cleans the
 * name, writes the record and saves it; the closing button ends the panel without writing.
 */
#include "game/menu/UI_Panel_ChoosePlayerImageAndName.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Unicode.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/menu/MenuShared.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_SelectorPortrait.h"

namespace {
// Besides the ASCII blanks, this covers the no-break space (0xA0) and the ideographic space
// (0x3000), so a name made of those alone counts as empty.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x3000; }
} // namespace

// Fills rows in order with the row length rounded up. With n = 7 and r = 2 a row holds (7 + 1) / 2
// = 4, so portraits 0 to 3 go to row 0 and 4 to 6 to row 1. The early return avoids a division by
// zero, and the cap keeps a k beyond n inside the last row.
int UI_Panel_ChoosePlayerImageAndName::RowOfPortrait(int k, int n, int r)
{
    if (r <= 0 || n <= 0) return 0;
    const int rowLength = (n + r - 1) / r;
    return std::min(k / rowLength, r - 1);
}

// Works on decoded code points, so the limit counts characters rather than bytes and a cut never
// splits a UTF-8 sequence. A limit of 0 or less means no cut.
std::string UI_Panel_ChoosePlayerImageAndName::CleanPlayerName(const std::string& typed, int limit)
{
    std::u32string s = engine::DecodeUtf8(typed);
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    s = s.substr(b, e - b);
    if (limit > 0 && s.size() > static_cast<size_t>(limit)) {
        // The cut can expose a blank inside the name, hence the second trim: "Anna Maria" with
        // limit 5 becomes "Anna " and then "Anna".
        s.resize(static_cast<size_t>(limit));
        while (!s.empty() && IsBlank(s.back())) s.pop_back();
    }
    if (s.empty()) return "Nick";
    return engine::EncodeUtf8(s);
}

void UI_Panel_ChoosePlayerImageAndName::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    if (TMPInput) {
        TMPInput->SetCharacterLimit(PlayerNameLimit);
        // Typed text is shown as typed: no tags.
        if (TMPInput->textComponent) TMPInput->textComponent->SetRichText(false);
    }
    FillCharacters();
    ShowPlayerOldNameAndSelectOldImage();
}

void UI_Panel_ChoosePlayerImageAndName::FillCharacters()
{
    PlayerSettingsManager* settings = MenuSettings();
    if (!settings || !Selector || !PortraitButtonPrefab) return;
    const auto& portraits = settings->yourCharacter.CharacterGroup;
    const int n = static_cast<int>(portraits.size());
    const int r = static_cast<int>(ButtonsParent.size());
    // Without rows RowOfPortrait would still answer 0, which is no valid index into an empty
    // ButtonsParent.
    if (r == 0) return;
    for (int k = 0; k < n; ++k) {
        const engine::Ref<engine::RectTransform>& row = ButtonsParent[size_t(RowOfPortrait(k, n, r))];
        if (!row || !portraits[size_t(k)]) continue;
        engine::GameObject* button = engine::GameObject::Instantiate(PortraitButtonPrefab, row.get());
        auto* portrait = button ? button->GetComponent<UI_SelectorPortrait>() : nullptr;
        if (!portrait) continue;
        portrait->OpponentName = portraits[size_t(k)]->CharacterName;
        if (portrait->FaceImage) portrait->FaceImage->sprite = engine::SpriteCache::Load(portraits[size_t(k)]->CharacterImage);
        Selector->AddAndInitializeButton(portrait);
    }
}

// Finds the selected button by identity and returns its place in the selector's list, or -1 when
// nothing is selected or the button is not in the list.
int UI_Panel_ChoosePlayerImageAndName::SelectedIndex() const
{
    if (!Selector || !Selector->CurrentSelectedButton) return -1;
    const auto& all = Selector->AllSelectableButons;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == Selector->CurrentSelectedButton.get()) return static_cast<int>(i);
    return -1;
}

void UI_Panel_ChoosePlayerImageAndName::ShowPlayerOldNameAndSelectOldImage()
{
    const PlayerNameIDData stored = PlayerSettingsManager::GetStoredPlayerData();
    // Set without notifying, so filling in the old name does not count as typing.
    if (TMPInput) TMPInput->SetTextWithoutNotify(stored.Pname);
    if (!Selector) return;
    // A first-time player has PID -1 and starts with portrait 0 preselected.
    int id = stored.PID < 0 ? 0 : stored.PID;
    const int count = static_cast<int>(Selector->AllSelectableButons.size());
    if (count > 0 && id >= count) {
        // A store from a build with more portraits: the nearest one stands in.
        engine::Log::Warning(engine::Log::Str("Saved portrait ", id, " is beyond the ", count,
                                              " portraits: portrait ", count - 1, " is preselected"));
        // With 10 portraits, a stored PID of 12 becomes 9. The record itself is untouched until
        // the player confirms.
        id = count - 1;
    }
    Selector->PreselectButtonByID(id);
}

void UI_Panel_ChoosePlayerImageAndName::StorePlayerNameAndSelectedImage()
{
    const int count = Selector ? static_cast<int>(Selector->AllSelectableButons.size()) : 0;
    const int index = SelectedIndex();
    const std::string name = CleanPlayerName(TMPInput ? TMPInput->text() : "", PlayerNameLimit);
    // With no portrait selected the stored picture and gender stay as they are.
    const PlayerNameIDData stored = PlayerSettingsManager::GetStoredPlayerData();
    // The gender is derived from the index together with the count, so both must come from the
    // same button list.
    PlayerSettingsManager::SetStoredPlayerData(
        index < 0 ? PlayerNameIDData(name, stored.PID, stored.gender)
                  : PlayerNameIDData(name, index, PlayerSettingsManager::GenderOfIndex(index, count)));
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->saveLoadMgr) hub->saveLoadMgr->SaveSpecific(SaveLoadThis::PlayerData);
}

void UI_Panel_ChoosePlayerImageAndName::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    // A given action replaces the default entirely; nothing is stored or closed here unless that
    // action does it.
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    engine::Ref<UI_Panel_ChoosePlayerImageAndName> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (!self || !self->PanelRoutine) return;  // already closing
        // Stored before the panel ends, because the callbacks of the start button and the options
        // panel read the stored record when it closes.
        self->StorePlayerNameAndSelectedImage();
        self->ClearPanelRoutine();
        if (self->UIOpenable && self->UIOpenable->ClosingButton) self->UIOpenable->ClosingButton->SetInteractable(false);
    });
}

void UI_Panel_ChoosePlayerImageAndName::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    UIOpenable->ClosingButton->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_ChoosePlayerImageAndName> self(this);
    UIOpenable->ClosingButton->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
}

engine::Routine UI_Panel_ChoosePlayerImageAndName::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_ChoosePlayerImageAndName::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }
