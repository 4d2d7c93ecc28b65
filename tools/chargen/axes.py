"""The engine's left-handed numbers as glTF's right-handed ones: a mirror in x.

Characters are built and clips converted in the engine's own axes, the ones content uses. glTF
is right-handed and the engine reads every file with x mirrored, so a file written through
these functions reads back as exactly content's numbers, while any other glTF tool shows the
character as it is: facing +z with its left hand at +x. The mirror is its own inverse, so the
same functions read a file's numbers back into the engine's.
"""
import copy


def point(p):
    """Positions, translations and normals."""
    return [-p[0], p[1], p[2]]


def quat(q):
    """A rotation [x, y, z, w] seen in the mirror turns the other way about y and z."""
    return [q[0], -q[1], -q[2], q[3]]


def matrix(m):
    """S * m * S for a row-major 4x4, S = diag(-1, 1, 1, 1)."""
    return [[-v if (r == 0) != (c == 0) else v for c, v in enumerate(row)] for r, row in enumerate(m)]


def channel_values(path, values):
    if path == "translation": return [point(v) for v in values]
    if path == "rotation": return [quat(v) for v in values]
    return [list(v) for v in values]  # scale is the same in both


def mesh(source):
    """A copy of a mesh in glTF's axes; triangles wind the other way, as a mirror turns them."""
    out = copy.copy(source)
    out.positions = [point(p) for p in source.positions]
    out.normals = [point(n) for n in source.normals]
    out.indices = []
    for i in range(0, len(source.indices), 3):
        a, b, c = source.indices[i:i + 3]
        out.indices += [a, c, b]
    return out
