/*
 * Tests boxes, spheres and capsules against one another and against rays, without keeping any
 * state. Place first turns a scaled shape and its pose into a PlacedShape in world space, filling
 * the measures its kind needs; Overlap and RayHit then work from that. Box tests move the other
 * shape into the box's own frame, and capsules are treated as a segment with a radius. Overlap
 * counts shapes that just touch as overlapping, while a ray that starts inside a shape does not
 * hit it.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine::physics_detail {

namespace {

using Kind = ColliderShape::Kind;
// Where this is compared with squared lengths, as for two segments, a segment shorter than about
// 0.001 counts as a point.
constexpr float kEpsilon = 1e-6f;

// Projects p onto the line and clamps to the ends. From (0,0,0) to (10,0,0), the point (12,3,0)
// gives t = 1.2, clamped to 1, and a result of 4 + 9 = 13. A segment of no length measures to a.
float SquaredDistancePointSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Closest points of two segments (after the usual clamped-parameter method).
float SquaredDistanceSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Near zero the segments are parallel and no single s is best, so the start of the
            // first one is taken and t is fitted to it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // A t past an end is clamped, which makes the old s stale, so the nearest point on the
            // first segment is found again for that end.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// The transpose undoes the rotation because the axes are perpendicular and of unit length; axes
// carrying scale would break this.
Vec3 ToLocal(const PlacedShape& box, const Vec3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

// Adds up how far the point sticks out on each axis, so a point inside gives 0. With half sizes of
// 1, (3, -2, 0.5) sticks out by (2, 1, 0) and gives 5.
float SquaredDistancePointBox(const Vec3& local, const Vec3& half) {
    const Vec3 d = glm::max(glm::abs(local) - half, Vec3(0));
    return glm::dot(d, d);
}

// A line (local to an axis-aligned box at the origin) through the box: where it enters and
// leaves, and the axis of the face it enters by (-1 when no slab bounds the entry).
bool SlabClip(const Vec3& o, const Vec3& d, const Vec3& half, float& tEnter, float& tExit, int& axis) {
    tEnter = -1e30f;
    tExit = 1e30f;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this pair of faces either misses the box altogether or is not limited
        // by them; dividing by d[i] would fail here.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The latest entry and the earliest exit bound the part inside all slabs. From (-5,0,0)
        // along +x with half sizes of 1, that is 4 to 6, entered by axis 0.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    return true;
}

// With q - p as direction, the segment covers 0 to 1 of the line, so the inside part must meet
// that range. If p equals q, this becomes a point-in-box test.
bool SegmentTouchesBox(const Vec3& p, const Vec3& q, const Vec3& half) {
    float tEnter, tExit;
    int axis;
    return SlabClip(p, q - p, half, tEnter, tExit, axis) && tEnter <= 1.0f && tExit >= 0.0f;
}

bool BoxBox(const PlacedShape& x, const PlacedShape& y) {
    // Separating axes: three of each box and their nine cross products.
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Column j of r is y's axis j seen in x's frame.
            r[j][i] = glm::dot(x.axes[i], y.axes[j]);
            // For nearly parallel edges the cross product is almost zero and rounding could pass
            // for a gap; the small addition tips such cases towards overlap.
            absR[j][i] = std::abs(r[j][i]) + kEpsilon;
        }
    const Vec3 tw = y.center - x.center;
    const Vec3 t(glm::dot(tw, x.axes[0]), glm::dot(tw, x.axes[1]), glm::dot(tw, x.axes[2]));
    const Vec3& a = x.half;
    const Vec3& b = y.half;
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        // The reach of y along this axis. Half sizes of 1 turned 45 degrees about z reach 0.707 +
        // 0.707 = 1.414 along x's first axis.
        const float rb = b[0] * absR[0][i] + b[1] * absR[1][i] + b[2] * absR[2][i];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[j][0] + a[1] * absR[j][1] + a[2] * absR[j][2];
        const float rb = b[j];
        if (std::abs(t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2]) > ra + rb) return false;
    }
    // The cross products are not normalized: the distance and both reaches shrink by the same
    // factor, so the comparison still holds.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[j][i2] + a[i2] * absR[j][i1];
            const float rb = b[j1] * absR[j2][i] + b[j2] * absR[j1][i];
            if (std::abs(t[i2] * r[j][i1] - t[i1] * r[j][i2]) > ra + rb) return false;
        }
    }
    return true;
}

bool CapsuleBox(const PlacedShape& capsule, const PlacedShape& box) {
    const Vec3 p = ToLocal(box, capsule.a);
    const Vec3 q = ToLocal(box, capsule.b);
    if (SegmentTouchesBox(p, q, box.half)) return true;
    // The distance from the segment to the box is convex along the segment.
    const float r2 = capsule.radius * capsule.radius;
    auto at = [&](float s) { return SquaredDistancePointBox(p + (q - p) * s, box.half); };
    // Golden-section search for the nearest point: each round keeps the side with the lower
    // sample, which still holds the minimum of a convex function. The width passes 1e-5 after
    // about 24 rounds.
    float lo = 0, hi = 1;
    constexpr float kGolden = 0.618033988f;
    float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
    float f1 = at(m1), f2 = at(m2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 <= r2 || f2 <= r2) return true;
        // The ratio lets one old sample serve again, so a round costs one new distance. From
        // samples 0.382 and 0.618, keeping the left side moves them to 0.236 and 0.382.
        if (f1 < f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kGolden * (hi - lo);
            f1 = at(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kGolden * (hi - lo);
            f2 = at(m2);
        }
    }
    // The samples stay inside the range, so the ends are tested too for a capsule whose tip is
    // nearest.
    return std::min({f1, f2, at(0), at(1)}) <= r2;
}

// Entry of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    // Needs d of unit length, which leaves the quadratic's leading factor at 1. From 5 away,
    // straight at a sphere of radius 1, b is -5, cc is 24, disc is 1 and t is 4. A positive b
    // means the ray points away.
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0 || b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

PlacedShape Place(const ColliderShape& scaled, const Vec3& position, const glm::mat3& axes) {
    PlacedShape s;
    s.kind = scaled.kind;
    s.center = position;
    s.axes = axes;
    switch (scaled.kind) {
        case Kind::Box:
            s.half = scaled.size * 0.5f;
            break;
        case Kind::Sphere:
            s.radius = scaled.radius;
            break;
        case Kind::Capsule: {
            s.radius = scaled.radius;
            // The height includes both caps: height 2 with radius 0.5 leaves 0.5 on either side of
            // the centre. A height below the diameter gives 0, and the capsule acts as a sphere.
            const float halfSegment = std::max(0.0f, scaled.height * 0.5f - scaled.radius);
            const Vec3 axis = axes[std::clamp(scaled.direction, 0, 2)] * halfSegment;
            s.a = position - axis;
            s.b = position + axis;
            break;
        }
    }
    return s;
}

bool Overlap(const PlacedShape& x, const PlacedShape& y) {
    // Swapping puts the lower kind first, so each mixed pair is handled in one order below.
    if (x.kind > y.kind) return Overlap(y, x);
    // Now x.kind <= y.kind in the order Box, Sphere, Capsule.
    if (x.kind == Kind::Box) {
        switch (y.kind) {
            case Kind::Box:
                return BoxBox(x, y);
            case Kind::Sphere:
                return SquaredDistancePointBox(ToLocal(x, y.center), x.half) <= y.radius * y.radius;
            case Kind::Capsule:
                return CapsuleBox(y, x);
        }
    }
    const float reach = x.radius + y.radius;
    if (x.kind == Kind::Sphere) {
        if (y.kind == Kind::Sphere) {
            const Vec3 d = x.center - y.center;
            return glm::dot(d, d) <= reach * reach;
        }
        return SquaredDistancePointSegment(x.center, y.a, y.b) <= reach * reach;
    }
    return SquaredDistanceSegments(x.a, x.b, y.a, y.b) <= reach * reach;
}

// Direction must be of unit length for t to be a distance. On a miss, distance and normal are left
// as they were.
bool RayHit(const PlacedShape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
            float& distance, Vec3& normal) {
    switch (s.kind) {
        case Kind::Box: {
            const Vec3 o = ToLocal(s, origin);
            const Vec3 d = glm::transpose(s.axes) * direction;
            float t, tExit;
            int axis;
            // An entry at or below 0 means the box is behind the origin or the origin is inside
            // it.
            if (!SlabClip(o, d, s.half, t, tExit, axis) || axis < 0 || t <= 0 || t > maxDistance)
                return false;
            distance = t;
            // The normal faces back along the ray: moving towards +axis, it enters by the negative
            // face.
            normal = s.axes[axis] * (d[axis] > 0 ? -1.0f : 1.0f);
            return true;
        }
        case Kind::Sphere: {
            float t;
            if (!RaySphere(origin, direction, s.center, s.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = glm::normalize(origin + direction * t - s.center);
            return true;
        }
        case Kind::Capsule: {
            // Tested up front because an origin between the caps lies outside both end spheres and
            // would otherwise hit one from within.
            if (SquaredDistancePointSegment(origin, s.a, s.b) <= s.radius * s.radius) return false;
            float best = maxDistance;
            bool found = false;
            Vec3 bestNormal(0);
            // Whole spheres are tested, including the halves buried in the capsule. A ray reaching
            // a buried half has already entered elsewhere, and the smallest t wins.
            for (const Vec3& end : {s.a, s.b}) {
                float t;
                if (RaySphere(origin, direction, end, s.radius, t) && t <= best) {
                    best = t;
                    bestNormal = glm::normalize(origin + direction * t - end);
                    found = true;
                }
            }
            const Vec3 axis = s.b - s.a;
            const float length = glm::length(axis);
            if (length > kEpsilon) {
                const Vec3 u = axis / length;
                const Vec3 m = origin - s.a;
                // Without their parts along the axis, origin and direction reduce the cylinder to
                // a circle.
                const Vec3 mp = m - u * glm::dot(m, u);
                const Vec3 dp = direction - u * glm::dot(direction, u);
                const float a = glm::dot(dp, dp);
                const float b = glm::dot(mp, dp);
                const float c = glm::dot(mp, mp) - s.radius * s.radius;
                const float disc = b * b - a * c;
                // A ray almost parallel to the axis can enter by the caps alone, and dividing by a
                // would blow up.
                if (a > kEpsilon && disc >= 0) {
                    const float t = (-b - std::sqrt(disc)) / a;
                    const float along = glm::dot(m + direction * t, u);
                    // The quadratic describes an endless cylinder; along keeps hits between the
                    // two ends.
                    if (t > 0 && t <= best && along >= 0 && along <= length) {
                        best = t;
                        bestNormal = glm::normalize(mp + dp * t);
                        found = true;
                    }
                }
            }
            if (!found) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
    }
    return false;
}

}  // namespace engine::physics_detail
