#pragma once
// How a surface is drawn: a base colour (its alpha makes a transparent
// material see-through), an optional texture, lit or unlit. Materials are
// shared assets held by std::shared_ptr; a renderer's own instances are
// clones (see Renderer::materials()).

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Material {
public:
    enum class Blend {
        Auto,         // transparent when the colour's alpha is below 1
        Opaque,       // alpha ignored
        Transparent,  // blended over what is behind, after every opaque surface
    };
    enum class Cull { Back, Off };

    explicit Material(std::string name = "Material", Color color = Color::white());

    std::string name;
    Color color = Color::white();
    // Multiplied with the colour; sampled nearest, repeating, v up.
    std::shared_ptr<const Image> mainTexture;
    Vector2 mainTextureScale = Vector2::one();
    Vector2 mainTextureOffset = Vector2::zero();
    bool lit = true;
    Blend blend = Blend::Auto;
    Cull cull = Cull::Back;
    // Draw order among transparent surfaces at the same distance (lower first).
    int renderQueueOffset = 0;

    bool transparent() const { return blend == Blend::Transparent || (blend == Blend::Auto && color.a < 1.0f); }

    // Named textures ("_MainTex" is mainTexture); game code passes render
    // textures to materials this way.
    void SetTexture(const std::string& property, std::shared_ptr<const Image> texture);
    std::shared_ptr<const Image> GetTexture(const std::string& property) const;
    bool HasTexture(const std::string& property) const;

    std::shared_ptr<Material> Clone() const;

private:
    std::map<std::string, std::shared_ptr<const Image>> textures_;
};

} // namespace engine
