"""Rounded low-poly shapes gathered into one mesh: positions, normals, colours and skin weights.

Every shape is built in its own frame (centre at the origin, long axis along y), then turned
and moved into the mesh's frame by a `Place`. Smooth shapes share vertices along their rows so
they shade round; faceted ones (hex tiles, crowns, blades) get one normal per face.
"""
import math

import mathx as m


class Place:
    """Where a shape goes: a position and a rotation (Euler degrees or a quaternion)."""

    def __init__(self, at=(0, 0, 0), turn=(0, 0, 0), quat=None):
        self.at = list(at)
        self.q = list(quat) if quat is not None else m.quat_euler(turn)

    def then(self, parent):
        """This place seen from the parent's frame (self is given in parent's local frame)."""
        return Place(m.add(parent.at, m.rotate(parent.q, self.at)), quat=m.quat_mul(parent.q, self.q))

    def point(self, p): return m.add(self.at, m.rotate(self.q, p))
    def direction(self, d): return m.rotate(self.q, d)


class Mesh:
    def __init__(self, name):
        self.name = name
        self.positions, self.normals, self.colors, self.joints, self.weights = [], [], [], [], []
        self.indices = []

    def triangle_count(self): return len(self.indices) // 3

    def _vertex(self, p, n, color, weigh):
        self.positions.append(p)
        self.normals.append(m.normalize(n))
        self.colors.append(list(color[:3]))
        if weigh is not None:
            j, w = weigh(p)
            self.joints.append(j)
            self.weights.append(w)
        return len(self.positions) - 1

    def add_grid(self, rows, place, color, weigh):
        """rows: lists of (point, normal) in the shape's frame, each row the same length and
        closed around (the last column joins the first). Consecutive rows are stitched."""
        base = len(self.positions)
        width = len(rows[0])
        for row in rows:
            for p, n in row:
                self._vertex(place.point(p), place.direction(n), color, weigh)
        for r in range(len(rows) - 1):
            for c in range(width):
                c2 = (c + 1) % width
                a, b = (r, c), (r, c2)
                d, e = (r + 1, c), (r + 1, c2)
                # Rows run from top to bottom and columns turn counter-clockwise seen from +y,
                # so these windings face outwards. Triangles that close to a point are left out.
                for tri in ((a, d, b), (b, d, e)):
                    pts = [rows[i][j][0] for i, j in tri]
                    if pts[0] != pts[1] and pts[1] != pts[2] and pts[0] != pts[2]:
                        self.indices += [base + i * width + j for i, j in tri]

    def add_faces(self, faces, place, color, weigh):
        """faces: polygons (lists of points, counter-clockwise seen from outside), shaded flat."""
        for poly in faces:
            pts = [place.point(p) for p in poly]
            n = m.normalize(m.cross(m.sub(pts[1], pts[0]), m.sub(pts[2], pts[0])))
            first = len(self.positions)
            for p in pts:
                self._vertex(p, n, color, weigh)
            for k in range(1, len(pts) - 1):
                self.indices += [first, first + k, first + k + 1]


# Smooth shapes ---------------------------------------------------------------------------------

def _ring_angles(segments):
    return [2 * math.pi * k / segments for k in range(segments)]


def blob(mesh, radii, place, color, weigh, segments=10, rings=7, power=2.0, taper=0.0):
    """A superellipsoid: power 2 is an ellipsoid, higher powers square it off into a rounded
    box. taper narrows the top (positive) or the bottom (negative) by that fraction."""
    rx, ry, rz = radii
    e = 2.0 / power

    def sp(c, ex): return math.copysign(abs(c) ** ex, c)

    rows = []
    for i in range(rings + 1):
        v = math.pi * i / rings  # 0 at the top
        cv, sv = math.cos(v), math.sin(v)
        y = ry * sp(cv, e)
        k = 1 - taper * (y / ry) if taper >= 0 else 1 + taper * (y / ry)
        row = []
        for a in _ring_angles(segments):
            ca, sa = math.cos(a), math.sin(a)
            p = [rx * k * sp(sv, e) * sp(ca, e), y, -rz * k * sp(sv, e) * sp(sa, e)]
            # The gradient of |x/rx|^n + |y/ry|^n + |z/rz|^n.
            g = [sp(p[0] / (rx * k), power - 1) / (rx * k) if i not in (0, rings) else 0,
                 sp(p[1] / ry, power - 1) / ry,
                 sp(p[2] / (rz * k), power - 1) / (rz * k) if i not in (0, rings) else 0]
            if i == 0: g = [0, 1, 0]
            if i == rings: g = [0, -1, 0]
            row.append(([round(c, 6) for c in p], g))
        rows.append(row)
    mesh.add_grid(rows, place, color, weigh)


def capsule(mesh, radius, length, place, color, weigh, segments=10, rings=6, radius_end=None):
    """A capsule along y, `length` between its cap centres; radius_end (if given) is the radius
    of the lower cap, so limbs can taper towards the hand or foot."""
    r_top, r_bot = radius, radius if radius_end is None else radius_end
    half = rings // 2
    rows = []
    for i in range(rings + 2):
        top = i <= half
        v = math.pi * (i if top else i - 1) / rings
        r = r_top if top else r_bot
        cy = length / 2 if top else -length / 2
        y = cy + r * math.cos(v)
        row = []
        for a in _ring_angles(segments):
            ring = r * math.sin(v)
            p = [ring * math.cos(a), y, -ring * math.sin(a)]
            n = [math.sin(v) * math.cos(a), math.cos(v), -math.sin(v) * math.sin(a)]
            row.append(([round(c, 6) for c in p], n))
        rows.append(row)
    mesh.add_grid(rows, place, color, weigh)


def limb(mesh, start, end, radius, color, weigh, radius_end=None, segments=10, rings=6, frame=None):
    """A capsule from point start to point end (in the frame `frame`, or the mesh's own)."""
    axis = m.sub(end, start)
    size = m.length(axis)
    mid = m.mul(m.add(start, end), 0.5)
    q = _turn_y_to(m.normalize(axis))
    place = Place(mid, quat=q)
    if frame: place = place.then(frame)
    capsule(mesh, radius, size, place, color, weigh, segments, rings, radius_end)


def _turn_y_to(d):
    """The shortest turn that takes +y onto the unit direction d."""
    up = [0, 1, 0]
    c = m.dot(up, d)
    if c > 0.99999: return [0, 0, 0, 1]
    if c < -0.99999: return [1, 0, 0, 0]
    axis = m.normalize(m.cross(up, d))
    return m.quat_axis(axis, math.degrees(math.acos(c)))


# Faceted shapes --------------------------------------------------------------------------------

def prism(mesh, sides, radius, height, place, color, weigh, radius_top=None, start_angle=0.0):
    """A flat-shaded prism (or frustum) along y with `sides` sides: hex tiles, cones, pegs."""
    rt = radius if radius_top is None else radius_top
    h = height / 2
    angles = [start_angle + 2 * math.pi * k / sides for k in range(sides)]
    top = [[rt * math.cos(a), h, -rt * math.sin(a)] for a in angles]
    bottom = [[radius * math.cos(a), -h, -radius * math.sin(a)] for a in angles]
    faces = [list(reversed(bottom))] + ([top] if rt > 0 else [])
    for k in range(sides):
        k2 = (k + 1) % sides
        faces.append([bottom[k], bottom[k2], top[k2], top[k]] if rt > 0 else [bottom[k], bottom[k2], top[k]])
    mesh.add_faces(faces, place, color, weigh)


def crown(mesh, radius, height, spikes, place, color, weigh, band=0.45):
    """A ring whose top rises into spikes, flat shaded, open inside."""
    n = spikes * 2
    angles = [2 * math.pi * k / n for k in range(n)]
    low = [[radius * math.cos(a), 0, -radius * math.sin(a)] for a in angles]
    mid = [[radius * math.cos(a), height * band, -radius * math.sin(a)] for a in angles]
    top = [[radius * 1.04 * math.cos(a), height if k % 2 == 0 else height * band, -radius * 1.04 * math.sin(a)]
           for k, a in enumerate(angles)]
    faces = []
    for k in range(n):
        k2 = (k + 1) % n
        faces.append([low[k], low[k2], mid[k2], mid[k]])
        if k % 2 == 0:
            faces.append([mid[k], mid[k2], top[k]])
        else:
            faces.append([mid[k], mid[k2], top[k2]])
        # The inside, so the ring reads from above too.
        faces.append([mid[k], mid[k2], low[k2], low[k]][::-1])
    mesh.add_faces(faces, place, color, weigh)


def box(mesh, size, place, color, weigh):
    """A sharp flat-shaded box (for blades and badges)."""
    x, y, z = [s / 2 for s in size]
    c = [[-x, -y, -z], [x, -y, -z], [x, y, -z], [-x, y, -z], [-x, -y, z], [x, -y, z], [x, y, z], [-x, y, z]]
    faces = [[c[4], c[5], c[6], c[7]], [c[1], c[0], c[3], c[2]], [c[5], c[1], c[2], c[6]],
             [c[0], c[4], c[7], c[3]], [c[7], c[6], c[2], c[3]], [c[0], c[1], c[5], c[4]]]
    mesh.add_faces(faces, place, color, weigh)


def lathe(mesh, profile, place, color, weigh, segments=12):
    """A smooth shape turned about y from profile points (radius, y), top first; a radius of 0
    closes the end. Skirts, gowns, hats."""
    rows = []
    for i, (r, y) in enumerate(profile):
        # The profile's slope at this point gives the normal's tilt.
        r0, y0 = profile[max(0, i - 1)]
        r1, y1 = profile[min(len(profile) - 1, i + 1)]
        dr, dy = r1 - r0, y1 - y0
        nr, ny = -dy, dr  # the profile runs downwards, so this points outwards
        if r == 0: nr, ny = 0, (1 if i == 0 else -1)
        ln = math.hypot(nr, ny) or 1
        nr, ny = nr / ln, ny / ln
        row = []
        for a in _ring_angles(segments):
            p = [r * math.cos(a), y, -r * math.sin(a)]
            n = [nr * math.cos(a), ny, -nr * math.sin(a)]
            row.append(([round(c, 6) for c in p], n))
        rows.append(row)
    mesh.add_grid(rows, place, color, weigh)
