/*
 * Turns one animation of a loaded model into a clip, channel by channel. For each channel it works
 * out the path of the moved node, checks the time and value accessors against each other, then
 * converts the keys to the engine's axes. Rotation channels fill two lists in step, the
 * quaternions and the keys with their Euler angles; the others fill only the keys. Problems throw
 * through Fail, so a clip is returned whole or not at all.
 */
#include "engine/mesh/GltfClips.h"

#include "engine/mesh/GltfAccessor.h"
#include "engine/mesh/GltfFile.h"

namespace engine::gltf_read {

namespace {

bool IsJoint(const tinygltf::Model& model, std::size_t node) {
    for (const auto& skin : model.skins)
        for (int j : skin.joints)
            if (j == static_cast<int>(node)) return true;
    return false;
}

// The moved node's path below the object the animator sits on. A top node that is a joint
// (an exporter that writes the bones at the top) hangs below the animator's object; any other
// top node (an armature, or our files' root object) is that object itself. Binding by path
// keeps a channel off objects elsewhere that carry a bone's name, such as ragdoll bodies.
std::string ChannelPath(const tinygltf::Model& model, const std::vector<GltfNode>& nodes,
                        std::size_t node, const std::string& what) {
    // Collected from the node up to its top node, then read backwards. For Spine under Hips under
    // a non-joint Armature the chain is Spine, Hips, Armature; Armature is dropped and the path is
    // Hips/Spine. Were Hips the top node and a joint, it would stay. The walk relies on the
    // parents holding no cycle.
    std::vector<std::size_t> chain;
    for (int n = static_cast<int>(node); n >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        chain.push_back(static_cast<std::size_t>(n));
    // When the channel moves such a top node itself, the chain becomes empty and so does the path,
    // which then means the animator's own object.
    if (!IsJoint(model, chain.back())) chain.pop_back();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string& name = nodes[*it].name;
        if (name.empty()) Fail(what + " moves a node with no name on its path to bind it by");
        if (!path.empty()) path += '/';
        path += name;
    }
    return path;
}

}  // namespace

std::shared_ptr<const AnimationClip> ReadGltfClip(const tinygltf::Model& model, const std::vector<GltfNode>& nodes,
                                                  std::size_t index, std::size_t& keys) {
    const tinygltf::Animation& anim = model.animations[index];
    const std::string what =
        "animation " + std::to_string(index) + (anim.name.empty() ? "" : " \"" + anim.name + "\"");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = anim.name.empty() ? "Animation" + std::to_string(index) : anim.name;
    // Artists' run and idle cycles loop; a state that plays once says so itself.
    clip->loop = true;
    for (std::size_t c = 0; c < anim.channels.size(); ++c) {
        const tinygltf::AnimationChannel& ch = anim.channels[c];
        const std::string cwhat = what + " channel " + std::to_string(c);
        CurveProperty property;
        if (ch.target_path == "translation")
            property = CurveProperty::Position;
        else if (ch.target_path == "rotation")
            property = CurveProperty::Rotation;
        else if (ch.target_path == "scale")
            property = CurveProperty::Scale;
        else
            continue;  // morph weights: no morph targets here
        // Tested against model.nodes but later used to index nodes, so the two lists must have the
        // same length and order.
        if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= model.nodes.size())
            Fail(cwhat + " moves node " + std::to_string(ch.target_node) + ", which the file does not have");
        if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= anim.samplers.size())
            Fail(cwhat + " names sampler " + std::to_string(ch.sampler) +
                 ", which the animation does not have");
        const tinygltf::AnimationSampler& s = anim.samplers[static_cast<std::size_t>(ch.sampler)];
        AnimationCurve curve;
        curve.path = ChannelPath(model, nodes, static_cast<std::size_t>(ch.target_node), cwhat);
        curve.property = property;
        curve.step = s.interpolation == "STEP";
        // Cubic splines keep their values and play linearly.
        const bool cubic = s.interpolation == "CUBICSPLINE";
        const std::string ia = cwhat + " times", oa = cwhat + " values";
        AccessorView in(model, s.input, ia);
        Expect(in, ia, {1}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        AccessorView outv(model, s.output, oa);
        const int comps = property == CurveProperty::Rotation ? 4 : 3;
        if (property == CurveProperty::Rotation)
            Expect(outv, oa, {4},
                   {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        else
            Expect(outv, oa, {3}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        // A cubic key stores three values: in-tangent, value, out-tangent. The value of key 2 is
        // then read from element 2 * 3 + 1 = 7.
        const std::size_t perKey = cubic ? 3 : 1;
        if (outv.Count() != in.Count() * perKey) Fail(oa + " do not match its times");
        // Summed over the calls that share the counter, and tested before this channel's keys are
        // copied.
        keys += in.Count();
        if (keys > GltfLimits::kMaxKeys)
            Fail("has more than " + std::to_string(GltfLimits::kMaxKeys) + " keys");
        float last = -1;
        for (std::size_t k = 0; k < in.Count(); ++k) {
            const float t = in.Float(k, 0);
            // Equal times pass, as only a smaller one is refused. NaN compares false with
            // everything, so the finite test is what catches it.
            if (!Finite(t) || t < 0 || t < last) Fail(ia + " must be finite, from 0 and in order");
            last = t;
            float f[4] = {};
            for (int i = 0; i < comps; ++i) {
                f[i] = outv.Float(k * perKey + (cubic ? 1 : 0), i);
                if (!Finite(f[i])) Fail(oa + " hold a value that is not finite");
            }
            AnimationKey key;
            key.time = t;
            if (property == CurveProperty::Rotation) {
                // glTF stores x, y, z, w, while the Quat constructor takes w first.
                Quat q = Mirror(Quat(f[3], f[0], f[1], f[2]));
                // A quaternion of almost no length has no usable direction, and dividing by a zero
                // length would give NaN, so it becomes no rotation.
                q = glm::length(q) > 1e-6f ? glm::normalize(q) : Quat(1, 0, 0, 0);
                curve.rotations.push_back(q);
                key.value = ToEulerDegrees(q);
            } else {
                // Scale is not mirrored: flipping x before and after a scaling along the axes
                // leaves that scaling as it was.
                key.value = property == CurveProperty::Position ? Mirror(Vec3(f[0], f[1], f[2]))
                                                                : Vec3(f[0], f[1], f[2]);
            }
            curve.keys.push_back(key);
        }
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

}  // namespace engine::gltf_read
