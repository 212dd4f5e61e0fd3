/*
 * Deals lines out of a working copy and refills it from the full list once it is empty. The text
 * and the key variants share Draw, so both use up the same cycle.
 */
#include "game/ui/PhrasesSO.h"

#include <utility>

#include "engine/serial/PlatformRandom.h"
#include "game/core/localisation/LocalizationManager.h"

namespace {
std::string TextOf(const std::shared_ptr<LocalizationEnumClass>& key)
{
    if (!key || !LocalizationManager::Instance) return "";
    return LocalizationManager::Instance->GetEnumText(key->LocalizationEnums());
}
} // namespace

PhrasesSO::PhrasesSO(std::vector<std::shared_ptr<LocalizationEnumClass>> lines)
    : LocalizationTextList(std::move(lines))
{
    Initialize();
}

void PhrasesSO::Initialize() { LocalizationTextListCopy = LocalizationTextList; }

std::shared_ptr<LocalizationEnumClass> PhrasesSO::Draw(bool random)
{
    // With lines A, B and C, ordered draws give A, B, C, and the fourth refills and gives A. In
    // random order the last line of one cycle can also open the next.
    if (LocalizationTextListCopy.empty()) Initialize();
    // Still empty after the refill means the set has no lines at all.
    if (LocalizationTextListCopy.empty()) return nullptr;
    const int count = static_cast<int>(LocalizationTextListCopy.size());
    const int index = random ? engine::PlatformRandom::Default().Range(0, count) : 0;
    std::shared_ptr<LocalizationEnumClass> line = LocalizationTextListCopy[static_cast<size_t>(index)];
    LocalizationTextListCopy.erase(LocalizationTextListCopy.begin() + index);
    return line;
}

std::string PhrasesSO::GiveMeRandomPhrase() { return TextOf(Draw(true)); }

std::string PhrasesSO::GiveMeNextPhrase() { return TextOf(Draw(false)); }

std::shared_ptr<LocalizationEnumClass> PhrasesSO::GiveMeRandomPhraseLocalised() { return Draw(true); }

std::shared_ptr<LocalizationEnumClass> PhrasesSO::GiveMeNextPhraseLocalised() { return Draw(false); }
