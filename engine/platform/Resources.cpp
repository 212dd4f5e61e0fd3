/*
 * Turns a relative resource name into a file below the data folder and reads it whole as bytes,
 * text or a picture. Lookups all go through Locate, which checks the name, joins it to the current
 * data folder and probes the disk; the loaders then open the path it returns. The override is the
 * one piece of shared state. It and the environment are read again on each lookup and nothing is
 * cached, so a change applies from the next call.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#ifndef STORAGE_DATA_DIR
#define STORAGE_DATA_DIR "data"
#endif

namespace engine {

namespace {
std::filesystem::path& Override()
{
    static std::filesystem::path dir;
    return dir;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}
} // namespace

bool Resources::SafePath(const std::string& path)
{
    if (path.empty()) return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Works on the text of the path, part by part: "a/../b" is refused although it would end
    // inside the folder, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::filesystem::path Resources::DataDir()
{
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("STORAGE_DATA_DIR"); env && *env) return env;
    return STORAGE_DATA_DIR;
}

void Resources::SetDataDir(const std::filesystem::path& dir) { Override() = dir; }

std::optional<std::filesystem::path> Resources::Locate(const std::string& path, const std::string& extension)
{
    if (!SafePath(path)) {
        Log::Warning(Log::Str("Resource path '", path, "' refused: it must be relative to the data folder"));
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path base = DataDir() / path;
    // The extension is appended, not substituted, and tried before the bare name: with ".txt",
    // "Texts/v1.2" looks for "Texts/v1.2.txt" first. Passing ec makes a failed probe count as no
    // file instead of throwing.
    if (!extension.empty()) {
        std::filesystem::path withExt = base;
        withExt += extension;
        if (std::filesystem::is_regular_file(withExt, ec)) return withExt;
    }
    if (std::filesystem::is_regular_file(base, ec)) return base;
    return std::nullopt;
}

bool Resources::Exists(const std::string& path, const std::string& extension)
{
    return Locate(path, extension).has_value();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path)
{
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadText(const std::string& path)
{
    auto file = Locate(path, ".txt");
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // A byte-order mark is an editor's artefact, not part of the first line.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::optional<Image> Resources::LoadImage(const std::string& path)
{
    auto file = Locate(path, ".png");
    if (!file) return std::nullopt;
    auto image = Image::ReadPng(file->string());
    // A missing file has already returned without this error, so callers may probe for optional
    // pictures quietly.
    if (!image) Log::Error(Log::Str("Picture '", path, "' could not be decoded"));
    return image;
}

} // namespace engine
