/*
 * Turns a read glTF file into one flat string of bytes and back. Writer appends values and Reader
 * consumes them from the front; the form carries no field names, so each Write function and its
 * Read counterpart must handle the same fields in the same order. Numbers and structs are stored
 * as their memory bytes, so both sides need the same type layout and byte order. Reader remembers
 * its first failure, which lets decoding run on without a check after each read and be judged at
 * the end.
 */
#include "engine/mesh/GltfKeptForm.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

class Writer {
public:
    template <class T>
    void Plain(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Counts take 8 bytes whatever the width of size_t, which the Size(8) calls on the reading
    // side rely on.
    void Size(std::size_t n) { Plain(static_cast<std::uint64_t>(n)); }
    void Text(const std::string& s) {
        Size(s.size());
        out_ += s;
    }
    template <class T>
    void Plains(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Size(v.size());
        out_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    // Moves the buffer out, so it has to be the last call.
    std::string Done() { return std::move(out_); }

private:
    std::string out_;
};

// Every read checks what is left; the first short one fails the whole form.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && in_.empty(); }

    template <class T>
    T Plain() {
        static_assert(!std::is_same_v<T, bool>, "flags are read with Flag");
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (!Take(sizeof value)) return value;
        // Take has already moved the view past the value, so its bytes lie just before the new
        // start.
        std::memcpy(&value, in_.data() - sizeof value, sizeof value);
        return value;
    }
    // A count of items of at least `each` bytes, refused when the rest cannot hold them.
    std::size_t Size(std::size_t each = 1) {
        const auto n = Plain<std::uint64_t>();
        // Dividing what is left avoids an overflow of n * each. With 40 bytes left and 8 per item,
        // 5 items pass and 6 fail, before anything is allocated for them.
        if (!ok_ || n > in_.size() / (each ? each : 1)) return Fail();
        return static_cast<std::size_t>(n);
    }
    std::string Text() {
        const std::size_t n = Size();
        if (!Take(n)) return {};
        return std::string(in_.data() - n, n);
    }
    template <class T>
    std::vector<T> Plains() {
        const std::size_t n = Size(sizeof(T));
        std::vector<T> v(n);
        // Size has already made sure that n * sizeof(T) fits in what is left.
        if (n && Take(n * sizeof(T))) std::memcpy(v.data(), in_.data() - n * sizeof(T), n * sizeof(T));
        return v;
    }
    bool Take(std::size_t n) {
        if (!ok_ || n > in_.size()) {
            Fail();
            return false;
        }
        in_.remove_prefix(n);
        return true;
    }
    // Read as a byte and compared, because copying a byte other than 0 or 1 into a bool is not
    // valid.
    bool Flag() { return Plain<std::uint8_t>() != 0; }

private:
    // Emptying the input makes later reads fail as well; they give zeros, empty text and empty
    // lists. The 0 returned lets Size hand back an empty count.
    std::size_t Fail() {
        ok_ = false;
        in_ = {};
        return 0;
    }

    std::string_view in_;
    bool ok_ = true;
};

void WriteMesh(Writer& w, const Mesh& m) {
    w.Text(m.path);
    w.Text(m.name);
    w.Size(m.primitives.size());
    for (const MeshPrimitive& p : m.primitives) {
        w.Plains(p.positions);
        w.Plains(p.normals);
        w.Plains(p.colors);
        w.Plains(p.uvs);
        w.Plains(p.joints);
        w.Plains(p.weights);
        w.Plains(p.indices);
        w.Plain(p.material);
    }
    w.Size(m.materials.size());
    for (const MeshMaterial& mat : m.materials) {
        w.Text(mat.name);
        w.Plain(mat.baseColor);
        w.Plain(mat.blended);
        // Tells the reader whether a texture follows. A texture shared by several materials is
        // written with each of them and comes back as separate objects.
        w.Plain(mat.baseColorTexture != nullptr);
        if (const MeshTexture* t = mat.baseColorTexture.get()) {
            w.Text(t->name);
            w.Plain(t->width);
            w.Plain(t->height);
            w.Plains(t->rgba);
            w.Plain(t->nearest);
            w.Plain(t->clamp);
        }
    }
    w.Size(m.jointNames.size());
    for (const std::string& j : m.jointNames) w.Text(j);
    w.Plains(m.inverseBindMatrices);
    w.Plain(m.radius);
}

// Does not report a short form itself: the mesh is then returned partly filled, and the caller has
// to ask the reader.
std::shared_ptr<const Mesh> ReadMesh(Reader& r) {
    auto m = std::make_shared<Mesh>();
    m->path = r.Text();
    m->name = r.Text();
    // 8 is the least a primitive can take, as it starts with the 8-byte count of its positions.
    // Materials, joint names, nodes, meshes, clips and curves likewise start with the count of a
    // text.
    m->primitives.resize(r.Size(8));
    for (MeshPrimitive& p : m->primitives) {
        p.positions = r.Plains<Vec3>();
        p.normals = r.Plains<Vec3>();
        p.colors = r.Plains<Color>();
        p.uvs = r.Plains<Vec2>();
        p.joints = r.Plains<std::array<std::uint16_t, 4>>();
        p.weights = r.Plains<Vec4>();
        p.indices = r.Plains<std::uint32_t>();
        p.material = r.Plain<int>();
    }
    m->materials.resize(r.Size(8));
    for (MeshMaterial& mat : m->materials) {
        mat.name = r.Text();
        mat.baseColor = r.Plain<Color>();
        mat.blended = r.Flag();
        if (r.Flag()) {
            auto t = std::make_shared<MeshTexture>();
            t->name = r.Text();
            t->width = r.Plain<int>();
            t->height = r.Plain<int>();
            t->rgba = r.Plains<std::uint8_t>();
            t->nearest = r.Flag();
            t->clamp = r.Flag();
            mat.baseColorTexture = std::move(t);
        }
    }
    m->jointNames.resize(r.Size(8));
    for (std::string& j : m->jointNames) j = r.Text();
    m->inverseBindMatrices = r.Plains<Mat4>();
    m->radius = r.Plain<float>();
    return m;
}

void WriteClip(Writer& w, const AnimationClip& c) {
    w.Text(c.name);
    w.Plain(c.length);
    w.Plain(c.loop);
    w.Size(c.curves.size());
    for (const AnimationCurve& curve : c.curves) {
        w.Text(curve.path);
        w.Plain(static_cast<std::int32_t>(curve.property));
        w.Text(curve.name);
        w.Plain(curve.step);
        w.Plains(curve.keys);
        w.Plains(curve.rotations);
    }
}

std::shared_ptr<const AnimationClip> ReadClip(Reader& r) {
    auto c = std::make_shared<AnimationClip>();
    c->name = r.Text();
    c->length = r.Plain<float>();
    c->loop = r.Flag();
    c->curves.resize(r.Size(8));
    for (AnimationCurve& curve : c->curves) {
        curve.path = r.Text();
        const auto property = r.Plain<std::int32_t>();
        // Refused at once, so that a number outside the enum is not cast into it.
        if (property < 0 || property > static_cast<std::int32_t>(CurveProperty::Float)) return nullptr;
        curve.property = static_cast<CurveProperty>(property);
        curve.name = r.Text();
        curve.step = r.Flag();
        curve.keys = r.Plains<AnimationKey>();
        curve.rotations = r.Plains<Quat>();
    }
    return c;
}

}  // namespace

std::optional<std::string> EncodeGltfForm(const GltfFile& file) {
    Writer w;
    w.Size(file.nodes.size());
    for (const GltfNode& n : file.nodes) {
        w.Text(n.name);
        w.Plain(n.parent);
        w.Plain(n.position);
        w.Plain(n.rotation);
        w.Plain(n.scale);
        w.Plain(n.mesh);
    }
    w.Size(file.meshes.size());
    for (const auto& m : file.meshes) WriteMesh(w, *m);
    w.Size(file.clips.size());
    for (const auto& c : file.clips) {
        // WriteClip stores no events, so a clip that has some would come back without them; the
        // whole file is declined instead.
        if (!c->events.empty()) return std::nullopt;
        WriteClip(w, *c);
    }
    return w.Done();
}

std::shared_ptr<GltfFile> DecodeGltfForm(std::string_view form) {
    Reader r(form);
    auto file = std::make_shared<GltfFile>();
    file->nodes.resize(r.Size(8));
    for (GltfNode& n : file->nodes) {
        n.name = r.Text();
        n.parent = r.Plain<int>();
        n.position = r.Plain<Vec3>();
        n.rotation = r.Plain<Quat>();
        n.scale = r.Plain<Vec3>();
        n.mesh = r.Plain<int>();
    }
    file->meshes.resize(r.Size(8));
    for (auto& m : file->meshes) m = ReadMesh(r);
    file->clips.resize(r.Size(8));
    for (auto& c : file->clips)
        if (!(c = ReadClip(r))) return nullptr;
    // Catches both a form cut short and bytes left over, including failures that the mesh and clip
    // readers passed along.
    if (!r.AtEnd()) return nullptr;
    // The indices the reader checked when it wrote the form must still hold.
    const auto nodes = static_cast<int>(file->nodes.size()), meshes = static_cast<int>(file->meshes.size());
    // -1 stands for no parent or no mesh. With 3 nodes, parents from -1 to 2 pass.
    for (const GltfNode& n : file->nodes)
        if (n.parent < -1 || n.parent >= nodes || n.mesh < -1 || n.mesh >= meshes) return nullptr;
    return file;
}

}  // namespace engine
