// The scheduling of a row's pixels onto vector lanes, for every instruction
// set the vector row kernels are compiled for (included once per target by
// the format files engine/row_vector_*.cpp).
//
// A run keeps Vectors vectors of lanes; each busy lane follows one pixel.
// The lanes run in bursts of a few steps. Within a burst the escape test is
// deferred: a format keeps per lane a flag that is set at least in every lane
// that escaped during the burst. A flagged lane is replayed from its state at
// the start of the burst by the scalar core, which finds the exact count, or,
// when the lane did not escape after all, gives the exact state to go on
// from. After every burst each lane's whole state is compared bit for bit
// with the one it had at its last save point (its start, then steps 256,
// 768, 1792, ... after it, the gaps doubling as in Brent's method): a lane that
// came back to it repeats for ever without escaping and takes the limit. A
// lane whose pixel is finished takes the next pixel of the row at once; near
// the end of the row the busy lanes move down into fewer vectors.
//
// What is particular to a format comes from an Ops type:
//   T, Orbit, D          lane value, scalar orbit record, vector tag
//   State, Consts        the vectors of one burst, constants of the steps
//   Start(p), Settled(o) the orbit of pixel p at z[0]; true when its count
//                        is 0 without a step (the lanes take no such pixel)
//   Replay(o, tests)     the tests of one burst by the scalar core: the
//                        number before the first that escapes, else tests
//                        with o advanced past them
//   Load, Store, Begin, Step, Flagged, Same
//                        the vector side: see the formats in row_vector.cpp
#if defined(KOVRA_ENGINE_ROW_VECTOR_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KOVRA_ENGINE_ROW_VECTOR_LANES_INL_H_
#undef KOVRA_ENGINE_ROW_VECTOR_LANES_INL_H_
#else
#define KOVRA_ENGINE_ROW_VECTOR_LANES_INL_H_
#endif

#include <atomic>
#include <cstdint>

#include <hwy/highway.h>

#include "engine/orbit_repeat.h"

HWY_BEFORE_NAMESPACE();
namespace kovra {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Steps per burst at most: long enough to spread a burst's bookkeeping, short
// enough that a replay stays cheap.
constexpr uint64_t BurstSteps = 8;
// Steps from a lane's start to its first save point. Each save costs a look
// at every lane, and most pixels outside the set escape before this many
// steps. Measured: 16 or 64 made views on the set's edge a third slower;
// 1024 made the whole set at a limit of 10 000 a fifth slower.
constexpr uint64_t FirstSaveGap = 256;

// Every lane's orbit state, laid out for vector loads: lane i of vector g is
// entry Lanes * g + i.
template <typename T, size_t N>
struct LaneFields {
  HWY_ALIGN T x[N];
  HWY_ALIGN T y[N];
  HWY_ALIGN T cx[N];
  HWY_ALIGN T cy[N];
  HWY_ALIGN T z1x[N];
  HWY_ALIGN T z1y[N];
};

template <typename T, size_t N, typename Orbit>
HWY_INLINE void SetLane(LaneFields<T, N> &f, size_t i, const Orbit &o)
{
  f.x[i] = o.x;
  f.y[i] = o.y;
  f.cx[i] = o.cx;
  f.cy[i] = o.cy;
  f.z1x[i] = o.z1x;
  f.z1y[i] = o.z1y;
}

template <typename Orbit, typename T, size_t N>
HWY_INLINE Orbit LaneOrbit(const LaneFields<T, N> &f, size_t i)
{
  Orbit o{};
  o.x = f.x[i];
  o.y = f.y[i];
  o.cx = f.cx[i];
  o.cy = f.cy[i];
  o.z1x = f.z1x[i];
  o.z1y = f.z1y[i];
  return o;
}

template <typename T, size_t N>
HWY_INLINE void CopyLane(LaneFields<T, N> &f, size_t from, size_t to)
{
  f.x[to] = f.x[from];
  f.y[to] = f.y[from];
  f.cx[to] = f.cx[from];
  f.cy[to] = f.cy[from];
  f.z1x[to] = f.z1x[from];
  f.z1y[to] = f.z1y[from];
}

// Everything a row kernel keeps while it runs. Per lane, in steps of the
// clock: when it took its pixel, when the limit ends it, and its next save
// point with the gap after it; never (the largest clock) for an idle lane.
template <typename Ops, size_t N>
struct LaneRun {
  static_assert(N <= 64, "one bit per lane");
  using T = typename Ops::T;
  Ops ops;
  uint32_t limit;  // tests per pixel at most; the count of one that never escapes
  int count;
  uint16_t *counts;
  const std::atomic<bool> *stop;
  LaneFields<T, N> now, start, saved;
  int pixel[N];
  uint64_t entry[N], deadline[N], saveAt[N], saveGap[N];
  uint64_t clock;
  uint64_t lastSteps;  // the length of the last burst
  int next;
  uint64_t busy;  // one bit per lane that follows a pixel
};

// An idle lane: its orbit stays at 0 and never escapes, and its saved state
// differs from it, so it never looks periodic.
template <typename Ops, size_t N>
HWY_INLINE void SetIdle(LaneRun<Ops, N> &r, size_t i)
{
  using Orbit = typename Ops::Orbit;
  SetLane(r.now, i, Orbit{});
  SetLane(r.start, i, Orbit{});
  Orbit apart{};
  apart.x = 1;
  SetLane(r.saved, i, apart);
  r.deadline[i] = UINT64_MAX;
  r.saveAt[i] = UINT64_MAX;
  r.busy &= ~(uint64_t(1) << i);
}

// Gives lane i the next pixel whose count is not settled by its start, or
// leaves it idle.
template <typename Ops, size_t N>
HWY_INLINE void RefillLane(LaneRun<Ops, N> &r, size_t i)
{
  while (r.next < r.count) {
    const int p = r.next++;
    const typename Ops::Orbit o = r.ops.Start(p);
    if (r.ops.Settled(o)) {
      r.counts[p] = 0;
      continue;
    }
    SetLane(r.now, i, o);
    SetLane(r.start, i, o);
    SetLane(r.saved, i, o);
    r.pixel[i] = p;
    r.entry[i] = r.clock;
    r.deadline[i] = r.clock + r.limit;
    r.saveGap[i] = FirstSaveGap;
    r.saveAt[i] = r.clock + FirstSaveGap;
    r.busy |= uint64_t(1) << i;
    return;
  }
  SetIdle(r, i);
}

template <typename Ops, size_t N>
HWY_INLINE void FinishLane(LaneRun<Ops, N> &r, size_t i, uint64_t count)
{
  r.counts[r.pixel[i]] = static_cast<uint16_t>(count);
  RefillLane(r, i);
}

// Moves the busy lanes to the lowest places, in order; the places left
// become idle.
template <typename Ops, size_t N>
HWY_INLINE void CompactLanes(LaneRun<Ops, N> &r)
{
  size_t to = 0;
  for (uint64_t rest = r.busy; rest != 0; rest &= rest - 1, ++to) {
    const size_t from = static_cast<size_t>(__builtin_ctzll(rest));
    if (from == to)
      continue;
    CopyLane(r.now, from, to);
    CopyLane(r.start, from, to);
    CopyLane(r.saved, from, to);
    r.pixel[to] = r.pixel[from];
    r.entry[to] = r.entry[from];
    r.deadline[to] = r.deadline[from];
    r.saveAt[to] = r.saveAt[from];
    r.saveGap[to] = r.saveGap[from];
    SetIdle(r, from);
  }
  r.busy = to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
}

// The lanes of a mask, one bit each, at bit `first` on.
template <class D>
HWY_INLINE uint64_t MaskBits(D d, hn::Mask<D> m, size_t first)
{
  uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, m, bytes);
  uint64_t bits = 0;
  for (size_t b = 0; b < (hn::Lanes(d) + 7) / 8; ++b)
    bits |= uint64_t(bytes[b]) << (8 * b);
  return bits << first;
}

// Saves the state of every busy lane among the first `active` whose save
// point the clock has reached; returns the nearest save point left.
template <typename Ops, size_t N>
HWY_INLINE uint64_t SaveLanes(LaneRun<Ops, N> &r, size_t active)
{
  uint64_t nearest = UINT64_MAX;
  for (size_t i = 0; i < active; ++i) {
    if (r.saveAt[i] <= r.clock) {
      SetLane(r.saved, i, LaneOrbit<typename Ops::Orbit>(r.now, i));
      r.saveGap[i] *= 2;
      r.saveAt[i] = r.clock + r.saveGap[i];
    }
    nearest = r.saveAt[i] < nearest ? r.saveAt[i] : nearest;
  }
  return nearest;
}

// Runs bursts on the first Vectors vectors until a lane is flagged or back
// at its saved state, or the clock reaches a lane's limit, or a stop is
// requested; lanes reaching their save points are saved on the way. Leaves
// the states reached in r.now, the states at the start of the last burst in
// r.start, its length in r.lastSteps, and returns the lanes flagged in it;
// the lanes back at their saved state go to `same`.
template <int Vectors, typename Ops, size_t N>
HWY_NOINLINE uint64_t RunBursts(LaneRun<Ops, N> &r, uint64_t &same)
{
  using D = typename Ops::D;
  const D d;
  const size_t lanes = hn::Lanes(d);
  const size_t active = Vectors * lanes;
  uint64_t nearestDeadline = UINT64_MAX, nearestSave = UINT64_MAX;
  for (size_t i = 0; i < active; ++i) {
    nearestDeadline = r.deadline[i] < nearestDeadline ? r.deadline[i] : nearestDeadline;
    nearestSave = r.saveAt[i] < nearestSave ? r.saveAt[i] : nearestSave;
  }
  const typename Ops::Consts k = Ops::MakeConsts(d);
  typename Ops::State v[Vectors];
  HWY_UNROLL(8)
  for (int g = 0; g < Vectors; ++g)
    Ops::Load(d, r.now, g * lanes, v[g]);
  for (;;) {
    const uint64_t left = nearestDeadline - r.clock;
    const uint64_t steps = left < BurstSteps ? left : BurstSteps;
    HWY_UNROLL(8)
    for (int g = 0; g < Vectors; ++g) {
      Ops::Store(d, v[g], r.start, g * lanes);
      Ops::Begin(d, v[g]);
    }
    for (uint64_t s = 0; s < steps; ++s) {
      HWY_UNROLL(8)
      for (int g = 0; g < Vectors; ++g)
        Ops::Step(d, v[g], k);
    }
    r.clock += steps;
    bool any = false;
    HWY_UNROLL(8)
    for (int g = 0; g < Vectors; ++g) {
      const auto seen = hn::Or(Ops::Flagged(d, v[g]), Ops::Same(d, v[g], r.saved, g * lanes));
      any = any || !hn::AllFalse(d, seen);
    }
    const bool stop = StopRequested(r.stop);
    if (any || r.clock == nearestDeadline || stop || r.clock >= nearestSave) {
      HWY_UNROLL(8)
      for (int g = 0; g < Vectors; ++g)
        Ops::Store(d, v[g], r.now, g * lanes);
      if (!any && r.clock != nearestDeadline && !stop) {
        nearestSave = SaveLanes(r, active);
        continue;
      }
      uint64_t flagged = 0;
      same = 0;
      HWY_UNROLL(8)
      for (int g = 0; g < Vectors; ++g) {
        flagged |= MaskBits(d, Ops::Flagged(d, v[g]), g * lanes);
        same |= MaskBits(d, Ops::Same(d, v[g], r.saved, g * lanes), g * lanes);
      }
      r.lastSteps = steps;
      return flagged;
    }
  }
}

// Runs the first Vectors vectors until every pixel is counted, or until no
// pixel is left to start and the busy lanes fit in fewer vectors. False when
// a stop was requested first.
template <int Vectors, typename Ops, size_t N>
HWY_NOINLINE bool DriveLanes(LaneRun<Ops, N> &r)
{
  using Orbit = typename Ops::Orbit;
  const size_t lanes = hn::Lanes(typename Ops::D());
  const size_t active = Vectors * lanes;
  while (r.busy != 0) {
    if constexpr (Vectors > 1) {
      if (r.next == r.count &&
          static_cast<size_t>(__builtin_popcountll(r.busy)) <= active - lanes) {
        CompactLanes(r);
        return DriveLanes<Vectors - 1>(r);
      }
    }
    uint64_t same = 0;
    const uint64_t flagged = RunBursts<Vectors>(r, same);
    if (StopRequested(r.stop))
      return false;
    uint64_t pending = flagged | same;
    for (size_t i = 0; i < active; ++i)
      pending |= r.deadline[i] == r.clock || r.saveAt[i] <= r.clock ? uint64_t(1) << i : 0;
    const uint64_t steps = r.lastSteps;
    for (pending &= r.busy; pending != 0; pending &= pending - 1) {
      const size_t i = static_cast<size_t>(__builtin_ctzll(pending));
      const uint64_t bit = uint64_t(1) << i;
      if (flagged & bit) {
        Orbit o = LaneOrbit<Orbit>(r.start, i);
        const uint32_t e = Ops::Replay(o, static_cast<uint32_t>(steps));
        if (e < steps) {
          FinishLane(r, i, r.clock - steps - r.entry[i] + e);
          continue;
        }
        SetLane(r.now, i, o);  // the exact state: the vector's may not be
      } else if (same & bit) {
        FinishLane(r, i, r.limit);
        continue;
      }
      if (r.deadline[i] == r.clock) {
        FinishLane(r, i, r.limit);
        continue;
      }
      if (r.saveAt[i] <= r.clock) {
        SetLane(r.saved, i, LaneOrbit<Orbit>(r.now, i));
        r.saveGap[i] *= 2;
        r.saveAt[i] = r.clock + r.saveGap[i];
      }
    }
  }
  return true;
}

// Counts a run of one row: `limit` tests per pixel at most, the count of a
// pixel that never escapes. False when a stop was requested first.
template <int Vectors, typename Ops>
HWY_NOINLINE bool CountRowInLanes(const Ops &ops, uint32_t limit, int count, uint16_t *counts,
                                  const std::atomic<bool> *stop)
{
  constexpr size_t N = Vectors * hn::MaxLanes(typename Ops::D());
  LaneRun<Ops, N> r;
  r.ops = ops;
  r.limit = limit;
  r.count = count;
  r.counts = counts;
  r.stop = stop;
  r.clock = 0;
  r.lastSteps = 0;
  r.next = 0;
  r.busy = 0;
  for (size_t i = 0; i < N; ++i)
    RefillLane(r, i);
  return DriveLanes<Vectors>(r);
}

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif
