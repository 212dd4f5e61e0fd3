/*
 * Routes texture access by property name: "_MainTex" goes to the mainTexture field, other names to
 * a map.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
const char* const MainTex = "_MainTex";
}

Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

void Material::SetTexture(const std::string& property, std::shared_ptr<const Image> texture)
{
    if (property == MainTex) {
        mainTexture = std::move(texture);
        return;
    }
    textures_[property] = std::move(texture);
}

std::shared_ptr<const Image> Material::GetTexture(const std::string& property) const
{
    if (property == MainTex) return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasTexture(const std::string& property) const
{
    // True for "_MainTex" even while mainTexture is null, and for any other name once set, even to
    // null.
    return property == MainTex || textures_.count(property) != 0;
}

std::shared_ptr<Material> Material::Clone() const
{
    // The copy shares the texture images but has its own colour, settings and texture map.
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

} // namespace engine
