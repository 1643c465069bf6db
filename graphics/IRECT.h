#pragma once
// IRECT: an integer rectangle in editor pixels. L and T are inclusive, R and B
// exclusive. A value type; safe to use from any thread on its own copy.

#include <algorithm>

struct IRECT
{
  int L = 0, T = 0, R = 0, B = 0;

  constexpr IRECT() = default;
  constexpr IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}

  // Empty means all four edges are 0; (5, 5, 5, 5) or R < L is not empty.
  constexpr bool Empty() const { return L == 0 && T == 0 && R == 0 && B == 0; }
  constexpr int W() const { return R - L; }
  constexpr int H() const { return B - T; }

  constexpr bool operator==(const IRECT& o) const
  {
    return L == o.L && T == o.T && R == o.R && B == o.B;
  }
  constexpr bool operator!=(const IRECT& o) const { return !(*this == o); }

  // The hit rule of controls and text areas.
  constexpr bool Contains(int x, int y) const
  {
    return !Empty() && x >= L && x < R && y >= T && y < B;
  }

  // One-sided: this rectangle's right (bottom) edge touching the other's left
  // (top) edge counts as meeting, the reverse does not. Callers say which
  // rectangle is tested against which.
  constexpr bool Intersects(const IRECT& o) const
  {
    if (Empty() || o.Empty()) return false;
    return R >= o.L && L < o.R && B >= o.T && T < o.B;
  }

  // The overlap when Intersects(o), otherwise the empty rectangle.
  IRECT Intersect(const IRECT& o) const
  {
    if (!Intersects(o)) return IRECT();
    return IRECT((std::max)(L, o.L), (std::max)(T, o.T), (std::min)(R, o.R), (std::min)(B, o.B));
  }

  // The bounding rectangle; an empty operand leaves the other unchanged.
  IRECT Union(const IRECT& o) const
  {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return IRECT((std::min)(L, o.L), (std::min)(T, o.T), (std::max)(R, o.R), (std::max)(B, o.B));
  }
};
