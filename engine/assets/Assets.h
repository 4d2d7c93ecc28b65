#pragma once
// Everything the game loads by name lives under one content root:
//
//   content/project.json        {"scenes": ["Splash", "Level"], "layers": {"8": "Breakable"},
//                                "layersThatNeverMeet": [["Ragdoll", "Pickup"]], "tags": ["Player", "ST"]}
//   content/scenes/<Name>.json  {"roots": [ objects ]}
//   content/assets/<path>.json  a template {"template": object} or a record
//                               {"record": "TypeName", "fields": {...}}, by path ("Levels/Lv7")
//   content/sounds/<name>.wav   sound clips by name
//
// Asset paths are relative; one that is absolute or climbs out of the root is refused.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

class Assets final : public SceneSource {
public:
    // Loads an asset of a type that is not a record (e.g. sound clips) from its path.
    using Loader = std::function<std::shared_ptr<void>(Assets&, std::string_view path, std::string* error)>;

    Assets(World& world, std::string contentRoot);
    ~Assets() override;

    bool HasContent() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }
    // Reads project.json (scene order, layer names, tags) and becomes the world's scene source.
    // False with errors when the root or its project file is unusable.
    bool Open(std::vector<ContentError>* errors = nullptr);

    // Whether objects may carry this tag: one of project.json's "tags", or "Untagged". A project
    // that lists no tags accepts any.
    bool TagDeclared(std::string_view tag) const;

    // The file behind an asset path, or nullopt with an error (bad path, missing file).
    std::optional<std::filesystem::path> Resolve(std::string_view folder, std::string_view path,
                                                 std::string_view extension, std::string* error) const;

    // A template object, loaded once and kept (never live) in the world's template scene.
    GameObject* Template(std::string_view path, std::string* error = nullptr);
    // Objects in a loaded template, itself included (what a copy of it costs).
    std::size_t TemplateObjectCount(const GameObject& templ) const;
    // Templates nest through instances at most this deep; past it the chain is refused.
    static constexpr std::size_t kMaxTemplateDepth = 32;

    // A live copy of a template in the active scene (or under parent); null when it fails.
    GameObject* InstantiateTemplate(std::string_view path, GameObject* parent = nullptr);

    // A shared asset by path: a record file, or through a loader registered for its type.
    std::shared_ptr<void> LoadAsset(const TypeInfo* type, std::type_index cppType, std::string_view path,
                                    std::string* error = nullptr);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadAsset(TypeRegistry::Get().Of<T>(), typeid(T), path, error));
    }
    static void RegisterLoader(std::type_index cppType, Loader loader);

    // SceneSource
    std::vector<std::string> SceneNames() const override { return sceneNames_; }
    bool BuildScene(std::string_view name, Scene& into, std::string& error) override;

    // A rule CheckAll applies to every record of a type (or a type derived from it) beyond its
    // fields' kinds, e.g. that the names it holds lead to files. Appends one text per problem.
    using RecordCheck = std::function<void(Assets&, const void* record, std::vector<std::string>& problems)>;
    static void RegisterRecordCheck(std::string typeName, RecordCheck check);

    // A rule every built template and scene applies to each component of a type (or a type
    // derived from it), for values no field kind can refuse, e.g. a path whose points all lie in
    // one place. A problem refuses the file, in the game and in CheckAll alike.
    using ComponentCheck = std::function<void(const Component&, std::vector<std::string>& problems)>;
    static void RegisterComponentCheck(std::string typeName, ComponentCheck check);

    // A check CheckAll makes of every file under assets/ whose name ends in extension (".glb"),
    // by its asset path; false with the problem.
    using FileCheck = std::function<bool(Assets&, std::string_view path, std::string* problem)>;
    static void RegisterFileCheck(std::string extension, FileCheck check);

    // Every problem met while loading, in order, for reports.
    const std::vector<ContentError>& Errors() const { return errors_; }
    // Loads every scene, template and record under the root and returns every problem found.
    std::vector<ContentError> CheckAll();

    // Reads a JSON file; nullopt with an error naming the file, line and column.
    static std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error);
    // The same, parsed once per process and shared while the file's bytes stay the same, so
    // levels loaded again and later worlds skip the parse (see ContentCache.h).
    static std::shared_ptr<const Json> ParsedJsonFile(const std::filesystem::path& file, std::string* error);
    std::string Label(const std::filesystem::path& file) const;

private:
    bool LoadRecordFile(const TypeInfo* type, const std::filesystem::path& file, std::shared_ptr<void>& out,
                        std::string* error);
    void Report(const std::vector<ContentError>& errors);
    static void ReadLayersThatNeverMeet(const Json& project, std::vector<ContentError>& found);
    // Runs the component checks over the trees of roots, adding an error per problem.
    void CheckComponents(const std::vector<GameObject*>& roots, const std::string& fileLabel,
                         std::vector<ContentError>& errors) const;
    // A scene file by name, listed in project.json or not.
    bool BuildSceneFile(std::string_view name, Scene& into, std::string& error);
    // Whether any part of below, taken from the root down, is a symbolic link (or cannot be
    // looked at).
    bool LinkBelow(const std::filesystem::path& below) const;
    // The same for the folders on the way only.
    bool FolderLinkBelow(const std::filesystem::path& below) const;

    World& world_;
    std::filesystem::path root_;
    std::vector<std::string> sceneNames_;
    std::optional<std::set<std::string, std::less<>>> declaredTags_;
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::map<const GameObject*, std::size_t> templateSizes_;
    // Templates that failed, with their error, so a template used in many places (or checked
    // on its own after its users) is built and reported once.
    std::map<std::string, std::string, std::less<>> failedTemplates_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> assets_;
    std::vector<ContentError> errors_;
    // Folders below the root already found to be folders and not links.
    mutable std::set<std::string, std::less<>> linkFreeFolders_;
};

}  // namespace engine
