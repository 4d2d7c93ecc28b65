#!/usr/bin/env python3
"""Tests of the character tool: the files bind to content's bones, their skins and clips are
sound, and --check names what differs.   python3 tools/chargen/test_chargen.py"""
import io
import math
import pathlib
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import chargen  # noqa: E402
import characters  # noqa: E402
import clips  # noqa: E402
import glb  # noqa: E402
import preview  # noqa: E402
import mathx as m  # noqa: E402

BUILT = {ch.file: (ch, glb.read(ch.write())) for ch in characters.all_characters()}


# The engine reads a file with x mirrored: these give back, from a file's numbers, what it sees.
def engine_point(p): return [-p[0], p[1], p[2]]
def engine_quat(q): return [q[0], -q[1], -q[2], q[3]]


def angle_between(a, b):
    d = min(1.0, abs(sum(x * y for x, y in zip(a, b))))
    return math.degrees(2 * math.acos(d))


class EulerConvention(unittest.TestCase):
    def test_turns_apply_z_then_x_then_y_as_content_does(self):
        # (0, 0, 1) pitched 90 about x points down -y; yaw then leaves it; roll first would not.
        cases = [([90, 0, 0], [0, 0, 1], [0, -1, 0]), ([0, 90, 0], [0, 0, 1], [1, 0, 0]),
                 ([90, 90, 0], [1, 0, 0], [0, 0, -1]), ([0, 90, 90], [1, 0, 0], [0, 1, 0])]
        for euler, v, expected in cases:
            with self.subTest(euler=euler, v=v):
                got = m.rotate(m.quat_euler(euler), v)
                for g, e in zip(got, expected): self.assertAlmostEqual(g, e, places=6)


class BindsToContent(unittest.TestCase):
    """Each joint node carries the name, parent and rest transform of the content object at its
    path, read here straight from the content file and compared as the engine reads the file,
    and the skin lists every joint that holds vertices; a piece's node stands where its content
    object does."""

    def content_object(self, ch, path):
        obj = ch.rig.root
        for name in path.split("/"):
            obj = next(c for c in obj.get("children", []) if c.get("name") == name)
        return obj

    def test_joint_nodes_match_the_objects_they_bind_to(self):
        for file, (ch, (doc, _acc)) in BUILT.items():
            nodes = doc["nodes"]
            parent_of = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}
            for j in ch.rig.joints:
                with self.subTest(file=file, joint=j.path):
                    index = next(i for i, n in enumerate(nodes) if n["name"] == j.name)
                    path, k = [], index
                    while k in parent_of:
                        path.append(nodes[k]["name"])
                        k = parent_of[k]
                    self.assertEqual(k, 0, "joints hang below the root node")
                    self.assertEqual("/".join(reversed(path)), j.path)
                    tf = self.content_object(ch, j.path).get("transform", {})
                    node = nodes[index]
                    for got, want in zip(engine_point(node.get("translation", [0, 0, 0])),
                                         tf.get("position", [0, 0, 0])):
                        self.assertAlmostEqual(got, want, places=5)
                    for got, want in zip(node.get("scale", [1, 1, 1]), tf.get("scale", [1, 1, 1])):
                        self.assertAlmostEqual(got, want, places=5)
                    self.assertLess(angle_between(engine_quat(node.get("rotation", [0, 0, 0, 1])),
                                                  m.quat_euler(tf.get("rotation", [0, 0, 0]))), 0.1)
            for name, piece in ch.rig.pieces.items():
                with self.subTest(file=file, piece=piece.path):
                    node = next(n for n in nodes if n["name"] == name)
                    want = self.content_object(ch, piece.path).get("transform", {}).get("position", [0, 0, 0])
                    for got, w in zip(engine_point(node.get("translation", [0, 0, 0])), want):
                        self.assertAlmostEqual(got, w, places=5)
            if ch.rig.joints:
                skin = doc["skins"][0]
                self.assertEqual([nodes[i]["name"] for i in skin["joints"]], [j.name for j in ch.skinned_joints()])


class RightHandedAsGltf(unittest.TestCase):
    """Other tools see the files as glTF has it: a character facing +z has its left side at +x,
    and triangles wind counter-clockwise about the normals they carry."""

    def test_left_joints_stand_at_plus_x(self):
        for file, (ch, (doc, acc)) in BUILT.items():
            world = preview.node_worlds(doc, acc)
            for j in ch.rig.joints:
                side = {"L": 1, "R": -1}.get(j.name[-1]) if j.name[-2:-1].islower() else None
                if side is None: continue
                index = next(i for i, n in enumerate(doc["nodes"]) if n["name"] == j.name)
                with self.subTest(file=file, joint=j.path):
                    self.assertGreater(side * world[index][0][3], 0.05)

    def test_triangles_wind_counter_clockwise_about_their_normals(self):
        for file, (ch, (doc, acc)) in BUILT.items():
            for mesh in doc["meshes"]:
                prim = mesh["primitives"][0]
                pos, nor = acc(prim["attributes"]["POSITION"]), acc(prim["attributes"]["NORMAL"])
                idx = acc(prim["indices"])
                agree = 0
                for k in range(0, len(idx), 3):
                    a, b, c = (pos[i] for i in idx[k:k + 3])
                    face = m.cross(m.sub(b, a), m.sub(c, a))
                    agree += m.dot(face, m.add(m.add(nor[idx[k]], nor[idx[k + 1]]), nor[idx[k + 2]])) > 0
                with self.subTest(file=file, mesh=mesh["name"]):
                    self.assertGreater(agree, 0.97 * len(idx) / 3)


def nearest_named(obj, name):
    """The engine's binding rule: breadth first below obj, the nearer and earlier one wins."""
    level = [obj]
    while level:
        below = []
        for o in level:
            for c in o.get("children", []):
                if c.get("name") == name: return c
                below.append(c)
        level = below
    return None


class BindsWhereContentWearsIt(unittest.TestCase):
    """Placed on the object the tool names for it, a skin finds an object for every joint, and
    where that object holds the rig it finds the joint's own bone, not a namesake."""

    def test_every_joint_binds_below_its_wearer(self):
        for file, (ch, _) in BUILT.items():
            for mesh, wearer in ch.wearers.items():
                at = ch.rig.root
                for name in filter(None, wearer.split("/")):
                    at = next(c for c in at.get("children", []) if c.get("name") == name)
                for j in ch.skinned_joints():
                    with self.subTest(file=file, mesh=mesh, joint=j.path):
                        found = at if at.get("name") == j.name else nearest_named(at, j.name)
                        self.assertIsNotNone(found, "nothing called %s below %s" % (j.name, wearer or "the root"))
                        if wearer == "" or (j.path + "/").startswith(wearer + "/"):
                            own = ch.rig.root
                            for name in j.path.split("/"):
                                own = next(c for c in own.get("children", []) if c.get("name") == name)
                            self.assertTrue(found is own, "a namesake of %s is found first" % j.path)


class SkinsAreSound(unittest.TestCase):
    def test_bind_pose_undoes_inverse_binds_and_weights_sum_to_one(self):
        from preview import node_worlds
        for file, (ch, (doc, acc)) in BUILT.items():
            if "skins" not in doc: continue
            skin = doc["skins"][0]
            world = node_worlds(doc, acc)
            ibms = acc(skin["inverseBindMatrices"])
            for k, joint in enumerate(skin["joints"]):
                with self.subTest(file=file, joint=doc["nodes"][joint]["name"]):
                    ibm = [[ibms[k][c * 4 + r] for c in range(4)] for r in range(4)]
                    product = m.mat_mul(world[joint], ibm)
                    for r in range(4):
                        for c in range(4):
                            self.assertAlmostEqual(product[r][c], 1.0 if r == c else 0.0, places=4)
            for node in doc["nodes"]:
                if "skin" not in node: continue
                attrs = doc["meshes"][node["mesh"]]["primitives"][0]["attributes"]
                joints, weights = acc(attrs["JOINTS_0"]), acc(attrs["WEIGHTS_0"])
                with self.subTest(file=file, mesh=node["name"]):
                    self.assertTrue(all(sum(w) == 1.0 for w in weights))
                    self.assertTrue(all(j < len(skin["joints"]) for js in joints for j in js))


class ClipsFollowContent(unittest.TestCase):
    def test_rotations_between_keys_follow_the_euler_blend(self):
        """Half-way between two content keys, the file's (slerped) rotation is content's."""
        controller = clips.load_controller("Anim/RunnerController.json")
        ch, (doc, acc) = BUILT["Runner.glb"]
        anims = {a["name"]: a for a in doc["animations"]}
        for state, clip in clips.state_clips(controller):
            for curve in clip["curves"]:
                if curve["property"] != "Rotation": continue
                node = next(i for i, n in enumerate(doc["nodes"]) if n["name"] == curve["path"].split("/")[-1])
                channel = next(c for c in anims[state]["channels"]
                               if c["target"] == {"node": node, "path": "rotation"})
                sampler = anims[state]["samplers"][channel["sampler"]]
                times, values = acc(sampler["input"]), acc(sampler["output"])
                keys = curve["keys"]
                for a, b in zip(keys, keys[1:]):
                    t = (a[0] + b[0]) / 2
                    want = m.quat_euler(m.lerp(a[1:4], b[1:4], 0.5))
                    i = max(k for k in range(len(times)) if times[k] <= t + 1e-9)
                    f = 0 if i + 1 == len(times) else (t - times[i]) / (times[i + 1] - times[i])
                    got = engine_quat(m.quat_slerp(values[i], values[min(i + 1, len(values) - 1)], f))
                    with self.subTest(state=state, path=curve["path"], t=t):
                        self.assertLess(angle_between(got, want), 1.0)


class CheckNamesWhatDiffers(unittest.TestCase):
    def run_tool(self, *args):
        out = io.StringIO()
        with redirect_stdout(out):
            code = chargen.main(list(args))
        return code, out.getvalue()

    def test_check_passes_on_fresh_files_and_names_each_difference(self):
        with tempfile.TemporaryDirectory() as tmp:
            d = pathlib.Path(tmp)
            self.assertEqual(self.run_tool("--out", tmp)[0], 0)
            self.assertEqual(self.run_tool("--check", "--out", tmp)[0], 0, "the same bytes on a second run")
            changed = d / "Boss.glb"
            data = bytearray(changed.read_bytes())
            data[-1] ^= 1
            changed.write_bytes(bytes(data))
            (d / "Judge.glb").unlink()
            (d / "Old.glb").write_bytes(b"")
            code, text = self.run_tool("--check", "--out", tmp)
            self.assertEqual(code, 1)
            for name in ("Boss.glb", "Judge.glb", "Old.glb"): self.assertIn(name, text)
            self.assertNotIn("Runner.glb", text)


if __name__ == "__main__":
    unittest.main()
