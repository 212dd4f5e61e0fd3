/*
 * Turns the records of panels/ModularPanels.json into shared, read-only settings objects.
 * LoadModularPanelSettings has the registry run ReadModularPanelSettings on each record, and that
 * function passes the entries of panelBlocks to ReadBlock. The readers do not stop at a bad field,
 * so the verdict on the file falls in one place, at Finish. A failure there gives an empty list
 * instead of a partial one.
 */
#include "game/ui/modular/ModularPanelData.h"

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Sprite.h"

using engine::AssetReference;
using engine::DataReader;

namespace {

const engine::EnumNames<GenericPanelType>& PanelTypeNames()
{
    // The strings live in a static of their own, built before names, so they outlast the entries
    // made from them. The second initialiser indexes text by enum value, so both loops must cover
    // the same range in the same order.
    static const std::vector<std::string> text = [] {
        std::vector<std::string> out;
        for (int v = 0; v < kGenericPanelTypeCount; ++v) out.push_back(GenericPanelTypeName(GenericPanelType(v)));
        return out;
    }();
    static const engine::EnumNames<GenericPanelType> names = [] {
        engine::EnumNames<GenericPanelType> out;
        for (int v = 0; v < kGenericPanelTypeCount; ++v) out.emplace_back(text[size_t(v)], GenericPanelType(v));
        return out;
    }();
    return names;
}

std::shared_ptr<const ModularPanelBlockSO> ReadBlock(DataReader& r)
{
    const std::string kind = r.String("Kind", false);
    if (kind == "Button") {
        auto b = std::make_shared<ModularPanelBlockSO_Button>();
        b->ButtonPrefab_AS = AssetReference(r.String("ButtonPrefab_AS", false));
        b->ButtonName = r.String("ButtonName");
        return b;
    }
    if (kind == "Image") {
        auto b = std::make_shared<ModularPanelBlockSO_Image>();
        b->ImagePrefab_AS = AssetReference(r.String("ImagePrefab_AS", false));
        const std::string picture = r.OptionalString("ImageSprite", "");
        if (!picture.empty()) b->ImageSprite = engine::SpriteCache::Load(picture);
        return b;
    }
    if (kind == "Text") {
        auto b = std::make_shared<ModularPanelBlockSO_Text>();
        b->TextPrefab_AS = AssetReference(r.String("TextPrefab_AS", false));
        b->Text = r.String("Text");
        return b;
    }
    // An empty kind gets no message here, but it still gives a null block like an unknown one.
    if (!kind.empty()) r.Error("Kind", "unknown block kind '" + kind + "' (Button, Image or Text)");
    return nullptr;
}

} // namespace

std::shared_ptr<const ModularPanelSettingsSO> ReadModularPanelSettings(DataReader& r)
{
    auto s = std::make_shared<ModularPanelSettingsSO>();
    s->CurrentPanelType = r.Enum("CurrentPanelType", PanelTypeNames());
    s->basePanel_AS = AssetReference(r.String("basePanel_AS", false));
    s->HeaderName = r.String("HeaderName");
    s->ShowCloseButton = r.Bool("ShowCloseButton");
    // ReadBlock returns null for a kind it does not know. Dropping those here keeps the remaining
    // blocks in file order: Button, unknown, Text becomes Button, Text.
    for (auto& block : r.List<std::shared_ptr<const ModularPanelBlockSO>>("panelBlocks", ReadBlock))
        if (block) s->panelBlocks.push_back(std::move(block));
    s->SortingId = r.OptionalInt("SortingId", 0);
    return s;
}

const std::vector<std::shared_ptr<const ModularPanelSettingsSO>>& LoadModularPanelSettings()
{
    // The static is filled by the first call and kept, so a failed load is kept too: later calls
    // return the same empty list without reading the file again.
    static const std::vector<std::shared_ptr<const ModularPanelSettingsSO>> all = [] {
        std::vector<std::shared_ptr<const ModularPanelSettingsSO>> out;
        engine::DataRegistry reg;
        using Record = std::shared_ptr<const ModularPanelSettingsSO>;
        reg.LoadFile<Record>("panels/ModularPanels.json", ReadModularPanelSettings);
        if (!reg.Finish()) {
            engine::Log::Error(reg.ErrorReport());
            return out;
        }
        // The registry is local to this initialiser. Copying each shared_ptr keeps its record
        // alive after reg is gone.
        for (const Record* s : reg.All<Record>()) out.push_back(*s);
        return out;
    }();
    return all;
}
