// The scheduling of pixels onto vector lanes, shared by the AVX2 row kernels
// of the formats whose lanes run in bursts with the escape test deferred.
//
// A run keeps a pool of lanes; each busy lane follows one pixel of the row.
// The first LanesPerVector * Vectors lanes run in bursts until a lane
// escapes or reaches its limit; an escaped lane is replayed from its state at
// the start of the burst by the scalar core for its exact count, and a lane
// whose pixel is finished takes the next pixel of the row at once. Near the
// end of the row the busy lanes are moved down into fewer vectors.
//
// What is particular to a format comes from an Ops type:
//   Value, Orbit        the type of a lane's numbers, and the scalar orbit
//   LanesPerVector      lanes in one vector
//   Start(p)            the orbit of pixel p at z[0] (a member: it reads the row)
//   EscapesAtStart(o)   true when z[0] alone settles the count, 0
//   Bursts<Vectors>(lanes, start, clock, deadline, steps)
//                       runs the first Vectors vectors in bursts until a lane
//                       escapes or the clock reaches deadline; returns the
//                       lanes that escaped in the last burst, one bit each
//   Replay(start, i, steps)
//                       the tests of lane i in the last burst before its first
//                       escape, by the scalar core
//
// Included only by the translation units compiled for AVX2.
#pragma once

#include <cstdint>

// Every lane's orbit state, laid out for vector loads: lane i of vector g is
// entry LanesPerVector * g + i.
template <typename Value, int Count>
struct LaneStates {
  alignas(32) Value x[Count];
  alignas(32) Value y[Count];
  alignas(32) Value cx[Count];
  alignas(32) Value cy[Count];
  alignas(32) Value z1x[Count];
  alignas(32) Value z1y[Count];
};

template <typename Value, int Count, typename Orbit>
inline void SetLane(LaneStates<Value, Count> &lanes, int i, const Orbit &o)
{
  lanes.x[i] = o.x;
  lanes.y[i] = o.y;
  lanes.cx[i] = o.cx;
  lanes.cy[i] = o.cy;
  lanes.z1x[i] = o.z1x;
  lanes.z1y[i] = o.z1y;
}

// The orbit state of lane i; what the lanes do not keep is zero.
template <typename Orbit, typename Value, int Count>
inline Orbit LaneOrbit(const LaneStates<Value, Count> &lanes, int i)
{
  Orbit o{};
  o.x = lanes.x[i];
  o.y = lanes.y[i];
  o.cx = lanes.cx[i];
  o.cy = lanes.cy[i];
  o.z1x = lanes.z1x[i];
  o.z1y = lanes.z1y[i];
  return o;
}

template <typename Value, int Count>
inline void CopyLane(LaneStates<Value, Count> &lanes, int from, int to)
{
  lanes.x[to] = lanes.x[from];
  lanes.y[to] = lanes.y[from];
  lanes.cx[to] = lanes.cx[from];
  lanes.cy[to] = lanes.cy[from];
  lanes.z1x[to] = lanes.z1x[from];
  lanes.z1y[to] = lanes.z1y[from];
}

// Everything a row kernel keeps while it runs: the row, the lanes, and per
// lane, in steps of the clock, when it took its pixel and when the limit
// ends that pixel (never, for an idle lane).
template <typename Ops, int Count>
struct LaneRun {
  static_assert(Count <= 32, "one bit per lane");
  Ops row;
  uint32_t limit;  // steps per pixel at most; the count of one that never escapes
  int count;
  uint16_t *counts;
  LaneStates<typename Ops::Value, Count> lanes, start;
  int pixel[Count];
  uint64_t entry[Count], deadline[Count];
  uint64_t clock;
  int next;
  uint32_t busy;  // one bit per lane that follows a pixel
};

// Gives lane i the next pixel whose count is not settled by its start (none
// is, with a limit of 0), or leaves it idle.
template <typename Ops, int Count>
inline void RefillLane(LaneRun<Ops, Count> &r, int i)
{
  while (r.next < r.count) {
    const int p = r.next++;
    const typename Ops::Orbit o = r.row.Start(p);
    if (Ops::EscapesAtStart(o) || r.limit == 0) {
      r.counts[p] = 0;
      continue;
    }
    SetLane(r.lanes, i, o);
    SetLane(r.start, i, o);
    r.pixel[i] = p;
    r.entry[i] = r.clock;
    r.deadline[i] = r.clock + r.limit;
    r.busy |= 1u << i;
    return;
  }
  SetLane(r.lanes, i, typename Ops::Orbit{});
  SetLane(r.start, i, typename Ops::Orbit{});
  r.deadline[i] = UINT64_MAX;
  r.busy &= ~(1u << i);
}

// Moves the busy lanes to the lowest places, in order.
template <typename Ops, int Count>
inline void CompactLanes(LaneRun<Ops, Count> &r)
{
  int to = 0;
  for (uint32_t rest = r.busy; rest != 0; rest &= rest - 1, ++to) {
    const int from = __builtin_ctz(rest);
    if (from == to)
      continue;
    CopyLane(r.lanes, from, to);
    CopyLane(r.start, from, to);
    r.pixel[to] = r.pixel[from];
    r.entry[to] = r.entry[from];
    r.deadline[to] = r.deadline[from];
    r.deadline[from] = UINT64_MAX;
  }
  r.busy = to == 32 ? ~0u : (1u << to) - 1;
}

// Runs the first LanesPerVector * Vectors lanes until every pixel is counted,
// or until no pixel is left to start and the busy lanes fit in fewer
// vectors: fewer vectors are quicker per step, and a run's last orbits need
// no company.
template <int Vectors, typename Ops, int Count>
void DriveLanes(LaneRun<Ops, Count> &r)
{
  constexpr int PerVector = Ops::LanesPerVector;
  constexpr int Active = PerVector * Vectors;
  static_assert(Active <= Count, "the vectors run on the first lanes");
  while (r.busy != 0) {
    if (Vectors > 1 && r.next == r.count && __builtin_popcount(r.busy) <= Active - PerVector) {
      if constexpr (Vectors > 1) {
        CompactLanes(r);
        DriveLanes<Vectors - 1>(r);
      }
      return;
    }
    uint64_t nearest = UINT64_MAX;
    for (int i = 0; i < Active; ++i)
      nearest = r.deadline[i] < nearest ? r.deadline[i] : nearest;
    uint32_t steps = 0;
    const uint32_t escaped =
      Ops::template Bursts<Vectors>(r.lanes, r.start, r.clock, nearest, steps);
    uint32_t pending = escaped;
    for (int i = 0; i < Active; ++i)
      pending |= r.deadline[i] == r.clock ? 1u << i : 0u;
    for (pending &= r.busy; pending != 0; pending &= pending - 1) {
      const int i = __builtin_ctz(pending);
      const uint32_t e = escaped & (1u << i) ? Ops::Replay(r.start, i, steps) : steps;
      if (e < steps)
        r.counts[r.pixel[i]] = static_cast<uint16_t>(r.clock - steps - r.entry[i] + e);
      else if (r.deadline[i] == r.clock)
        r.counts[r.pixel[i]] = static_cast<uint16_t>(r.limit);
      else
        continue;
      RefillLane(r, i);
    }
  }
}

// Counts the row: every lane takes a pixel, then the lanes run in
// Vectors vectors.
template <int Vectors, typename Ops>
void CountRowInLanes(const Ops &row, uint32_t limit, int count, uint16_t *counts)
{
  constexpr int Count = Ops::LanesPerVector * Vectors;
  LaneRun<Ops, Count> r;
  r.row = row;
  r.limit = limit;
  r.count = count;
  r.counts = counts;
  r.clock = 0;
  r.next = 0;
  r.busy = 0;
  for (int i = 0; i < Count; ++i)
    RefillLane(r, i);
  DriveLanes<Vectors>(r);
}
