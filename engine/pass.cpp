// The pure computation of a view's counts.
#include "engine/pass.h"

#include <cstddef>
#include <vector>

#include "engine/row_kernels.h"
#include "engine/truncate.h"

namespace {

constexpr int MaxRowKernelRun = 256;

inline double Coordinate(int index, int side, double size, double origin)
{
  return ((static_cast<double>(index) * size) / static_cast<double>(side)) + origin;
}

} // namespace

PassInput PassInputOf(const FractalView &view, int side)
{
  PassInput input;
  input.x0 = view.x0;
  input.y0 = view.y0;
  input.size = view.size;
  input.paramRe = view.paramRe;
  input.paramIm = view.paramIm;
  input.type = view.type;
  input.maxIter = view.maxIter;
  input.arithmetic = view.arithmetic;
  input.side = side;
  return input;
}

bool PassComputes(const PassInput &input)
{
  return input.type >= 0 && input.type < FractalTypeCount && input.arithmetic <= Floating &&
         input.side >= 1;
}

void ComputePassRow(const PassInput &in, int j, uint16_t *row)
{
  const int n = in.side;
  const double yd = Coordinate(j, n, in.size, in.y0);
  for (int k0 = 0; k0 < n; k0 += MaxRowKernelRun) {
    const int count = n - k0 < MaxRowKernelRun ? n - k0 : MaxRowKernelRun;
    if (in.arithmetic == Fixed32) {
      const double scale = in.type == Julia4 ? 4194304.0 : 16777216.0;
      const FixedParameter param = {TruncateToInt32(scale * in.paramRe),
                                    TruncateToInt32(scale * in.paramIm)};
      const int32_t yi = TruncateToInt32(yd * -scale);
      int32_t xs[MaxRowKernelRun];
      for (int i = 0; i < count; ++i)
        xs[i] = TruncateToInt32(Coordinate(k0 + i, n, in.size, in.x0) * scale);
      Fixed32Row(in.type, xs, yi, param, in.maxIter, count, row + k0);
    } else {
      double xs[MaxRowKernelRun];
      for (int i = 0; i < count; ++i)
        xs[i] = Coordinate(k0 + i, n, in.size, in.x0);
      if (in.arithmetic == Fixed64)
        Fixed64Row(in.type, xs, -yd, in.paramRe, in.paramIm, in.maxIter, count, row + k0);
      else
        FloatingRow(in.type, xs, -yd, in.paramRe, in.paramIm, in.maxIter, count, row + k0);
    }
  }
}

// Stand-in: one thread, row by row, until the worker pool exists.
bool ComputePassRows(const PassInput &input, int /*threads*/, const PassRowSink &sink)
{
  std::vector<uint16_t> row(static_cast<size_t>(input.side));
  for (int j = 0; j < input.side; ++j) {
    if (!sink.beforeRow(sink.context, j))
      return false;
    ComputePassRow(input, j, row.data());
    sink.rowDone(sink.context, j, row.data());
  }
  return true;
}
