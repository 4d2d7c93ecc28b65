/*
 * Gives the glTF reading code bounds-checked access to raw buffer bytes. Building an AccessorView
 * validates an accessor, its buffer view and its buffer once, so the element reads that follow do
 * no range checks of their own. Expect then narrows the element type to what the caller can use,
 * and ReadAll turns the elements into a vector of the caller's values. Failures leave through Fail
 * as an exception, so no step returns an error code.
 */
#pragma once
// What the glTF reader's parts share: checked views of accessors, the mirror into the engine's
// axes, and the error they throw (turned into the reader's message by ReadGltf).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/mesh/TinyGltf.h"

namespace engine::gltf_read {

// Thrown inside the reader only; ReadGltf turns it into the error text.
struct GltfError {
    std::string message;
};

[[noreturn]] inline void Fail(std::string message) {
    throw GltfError{std::move(message)};
}

// glTF is right-handed, the engine left-handed: x is mirrored.
inline Vec3 Mirror(const Vec3& v) {
    return {-v.x, v.y, v.z};
}
// A mirror treats a rotation axis the opposite way to a point: the x part stays and y and z change
// sign. A turn of 90 degrees about y becomes -90 about y, while one about x is unchanged.
inline Quat Mirror(const Quat& q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}
// The mirror is its own inverse, so s * m * s mirrors a point back, applies m and mirrors the
// result. A translation of (1, 2, 3) becomes (-1, 2, 3).
inline Mat4 Mirror(const Mat4& m) {
    const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return s * m * s;
}

inline bool Finite(float v) {
    return std::isfinite(v);
}

// ---- accessors --------------------------------------------------------------------------

inline int ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

inline int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        // MAT2 and MAT3 land here too and are refused by AccessorView. The largest count that gets
        // through is 16, which the float array in ReadAll depends on.
        default:
            return 0;
    }
}

// An accessor's elements, checked to lie inside its buffer view and buffer.
class AccessorView {
public:
    // Each index is tested before it is used, from the accessor down to the buffer. The view keeps
    // a pointer into the model's buffer, so the model must outlive it and that buffer must not be
    // reallocated.
    AccessorView(const tinygltf::Model& model, int index, const std::string& what) {
        const std::string name = what + " (accessor " + std::to_string(index) + ")";
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
            Fail(what + " names accessor " + std::to_string(index) + ", which the file does not have");
        const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) Fail(name + " is sparse, which is not supported");
        components_ = ComponentCount(a.type);
        componentType_ = a.componentType;
        const int size = ComponentSize(a.componentType);
        if (!components_ || !size) Fail(name + " has an unknown element type");
        normalized_ = a.normalized;
        count_ = a.count;
        // An empty accessor needs no buffer view. Its element type is already set, so Expect still
        // works on it, but data_ stays null and no element may be read.
        if (count_ == 0) return;
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
            Fail(name + " names buffer view " + std::to_string(a.bufferView) +
                 ", which the file does not have");
        const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= model.buffers.size())
            Fail(name + ": its buffer view names buffer " + std::to_string(v.buffer) +
                 ", which the file does not have");
        const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(v.buffer)].data;
        // Subtracting an offset already known to fit avoids the wraparound that offset + length
        // could have.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
            Fail(name + ": its buffer view (offset " + std::to_string(v.byteOffset) + ", length " +
                 std::to_string(v.byteLength) + ") lies outside its buffer of " +
                 std::to_string(data.size()) + " bytes");
        element_ = static_cast<std::size_t>(components_) * static_cast<std::size_t>(size);
        // A stride of 0 means tightly packed: elements of three floats then step by 12 bytes.
        stride_ = v.byteStride ? v.byteStride : element_;
        if (stride_ < element_) Fail(name + ": its buffer view's stride is shorter than one element");
        // The last element ends at offset + stride * (count - 1) + element, within the view.
        const std::size_t room = v.byteLength;
        // Solved for the count, so no product or sum can overflow. With a 48-byte view, offset 4,
        // 12-byte elements and stride 16, (48 - 4 - 12) / 16 = 2, so 3 elements pass and 4 do not.
        if (a.byteOffset > room || element_ > room - a.byteOffset ||
            (count_ - 1) > (room - a.byteOffset - element_) / stride_)
            Fail(name + ": its " + std::to_string(count_) + " elements run past the end of its buffer view");
        data_ = data.data() + v.byteOffset + a.byteOffset;
    }

    std::size_t Count() const { return count_; }
    int Components() const { return components_; }
    int ComponentType() const { return componentType_; }

    // Component c of element i as a float (normalised integers scaled to 0..1 or -1..1).
    float Float(std::size_t i, int c) const {
        // The caller keeps i below Count() and c below Components(). element_ / components_ is the
        // size of one component. Wider types are copied out with memcpy because the address need
        // not be aligned for them.
        const unsigned char* at =
            data_ + i * stride_ + static_cast<std::size_t>(c) * (element_ / components_);
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, at, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized_ ? at[0] / 255.0f : at[0];
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto s = static_cast<std::int8_t>(at[0]);
                // -128 / 127 is slightly below -1, so the result is clamped to stay in range.
                return normalized_ ? std::max(s / 127.0f, -1.0f) : s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t u;
                std::memcpy(&u, at, 2);
                return normalized_ ? u / 65535.0f : u;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t s;
                std::memcpy(&s, at, 2);
                return normalized_ ? std::max(s / 32767.0f, -1.0f) : s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, at, 4);
                // A float holds every whole number only up to 2^24; Unsigned returns larger ones
                // exactly.
                return static_cast<float>(u);
            }
        }
        return 0;
    }

    // Component c of element i of an unsigned integer accessor.
    std::uint32_t Unsigned(std::size_t i, int c) const {
        const unsigned char* at =
            data_ + i * stride_ + static_cast<std::size_t>(c) * (element_ / components_);
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return at[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t u;
                std::memcpy(&u, at, 2);
                return u;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, at, 4);
                return u;
            }
        }
        // Signed and float components also end here as 0, so the type has to be checked with
        // Expect beforehand.
        return 0;
    }

private:
    const unsigned char* data_ = nullptr;
    std::size_t count_ = 0, stride_ = 0, element_ = 0;
    int components_ = 0, componentType_ = 0;
    bool normalized_ = false;
};

inline void Expect(const AccessorView& v, const std::string& what, std::initializer_list<int> components,
                   std::initializer_list<int> types) {
    if (std::find(components.begin(), components.end(), v.Components()) == components.end() ||
        std::find(types.begin(), types.end(), v.ComponentType()) == types.end())
        Fail(what + " has the wrong element type");
}

// make receives a pointer to 16 floats, those past the component count being zero, and returns one
// T. The result keeps the accessor's order. One bad value abandons the whole read, and an empty
// accessor gives an empty vector.
template <class T, class Make>
std::vector<T> ReadAll(const AccessorView& v, const std::string& what, Make make) {
    std::vector<T> out;
    out.reserve(v.Count());
    for (std::size_t i = 0; i < v.Count(); ++i) {
        float f[16] = {};
        for (int c = 0; c < v.Components(); ++c) {
            f[c] = v.Float(i, c);
            if (!Finite(f[c])) Fail(what + " holds a value that is not a finite number");
        }
        out.push_back(make(f));
    }
    return out;
}

}  // namespace engine::gltf_read
