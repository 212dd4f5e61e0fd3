/*
 * Builds a label's text in a fixed order: source text, then the optional value, then line breaks,
 * with upper case applied last and only to what is shown. Creation, enabling and language
 * refreshes all run the same method.
 */
#include "game/ui/LocalizedText.h"

#include <vector>

#include "engine/ui/Unicode.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/LocalizationManager.h"

namespace {
// The two characters backslash and n, as translators type them, become a line feed and a carriage return.
std::string ExpandLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next character is read, so a lone backslash at the end
        // is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\n\r";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

void LocalizedText::Awake()
{
    textUpdate = GetComponent<engine::Text>();
    GetDisplayTextUpdate();
}

void LocalizedText::OnEnable()
{
    textUpdate = GetComponent<engine::Text>();
    GetDisplayTextUpdate();
}

void LocalizedText::IupdateStaticText() { GetDisplayTextUpdate(); }

void LocalizedText::SetTextDirty() { m_DisplayText.clear(); }

void LocalizedText::GetDisplayTextUpdate()
{
    std::string text;
    if (m_TextID != 0)
        text = LocalizationManager::Instance ? LocalizationManager::Instance->GetText(m_TextID) : "";
    else if (textUpdate)
        text = textUpdate->text();
    // The value goes in before line breaks are expanded, so a break typed inside the value is
    // expanded too.
    if (!m_DisplayTextValue.empty()) text = FormatText(text, {m_DisplayTextValue});
    text = ExpandLineBreaks(text);
    // Holds the text before upper-casing, and is stored even when there is no label to fill.
    m_DisplayText = text;
    if (!textUpdate) return;
    if (m_TextID == 0 && textUpdate->text() == text) return;
    if (text.empty())
        textUpdate->SetText("");
    else
        textUpdate->SetText(m_IsUpperCase ? engine::ToUpperInvariant(text) : text);
}
