"""The skeletons of today's characters, read from the content that places them.

A character's joints are scene objects the animator and the ragdoll already move, so the
names, parents and rest transforms come from the template or level file itself: a file written
here can never disagree with the objects it will be bound to by name.
"""
import json
import pathlib

import mathx as m

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "content" / "assets"


class Joint:
    def __init__(self, name, path, parent, transform):
        self.name, self.path, self.parent = name, path, parent
        self.t = list(transform.get("position", [0, 0, 0]))
        self.euler = list(transform.get("rotation", [0, 0, 0]))
        self.q = m.quat_euler(self.euler)
        self.s = list(transform.get("scale", [1, 1, 1]))
        self.local = m.trs(self.t, self.q, self.s)
        self.world = None  # set by skeleton()


class Rig:
    """The root object (the one the animator sits on) and its joints, parents before children;
    pieces are other objects below the root whose place the files keep (a gun, dress tiers)."""

    def __init__(self, source, root, joints, pieces):
        self.source, self.root, self.joints, self.pieces = source, root, joints, pieces
        self.by_name = {j.name: j for j in joints}

    def lookup(self, name): return self.by_name.get(name) or self.pieces[name]

    def index(self, name): return next(i for i, j in enumerate(self.joints) if j.name == name)
    def world(self, name): return self.by_name[name].world

    def frame(self, name):
        """The joint's rest pose as a place without its scale, for building shapes on it."""
        import shapes
        j = self.by_name[name]
        at = m.transform_point(j.world, [0, 0, 0])
        q = [0, 0, 0, 1]
        k = j
        while k is not None:
            q = m.quat_mul(k.q, q)
            k = self.by_name.get(k.parent) if k.parent else None
        return shapes.Place(at, quat=q)


def _template_root(relative, path):
    doc = json.loads((ASSETS / relative).read_text())
    obj = doc["template"]
    for name in path.split("/")[1:]:
        obj = _child(obj, name, relative)
    return obj


def _child(obj, name, source):
    for c in obj.get("children", []):
        if c.get("name") == name: return c
    raise SystemExit("chargen: %s: %s has no child %r" % (source, obj.get("name"), name))


def _first_in_levels(name, child):
    """The first object called `name` in the level files, in level order of their numbers; child
    "X" asks for one with a child X, "!X" for one without."""
    def fits(o):
        if o.get("name") != name: return False
        if child is None: return True
        has = any(c.get("name") == child.lstrip("!") for c in o.get("children", []))
        return has != child.startswith("!")

    def walk(o):
        if fits(o): return o
        for c in o.get("children", []):
            found = walk(c)
            if found: return found
        return None
    for f in sorted((ASSETS / "Levels").glob("Lv*.json"), key=lambda p: int(p.stem[2:])):
        found = walk(json.loads(f.read_text())["template"])
        if found: return "Levels/" + f.name, found
    raise SystemExit("chargen: no level places %r%s" % (name, " (%s)" % child if child else ""))


def same_everywhere(rig, name):
    """Fails naming the first level whose `name` stands on other joints than the rig read for
    it, since one file serves them all."""
    def walk(o):
        if o.get("name") == name: yield o
        for c in o.get("children", []): yield from walk(c)
    for f in sorted((ASSETS / "Levels").glob("Lv*.json"), key=lambda p: int(p.stem[2:])):
        for obj in walk(json.loads(f.read_text())["template"]):
            for j in rig.joints:
                try:
                    tf = _object(obj, j.path, f.name).get("transform", {})
                except SystemExit:
                    tf = None
                if tf is None or Joint(j.name, j.path, j.parent, tf).local != j.local:
                    raise SystemExit("chargen: Levels/%s: %s/%s differs from %s's; one file serves every %s"
                                     % (f.name, name, j.path, rig.source, name))


def _object(root, path, label):
    obj = root
    for name in path.split("/"):
        obj = _child(obj, name, label)
    return obj


def load(source, joint_paths, piece_paths=()):
    """source: ("template", file, path) or ("level", object name, child it must have or None);
    paths are relative to the root object."""
    if source[0] == "template":
        label, root = source[1], _template_root(source[1], source[2])
    else:
        label, root = _first_in_levels(source[1], source[2])
    joints = []
    for path in joint_paths:
        obj = _object(root, path, label)
        parent = path.rsplit("/", 1)[0] if "/" in path else None
        parent_name = parent.rsplit("/", 1)[-1] if parent else None
        if parent and parent not in joint_paths:
            raise SystemExit("chargen: %s: joint %s has a parent that is not a joint" % (label, path))
        joints.append(Joint(path.rsplit("/", 1)[-1], path, parent_name, obj.get("transform", {})))
    names = [j.name for j in joints]
    if len(set(names)) != len(names):
        raise SystemExit("chargen: %s: joint names must be unique: %s" % (label, names))
    pieces = {p.rsplit("/", 1)[-1]: Joint(p.rsplit("/", 1)[-1], p, None, _object(root, p, label).get("transform", {}))
              for p in piece_paths}
    rig = Rig(label, root, joints, pieces)
    for j in joints:
        j.world = j.local if j.parent is None else m.mat_mul(rig.by_name[j.parent].world, j.local)
    return rig
