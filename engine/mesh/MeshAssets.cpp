/*
 * Turns asset paths into parsed glTF files, meshes and clips, through loaders and checks that it
 * registers with Assets. A "file#name" path is split, its file part goes through LoadGltfFile to
 * Assets and so to ReadFileAsset, and the name is then looked up in the parsed file. ReadFileAsset
 * tries a kept form before it parses, and keeps a new one after a parse that worked. A failure
 * gives null, and the caller's error string carries the reason.
 */
#include "engine/mesh/MeshAssets.h"

#include <filesystem>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/content/BuildIdentity.h"
#include "engine/content/ContentCache.h"
#include "engine/content/SafeRead.h"
#include "engine/mesh/GltfKeptForm.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// "file#name" split at its last '#'; false when either side is empty.
bool Split(std::string_view path, std::string_view& file, std::string_view& name) {
    // "Meshes/Runner.glb#Body" has its '#' at 17, so file takes the first 17 characters and name
    // is "Body". Both are views into path and last no longer than its characters.
    const auto hash = path.rfind('#');
    if (hash == std::string_view::npos) return false;
    file = path.substr(0, hash);
    name = path.substr(hash + 1);
    return !file.empty() && !name.empty();
}

std::shared_ptr<void> ReadFileAsset(Assets& assets, std::string_view path, std::string* error) {
    // The size tests come first because size() - 5 on a shorter path would wrap round and make
    // substr throw. Case counts: "A.GLB" is refused.
    const std::string_view ext = path.size() >= 5 ? path.substr(path.size() - 5) : std::string_view();
    if (ext != ".gltf" && (path.size() < 4 || path.substr(path.size() - 4) != ".glb")) {
        if (error) *error = "\"" + std::string(path) + "\" is not a .glb or .gltf file";
        return nullptr;
    }
    auto file = assets.Resolve("assets", path, "", error);
    if (!file) return nullptr;
    const std::string label = assets.Label(*file);
    auto bytes = ReadRegularFile(file->string(), kMaxContentFileBytes, error);
    if (!bytes) return nullptr;
    // A .glb holds all it needs, so its read form depends only on its bytes, the label that
    // names its meshes and the reader that made it (this very build): kept across starts, it
    // spares the parse.
    const std::string& build = ProgramBuildIdentity();
    // A .gltf may draw on other files, whose changes would not show in its own bytes. Without a
    // build identity, forms made by different readers could not be told apart.
    const bool selfContained = ext != ".gltf" && !build.empty();
    // The zero bytes keep the parts apart: build "a" with label "bc" must not give the same key as
    // "ab" with "c".
    const std::string source = selfContained ? build + '\0' + label + '\0' + *bytes : std::string();
    // A kept form that does not decode is passed over, and the file is parsed as usual.
    if (selfContained)
        if (auto kept = KeptForm(source, "glbform1"))
            if (auto decoded = DecodeGltfForm(*kept)) return decoded;
    // Buffers and images a .gltf names by uri: beside it or below, under the same rules.
    const fs::path folder = fs::path(std::string(path)).parent_path();
    GltfExternalReader external = [&assets, folder](const std::string& uri,
                                                    std::string* err) -> std::optional<std::string> {
        const fs::path rel = (folder / uri).lexically_normal();
        if (uri.empty() || fs::path(uri).is_absolute() || rel.empty() || *rel.begin() == "..") {
            if (err) *err = "\"" + uri + "\" lies outside the file's folder";
            return std::nullopt;
        }
        auto named = assets.Resolve("assets", rel.generic_string(), "", err);
        if (!named) return std::nullopt;
        return ReadRegularFile(named->string(), kMaxContentFileBytes, err);
    };
    auto read = ReadGltf(*bytes, label, external, error);
    // Keeping the form is optional: when it cannot be encoded, the parsed file is still returned.
    if (read && selfContained)
        if (auto form = EncodeGltfForm(*read)) KeepForm(source, "glbform1", *form);
    return read;
}

// The shared half of LoadMesh and LoadFileClip: find gets the parsed file and the name, and a null
// from it becomes the "has no" message.
template <class T, class Find>
std::shared_ptr<const T> FindIn(Assets& assets, std::string_view path, const char* kind, std::string* error,
                                Find find) {
    std::string_view file, name;
    if (!Split(path, file, name)) {
        if (error)
            *error = "\"" + std::string(path) + "\" should name a file and a " + kind + ": \"File.glb#Name\"";
        return nullptr;
    }
    auto gltf = LoadGltfFile(assets, file, error);
    if (!gltf) return nullptr;
    auto found = find(*gltf, name);
    if (!found && error)
        *error = std::string(file) + " has no " + kind + " named \"" + std::string(name) + "\"";
    return found;
}

// Initialising this constant runs the lambda once, which is what makes the registrations happen.
const bool kRegistered = [] {
    Assets::RegisterLoader(typeid(GltfFile), &ReadFileAsset);
    // LoadMesh gives a const Mesh that others may share, so the path can only be set on a copy.
    Assets::RegisterLoader(typeid(Mesh), [](Assets& assets, std::string_view path, std::string* error) {
        auto found = LoadMesh(assets, path, error);
        if (!found) return std::shared_ptr<void>();
        // The copy carries the path that named it, so a renderer can be written back as read.
        auto named = std::make_shared<Mesh>(*found);
        named->path = std::string(path);
        return std::static_pointer_cast<void>(named);
    });
    RegisterFileClipFinder([](World& world, std::string_view name, std::string* error) {
        return LoadFileClip(world.assets(), name, error);
    });
    for (const char* ext : {".glb", ".gltf"})
        Assets::RegisterFileCheck(ext, [](Assets& assets, std::string_view path, std::string* problem) {
            if (LoadGltfFile(assets, path, problem)) return true;
            // The report names the file already.
            const std::string named = "assets/" + std::string(path) + ": ";
            // "assets/A.glb: bad header" becomes "bad header"; a message without the prefix at its
            // very start is left whole.
            if (problem && problem->rfind(named, 0) == 0) problem->erase(0, named.size());
            return false;
        });
    // A controller's states that play clips from files must find them.
    Assets::RegisterRecordCheck(
        "AnimatorController", [](Assets& assets, const void* record, std::vector<std::string>& problems) {
            const auto& controller = *static_cast<const AnimatorController*>(record);
            for (const auto& layer : controller.layers)
                for (const auto& state : layer.states) {
                    std::string error;
                    // The controller's own clips come first, so a file is loaded only for a
                    // file-style name that the controller does not hold itself.
                    if (NamesFileClip(state.clip) && !controller.FindClip(state.clip) &&
                        !LoadFileClip(assets, state.clip, &error))
                        problems.push_back("state \"" + state.name + "\": " + error);
                }
        });
    return true;
}();

}  // namespace

// The cast from void is unchecked, so the typeid here must be the one ReadFileAsset is registered
// under.
std::shared_ptr<const GltfFile> LoadGltfFile(Assets& assets, std::string_view path, std::string* error) {
    return std::static_pointer_cast<const GltfFile>(assets.LoadAsset(nullptr, typeid(GltfFile), path, error));
}

std::shared_ptr<const Mesh> LoadMesh(Assets& assets, std::string_view path, std::string* error) {
    return FindIn<Mesh>(assets, path, "mesh or node", error,
                        [](const GltfFile& f, std::string_view name) { return f.FindMesh(name); });
}

std::shared_ptr<const AnimationClip> LoadFileClip(Assets& assets, std::string_view path, std::string* error) {
    return FindIn<AnimationClip>(assets, path, "animation", error,
                                 [](const GltfFile& f, std::string_view name) { return f.FindClip(name); });
}

}  // namespace engine
