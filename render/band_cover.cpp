#include "render/band_cover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "render/projection.h"

namespace kubrix {
namespace {

struct Vec {
  double x;
  double y;
};

Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}

double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}

double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}

double SquaredSegmentDistance(Vec p, Vec a, Vec b) {
  const Vec ab = b - a;
  const double length = Dot(ab, ab);
  const double along = length > 0.0 ? std::clamp(Dot(p - a, ab) / length, 0.0, 1.0) : 0.0;
  const Vec off = p - Vec{a.x + along * ab.x, a.y + along * ab.y};
  return Dot(off, off);
}

// A lattice point relative to the cube's corner (0, 0, 0): a edges along X, b along Y, c along Z.
struct Lattice {
  int a, b, c;
  bool operator==(const Lattice&) const = default;
};

// A polygon whose fill a later face draws: the whole outline of a later cube (its three faces
// tile it) or one of the cube's own later faces; corners turned so that the area is positive.
struct Unit {
  std::array<Lattice, 6> corners;
  std::array<Vec, 6> points;
  std::size_t size;
  int bit;  // the neighbour whose box draws it, or -1 for the cube's own face
  double left, top, right, bottom;
};

// The pixels a face touches lie within 2 (in each coordinate) of the face in exact geometry:
// its corners are truncated by less than 1 and its band reaches at most 1 beyond its edges.
// A point lies inside a truncated cover where it lies 1 inside the exact one, away from edges
// that the cover shares with itself (two fills meeting along a lattice edge).
constexpr double kTouchReach = 2.0;
constexpr double kTruncation = 1.0;

class Geometry {
 public:
  Geometry(const ViewAngles& view, double edge) {
    const double t = view.theta * kRadiansPerDegree;
    const double p = view.phi * kRadiansPerDegree;
    // Screen steps of one edge along X, Y and Z (larger cell indices lie at smaller X, Y, Z).
    steps_[0] = {-std::sin(t) * edge, -std::sin(p) * std::cos(t) * edge};
    steps_[1] = {std::cos(t) * edge, -std::sin(p) * std::sin(t) * edge};
    steps_[2] = {0.0, std::cos(p) * edge};
  }
  Vec operator()(const Lattice& l) const {
    return {l.a * steps_[0].x + l.b * steps_[1].x + l.c * steps_[2].x,
            l.a * steps_[0].y + l.b * steps_[1].y + l.c * steps_[2].y};
  }

 private:
  std::array<Vec, 3> steps_;
};

std::optional<Unit> MakeUnit(const Geometry& at, const std::vector<Lattice>& corners, int bit) {
  Unit unit{{}, {}, corners.size(), bit, 0, 0, 0, 0};
  for (std::size_t i = 0; i < unit.size; ++i) {
    unit.corners[i] = corners[i];
    unit.points[i] = at(corners[i]);
  }
  double area = 0.0;
  for (std::size_t i = 0; i < unit.size; ++i)
    area += Cross(unit.points[i], unit.points[(i + 1) % unit.size]);
  if (std::fabs(area) < 1e-9)
    return std::nullopt;
  if (area < 0.0) {
    std::reverse(unit.corners.begin(),
                 unit.corners.begin() + static_cast<std::ptrdiff_t>(unit.size));
    std::reverse(unit.points.begin(), unit.points.begin() + static_cast<std::ptrdiff_t>(unit.size));
  }
  unit.left = unit.right = unit.points[0].x;
  unit.top = unit.bottom = unit.points[0].y;
  for (std::size_t i = 0; i < unit.size; ++i) {
    unit.left = std::min(unit.left, unit.points[i].x);
    unit.right = std::max(unit.right, unit.points[i].x);
    unit.top = std::min(unit.top, unit.points[i].y);
    unit.bottom = std::max(unit.bottom, unit.points[i].y);
  }
  return unit;
}

bool Inside(const Unit& unit, Vec p) {
  for (std::size_t i = 0; i < unit.size; ++i) {
    const Vec a = unit.points[i];
    if (Cross(unit.points[(i + 1) % unit.size] - a, p - a) < 0.0)
      return false;
  }
  return true;
}

double EdgeDistance(const Unit& unit, Vec p) {
  double nearest = INFINITY;
  for (std::size_t i = 0; i < unit.size; ++i)
    nearest = std::min(nearest,
                       SquaredSegmentDistance(p, unit.points[i], unit.points[(i + 1) % unit.size]));
  return std::sqrt(nearest);
}

// Distance from the unit's fill, 0 inside.
double Distance(const Unit& unit, Vec p) {
  return Inside(unit, p) ? 0.0 : EdgeDistance(unit, p);
}

// The corners of a face (0 top, 1 left, 2 right) of the cube in the cell (dx, dy, dz) away, in
// the order DrawCube draws them.
std::vector<Lattice> FaceCorners(int face) {
  static constexpr int kCorners[3][4][3] = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                            {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}},
                                            {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}}};
  std::vector<Lattice> corners;
  for (const auto& c : kCorners[face])
    corners.push_back({c[0], c[1], c[2]});
  return corners;
}

// The outline of the cube in the cell (dx, dy, dz) away: a cell further along an axis lies an
// edge nearer the model origin.
std::vector<Lattice> OutlineCorners(int dx, int dy, int dz) {
  static constexpr int kCorners[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                         {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  std::vector<Lattice> corners;
  for (const auto& c : kCorners)
    corners.push_back({c[0] - dx, c[1] - dy, c[2] - dz});
  return corners;
}

using Condition = std::vector<std::uint64_t>;

// The smallest sets of neighbours whose boxes cover the sample point, beside the face's own
// neighbour, which every cover needs: an empty set where the cube's own later faces or that
// neighbour do, nothing where no set of up to three units does. A set covers the point where one
// of its units holds it and every edge of theirs near it is shared, the other way round, with
// another of them, so that no truncation of the corners moves an edge of their union across it.
std::optional<Condition> ConditionAt(const std::vector<Unit>& units, int own, Vec p, double reach) {
  constexpr std::size_t kMost = 12;  // a handful meets at a point; beyond, the point is open
  std::array<const Unit*, kMost> near{};
  std::array<bool, kMost> holds{};
  std::array<std::uint32_t, kMost> edges{};  // bit i: edge i lies near the point
  std::size_t n = 0;
  for (const Unit& unit : units) {
    if (p.x < unit.left - reach || p.x > unit.right + reach || p.y < unit.top - reach ||
        p.y > unit.bottom + reach)
      continue;
    std::uint32_t close = 0;
    for (std::size_t i = 0; i < unit.size; ++i)
      if (SquaredSegmentDistance(p, unit.points[i], unit.points[(i + 1) % unit.size]) <
          reach * reach)
        close |= 1u << i;
    const bool in = Inside(unit, p);
    if (!in && close == 0)
      continue;
    if (n == kMost)
      break;
    near[n] = &unit;
    holds[n] = in;
    edges[n] = close;
    ++n;
  }
  // twins[i][j]: the near edges of unit i that unit j shares the other way round.
  struct NearEdge {
    std::size_t unit, edge;
    Lattice from, to;
  };
  std::array<NearEdge, kMost * 6> nearEdges;
  std::size_t edgeCount = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t e = 0; e < near[i]->size; ++e)
      if (edges[i] >> e & 1u)
        nearEdges[edgeCount++] = {i, e, near[i]->corners[e],
                                  near[i]->corners[(e + 1) % near[i]->size]};
  std::array<std::array<std::uint32_t, kMost>, kMost> twins{};
  for (std::size_t a = 0; a < edgeCount; ++a)
    for (std::size_t b = 0; b < edgeCount; ++b)
      if (nearEdges[a].unit != nearEdges[b].unit && nearEdges[a].from == nearEdges[b].to &&
          nearEdges[a].to == nearEdges[b].from)
        twins[nearEdges[a].unit][nearEdges[b].unit] |= 1u << nearEdges[a].edge;
  // A unit one of whose near edges no other unit shares is in no cover: leave such units out,
  // until the rest share all their near edges among themselves.
  std::uint32_t viable = (1u << n) - 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!(viable >> i & 1u))
        continue;
      std::uint32_t shared = 0;
      for (std::size_t j = 0; j < n; ++j)
        if (viable >> j & 1u)
          shared |= twins[i][j];
      if ((edges[i] & ~shared) != 0) {
        viable &= ~(1u << i);
        changed = true;
      }
    }
  }
  Condition found;
  std::array<std::uint32_t, 64> chosen{};
  std::size_t chosenCount = 0;
  bool always = false;
  const auto consider = [&](std::uint32_t set) {
    for (std::size_t c = 0; c < chosenCount; ++c)
      if ((chosen[c] & set) == chosen[c])
        return;
    bool held = false;
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!(set >> i & 1u))
        continue;
      held = held || holds[i];
      std::uint32_t shared = 0;
      for (std::size_t j = 0; j < n; ++j)
        if (j != i && set >> j & 1u)
          shared |= twins[i][j];
      if ((edges[i] & ~shared) != 0)
        return;
      if (near[i]->bit >= 0 && near[i]->bit != own)
        mask |= std::uint64_t{1} << near[i]->bit;
    }
    if (!held)
      return;
    if (chosenCount < chosen.size())
      chosen[chosenCount++] = set;
    always = always || mask == 0;
    found.push_back(mask);
  };
  std::array<std::uint32_t, kMost> pick{};
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (viable >> i & 1u)
      pick[m++] = 1u << i;
  for (std::size_t i = 0; i < m && !always; ++i)
    consider(pick[i]);
  for (std::size_t i = 0; i < m && !always; ++i)
    for (std::size_t j = i + 1; j < m; ++j)
      consider(pick[i] | pick[j]);
  for (std::size_t i = 0; i < m && !always; ++i)
    for (std::size_t j = i + 1; j < m; ++j)
      for (std::size_t k = j + 1; k < m; ++k)
        consider(pick[i] | pick[j] | pick[k]);
  if (always)
    return Condition{};
  if (found.empty())
    return std::nullopt;
  // Only the sets that hold no other set's cells matter.
  Condition condition;
  for (const std::uint64_t m : found) {
    bool smallest = true;
    for (const std::uint64_t other : found)
      smallest = smallest && !(other != m && (other & m) == other);
    if (smallest)
      condition.push_back(m);
  }
  std::sort(condition.begin(), condition.end());
  condition.erase(std::unique(condition.begin(), condition.end()), condition.end());
  return condition;
}

// Whether `weaker` holds wherever `stronger` does: each set of `stronger` holds one of `weaker`.
bool Implies(const Condition& stronger, const Condition& weaker) {
  return std::all_of(stronger.begin(), stronger.end(), [&](std::uint64_t s) {
    return std::any_of(weaker.begin(), weaker.end(), [s](std::uint64_t w) { return (w & s) == w; });
  });
}

bool DrawnLater(int dx, int dy, int dz) {
  return dz > 0 || (dz == 0 && (dy > 0 || (dy == 0 && dx > 0)));
}

}  // namespace

BandCover::BandCover(const ViewAngles& view, double cubeEdge) {
  // Up to this edge the doubles hold the margins; below it no face is wide enough to cover.
  if (!(cubeEdge >= 4.0 && cubeEdge <= 1e6) || !(view.theta > 0.0 && view.theta < 90.0) ||
      !(view.phi > 0.0 && view.phi < 90.0))
    return;
  const Geometry at(view, cubeEdge);
  // Sample points at most `spacing` apart: every point lies within spacing / 2 of one in each
  // coordinate, so the margins grow by that. About forty a side, whatever the edge.
  const double spacing = std::max(1.0, cubeEdge / 40.0);
  const double touch = (kTouchReach + spacing / 2.0) * std::sqrt(2.0);
  const double reach = (kTruncation + spacing / 2.0) * std::sqrt(2.0);

  std::vector<Unit> faces;
  for (int face = 0; face < 3; ++face)
    faces.push_back(*MakeUnit(at, FaceCorners(face), -1));
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Unit& f : faces) {
    left = std::min(left, f.left - touch - reach);
    top = std::min(top, f.top - touch - reach);
    right = std::max(right, f.right + touch + reach);
    bottom = std::max(bottom, f.bottom + touch + reach);
  }
  std::vector<Unit> outlines;
  std::array<int, 3> across{-1, -1, -1};  // the neighbour each face lies against
  for (int dz = -2; dz <= 2; ++dz) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (!DrawnLater(dx, dy, dz) || neighbours_.size() == 64)
          continue;
        const int bit = static_cast<int>(neighbours_.size());
        std::optional<Unit> unit = MakeUnit(at, OutlineCorners(dx, dy, dz), bit);
        if (!unit || unit->right < left || unit->left > right || unit->bottom < top ||
            unit->top > bottom)
          continue;
        if (dx == 0 && dy == 0 && dz == 1)
          across[0] = bit;
        if (dx == 0 && dy == 1 && dz == 0)
          across[1] = bit;
        if (dx == 1 && dy == 0 && dz == 0)
          across[2] = bit;
        neighbours_.push_back({dx, dy, dz});
        outlines.push_back(std::move(*unit));
      }
    }
  }

  for (int face = 0; face < 3; ++face) {
    const int neighbour = across[static_cast<std::size_t>(face)];
    if (neighbour < 0)
      continue;
    std::vector<Unit> units = outlines;
    for (int later = face + 1; later < 3; ++later)
      units.push_back(faces[static_cast<std::size_t>(later)]);
    const Unit& self = faces[static_cast<std::size_t>(face)];
    const Unit& against = outlines[static_cast<std::size_t>(neighbour)];
    std::set<Condition> conditions;
    bool coverable = true;
    for (double y = self.top - touch; y <= self.bottom + touch && coverable; y += spacing) {
      for (double x = self.left - touch; x <= self.right + touch; x += spacing) {
        const Vec p{x, y};
        // Deep inside the neighbour against the face, which every cover needs anyway.
        if (Distance(self, p) > touch || (Inside(against, p) && EdgeDistance(against, p) >= reach))
          continue;
        const std::optional<Condition> condition = ConditionAt(units, neighbour, p, reach);
        if (!condition) {
          coverable = false;
          break;
        }
        if (!condition->empty())
          conditions.insert(*condition);
      }
    }
    if (!coverable)
      continue;
    FaceCover& cover = faces_[static_cast<std::size_t>(face)];
    cover.never = false;
    cover.neighbour = std::uint64_t{1} << neighbour;
    const std::vector<Condition> all(conditions.begin(), conditions.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
      bool needed = true;
      for (std::size_t j = 0; j < all.size() && needed; ++j)
        needed = j == i || !Implies(all[j], all[i]) || (Implies(all[i], all[j]) && j > i);
      if (!needed)
        continue;
      cover.sets.insert(cover.sets.end(), all[i].begin(), all[i].end());
      cover.conditionEnds.push_back(static_cast<std::uint32_t>(cover.sets.size()));
    }
  }
}

bool BandCover::Covered(const FaceCover& face, std::uint64_t boxes) const {
  if (face.never || (boxes & face.neighbour) == 0)
    return false;
  std::size_t begin = 0;
  for (const std::uint32_t end : face.conditionEnds) {
    bool holds = false;
    for (std::size_t i = begin; i < end && !holds; ++i)
      holds = (face.sets[i] & ~boxes) == 0;
    if (!holds)
      return false;
    begin = end;
  }
  return true;
}

CubeFaces BandCover::FacesToDraw(const PileGrid& grid, int x, int y, int z) const {
  const auto boxAt = [&](int cx, int cy, int cz) {
    return cx < kGridSide && cy < kGridSide && cz < kGridSide &&
           grid[static_cast<std::size_t>(CellIndex(cx, cy, cz))] == 1;
  };
  // Most cubes on a pile's surface lie against no box at all.
  if ((faces_[0].never || !boxAt(x, y, z + 1)) && (faces_[1].never || !boxAt(x, y + 1, z)) &&
      (faces_[2].never || !boxAt(x + 1, y, z)))
    return {};
  std::uint64_t boxes = 0;
  for (std::size_t i = 0; i < neighbours_.size(); ++i) {
    const int cx = x + neighbours_[i].dx, cy = y + neighbours_[i].dy, cz = z + neighbours_[i].dz;
    if (cx >= 0 && cx < kGridSide && cy >= 0 && cy < kGridSide && cz >= 0 && cz < kGridSide &&
        grid[static_cast<std::size_t>(CellIndex(cx, cy, cz))] == 1)
      boxes |= std::uint64_t{1} << i;
  }
  return {!Covered(faces_[0], boxes), !Covered(faces_[1], boxes), !Covered(faces_[2], boxes)};
}

const BandCover& BandCover::For(const ViewAngles& view, double cubeEdge) {
  struct Taken {
    double theta, phi, edge;
    BandCover cover;
  };
  thread_local std::optional<Taken> last;
  if (!last || last->theta != view.theta || last->phi != view.phi || last->edge != cubeEdge)
    last.emplace(Taken{view.theta, view.phi, cubeEdge, BandCover(view, cubeEdge)});
  return last->cover;
}

}  // namespace kubrix
