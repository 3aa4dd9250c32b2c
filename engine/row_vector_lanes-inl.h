// The scheduling of a stream of rows' pixels onto vector lanes, for every
// instruction set the vector row kernels are compiled for (included once per
// target by the format files engine/row_vector_*.cpp).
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
// lane whose pixel is finished takes the next pixel at once: the next one of
// its row, else the first of the stream's next row, so that a few long
// pixels at the end of a row leave no lanes empty while other rows wait. A
// row is reported done as soon as its last pixel is counted. Once the stream
// has no row left, the busy lanes move down into fewer vectors.
//
// What is particular to a format comes from an Ops type:
//   T, Orbit, D          lane value, scalar orbit record, vector tag
//   State, Consts        the vectors of one burst, constants of the steps
//   Start(row, k), Settled(o)
//                        the orbit of pixel k of a row at z[0]; true when its
//                        count is 0 without a step (the lanes take no such pixel)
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
// The rows held are in places 0 .. N: every busy lane holds a pixel of one,
// and one more is the row whose pixels are being started.
template <typename Ops, size_t N>
struct LaneRun {
  static_assert(N <= 64, "one bit per lane");
  using T = typename Ops::T;
  Ops ops;
  uint32_t limit;  // tests per pixel at most; the count of one that never escapes
  RowStream stream;
  bool streamEnded;  // no row left to take
  const std::atomic<bool> *stop;
  LaneFields<T, N> now, start, saved;
  int rowOf[N], column[N];  // each busy lane's pixel
  uint64_t entry[N], deadline[N], saveAt[N], saveGap[N];
  uint64_t clock;
  uint64_t lastSteps;  // the length of the last burst
  uint64_t busy;  // one bit per lane that follows a pixel
  StreamRow rows[N + 1];
  int uncounted[N + 1];  // per row held: its pixels not counted yet
  int freePlaces[N + 1];
  int freeCount;
  int feeding;  // the row whose pixels are being started, or -1
  int nextColumn;  // its next pixel
};

// Row place `place` has no pixel left to start: once every one is counted,
// the row is reported done and the place freed.
template <typename Ops, size_t N>
HWY_INLINE void RowCounted(LaneRun<Ops, N> &r, int place)
{
  r.stream.done(r.stream.context, r.rows[place].tag);
  r.freePlaces[r.freeCount++] = place;
}

// One more pixel of row place `place` is counted.
template <typename Ops, size_t N>
HWY_INLINE void PixelCounted(LaneRun<Ops, N> &r, int place)
{
  if (--r.uncounted[place] == 0 && place != r.feeding)
    RowCounted(r, place);
}

// Makes a row with pixels left to start the one fed, unless the stream has
// none left. False when it has none.
template <typename Ops, size_t N>
HWY_INLINE bool FeedNextRow(LaneRun<Ops, N> &r)
{
  for (;;) {
    if (r.feeding >= 0 && r.nextColumn < r.rows[r.feeding].first + r.rows[r.feeding].count)
      return true;
    if (r.feeding >= 0) {
      const int fed = r.feeding;
      r.feeding = -1;
      if (r.uncounted[fed] == 0)
        RowCounted(r, fed);
    }
    if (r.streamEnded)
      return false;
    const int place = r.freePlaces[--r.freeCount];
    if (!r.stream.next(r.stream.context, r.rows[place])) {
      r.freePlaces[r.freeCount++] = place;
      r.streamEnded = true;
      return false;
    }
    r.uncounted[place] = r.rows[place].count;
    r.feeding = place;
    r.nextColumn = r.rows[place].first;
  }
}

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
  while (FeedNextRow(r)) {
    const int place = r.feeding;
    const StreamRow &row = r.rows[place];
    const int k = r.nextColumn++;
    const typename Ops::Orbit o = r.ops.Start(row, k);
    if (r.ops.Settled(o)) {
      row.counts[k] = 0;
      --r.uncounted[place];
      continue;
    }
    SetLane(r.now, i, o);
    SetLane(r.start, i, o);
    SetLane(r.saved, i, o);
    r.rowOf[i] = place;
    r.column[i] = k;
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
  const int place = r.rowOf[i];
  r.rows[place].counts[r.column[i]] = static_cast<uint16_t>(count);
  PixelCounted(r, place);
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
    r.rowOf[to] = r.rowOf[from];
    r.column[to] = r.column[from];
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

// Runs the first Vectors vectors until every pixel is counted, or until the
// stream has no pixel left to start and the busy lanes fit in fewer vectors. False when
// a stop was requested first.
template <int Vectors, typename Ops, size_t N>
HWY_NOINLINE bool DriveLanes(LaneRun<Ops, N> &r)
{
  using Orbit = typename Ops::Orbit;
  const size_t lanes = hn::Lanes(typename Ops::D());
  const size_t active = Vectors * lanes;
  while (r.busy != 0) {
    if constexpr (Vectors > 1) {
      if (r.streamEnded &&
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

// Counts the pixels of a stream of rows: `limit` tests per pixel at most,
// the count of a pixel that never escapes. False when a stop was requested
// first.
template <int Vectors, typename Ops>
HWY_NOINLINE bool CountRowsInLanes(const Ops &ops, uint32_t limit, const RowStream &stream,
                                   const std::atomic<bool> *stop)
{
  constexpr size_t N = Vectors * hn::MaxLanes(typename Ops::D());
  LaneRun<Ops, N> r;
  r.ops = ops;
  r.limit = limit;
  r.stream = stream;
  r.streamEnded = false;
  r.stop = stop;
  r.clock = 0;
  r.lastSteps = 0;
  r.busy = 0;
  r.freeCount = 0;
  for (int place = static_cast<int>(N); place >= 0; --place)
    r.freePlaces[r.freeCount++] = place;
  r.feeding = -1;
  r.nextColumn = 0;
  for (size_t i = 0; i < N; ++i)
    RefillLane(r, i);
  return DriveLanes<Vectors>(r);
}

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif
