"""Binary glTF 2.0 (.glb) writing and reading, just what the characters need.

Numbers are rounded before they are packed, so the same description gives the same bytes on
any machine (the last bit of a sine may differ between C libraries; five decimals do not).
"""
import json
import struct

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
_SIZES = {FLOAT: 4, UBYTE: 1, USHORT: 2, UINT: 4}
_FORMATS = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}
_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def r5(x): return round(x, 5) + 0.0  # + 0.0 turns -0.0 into 0.0
def r6(x): return round(x, 6) + 0.0


class Writer:
    def __init__(self, generator):
        self.doc = {"asset": {"version": "2.0", "generator": generator},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    # Buffers and accessors ----------------------------------------------------------------------

    def _view(self, data, target=None):
        while len(self.bin) % 4: self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target: view["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False, normalized=False):
        """values: a list of numbers (SCALAR) or of tuples of the kind's width."""
        width = _WIDTH[kind]
        flat = [v for item in values for v in (item if width > 1 else [item])]
        data = struct.pack("<%d%s" % (len(flat), _FORMATS[component]), *flat)
        acc = {"bufferView": self._view(data, target), "componentType": component,
               "count": len(values), "type": kind}
        if normalized: acc["normalized"] = True
        if bounds:
            cols = [[flat[i] for i in range(c, len(flat), width)] for c in range(width)]
            # Bounds as float32 sees them, so they match the packed values exactly.
            as32 = lambda v: struct.unpack("<f", struct.pack("<f", v))[0] if component == FLOAT else v
            acc["min"] = [as32(min(c)) for c in cols]
            acc["max"] = [as32(max(c)) for c in cols]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    # Scene pieces -------------------------------------------------------------------------------

    def node(self, name, translation=None, rotation=None, scale=None, parent=None):
        n = {"name": name}
        if translation and any(abs(c) > 0 for c in translation): n["translation"] = [r6(c) for c in translation]
        if rotation and (abs(rotation[3]) < 1 - 1e-9): n["rotation"] = [r6(c) for c in rotation]
        if scale and any(abs(c - 1) > 0 for c in scale): n["scale"] = [r6(c) for c in scale]
        self.doc["nodes"].append(n)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def material(self, name, color=(1, 1, 1, 1)):
        self.doc["materials"].append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": [r6(c) for c in color], "metallicFactor": 0.0, "roughnessFactor": 1.0}})
        return len(self.doc["materials"]) - 1

    def mesh(self, mesh, material, skinned):
        attrs = {"POSITION": self.accessor([[r5(c) for c in p] for p in mesh.positions], "VEC3",
                                           target=ARRAY_BUFFER, bounds=True),
                 "NORMAL": self.accessor([[r6(c) for c in n] for n in mesh.normals], "VEC3", target=ARRAY_BUFFER)}
        if mesh.colors and any(c != [1, 1, 1] for c in mesh.colors):
            attrs["COLOR_0"] = self.accessor([[r5(c) for c in col] for col in mesh.colors], "VEC3",
                                             target=ARRAY_BUFFER)
        if skinned:
            attrs["JOINTS_0"] = self.accessor(mesh.joints, "VEC4", UBYTE, ARRAY_BUFFER)
            attrs["WEIGHTS_0"] = self.accessor(mesh.weights, "VEC4", target=ARRAY_BUFFER)
        big = len(mesh.positions) > 65535
        prim = {"attributes": attrs, "material": material,
                "indices": self.accessor(mesh.indices, "SCALAR", UINT if big else USHORT, ELEMENT_ARRAY_BUFFER)}
        self.doc["meshes"].append({"name": mesh.name, "primitives": [prim]})
        return len(self.doc["meshes"]) - 1

    def skin(self, name, joints, inverse_binds, skeleton):
        acc = self.accessor([[r6(c) for c in matrix] for matrix in inverse_binds], "MAT4")
        self.doc.setdefault("skins", []).append({"name": name, "joints": joints, "inverseBindMatrices": acc,
                                                 "skeleton": skeleton})
        return len(self.doc["skins"]) - 1

    def animation(self, name, channels):
        """channels: (node, path, times, values, interpolation) with values as tuples."""
        anim = {"name": name, "channels": [], "samplers": []}
        kinds = {"translation": "VEC3", "scale": "VEC3", "rotation": "VEC4"}
        for node, path, times, values, interpolation in channels:
            inp = self.accessor([r5(t) for t in times], "SCALAR", bounds=True)
            out = self.accessor([[r6(c) for c in v] for v in values], kinds[path])
            anim["samplers"].append({"input": inp, "output": out, "interpolation": interpolation})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append(anim)

    def bytes(self):
        while len(self.bin) % 4: self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text
                + struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))


# Reading back (for the preview and the tool's own checks) ------------------------------------------

def read(data):
    """The JSON document of a .glb and a function that decodes one of its accessors."""
    magic, version, _total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2: raise ValueError("not a glTF 2 binary")
    jlen, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + jlen])
    blen, _ = struct.unpack_from("<II", data, 20 + jlen)
    binary = data[28 + jlen:28 + jlen + blen]

    def accessor(index):
        acc = doc["accessors"][index]
        view = doc["bufferViews"][acc["bufferView"]]
        width = _WIDTH[acc["type"]]
        fmt = "<%d%s" % (acc["count"] * width, _FORMATS[acc["componentType"]])
        flat = struct.unpack_from(fmt, binary, view.get("byteOffset", 0) + acc.get("byteOffset", 0))
        if width == 1: return list(flat)
        return [list(flat[i:i + width]) for i in range(0, len(flat), width)]

    return doc, accessor
