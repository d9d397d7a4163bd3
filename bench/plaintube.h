// A yardstick for the viewer's tube build: the same rings, faces, normals and line records a
// shaded tube gets, computed with plain loops straight into std::vectors of small structs. The
// centreline (tangent points and arc points, one every ArcStep degrees), a ring of Facets points
// with its centre, axis and up point at both ends, both tangent points and every arc point, two
// triangles per facet between consecutive rings with their face normals, the averaged normal of
// every ring point, and the line records the viewer's layers make: the centreline and the arc
// about each bend dashed like "center", the profiles at the tangent points as a solid visible half
// and a "hidden" dashed back half, the end profiles, the wires along the ring points, the datum
// lines dashed like "phantom" and a cross at every row. bench_tubebuild measures the build
// against it; nothing else uses it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace plaintube {

struct V3 {
    double x = 0, y = 0, z = 0;
    V3 operator+(const V3 &b) const { return {x + b.x, y + b.y, z + b.z}; }
    V3 operator-(const V3 &b) const { return {x - b.x, y - b.y, z - b.z}; }
    V3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const V3 &b) const { return x * b.x + y * b.y + z * b.z; }
    V3 Cross(const V3 &b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    double Length() const { return std::sqrt(Dot(*this)); }
    V3 Unit() const
    {
        const double l = Length();
        return l > 0 ? *this * (1 / l) : *this;
    }
};

// x turned about the unit axis k by angle a (radians).
inline V3 Turn(const V3 &x, const V3 &k, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return x * c + k.Cross(x) * s + k * (k.Dot(x) * (1 - c));
}

struct Line {
    V3 a, b;
    int attrib;
};
struct Triangle {
    std::array<V3, 3> corner, normal;
    int attrib;
};
struct Ring {
    int centre, axis, up, first;
    V3 u, v; // the ring's plane
    double radius;
};
struct Face {
    std::array<int, 3> vertex, ring, position;
    int normal;
};
struct Bend {
    V3 t1, t2, centre, normal;
    double angle, radius;
    int firstRing, lastRing;
};

struct Settings {
    int facets = 12;
    double arcStep = 5;
    double diameter = 25;
    // Points of a full circle for the bend arcs and for the profiles (the viewer takes them from
    // the view).
    int arcCirclePoints = 20;
    int profileCirclePoints = 20;
};

// Attribute of each kind of record.
enum Attrib { kStraightFace, kArcFace, kCentreline, kArcCentre, kTangentProfile, kHiddenProfile, kEndProfile,
              kArcWire, kStraightWire, kDatum, kPoint };

// Dash patterns: dash, gap, dash, gap... (the viewer's "center", "hidden" and "phantom").
inline const std::vector<double> kCenter{1.25, -0.25, 0.25, -0.25};
inline const std::vector<double> kHidden{0.25, -0.25};
inline const std::vector<double> kPhantom{1.25, -0.25, 0.25, -0.25, 0.25, -0.25};

struct Tube {
    std::vector<V3> vertices, faceNormals, vertexNormals, pointNormalSum;
    std::vector<int> pointFaceCount;
    std::vector<Ring> rings;
    std::vector<Face> faces;
    std::vector<Bend> bends;
    std::vector<Line> lines;
    std::vector<Triangle> triangles;
    V3 lo, hi;
    int facets = 12;

    // Emptied, keeping what was allocated.
    void Clear()
    {
        vertices.clear();
        faceNormals.clear();
        vertexNormals.clear();
        pointNormalSum.clear();
        pointFaceCount.clear();
        rings.clear();
        faces.clear();
        bends.clear();
        lines.clear();
        triangles.clear();
    }

    int Add(const V3 &v)
    {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }

    void AddRing(const V3 &centre, const V3 &tangent, const V3 &u, const Settings &s)
    {
        const V3 v = tangent.Cross(u);
        Ring r{Add(centre), Add(centre + tangent), Add(centre + v), 0, u, v, s.diameter / 2};
        r.first = static_cast<int>(vertices.size());
        for (int k = 0; k < s.facets; ++k) {
            const double a = 2 * M_PI * k / s.facets;
            Add(centre + (u * std::cos(a) + v * std::sin(a)) * r.radius);
            pointNormalSum.push_back({});
            pointFaceCount.push_back(0);
        }
        rings.push_back(r);
    }

    void AddTriangle(int ringA, int posA, int ringB, int posB, int ringC, int posC)
    {
        Face f{};
        const int rs[3] = {ringA, ringB, ringC}, ps[3] = {posA, posB, posC};
        for (int c = 0; c < 3; ++c) {
            f.ring[c] = rs[c];
            f.position[c] = ps[c];
            f.vertex[c] = rings[rs[c]].first + ps[c];
        }
        const V3 &p1 = vertices[f.vertex[0]], &p2 = vertices[f.vertex[1]], &p3 = vertices[f.vertex[2]];
        faceNormals.push_back((p1 - p2).Cross(p2 - p3).Unit());
        f.normal = static_cast<int>(faceNormals.size()) - 1;
        faces.push_back(f);
        for (int c = 0; c < 3; ++c) {
            const int point = rs[c] * facets + ps[c];
            pointNormalSum[point] = pointNormalSum[point] + faceNormals.back();
            ++pointFaceCount[point];
        }
    }

    void AddBand(int a, int b)
    {
        for (int k = 0; k < facets; ++k) {
            const int next = (k + 1) % facets;
            AddTriangle(a, k, b, k, a, next);
            AddTriangle(a, next, b, k, b, next);
        }
    }

    // Centreline, rings, faces and normals, and the model box.
    void Regenerate(const std::vector<V3> &rows, const std::vector<double> &radii, const Settings &s)
    {
        Clear();
        facets = s.facets;
        const int n = static_cast<int>(rows.size());
        V3 in = (rows[1] - rows[0]).Unit();
        V3 up = std::fabs(in.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0};
        V3 u = in.Cross(up).Unit();
        AddRing(rows[0], in, u, s);
        for (int i = 1; i + 1 < n; ++i) {
            const V3 out = (rows[i + 1] - rows[i]).Unit();
            const double angle = std::acos(std::clamp(in.Dot(out), -1.0, 1.0));
            const double r = radii[i], t = r * std::tan(angle / 2);
            Bend b;
            b.t1 = rows[i] - in * t;
            b.t2 = rows[i] + out * t;
            b.normal = in.Cross(out).Unit();
            b.centre = b.t1 + b.normal.Cross(in) * r;
            b.angle = angle;
            b.radius = r;
            const int count = std::max(3, static_cast<int>(std::nearbyint(angle * 180 / M_PI / s.arcStep + 1)));
            // The centreline's own points: T1, the arc, T2, centre, axis, direction, T1, T2.
            Add(b.t1);
            for (int k = 1; k + 1 < count; ++k)
                Add(b.centre + Turn(b.t1 - b.centre, b.normal, angle * k / (count - 1)));
            Add(b.t2);
            Add(b.centre);
            Add(b.centre + b.normal);
            Add(b.centre + in);
            Add(b.t1);
            Add(b.t2);
            b.firstRing = static_cast<int>(rings.size());
            for (int k = 0; k < count; ++k) {
                const double a = angle * k / (count - 1);
                AddRing(b.centre + Turn(b.t1 - b.centre, b.normal, a), Turn(in, b.normal, a), Turn(u, b.normal, a), s);
            }
            b.lastRing = static_cast<int>(rings.size()) - 1;
            u = Turn(u, b.normal, angle);
            in = out;
            bends.push_back(b);
        }
        AddRing(rows[n - 1], in, u, s);
        for (int i = 0; i + 1 < n; ++i) {
            Add(rows[i]);
            Add(rows[i + 1]);
        }
        for (int k = 0; k < 4; ++k)
            Add(rows[n - 2] + V3{k * 10.0, 0, 0});

        // Straights, then each bend's ring pairs.
        const int last = static_cast<int>(rings.size()) - 1;
        for (int i = 0; i + 1 < n; ++i) {
            const int from = i == 0 ? 0 : bends[i - 1].lastRing;
            const int to = i + 1 < n - 1 ? bends[i].firstRing : last;
            AddBand(from, to);
        }
        for (const Bend &b : bends)
            for (int r = b.firstRing; r < b.lastRing; ++r)
                AddBand(r, r + 1);
        for (size_t p = 0; p < pointNormalSum.size(); ++p)
            vertexNormals.push_back((pointNormalSum[p] * (1.0 / std::max(1, pointFaceCount[p]))).Unit());

        lo = {1e300, 1e300, 1e300};
        hi = {-1e300, -1e300, -1e300};
        for (const V3 &v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
    }

    // A straight line dashed by the pattern, as the viewer lays out dashes.
    void AddDashed(const V3 &a, const V3 &b, const std::vector<double> &pattern, int attrib)
    {
        double total = 0;
        for (const double len : pattern)
            total += std::fabs(len);
        const double length = (b - a).Length();
        if (length < total) {
            lines.push_back({a, b, attrib});
            return;
        }
        const V3 dir = (b - a) * (1 / length);
        const int count = static_cast<int>(std::floor(length / total));
        const double rest = length - (count * total - pattern[0]);
        const double half = rest > 0 ? rest / 2 : 0;
        const V3 lead = a + dir * half;
        V3 cur = lead;
        for (int i = 1; i <= count; ++i)
            for (size_t j = (i == 1 ? 1 : 0); j < pattern.size(); ++j) {
                const V3 next = cur + dir * std::fabs(pattern[j]);
                if (pattern[j] > 0)
                    lines.push_back({cur, next, attrib});
                cur = next;
            }
        lines.push_back({a, lead, attrib});
        lines.push_back({cur, b, attrib});
    }

    // An arc about centre in the plane of (u, v), from angle a0 through sweep (radians), with the
    // given points for a full circle, solid or dashed.
    void AddArc(const V3 &centre, const V3 &u, const V3 &v, double radius, double a0, double sweep, int circlePoints,
                const std::vector<double> *pattern, int attrib)
    {
        const auto at = [&](double a) { return centre + (u * std::cos(a) + v * std::sin(a)) * radius; };
        const double points = std::max(3.0, circlePoints * sweep / (2 * M_PI));
        const double length = std::fabs(sweep * radius);
        double total = 0;
        if (pattern)
            for (const double len : *pattern)
                total += std::fabs(len);
        const auto run = [&](double from, double to, int m) {
            V3 previous = at(from);
            for (int k = 1; k < m; ++k) {
                const V3 p = at(k == m - 1 ? to : from + (to - from) / (m - 1) * k);
                lines.push_back({previous, p, attrib});
                previous = p;
            }
        };
        if (!pattern || length < total) {
            run(a0, a0 + sweep, static_cast<int>(std::nearbyint(points)) + 1);
            return;
        }
        const int count = static_cast<int>(std::floor(length / total));
        const double rest = length - (count * total - (*pattern)[0]);
        const double half = rest > 0 ? rest / 2 : 0;
        const auto dashPoints = [&](double len) { return std::max(2, static_cast<int>(std::nearbyint(len / total * points))); };
        double cur = a0 + half / radius;
        for (int i = 1; i <= count; ++i)
            for (size_t j = (i == 1 ? 1 : 0); j < pattern->size(); ++j) {
                const double len = (*pattern)[j];
                const double next = cur + std::fabs(len) / radius;
                if (len > 0)
                    run(cur, next, dashPoints(len));
                cur = next;
            }
        run(a0, a0 + half / radius, dashPoints((*pattern)[0]));
        run(cur, a0 + sweep, dashPoints((*pattern)[0]));
    }

    // The triangle and line records of the built tube.
    void Draw(const std::vector<V3> &rows, const Settings &s)
    {
        lines.clear();
        triangles.clear();
        const auto ringPoint = [&](int ring, int k) { return vertices[rings[ring].first + k]; };
        const auto ringNormal = [&](int ring, int k) { return vertexNormals[ring * facets + k]; };
        const int straightFaces = static_cast<int>(rows.size() - 1) * 2 * facets;
        for (size_t f = 0; f < faces.size(); ++f) {
            Triangle t;
            for (int c = 0; c < 3; ++c) {
                t.corner[c] = vertices[faces[f].vertex[c]];
                t.normal[c] = ringNormal(faces[f].ring[c], faces[f].position[c]);
            }
            t.attrib = static_cast<int>(f) < straightFaces ? kStraightFace : kArcFace;
            triangles.push_back(t);
        }
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            AddDashed(rows[i], rows[i + 1], kCenter, kCentreline);
        for (const Bend &b : bends) {
            const V3 u = (b.t1 - b.centre).Unit(), v = b.normal.Cross(u);
            AddArc(b.centre, u, v, b.radius, 0, b.angle, s.arcCirclePoints, &kCenter, kArcCentre);
            for (const int ring : {b.firstRing, b.lastRing}) {
                const Ring &r = rings[ring];
                const V3 c = vertices[r.centre];
                AddArc(c, r.u, r.v, r.radius, 0, M_PI, s.profileCirclePoints, nullptr, kTangentProfile);
                AddArc(c, r.u, r.v, r.radius, M_PI, M_PI, s.profileCirclePoints, &kHidden, kHiddenProfile);
            }
        }
        for (const int ring : {0, static_cast<int>(rings.size()) - 1})
            AddArc(vertices[rings[ring].centre], rings[ring].u, rings[ring].v, rings[ring].radius, 0, 2 * M_PI,
                   s.profileCirclePoints, nullptr, kEndProfile);
        for (int k = 0; k < facets; ++k) {
            for (size_t i = 0; i + 1 < rows.size(); ++i) {
                const int from = i == 0 ? 0 : bends[i - 1].lastRing;
                const int to = i + 2 < rows.size() ? bends[i].firstRing : static_cast<int>(rings.size()) - 1;
                lines.push_back({ringPoint(from, k), ringPoint(to, k), kStraightWire});
            }
            for (const Bend &b : bends)
                for (int r = b.firstRing; r < b.lastRing; ++r)
                    lines.push_back({ringPoint(r, k), ringPoint(r + 1, k), kArcWire});
        }
        const V3 datum = rows[rows.size() - 2];
        const double d = s.diameter;
        AddDashed({lo.x - d, datum.y, datum.z}, {hi.x + d, datum.y, datum.z}, kPhantom, kDatum);
        AddDashed({datum.x, lo.y - d, datum.z}, {datum.x, hi.y + d, datum.z}, kPhantom, kDatum);
        for (const V3 &p : rows)
            for (int k = 0; k < 6; ++k)
                lines.push_back({p, p + V3{k * 0.1, 0, 0}, kPoint});
    }
};

} // namespace plaintube
