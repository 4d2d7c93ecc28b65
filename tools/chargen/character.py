"""One character file: its rig, skinned meshes, loose pieces and clips, written as a .glb.

Layout of every file (so content and readers know where to look):
  scene root 0   the object the renderer and animator sit on, identity, named as in content
    joints       the rig's bones below it, with content's names, parents and rest transforms
    pieces       unskinned meshes on nodes named as the content objects that will show them
  scene roots    one node per skinned mesh ("<mesh>Mesh"), bound to the one skin
Vertices of skinned meshes are in the root object's frame; a piece's are in its own node's frame.
Everything is built in the engine's axes and mirrored into glTF's as it is written (axes.py).
"""
import copy

import axes
import glb
import mathx as m
import shapes

GENERATOR = "zuvo chargen"


def quantise(weights):
    """Weights in 1/1024 steps, largest first, summing to exactly 1."""
    q = [round(w * 1024) for w in weights]
    q[q.index(max(q))] += 1024 - sum(q)
    return [v / 1024 for v in q]


def rigid(rig, name):
    i = rig.index(name)
    return lambda p: ([i, 0, 0, 0], [1.0, 0.0, 0.0, 0.0])


def blend(rig, a, b, start, end):
    """From joint a at point start to joint b at point end (model space), eased between."""
    ia, ib = rig.index(a), rig.index(b)
    axis = m.sub(end, start)
    span = m.dot(axis, axis)

    def weigh(p):
        t = max(0.0, min(1.0, m.dot(m.sub(p, start), axis) / span))
        t = t * t * (3 - 2 * t)
        wa, wb = quantise([1 - t, t])
        if wb == 0: return [ia, 0, 0, 0], [1.0, 0.0, 0.0, 0.0]
        if wa == 0: return [ib, 0, 0, 0], [1.0, 0.0, 0.0, 0.0]
        return [ia, ib, 0, 0], [wa, wb, 0.0, 0.0]
    return weigh


class Piece:
    def __init__(self, node, mesh, parent=None, at=(0, 0, 0), turn=(0, 0, 0)):
        self.node, self.mesh, self.parent, self.at, self.turn = node, mesh, parent, at, turn


class Character:
    def __init__(self, file, rig, template, root_name):
        self.file, self.rig, self.template, self.root_name = file, rig, template, root_name
        self.bodies = []      # skinned meshes
        self.pieces = []      # Piece
        self.animations = []  # (name, channels with node names in place of indices)
        # Rig nodes that hold no vertex and are left out of the skin, so a renderer placed
        # below them (or beside them) does not look for an object of their name.
        self.unskinned = set()
        # Where content puts the renderer of each skinned mesh: a path below the root object
        # ("" is the root itself). The joints bind by name below that object.
        self.wearers = {}

    def body(self, name, worn_by=""):
        self.wearers[name] = worn_by
        mesh = shapes.Mesh(name)
        self.bodies.append(mesh)
        return mesh

    def piece(self, node, mesh_name, parent=None, at=(0, 0, 0), turn=(0, 0, 0)):
        mesh = shapes.Mesh(mesh_name)
        self.pieces.append(Piece(node, mesh, parent, at, turn))
        return mesh

    def skinned_joints(self):
        return [j for j in self.rig.joints if j.name not in self.unskinned]

    def _bound(self, mesh):
        """The mesh with its joint numbers counted in the skin's joints instead of the rig's."""
        skin = {self.rig.index(j.name): k for k, j in enumerate(self.skinned_joints())}
        out = copy.copy(mesh)
        out.joints = []
        for js, ws in zip(mesh.joints, mesh.weights):
            if any(w > 0 and j not in skin for j, w in zip(js, ws)):
                raise SystemExit("chargen: %s: %s weighs on a joint left out of the skin" % (self.file, mesh.name))
            out.joints.append([skin[j] if w > 0 else 0 for j, w in zip(js, ws)])
        return out

    def triangles(self):
        return sum(b.triangle_count() for b in self.bodies) + sum(p.mesh.triangle_count() for p in self.pieces)

    def write(self):
        w = glb.Writer(GENERATOR)
        colored = w.material("Character")
        tint = None  # made when a piece needs it: a white material the content's own colours tint
        root = w.node(self.root_name)
        nodes = {}
        for j in self.rig.joints:
            parent = nodes[j.parent] if j.parent else root
            nodes[j.name] = w.node(j.name, axes.point(j.t), axes.quat(j.q), j.s, parent)
        for p in self.pieces:
            parent = nodes[p.parent] if p.parent else root
            nodes[p.node] = w.node(p.node, axes.point(p.at), axes.quat(m.quat_euler(p.turn)), None, parent)
            tinted = all(c == [1, 1, 1] for c in p.mesh.colors)
            if tinted and tint is None: tint = w.material("Tint")
            w.doc["nodes"][nodes[p.node]]["mesh"] = w.mesh(axes.mesh(p.mesh), tint if tinted else colored, False)
        if self.bodies:
            skinned = self.skinned_joints()
            skin = w.skin(self.root_name, [nodes[j.name] for j in skinned],
                          [m.column_major(axes.matrix(m.inverse(j.world))) for j in skinned], root)
            for b in self.bodies:
                n = w.node(b.name + "Mesh")
                w.doc["nodes"][n]["mesh"] = w.mesh(axes.mesh(self._bound(b)), colored, True)
                w.doc["nodes"][n]["skin"] = skin
        for name, channels in self.animations:
            w.animation(name, [(nodes[node], path, t, axes.channel_values(path, v), i)
                               for node, path, t, v, i in channels])
        return w.bytes()
