/*
 * Resolves what each material slot holds, and reads and writes the one content field that names
 * either a shape or a file's mesh. Shared and instance access both begin with FillSlots, which
 * turns inline values into shared materials; InstanceMaterial then swaps in a private copy when
 * first asked. A slot counts as instanced while instances_ and sharedMaterials hold the same
 * pointer there, so replacing the shared one ends that with no further bookkeeping.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(PrimitiveMesh, "None", "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad");

namespace {

// "mesh": a shape's name, or a file's mesh by asset path ("Meshes/Crate.glb#Crate").
FieldInfo MeshField() {
    using Shape = FieldCodec<PrimitiveMesh>;
    FieldInfo f;
    f.name = "mesh";
    f.kind = Shape::kind;
    f.typeName = Shape::TypeName();
    f.read = [](void* obj, const Json& v, ReadContext& ctx) {
        auto& r = *static_cast<MeshRenderer*>(obj);
        // Shape names hold no '#' and no file extension.
        const auto names = [&](std::string_view part) {
            // get_ref throws on a value that is not a string, so the is_string test below has to
            // come first.
            return v.get_ref<const std::string&>().find(part) != std::string::npos;
        };
        if (v.is_string() && (names("#") || names(".glb") || names(".gltf"))) {
            r.meshFile = std::static_pointer_cast<const Mesh>(ctx.ResolveAsset(nullptr, typeid(Mesh), v));
            return;
        }
        Shape::Read(r.mesh, v, ctx);
        // Without this, a file mesh set earlier would still win over the shape just read.
        r.meshFile = nullptr;
    };
    f.write = [](const void* obj, WriteContext& ctx) -> Json {
        const auto& r = *static_cast<const MeshRenderer*>(obj);
        return r.meshFile ? Json(r.meshFile->path) : Shape::Write(r.mesh, ctx);
    };
    f.copy = [](const void* from, void* to, CopyContext&) {
        static_cast<MeshRenderer*>(to)->mesh = static_cast<const MeshRenderer*>(from)->mesh;
        static_cast<MeshRenderer*>(to)->meshFile = static_cast<const MeshRenderer*>(from)->meshFile;
    };
    f.address = [](void* obj) -> void* { return &static_cast<MeshRenderer*>(obj)->mesh; };
    return f;
}

}  // namespace

ZUVO_COMPONENT(MeshRenderer, Component) {
    t.Field(MeshField());
    t.Field("sharedMaterials", &MeshRenderer::sharedMaterials);
    t.Field("inlineMaterials", &MeshRenderer::inlineMaterials);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
    t.Field("skinned", &MeshRenderer::skinned);
}

void MeshRenderer::FillSlots() {
    if (sharedMaterials.size() < inlineMaterials.size()) sharedMaterials.resize(inlineMaterials.size());
    // With one shared material and three inline ones, slot 0 keeps its own and slots 1 and 2 get
    // copies. Later edits to inlineMaterials don't reach a filled slot.
    for (size_t i = 0; i < inlineMaterials.size(); ++i)
        if (!sharedMaterials[i]) sharedMaterials[i] = std::make_shared<Material>(inlineMaterials[i]);
}

int MeshRenderer::MaterialCount() const {
    // Counts the slots there would be after FillSlots, which a const method can't call.
    return static_cast<int>(std::max(sharedMaterials.size(), inlineMaterials.size()));
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(int slot) {
    FillSlots();
    if (slot < 0 || slot >= static_cast<int>(sharedMaterials.size())) return nullptr;
    return sharedMaterials[slot];
}

bool MeshRenderer::HasInstanceMaterial(int slot) const {
    // The null test keeps two empty pointers from passing as an instance.
    return slot >= 0 && slot < static_cast<int>(instances_.size()) &&
           slot < static_cast<int>(sharedMaterials.size()) && instances_[slot] &&
           instances_[slot] == sharedMaterials[slot];
}

std::shared_ptr<Material> MeshRenderer::InstanceMaterial(int slot) {
    std::shared_ptr<Material> shared = SharedMaterial(slot);
    if (!shared) return nullptr;
    if (HasInstanceMaterial(slot)) return shared;
    auto copy = std::make_shared<Material>(*shared);
    constexpr std::string_view kSuffix = " (Instance)";
    // A copy made from another renderer's instance keeps a single suffix.
    if (!copy->name.ends_with(kSuffix)) copy->name += kSuffix;
    if (instances_.size() <= static_cast<size_t>(slot)) instances_.resize(slot + 1);
    instances_[slot] = copy;
    sharedMaterials[slot] = copy;
    return copy;
}

void MeshRenderer::SetSharedMaterial(int slot, std::shared_ptr<Material> m) {
    if (slot < 0) return;
    FillSlots();
    if (sharedMaterials.size() <= static_cast<size_t>(slot)) sharedMaterials.resize(slot + 1);
    sharedMaterials[slot] = std::move(m);
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    // Empty slots stay in as null, so an index in the result is still the slot number.
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(InstanceMaterial(i));
    return out;
}

}  // namespace engine
