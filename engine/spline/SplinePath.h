#pragma once
// A smooth path through control points: a centripetal Catmull-Rom curve (no cusps or loops
// where points bunch up), measured by an arc-length table so that a percent of the path is a
// percent of its length and equal steps of percent move at equal speed.
//
// Points are local to the object and follow its transform; scale should be uniform (lengths
// are measured in local space and multiplied by the scale). Open paths run from the first
// point to the last; closed ones return to the first point. Editing `points` or `closed` is
// noticed at the next query, which rebuilds the table.

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

struct SplineSample {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};  // unit tangent, in the direction of increasing percent
    Vec3 up{0, 1, 0};       // the object's up, made square to forward
    Vec3 right{1, 0, 0};
    double percent = 0;
};

class SplinePath : public Component {
public:
    std::vector<Vec3> points;  // local to this object
    bool closed = false;       // needs three points or more

    // percent is clamped to 0..1 (wrapped on closed paths). All results are in world space.
    SplineSample Evaluate(double percent) const;
    // World length.
    double Length() const;
    // Percent of the point of the path nearest worldPoint.
    double Project(const Vec3& worldPoint) const;
    // Percent reached after moving distance (world units, negative goes back) from fromPercent:
    // clamped to 0..1 on open paths, wrapped on closed ones.
    double Travel(double fromPercent, float distance) const;
    // Percent of the given control point.
    double PointPercent(int index) const;

    // Grows whenever the curve is rebuilt from changed points; with the object's pose version
    // it tells a reader that kept a sample when to take it again.
    std::uint64_t Revision() const {
        EnsureBuilt();
        return revision_;
    }

    // A closed path with enough points to close; such a path has no ends.
    bool Loops() const { return closed && points.size() >= 3; }
    void SetPoints(std::vector<Vec3> newPoints) { points = std::move(newPoints); }

private:
    struct Segment {
        Vec3 a, b, c, d;  // a u^3 + b u^2 + c u + d, u in 0..1
        Vec3 a3, b2;      // 3a and 2b, the derivative's: lengths take the tangent a dozen times a sample
        Vec3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
        Vec3 Tangent(float u) const { return (a3 * u + b2) * u + c; }
    };

    void EnsureBuilt() const;
    void Build() const;
    void BoundPieces() const;
    int SegmentCount() const { return static_cast<int>(segments_.size()); }
    // The curve parameter runs from 0 to the segment count (segment index + u). The table
    // holds the arc length at every 1/kSamples of it; between entries lengths are integrated.
    double ArcLength(size_t entry, double param) const;
    double ParamAtDistance(double distance) const;
    double DistanceAtParam(double param) const;
    Vec3 LocalAt(double param) const;
    Vec3 LocalTangent(double param) const;
    double Wrap(double percent) const;
    float ScaleFactor() const;
    // The object's placement in the world, taken again when its pose version moves on: every
    // follower asks for it every frame, and paths rarely move.
    struct Placement {
        Mat4 toWorld{1};
        Vec3 forward{0, 0, 1}, up{0, 1, 0}, right{1, 0, 0};
        float scale = 1;
        std::uint64_t pose = 0;
        bool known = false;
    };
    const Placement& Placed() const;

    // Built from these copies; a difference from the public fields means a rebuild.
    mutable std::vector<Vec3> builtPoints_;
    mutable bool builtClosed_ = false;
    mutable bool built_ = false;
    mutable std::uint64_t revision_ = 0;
    mutable Placement placed_;
    // Table entry of the last length search: followers ask near where they asked last frame.
    mutable size_t searchEntry_ = 0;
    mutable std::vector<Segment> segments_;
    mutable std::vector<double> distances_;  // local arc length up to each table sample
    mutable std::vector<Vec3> samples_;      // local position of each table sample
    // A sphere around each short run of table pieces, padded past rounding, so a
    // nearest-point search can pass over runs that cannot hold anything nearer.
    struct PieceBound {
        Vec3 center{0};
        float radius = 0;
    };
    mutable std::vector<PieceBound> pieceBounds_;
};

}  // namespace engine
