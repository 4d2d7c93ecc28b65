"""Pictures of a written .glb, drawn from the file itself: z-buffered, flat shaded, PNG by zlib.

Reading the file back (rather than the tool's own meshes) means the pictures show what a game
would load: node transforms, inverse bind matrices, weights and clips all take part. Each
picture has three panels: the rest pose from the front, from three-quarters, and three-quarters
part-way through a clip, so a broken skin or clip shows at a glance.
"""
import math
import struct
import zlib

import glb
import mathx as m

W, H = 300, 420
BACKGROUND = (236, 240, 246)
LIGHT = m.normalize([-0.4, 0.8, 0.6])


# Scene evaluation --------------------------------------------------------------------------------

def _sample(times, values, t, interpolation, rotation):
    if t <= times[0]: return values[0]
    if t >= times[-1]: return values[-1]
    i = max(k for k in range(len(times)) if times[k] <= t)
    if interpolation == "STEP": return values[i]
    f = (t - times[i]) / (times[i + 1] - times[i])
    return m.quat_slerp(values[i], values[i + 1], f) if rotation else m.lerp(values[i], values[i + 1], f)


def node_worlds(doc, accessor, animation=None, t=0.0):
    nodes = doc["nodes"]
    local = [[n.get("translation", [0, 0, 0]), n.get("rotation", [0, 0, 0, 1]), n.get("scale", [1, 1, 1])]
             for n in nodes]
    if animation is not None:
        for ch in animation["channels"]:
            smp = animation["samplers"][ch["sampler"]]
            path = ch["target"]["path"]
            value = _sample(accessor(smp["input"]), accessor(smp["output"]), t, smp["interpolation"],
                            path == "rotation")
            local[ch["target"]["node"]][{"translation": 0, "rotation": 1, "scale": 2}[path]] = value
    world = [None] * len(nodes)

    def visit(i, parent):
        world[i] = m.mat_mul(parent, m.trs(*local[i]))
        for c in nodes[i].get("children", []): visit(c, world[i])
    for r in doc["scenes"][0]["nodes"]: visit(r, m.identity())
    return world


def triangles(doc, accessor, world, root_scale, hidden=()):
    """World-space triangles with colours, skinned meshes through their joints."""
    out = []
    for i, node in enumerate(doc["nodes"]):
        if "mesh" not in node or node["name"] in hidden: continue
        for prim in doc["meshes"][node["mesh"]]["primitives"]:
            a = prim["attributes"]
            pos = accessor(a["POSITION"])
            cols = accessor(a["COLOR_0"]) if "COLOR_0" in a else None
            base = doc["materials"][prim["material"]]["pbrMetallicRoughness"]["baseColorFactor"]
            if cols is None and doc["materials"][prim["material"]]["name"] == "Tint":
                base = [0.3, 0.8, 0.45, 1]  # a hex colour, so the tinted tile shows in the picture
            if "skin" in node:
                skin = doc["skins"][node["skin"]]
                ibm = [[[mat[c * 4 + r] for c in range(4)] for r in range(4)]
                       for mat in accessor(skin["inverseBindMatrices"])]
                joints = [m.mat_mul(world[j], ibm[k]) for k, j in enumerate(skin["joints"])]
                js, ws = accessor(a["JOINTS_0"]), accessor(a["WEIGHTS_0"])
                pts = []
                for v, p in enumerate(pos):
                    acc = [0.0, 0.0, 0.0]
                    for j, w in zip(js[v], ws[v]):
                        if w: acc = m.add(acc, m.mul(m.transform_point(joints[j], p), w))
                    pts.append(acc)
            else:
                pts = [m.transform_point(world[i], p) for p in pos]
            pts = [m.mul(p, root_scale) for p in pts]
            idx = accessor(prim["indices"])
            for k in range(0, len(idx), 3):
                tri = [pts[idx[k]], pts[idx[k + 1]], pts[idx[k + 2]]]
                c = cols[idx[k]] if cols else base[:3]
                out.append((tri, [c[q] * base[q] for q in range(3)]))
    return out


# Drawing -----------------------------------------------------------------------------------------

def draw(tris, yaw, pitch, size, center, image, zbuf, x0):
    """Orthographic view turned by yaw about y (0 looks at the front, from +z) and tilted by pitch."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    scale = H * 0.86 / size

    def project(p):
        x, y, z = m.sub(p, center)
        x, z = x * cy - z * sy, x * sy + z * cy
        y, z = y * cp - z * sp, y * sp + z * cp
        return W / 2 + x * scale, H / 2 - y * scale, z

    for tri, color in tris:
        a, b, c = [project(p) for p in tri]
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if area >= 0: continue  # facing away (screen y points down)
        n = m.normalize(m.cross(m.sub(tri[1], tri[0]), m.sub(tri[2], tri[0])))
        view_n = [n[0] * cy - n[2] * sy, n[1], n[0] * sy + n[2] * cy]
        view_n = [view_n[0], view_n[1] * cp - view_n[2] * sp, view_n[1] * sp + view_n[2] * cp]
        light = 0.55 + 0.5 * max(0.0, m.dot(view_n, LIGHT))
        rgb = tuple(min(255, int(255 * max(0.0, ch) * light)) for ch in color)
        xmin, xmax = max(0, int(min(a[0], b[0], c[0]))), min(W - 1, int(max(a[0], b[0], c[0])) + 1)
        ymin, ymax = max(0, int(min(a[1], b[1], c[1]))), min(H - 1, int(max(a[1], b[1], c[1])) + 1)
        inv = 1.0 / area
        for py in range(ymin, ymax + 1):
            fy = py + 0.5
            for px in range(xmin, xmax + 1):
                fx = px + 0.5
                w0 = ((b[0] - fx) * (c[1] - fy) - (b[1] - fy) * (c[0] - fx)) * inv
                w1 = ((c[0] - fx) * (a[1] - fy) - (c[1] - fy) * (a[0] - fx)) * inv
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0: continue
                z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                k = py * W + px
                if z > zbuf[k]:
                    zbuf[k] = z
                    o = (py * W * 3 + x0 + px) * 3
                    image[o:o + 3] = bytes(rgb)


def png(width, height, rgb):
    rows = b"".join(b"\x00" + bytes(rgb[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def picture(data, root_scale=1.0, clip=None, yaw=0, hide=(), one_of=()):
    """A PNG of the file: front, three-quarter and a posed three-quarter view. Nodes in `hide`
    are left out; of the nodes in `one_of`, panel k shows only the k-th (hand signs)."""
    doc, accessor = glb.read(data)
    anims = doc.get("animations", [])
    chosen = next((a for a in anims if a["name"] == clip), anims[0] if anims else None)
    rest_world = node_worlds(doc, accessor)
    posed_world = rest_world
    if chosen is not None:
        end = max(max(accessor(s["input"])) for s in chosen["samplers"])
        posed_world = node_worlds(doc, accessor, chosen, end * 0.3)
    panels = []
    for k, (world, turn) in enumerate(((rest_world, 0), (rest_world, 35), (posed_world, 35))):
        hidden = set(hide) | {n for j, n in enumerate(one_of) if j != k}
        panels.append((triangles(doc, accessor, world, root_scale, hidden), yaw + turn))
    pts = [p for tri, _ in panels[0][0] for p in tri]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    center = [(lo[i] + hi[i]) / 2 for i in range(3)]
    size = max(hi[1] - lo[1], (hi[0] - lo[0]) * H / W, 0.5) * 1.08
    image = bytearray(bytes(BACKGROUND) * (W * 3 * H))
    for k, (tris, turn) in enumerate(panels):
        zbuf = [-1e9] * (W * H)
        draw(tris, turn, 8, size, center, image, zbuf, k * W)
    return png(W * 3, H, image), (chosen["name"] if chosen else None)
