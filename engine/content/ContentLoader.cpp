/*
 * Builds the objects described by one content file's JSON into a scene, in two passes. Builder
 * first creates the objects and components and queues the field values; once the whole tree
 * stands, SetFields reads the queue through FileReadContext, so a reference may name an object
 * that comes later in the file. Problems are gathered in a shared error list instead of stopping
 * at the first, so one load can report many. If the list has grown by the end, Build discards the
 * roots and returns none.
 */
#include "engine/content/ContentLoader.h"

#include "engine/assets/Assets.h"
#include "engine/content/Cloner.h"
#include "engine/loop/World.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Field values waiting for the second pass. The pointers are borrowed: the component must stay in
// the scene and the JSON given to Build must stay alive and unmoved until SetFields has run.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
    std::string objectPath;
};

// Answers the references met while fields are read. It keeps only a reference to the list of
// roots, so it is made after the last root has been added and must not outlive that list.
class FileReadContext final : public ReadContext {
public:
    FileReadContext(Assets& assets, const std::vector<GameObject*>& roots) : assets_(assets), roots_(roots) {}

    // A plain string and {"ref": ...} mean the same thing, an object built from this file.
    // {"template": ...} yields the template object itself rather than a copy. Failures leave as
    // FieldError, which SetFields ties to the field being read.
    GameObject* ResolveObject(const Json& v) override {
        if (v.is_string()) return ByPath(v.get<std::string>());
        if (v.is_object() && v.contains("ref") && v["ref"].is_string()) return ByPath(v["ref"].get<std::string>());
        if (v.is_object() && v.contains("template") && v["template"].is_string()) {
            std::string error;
            GameObject* t = assets_.Template(v["template"].get<std::string>(), &error);
            if (!t) throw FieldError{error};
            return t;
        }
        detail::ThrowKind("{\"ref\": \"path\"}, {\"template\": \"path\"} or null", v);
    }

    // Takes a bare path or {"asset": path}. Both the reflected type and the C++ type go on to
    // Assets, and a failed load carries its message out as a FieldError.
    std::shared_ptr<void> ResolveAsset(const TypeInfo* type, std::type_index cppType, const Json& v) override {
        std::string path;
        if (v.is_string())
            path = v.get<std::string>();
        else if (v.is_object() && v.contains("asset") && v["asset"].is_string())
            path = v["asset"].get<std::string>();
        else
            detail::ThrowKind("{\"asset\": \"path\"} or null", v);
        std::string error;
        auto asset = assets_.LoadAsset(type, cppType, path, &error);
        if (!asset) throw FieldError{error};
        return asset;
    }

private:
    // The part before the first slash picks a root and the rest is searched below it:
    // "Level/Stage1/Door" looks in root "Level" for "Stage1/Door". Where several roots share the
    // name, the search moves on to the next one until the path is found.
    GameObject* ByPath(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->Name() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1)))
                return &t->gameObject();
        }
        throw FieldError{"no object \"" + path + "\" in this file"};
    }

    Assets& assets_;
    const std::vector<GameObject*>& roots_;
};

// Serves one file: pending_, built_ and overCap_ add up over all its roots. Call BuildObject for
// each root first, then SetFields once.
class Builder {
public:
    Builder(Assets& assets, const std::string& file, Scene& into, std::vector<ContentError>& errors)
        : assets_(assets), file_(file), into_(into), errors_(errors) {}

    // Null is returned only before anything has been created for the entry, so the roots that
    // Build collects cover all that was made. Later mistakes are recorded and the object is still
    // returned, which lets the rest of its entry be checked too.
    GameObject* BuildObject(const Json& j, GameObject* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            Error(parentPath, "", "an object entry must be a JSON object, got " + detail::Describe(j));
            return nullptr;
        }
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (j["name"].is_string())
                name = j["name"].get<std::string>();
            else
                Error(parentPath, "name", "expected a text");
        }
        // Used to label errors and queued fields, for example "Level" and then "Level/Stage1" for
        // its child.
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        GameObject* obj = nullptr;
        if (j.contains("instance")) {
            obj = BuildInstance(j["instance"], parent, path);
            if (!obj) return nullptr;
            // The default name here means that none was given, so the copy keeps the name of its
            // template's root.
            obj->SetName(name == "GameObject" ? obj->Name() : name);
        } else {
            // Counted before creation, so a file over the cap adds no further objects.
            if (!Count(1, path)) return nullptr;
            obj = &into_.CreateObject(name, parent);
        }

        // Keys are handled in the order the JSON yields them, so a "set" finds only the components
        // and children added by then. The instance itself was copied above, wherever its key
        // stands.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "name" || key == "instance") continue;
            if (key == "tag") {
                if (!v.is_string()) Error(path, "tag", "expected a text");
                // Tags are compared as plain texts, so a misspelt one would match nothing.
                else if (!assets_.TagDeclared(v.get<std::string>()))
                    Error(path, "tag", Undeclared(v));
                else
                    obj->SetTag(v.get<std::string>());
            } else if (key == "layer") {
                ReadLayer(*obj, v, path);
            } else if (key == "active") {
                if (v.is_boolean()) obj->SetActive(v.get<bool>());
                else Error(path, "active", "expected true or false");
            } else if (key == "transform") {
                ReadTransform(*obj, v, path);
            } else if (key == "components") {
                ReadComponents(*obj, v, path);
            } else if (key == "children") {
                if (!v.is_array()) {
                    Error(path, "children", "expected a list of objects");
                    continue;
                }
                for (const auto& child : v) BuildObject(child, obj, path);
            } else if (key == "set") {
                ReadOverrides(*obj, v, path);
            } else {
                Error(path, key, "unknown object key (name, tag, layer, active, transform, components, children, "
                                 "instance, set)");
            }
        }
        return obj;
    }

    // Entries are applied in the order they were queued, so when two of them set the same field
    // the later value stays. A bad field is recorded and skipped, and the remaining ones are still
    // read.
    void SetFields(FileReadContext& ctx) {
        for (const auto& p : pending_) {
            void* target = p.type->fromComponent(p.component);
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                if (it.key() == "type" || it.key() == "enabled") continue;
                const FieldInfo* f = p.type->FindField(it.key());
                // Named only when something is wrong: most fields read without a word.
                auto fieldLabel = [&] { return p.type->name + "." + it.key(); };
                if (!f) {
                    Error(p.objectPath, fieldLabel(), "unknown field of " + p.type->name);
                    continue;
                }
                // A component field named "tag" filters by a tag (empty for none), so it must name a
                // declared one.
                if (it.key() == "tag" && it.value().is_string() && !it.value().get<std::string>().empty() &&
                    !assets_.TagDeclared(it.value().get<std::string>())) {
                    Error(p.objectPath, fieldLabel(), Undeclared(it.value()));
                    continue;
                }
                try {
                    // The context is handed down so that the field's reader can turn references
                    // into objects and assets. The second handler below covers other standard
                    // exceptions, such as those the JSON library throws on a wrong kind.
                    f->read(target, it.value(), ctx);
                } catch (const FieldError& e) {
                    Error(p.objectPath, fieldLabel(), e.message);
                } catch (const std::exception& e) {
                    Error(p.objectPath, fieldLabel(), e.what());
                }
            }
        }
    }

private:
    static std::string Undeclared(const Json& tag) {
        return "tag " + tag.dump() + " is not declared in the \"tags\" of project.json";
    }
    void Error(const std::string& objectPath, const std::string& field, std::string message) {
        errors_.push_back({file_, objectPath, field, std::move(message)});
    }

    // Templates that instance each other a few times over multiply: a small file could ask for
    // millions of objects. A file is refused, once, as soon as it would build more than a level
    // ever needs.
    bool Count(std::size_t objects, const std::string& path) {
        // The total is never lowered, so after one refusal the later ones fail as well, even for a
        // single object. Were the cap 10 with 8 built, a template of 5 would bring it to 13 and be
        // refused whole. overCap_ keeps this to one error.
        built_ += objects;
        if (built_ <= kMaxObjectsPerFile) return true;
        if (!overCap_)
            Error(path, "", "this file would build more than " + std::to_string(kMaxObjectsPerFile) +
                                " objects, templates included; that is more than any level can hold");
        overCap_ = true;
        return false;
    }

    GameObject* BuildInstance(const Json& v, GameObject* parent, const std::string& path) {
        if (!v.is_string()) {
            Error(path, "instance", "expected a template path");
            return nullptr;
        }
        std::string error;
        GameObject* templ = assets_.Template(v.get<std::string>(), &error);
        if (!templ) {
            Error(path, "instance", error);
            return nullptr;
        }
        // The whole template is counted before the copy is made, so an oversized one costs no
        // cloning.
        if (!Count(assets_.TemplateObjectCount(*templ), path)) return nullptr;
        // CloneTree always makes a new root, so the copy of a nested instance is moved under its
        // parent afterwards.
        GameObject& copy = CloneTree(*templ, into_);
        if (parent) copy.transform().SetParent(&parent->transform(), false);
        return &copy;
    }

    // Accepts either form: the number 31 is the last one taken, 32 is refused, and a name must be
    // known to Layers, which gives a negative number otherwise.
    void ReadLayer(GameObject& obj, const Json& v, const std::string& path) {
        if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) {
            obj.SetLayer(v.get<int>());
        } else if (v.is_string() && Layers::NameToLayer(v.get<std::string>()) >= 0) {
            obj.SetLayer(Layers::NameToLayer(v.get<std::string>()));
        } else {
            Error(path, "layer", "unknown layer " + v.dump() + " (a number 0..31 or a name from project.json)");
        }
    }

    // Transform values need no references, so they are set at once rather than queued. Each key
    // has its own try block, so a bad rotation does not keep scale from being read.
    void ReadTransform(GameObject& obj, const Json& v, const std::string& path) {
        if (!v.is_object()) {
            Error(path, "transform", "expected an object with position, rotation, scale");
            return;
        }
        Transform& t = obj.transform();
        for (auto it = v.begin(); it != v.end(); ++it) {
            try {
                if (it.key() == "position") t.SetLocalPosition(detail::ReadVec<3>(it.value()));
                else if (it.key() == "rotation") t.SetLocalRotation(detail::ReadQuat(it.value()));
                else if (it.key() == "scale") t.SetLocalScale(detail::ReadVec<3>(it.value()));
                else Error(path, "transform." + it.key(), "unknown transform key (position, rotation, scale)");
            } catch (const FieldError& e) {
                Error(path, "transform." + it.key(), e.message);
            }
        }
    }

    // Creates the components but leaves their fields for SetFields, since those may refer to
    // objects not built yet. An entry that cannot be made is reported and skipped.
    void ReadComponents(GameObject& obj, const Json& v, const std::string& path) {
        if (!v.is_array()) {
            Error(path, "components", "expected a list of components");
            return;
        }
        for (const auto& cj : v) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Error(path, "components", "each component needs \"type\": \"TypeName\"");
                continue;
            }
            const std::string& typeName = cj["type"].get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            if (!type || !type->isComponent) {
                Error(path, typeName, type ? "\"" + typeName + "\" is a record, not a component"
                                           : "unknown component type \"" + typeName + "\"");
                continue;
            }
            if (!type->createComponent) {
                Error(path, typeName, "\"" + typeName + "\" cannot be created from content");
                continue;
            }
            auto c = type->createComponent();
            // The type is attached before the component joins the object; ReadOverrides relies on
            // Type() to find it.
            ComponentAccess::SetType(*c, type);
            if (cj.contains("enabled")) {
                if (cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
                else Error(path, typeName + ".enabled", "expected true or false");
            }
            Component& added = obj.AddComponent(std::move(c));
            // Points at the entry inside the JSON instead of copying it, so cj has to remain a
            // reference to the array's element.
            pending_.push_back({&added, type, &cj, path});
        }
    }

    // "set": { "Type": {fields}, "Child/Path:Type": {fields} } changes components of an instance.
    void ReadOverrides(GameObject& obj, const Json& v, const std::string& path) {
        if (!v.is_object()) {
            Error(path, "set", "expected { \"Type\": { fields } }");
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            // The last colon splits the key: "Arm/Hand:Light" gives child path "Arm/Hand" and type
            // "Light". Without a colon the whole key is the type and the object itself is the
            // target.
            const size_t colon = key.rfind(':');
            const std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
            GameObject* target = &obj;
            if (!childPath.empty()) {
                Transform* t = obj.transform().Find(childPath);
                if (!t) {
                    Error(path, "set." + key, "no child \"" + childPath + "\"");
                    continue;
                }
                target = &t->gameObject();
            }
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            Component* found = nullptr;
            if (type)
                for (const auto& c : target->Components())
                    if (c->Type() && c->Type()->IsA(type)) {
                        found = c.get();
                        break;
                    }
            if (!found || !it.value().is_object()) {
                Error(path, "set." + key, found ? "expected an object of fields" : "no " + typeName + " component to change");
                continue;
            }
            // Queued with the component's actual type, so fields of a derived type can be set even
            // if the key named its base. Only the listed fields are written; the others keep the
            // values copied from the template.
            pending_.push_back({found, found->Type(), &it.value(), target->Path()});
        }
    }

    Assets& assets_;
    const std::string& file_;
    Scene& into_;
    std::vector<ContentError>& errors_;
    std::vector<PendingFields> pending_;
    std::size_t built_ = 0;
    bool overCap_ = false;
};

}  // namespace

// Takes a list of objects or a single one. An empty result can mean an empty list as well as a
// refusal, so the caller must look at errors to tell them apart.
std::vector<GameObject*> ContentLoader::Build(const Json& objects, const std::string& fileLabel, Scene& into,
                                              std::vector<ContentError>& errors) {
    // The list may already hold problems from elsewhere; only growth beyond this count refuses the
    // file.
    const size_t errorsBefore = errors.size();
    Builder builder(assets_, fileLabel, into, errors);
    std::vector<GameObject*> roots;
    if (objects.is_array()) {
        for (const auto& j : objects)
            if (GameObject* obj = builder.BuildObject(j, nullptr, "")) roots.push_back(obj);
    } else if (GameObject* obj = builder.BuildObject(objects, nullptr, "")) {
        roots.push_back(obj);
    }
    FileReadContext ctx(assets_, roots);
    builder.SetFields(ctx);
    if (errors.size() == errorsBefore) return roots;
    // Refused: take back everything this file added, but not the templates it loaded on the way,
    // which are roots of the same scene and are kept for their other users.
    into.DiscardRoots(roots);
    return {};
}

}  // namespace engine
