/*
 * Locates, parses, builds and caches the content of a game folder, and can check that whole folder
 * in one run. Open() reads project.json and, if it has no errors, makes this object the world's
 * scene source. Resolve() turns an asset name into a file path inside the root, and the template,
 * record, clip and scene code here gets its files through it. Templates and assets are cached by
 * path, and failed template builds are remembered with their message. Report() prints content
 * errors and appends them to errors_, whose growth CheckAll() uses to tell what was already
 * reported. The loader and check registries are static, so all Assets objects share them.
 */
#include "engine/assets/Assets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/SafeRead.h"
#include "engine/scene/LayerMatrix.h"
#include "engine/scene/Layers.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The name "hit" reads sounds/hit.wav. The clip is named after the requested path, not the
// resolved file.
std::shared_ptr<void> LoadClip(Assets& assets, std::string_view path, std::string* error) {
    auto file = assets.Resolve("sounds", path, ".wav", error);
    if (!file) return nullptr;
    auto clip = AudioClip::LoadWav(*file, error);
    if (clip) clip->name = std::string(path);
    return clip;
}

// A function-local static exists from the first call on, so a loader can be registered even during
// static initialisation of another source file. Registering a type again replaces its loader,
// including the built-in one for clips.
std::map<std::type_index, Assets::Loader>& Loaders() {
    static std::map<std::type_index, Assets::Loader> loaders = {{typeid(AudioClip), &LoadClip}};
    return loaders;
}

// Reads a record file's nested asset references; object references make no sense there.
class RecordReadContext final : public ReadContext {
public:
    explicit RecordReadContext(Assets& assets) : assets_(assets) {}
    // Failures are thrown as FieldError, which LoadRecordFile() catches around ReadFields() and
    // turns into its error text.
    GameObject* ResolveObject(const Json& v) override {
        if (v.is_object() && v.contains("template") && v["template"].is_string()) {
            std::string error;
            if (GameObject* t = assets_.Template(v["template"].get<std::string>(), &error)) return t;
            throw FieldError{error};
        }
        throw FieldError{"a record can refer to templates ({\"template\": path}) but not to scene objects"};
    }
    std::shared_ptr<void> ResolveAsset(const TypeInfo* type, std::type_index cppType, const Json& v) override {
        std::string path = v.is_string() ? v.get<std::string>() : "";
        // Both "path" and {"asset": "path"} are accepted. Every other shape leaves path empty, and
        // the next line refuses it together with an explicitly empty path.
        if (v.is_object() && v.contains("asset") && v["asset"].is_string()) path = v["asset"].get<std::string>();
        if (path.empty()) detail::ThrowKind("{\"asset\": \"path\"}", v);
        std::string error;
        auto asset = assets_.LoadAsset(type, cppType, path, &error);
        if (!asset) throw FieldError{error};
        return asset;
    }

private:
    Assets& assets_;
};

// A multimap, so several checks can be registered for one type name and all of them run.
std::multimap<std::string, Assets::RecordCheck>& RecordChecks() {
    static std::multimap<std::string, Assets::RecordCheck> checks;
    return checks;
}

// The templates being built, outermost first: a template met again inside itself is a cycle,
// and a chain longer than kMaxTemplateDepth is refused before it can exhaust the stack.
std::vector<std::string>& TemplatesBeingLoaded() {
    static std::vector<std::string> loading;
    return loading;
}

// Shows chains of up to 8 names in full and longer ones as their first and last three. With 10
// names, indices 0 to 2 are added, "(4 more)" stands for 3 to 6, and i jumps to 7 so that 7 to 9
// follow. The name that ended the chain comes last in either case.
std::string DescribeChain(const std::vector<std::string>& chain, const std::string& next) {
    std::string text;
    auto add = [&](const std::string& name) { text += (text.empty() ? "" : " -> ") + name; };
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain.size() > 8 && i == 3) {
            text += " -> ... (" + std::to_string(chain.size() - 6) + " more)";
            i = chain.size() - 3;
        }
        add(chain[i]);
    }
    add(next);
    return text;
}

std::size_t CountObjects(const GameObject& root) {
    std::size_t n = 1;
    const Transform& t = root.transform();
    for (int i = 0; i < t.ChildCount(); ++i) n += CountObjects(t.GetChild(i)->gameObject());
    return n;
}

}  // namespace

Assets::Assets(World& world, std::string contentRoot) : world_(world) {
    if (!contentRoot.empty()) root_ = fs::path(contentRoot);
}

Assets::~Assets() {
    // Detaches only when this object is still the source, so a source that has since taken its
    // place is left alone.
    if (world_.GetSceneSource() == this) world_.SetSceneSource(nullptr);
}

void Assets::RegisterLoader(std::type_index cppType, Loader loader) { Loaders()[cppType] = std::move(loader); }

namespace {

// A path that cannot be examined also counts as a link, which sends callers to the slower full
// resolution instead of letting them trust the path as written. The folder output is set only when
// the result is false.
bool IsLink(const std::string& path, bool* folder = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return true;
    if (folder) *folder = S_ISDIR(st.st_mode);
    return false;
}

}  // namespace

// Walks the folder prefixes and leaves out the last part: for "assets/Cuts/Intro.json" it looks at
// "assets" and "assets/Cuts". Callers that care about the file itself test it separately.
bool Assets::FolderLinkBelow(const fs::path& below) const {
    const std::string& rel = below.native();
    // Every asset sits in one of a handful of folders: each is looked at once per root.
    for (std::size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
        const std::string_view folder(rel.data(), slash);
        if (linkFreeFolders_.count(folder)) continue;
        bool isFolder = false;
        if (IsLink(root_.native() + '/' + std::string(folder), &isFolder)) return true;
        // Only real folders are remembered. Links and failed lookups are examined again on the
        // next call, while a remembered folder is not looked at again.
        if (isFolder) linkFreeFolders_.emplace(folder);
    }
    return false;
}

bool Assets::LinkBelow(const fs::path& below) const {
    return FolderLinkBelow(below) || IsLink(root_.native() + '/' + below.native());
}

std::string Assets::Label(const fs::path& file) const {
    // Files under the root with no link on the way are named as written; resolving them would
    // give the same name at the cost of looking up every part of both paths.
    const fs::path below = file.lexically_relative(root_);
    // A leading ".." means the file lies outside the root, where the written path cannot serve as
    // a relative name.
    if (!below.empty() && *below.begin() != ".." && !LinkBelow(below)) return below.generic_string();
    std::error_code ec;
    const fs::path rel = fs::relative(file, root_, ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

void Assets::Report(const std::vector<ContentError>& errors) {
    for (const auto& e : errors) {
        std::fprintf(stderr, "content error: %s\n", e.ToString().c_str());
        // CheckAll() compares sizes of this list before and after a step and finally returns its
        // tail, so entries must only be appended while it runs.
        errors_.push_back(e);
    }
}

std::optional<Json> Assets::ReadJsonFile(const fs::path& file, std::string* error) {
    auto text = ReadRegularFile(file.string(), kMaxContentFileBytes, error);
    if (!text) return std::nullopt;
    return ParseJsonSafely<Json>(*text, error);
}

std::shared_ptr<const Json> Assets::ParsedJsonFile(const fs::path& file, std::string* error) {
    return ParsedContentFile(file, error);
}

namespace {

// A layer of a matrix entry: a declared name, or a number 0..31. -1 when it is neither.
int MatrixLayer(const Json& v) {
    // The number is read as 64 bits and range-checked before narrowing; 4294967297 would otherwise
    // pass as layer 1 after truncation.
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        return n >= 0 && n <= 31 ? static_cast<int>(n) : -1;
    }
    return v.is_string() ? Layers::NameToLayer(v.get<std::string>()) : -1;
}

}  // namespace

// "layersThatNeverMeet": [["Ragdoll", "Pickup"], ...]; any pair not listed meets.
void Assets::ReadLayersThatNeverMeet(const Json& project, std::vector<ContentError>& found) {
    // Runs before the key is looked up, so a project without the list gets the defaults rather
    // than pairs left by an earlier project.
    LayerMatrix::ResetToDefaults();
    constexpr const char* kKey = "layersThatNeverMeet";
    if (!project.contains(kKey)) return;
    const Json& pairs = project[kKey];
    if (!pairs.is_array()) {
        found.push_back({"project.json", "", kKey, "expected a list of layer pairs, e.g. [[\"Ragdoll\", \"Pickup\"]]"});
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        const std::string field = std::string(kKey) + "[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
            found.push_back({"project.json", "", field, "expected a pair of layers, got " + pair.dump()});
            continue;
        }
        const int a = MatrixLayer(pair[0]);
        const int b = MatrixLayer(pair[1]);
        // Both sides are checked before giving up on the pair, so two unknown layers produce two
        // errors. The matrix changes only when both are valid.
        for (int side = 0; side < 2; ++side)
            if ((side == 0 ? a : b) < 0)
                found.push_back({"project.json", "", field,
                                 "unknown layer " + pair[static_cast<size_t>(side)].dump() +
                                     " (a number 0..31 or a name under \"layers\")"});
        if (a >= 0 && b >= 0) LayerMatrix::SetMeet(a, b, false);
    }
}

// Collects as many problems as it can instead of stopping at the first. When there are any, it
// returns false and does not attach to the world, though the names, layers and tags already read
// stay in place.
bool Assets::Open(std::vector<ContentError>* errors) {
    std::vector<ContentError> found;
    const fs::path project = root_ / "project.json";
    std::string error;
    auto json = root_.empty() ? std::nullopt : ReadJsonFile(project, &error);
    if (root_.empty()) error = "no content folder was given";
    if (json && !json->is_object()) error = "project.json must be an object";
    if (json && json->is_object()) {
        sceneNames_.clear();
        // On a non-const object, [] inserts null for a missing key, so an absent list fails the
        // array test just as a list of the wrong kind does.
        const Json& scenes = (*json)["scenes"];
        if (!scenes.is_array() || scenes.empty()) found.push_back({"project.json", "", "scenes", "expected a list of scene names"});
        else
            for (const auto& s : scenes) {
                if (s.is_string()) sceneNames_.push_back(s.get<std::string>());
                else found.push_back({"project.json", "", "scenes", "scene names must be texts"});
            }
        if (json->contains("layers")) {
            const Json& layers = (*json)["layers"];
            if (!layers.is_object()) found.push_back({"project.json", "", "layers", "expected {\"8\": \"Name\"}"});
            else
                for (auto it = layers.begin(); it != layers.end(); ++it) {
                    int index = -1;
                    // std::stoi throws for keys with no leading number and for values too large
                    // for an int; index then stays -1 and the range test below reports the entry.
                    try {
                        index = std::stoi(it.key());
                    } catch (...) {
                    }
                    if (index < 0 || index > 31 || !it.value().is_string())
                        found.push_back({"project.json", "", "layers." + it.key(), "expected a layer 0..31 and a name"});
                    else
                        Layers::SetName(index, it.value().get<std::string>());
                }
        }
        // Has to follow the layer names above, because the pairs may refer to layers by those
        // names.
        ReadLayersThatNeverMeet(*json, found);
        // An unset value means the project declares no tags and every tag is accepted. Once "tags"
        // is present the set exists, even if empty, and TagDeclared() accepts only its entries and
        // "Untagged".
        declaredTags_.reset();
        if (json->contains("tags")) {
            const Json& tags = (*json)["tags"];
            declaredTags_.emplace();
            if (!tags.is_array()) found.push_back({"project.json", "", "tags", "expected a list of tag names"});
            else
                for (const auto& tag : tags) {
                    if (tag.is_string()) declaredTags_->insert(tag.get<std::string>());
                    else found.push_back({"project.json", "", "tags", "tag names must be texts"});
                }
        }
    } else {
        found.push_back({"project.json", "", "", error});
    }
    Report(found);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    if (!found.empty()) return false;
    world_.SetSceneSource(this);
    return true;
}

bool Assets::TagDeclared(std::string_view tag) const {
    return !declaredTags_ || tag == "Untagged" || declaredTags_->count(tag) > 0;
}

// Checks the written path first, then the file, then where links lead. For folder "assets", path
// "Cuts/Intro" and extension ".json" the result is assets/Cuts/Intro.json under the root. On
// failure it returns nothing and puts the reason in error, if given.
std::optional<fs::path> Assets::Resolve(std::string_view folder, std::string_view path, std::string_view extension,
                                        std::string* error) const {
    auto fail = [&](std::string message) -> std::optional<fs::path> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (root_.empty()) return fail("no content folder is loaded, so \"" + std::string(path) + "\" cannot be found");
    if (path.empty()) return fail("an empty asset path");
    const fs::path rel(path);
    // Calling front() relies on the empty-path test above. Backslashes are refused because they
    // separate folders on Windows but are ordinary name characters on POSIX systems.
    if (rel.is_absolute() || rel.has_root_name() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return fail("asset path \"" + std::string(path) + "\" must be relative to the content folder");
    for (const auto& part : rel)
        if (part == "..") return fail("asset path \"" + std::string(path) + "\" leaves the content folder");
    fs::path below = fs::path(folder) / rel;
    // Appends rather than replaces, so "Intro.v2" becomes "Intro.v2.json" and keeps its own dot.
    below += extension;
    const fs::path file = root_ / below;
    // One look at the file itself tells a plain file from a link (followed below) and from
    // what is missing.
    struct stat own {};
    const bool found = ::lstat(file.c_str(), &own) == 0;
    const bool link = found && S_ISLNK(own.st_mode);
    std::error_code ec;
    // lstat describes a link itself, not its target, so a link needs is_regular_file(), which
    // follows it. The error_code overload yields false instead of throwing when the target is
    // missing.
    if (!found || (link ? !fs::is_regular_file(file, ec) : !S_ISREG(own.st_mode)))
        return fail("no " + std::string(folder) + " file for \"" + std::string(path) + "\" (" +
                    below.generic_string() + ")");
    // A link inside the root may still point out of it. Without links below the root the file
    // is inside it as written, which spares resolving every part of both paths.
    if (!link && !FolderLinkBelow(below)) return file;
    const fs::path canonRoot = fs::weakly_canonical(root_, ec);
    const fs::path canonFile = ec ? fs::path() : fs::weakly_canonical(file, ec);
    if (ec) return fail("asset path \"" + std::string(path) + "\" cannot be followed: " + ec.message());
    // Compares whole path parts, not characters: a root /data/game must not match a file under
    // /data/game2, although the text has the same beginning. The file is inside only if every part
    // of the root was matched.
    const auto mismatch = std::mismatch(canonRoot.begin(), canonRoot.end(), canonFile.begin(), canonFile.end());
    if (mismatch.first != canonRoot.end())
        return fail("asset path \"" + std::string(path) + "\" leads out of the content folder");
    // Returns the path as written even when links were followed, so Label() starts from the name
    // inside the content folder.
    return file;
}

// Returns the cached template or builds it in the world's template scene. Successful builds,
// malformed bodies and failed builds are remembered. Missing files, cycles and excessive depth are
// not stored by the call that detects them, since the last two depend on which templates are being
// built around it.
GameObject* Assets::Template(std::string_view path, std::string* error) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    if (auto failed = failedTemplates_.find(path); failed != failedTemplates_.end()) {
        if (error) *error = failed->second;
        return nullptr;
    }
    std::string problem;
    auto file = Resolve("assets", path, ".json", &problem);
    std::shared_ptr<const Json> json;
    if (file) json = ParsedJsonFile(*file, &problem);
    if (json && (!json->is_object() || !json->contains("template")))
        problem = Label(*file) + ": expected {\"template\": { object }}";
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    const std::string key(path);
    auto& chain = TemplatesBeingLoaded();
    // If A contains B and B contains A, the chain is [A, B] when A is asked for again, and the
    // message reads A -> B -> A.
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        if (error) *error = "template \"" + key + "\" contains itself: " + DescribeChain(chain, key);
        return nullptr;
    }
    // The chain does not yet include this template, so exactly kMaxTemplateDepth templates may be
    // under construction at once.
    if (chain.size() >= kMaxTemplateDepth) {
        if (error)
            *error = "templates nest more than " + std::to_string(kMaxTemplateDepth) +
                     " deep: " + DescribeChain(chain, key);
        return nullptr;
    }
    const Json& body = json->at("template");
    if (!body.is_object() || body.empty()) {
        problem = Label(*file) + ": \"template\" must be an object with at least a name or components";
        failedTemplates_[key] = problem;
        if (error) *error = problem;
        return nullptr;
    }
    // The key stays on the chain only while Build() runs, so nested requests can see it. It has to
    // come off before the failure returns below, or later loads would take this template for one
    // still being built.
    chain.push_back(key);
    std::vector<ContentError> errors;
    ContentLoader loader(*this);
    auto roots = loader.Build(body, Label(*file), world_.TemplateScene(), errors);
    chain.pop_back();
    // Runs even when Build() found errors, so component problems are reported in the same pass.
    // Both append to the same list, with the build errors first.
    CheckComponents(roots, Label(*file), errors);
    // Removes what was built of a failed template, so the template scene does not keep it.
    if (!errors.empty()) world_.TemplateScene().DiscardRoots(roots);
    if (!errors.empty() || roots.size() != 1) {
        Report(errors);
        // The first error names the file and object; outer templates only add their own name, so a
        // long chain does not repeat every inner message at every link.
        problem = "template \"" + key + "\" has errors";
        if (!errors.empty()) {
            // An error that is itself another template's failure already carries the first real
            // error: quote that, not the whole chain of templates on the way to it.
            const ContentError& first = errors.front();
            // When A holds an instance of B, and B failed with: template "B" has errors: CAUSE,
            // the text after the first ": " is CAUSE, and A's message becomes: template "A" has
            // errors: CAUSE. Changing the wording of these messages breaks this match.
            const bool passedOn = first.field == "instance" && first.message.rfind("template \"", 0) == 0;
            const size_t cause = passedOn ? first.message.find(": ") : std::string::npos;
            problem += ": " + (cause != std::string::npos ? first.message.substr(cause + 2) : first.ToString());
        }
        failedTemplates_[key] = problem;
        if (error) *error = problem;
        return nullptr;
    }
    templates_[key] = roots.front();
    // Counted once here, so TemplateObjectCount() need not walk the tree again. Objects that are
    // not cached templates are counted on each request.
    templateSizes_[roots.front()] = CountObjects(*roots.front());
    return roots.front();
}

std::size_t Assets::TemplateObjectCount(const GameObject& templ) const {
    auto it = templateSizes_.find(&templ);
    return it != templateSizes_.end() ? it->second : CountObjects(templ);
}

GameObject* Assets::InstantiateTemplate(std::string_view path, GameObject* parent) {
    std::string error;
    GameObject* t = Template(path, &error);
    if (!t) {
        // The precision argument is needed because a string_view is not necessarily
        // null-terminated.
        std::fprintf(stderr, "cannot create \"%.*s\": %s\n", static_cast<int>(path.size()), path.data(), error.c_str());
        return nullptr;
    }
    return &world_.Instantiate(*t, parent);
}

// Writes out only after every field has been read, so a failure leaves the caller's pointer
// untouched. A null type accepts any registered record type, which is how CheckAll() reads files
// without knowing what they hold.
bool Assets::LoadRecordFile(const TypeInfo* type, const fs::path& file, std::shared_ptr<void>& out,
                            std::string* error) {
    std::string problem;
    auto json = ParsedJsonFile(file, &problem);
    if (json && (!json->is_object() || !json->contains("record") || !json->at("record").is_string()))
        problem = "expected {\"record\": \"TypeName\", \"fields\": {...}}";
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    const std::string typeName = json->at("record").get<std::string>();
    const TypeInfo* fileType = TypeRegistry::Get().Find(typeName);
    if (!fileType || !fileType->createRecord) {
        if (error) *error = "unknown record type \"" + typeName + "\"";
        return false;
    }
    // A record of a derived type is accepted where its base is asked for.
    if (type && !fileType->IsA(type)) {
        if (error) *error = "holds a " + typeName + ", but a " + type->name + " is needed here";
        return false;
    }
    auto record = fileType->createRecord();
    RecordReadContext ctx(*this);
    try {
        // "fields" may be left out; the record then keeps the values createRecord() gave it.
        if (json->contains("fields")) ReadFields(*fileType, record.get(), json->at("fields"), ctx, false);
    } catch (const FieldError& e) {
        if (error) *error = typeName + ": " + e.message;
        return false;
    }
    out = std::move(record);
    return true;
}

std::shared_ptr<void> Assets::LoadAsset(const TypeInfo* type, std::type_index cppType, std::string_view path,
                                        std::string* error) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    std::shared_ptr<void> asset;
    // A registered loader takes precedence over record reading and needs only the C++ type, so
    // CheckAll() can load clips with a null TypeInfo.
    if (auto loader = Loaders().find(cppType); loader != Loaders().end()) {
        asset = loader->second(*this, path, error);
    } else if (type && type->createRecord) {
        auto file = Resolve("assets", path, ".json", error);
        if (file && !LoadRecordFile(type, *file, asset, error)) {
            asset = nullptr;
            // LoadRecordFile() does not name the file in its messages, so the label is put in
            // front here. Resolve() failures already contain the path and skip this.
            if (error) *error = Label(*file) + ": " + *error;
        }
    } else if (error) {
        *error = "no way to load \"" + std::string(path) + "\" as " + (type ? type->name : cppType.name());
    }
    // Only successes are cached, so a failed asset is tried again at the next request.
    if (asset) assets_.emplace(std::string(path), asset);
    return asset;
}

// The game can build only listed scenes through this entry; CheckAll() calls BuildSceneFile()
// directly to cover unlisted files too.
bool Assets::BuildScene(std::string_view name, Scene& into, std::string& error) {
    if (std::find(sceneNames_.begin(), sceneNames_.end(), name) == sceneNames_.end()) {
        error = "scene \"" + std::string(name) + "\" is not listed in project.json";
        return false;
    }
    return BuildSceneFile(name, into, error);
}

bool Assets::BuildSceneFile(std::string_view name, Scene& into, std::string& error) {
    auto file = Resolve("scenes", name, ".json", &error);
    // This failure is only returned, not reported, unlike the ones below. CheckAll() notices that
    // the error count did not change and reports it itself.
    if (!file) return false;
    auto json = ParsedJsonFile(*file, &error);
    if (!json) {
        // Reported before the label is added to error, because the reported entry carries the file
        // name in its own field and would otherwise show it twice.
        Report({{Label(*file), "", "", error}});
        error = Label(*file) + ": " + error;
        return false;
    }
    if (!json->is_object() || !json->contains("roots") || !json->at("roots").is_array()) {
        error = Label(*file) + ": expected {\"roots\": [ objects ]}";
        Report({{Label(*file), "", "", "expected {\"roots\": [ objects ]}"}});
        return false;
    }
    std::vector<ContentError> errors;
    ContentLoader loader(*this);
    auto roots = loader.Build(json->at("roots"), Label(*file), into, errors);
    CheckComponents(roots, Label(*file), errors);
    if (!errors.empty()) {
        Report(errors);
        error = std::to_string(errors.size()) + " error(s) in " + Label(*file) + ", first: " + errors.front().ToString();
        return false;
    }
    return true;
}

namespace {
std::multimap<std::string, Assets::ComponentCheck>& ComponentChecks() {
    static std::multimap<std::string, Assets::ComponentCheck> checks;
    return checks;
}

// The registered checks with their types looked up, once per file rather than once per
// component and check.
using ResolvedChecks = std::vector<std::pair<const TypeInfo*, const Assets::ComponentCheck*>>;

// Visits an object before its children and appends to the shared list, so errors follow the order
// of the hierarchy.
void CheckTree(const GameObject& obj, const ResolvedChecks& checks, const std::string& fileLabel,
               std::vector<ContentError>& errors) {
    for (const auto& component : obj.Components()) {
        const TypeInfo* type = component->Type();
        if (!type) continue;
        for (const auto& [checkedType, check] : checks) {
            // IsA lets a check registered for a base type run on components of derived types as
            // well.
            if (!type->IsA(checkedType)) continue;
            std::vector<std::string> problems;
            (*check)(*component, problems);
            for (auto& p : problems) errors.push_back({fileLabel, obj.Path(), type->name, std::move(p)});
        }
    }
    const Transform& t = obj.transform();
    for (int i = 0; i < t.ChildCount(); ++i) CheckTree(t.GetChild(i)->gameObject(), checks, fileLabel, errors);
}
}  // namespace

void Assets::RegisterComponentCheck(std::string typeName, ComponentCheck check) {
    ComponentChecks().emplace(std::move(typeName), std::move(check));
}

void Assets::CheckComponents(const std::vector<GameObject*>& roots, const std::string& fileLabel,
                             std::vector<ContentError>& errors) const {
    ResolvedChecks checks;
    // Names that match no known type are dropped. The stored pointer refers to the entry in the
    // static registry, not to a copy: the loop binds by reference, and multimap nodes keep their
    // address when others are added.
    for (const auto& [checked, check] : ComponentChecks())
        if (const TypeInfo* checkedType = TypeRegistry::Get().Find(checked)) checks.emplace_back(checkedType, &check);
    if (checks.empty()) return;
    for (const GameObject* root : roots) CheckTree(*root, checks, fileLabel, errors);
}

void Assets::RegisterRecordCheck(std::string typeName, RecordCheck check) {
    RecordChecks().emplace(std::move(typeName), std::move(check));
}

namespace {

std::multimap<std::string, Assets::FileCheck>& FileChecks() {
    static std::multimap<std::string, Assets::FileCheck> checks;
    return checks;
}

}  // namespace

// The extension includes its dot, as in ".png", because CheckAll() looks it up with the result of
// path::extension(). Files ending in ".json" do not reach these checks.
void Assets::RegisterFileCheck(std::string extension, FileCheck check) {
    FileChecks().emplace(std::move(extension), std::move(check));
}

namespace {

// Entries of a content folder, never throwing: a link loop or an unreadable folder ends the
// listing with an error instead.
template <class Iterator>
std::vector<fs::directory_entry> ListFolder(const fs::path& folder, std::string* error) {
    std::vector<fs::directory_entry> out;
    std::error_code ec;
    // A folder that does not exist gives an empty list and no error, so a project may do without
    // assets or sounds.
    if (!fs::is_directory(folder, ec)) return out;
    Iterator it(folder, fs::directory_options::none, ec);
    // increment(ec) is used because ++ would throw. Entries found before an error are still
    // returned, and callers check them besides reporting the listing error.
    for (; !ec && it != Iterator(); it.increment(ec)) out.push_back(*it);
    if (ec && error) *error = "cannot list " + folder.string() + ": " + ec.message();
    return out;
}

}  // namespace

std::vector<ContentError> Assets::CheckAll() {
    const size_t before = errors_.size();
    std::vector<ContentError> projectErrors;
    // Without a valid project file the remaining checks are skipped, and only the project's errors
    // are returned.
    if (!Open(&projectErrors)) return projectErrors;
    // Every file goes through the same resolution as a load in the game, so the check accepts
    // exactly what the game will load.
    auto listError = [&](const std::string& folder, const std::string& error) {
        if (!error.empty()) Report({{folder, "", "", error}});
    };
    // Scenes: every file, listed or not, must build.
    std::string error;
    // A sorted set makes scenes build and report in name order, whatever order the file system
    // lists them in.
    std::set<std::string> sceneFiles;
    for (const auto& entry : ListFolder<fs::directory_iterator>(root_ / "scenes", &error))
        if (entry.path().extension() == ".json") sceneFiles.insert(entry.path().stem().string());
    listError("scenes", error);
    for (const auto& name : sceneNames_)
        if (!sceneFiles.count(name)) Report({{"project.json", "", "scenes", "no file scenes/" + name + ".json"}});
    for (const auto& name : sceneFiles) {
        Scene scratch(world_, name, false);
        const size_t reported = errors_.size();
        // Most failures have been reported inside BuildSceneFile(). An unchanged count means only
        // error was filled in, so it is reported here once.
        if (!BuildSceneFile(name, scratch, error) && errors_.size() == reported)
            Report({{"scenes/" + name + ".json", "", "", error}});
    }
    // Assets: templates and records.
    error.clear();
    for (const auto& entry : ListFolder<fs::recursive_directory_iterator>(root_ / "assets", &error)) {
        std::error_code ec;
        if (entry.path().extension() != ".json" && !entry.is_directory(ec)) {
            // Runs each check registered for this extension. Files whose extension has no checks
            // are passed over silently.
            for (auto [check, end] = FileChecks().equal_range(entry.path().extension().string()); check != end; ++check) {
                const std::string path = entry.path().lexically_relative(root_ / "assets").generic_string();
                std::string problem;
                if (!check->second(*this, path, &problem)) Report({{"assets/" + path, "", "", problem}});
            }
            continue;
        }
        if (entry.is_directory(ec)) continue;
        // Lexically: the name in the folder, not where a link leads.
        const std::string path = entry.path().lexically_relative(root_ / "assets").replace_extension().generic_string();
        // The path has lost its extension, "Cuts/Intro.json" becoming "Cuts/Intro". That is the
        // form Template() and its failure cache use as a key, so the lookups below match.
        const std::string label = "assets/" + path + ".json";
        std::string problem;
        auto file = Resolve("assets", path, ".json", &problem);
        auto json = file ? ReadJsonFile(*file, &problem) : std::nullopt;
        if (!json) {
            Report({{label, "", "", problem}});
            continue;
        }
        if (json->is_object() && json->contains("template")) {
            const size_t reported = errors_.size();
            // A template that failed as part of another one was reported then.
            const bool known = failedTemplates_.count(path) > 0;
            // The earlier failure has to be looked up before this call, because Template() may add
            // the path to the failed ones itself. A new failure that was not reported on the way,
            // such as a malformed body, is reported here.
            if (!Template(path, &problem) && errors_.size() == reported && !known)
                Report({{label, "", "", problem}});
        } else if (json->is_object() && json->contains("record")) {
            std::shared_ptr<void> record;
            // Goes around LoadAsset(), so the record is only examined and then dropped, not added
            // to the asset cache.
            if (!LoadRecordFile(nullptr, *file, record, &problem)) {
                Report({{label, "", "", problem}});
                continue;
            }
            const std::string typeName = (*json)["record"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            for (const auto& [checked, check] : RecordChecks()) {
                const TypeInfo* checkedType = TypeRegistry::Get().Find(checked);
                if (!type || !checkedType || !type->IsA(checkedType)) continue;
                std::vector<std::string> problems;
                check(*this, record.get(), problems);
                for (auto& p : problems) Report({{label, "", "", std::move(p)}});
            }
        } else {
            Report({{label, "", "", "expected {\"template\": ...} or {\"record\": ...}"}});
        }
    }
    listError("assets", error);
    // Sound clips, by name.
    error.clear();
    for (const auto& entry : ListFolder<fs::directory_iterator>(root_ / "sounds", &error)) {
        if (entry.path().extension() != ".wav") continue;
        std::string problem;
        if (LoadAsset(nullptr, typeid(AudioClip), entry.path().stem().string(), &problem)) continue;
        // The clip reader names the file itself; the label already does.
        const std::string named = entry.path().string() + ": ";
        // rfind with position 0 tests for a prefix: a message starting with the clip's full path
        // and ": " keeps only what follows.
        if (problem.rfind(named, 0) == 0) problem.erase(0, named.size());
        Report({{"sounds/" + entry.path().filename().string(), "", "", problem}});
    }
    listError("sounds", error);
    // Copies only what was added since the call began; errors from earlier loads stay in errors_
    // but are not returned.
    return {errors_.begin() + static_cast<long>(before), errors_.end()};
}

}  // namespace engine
