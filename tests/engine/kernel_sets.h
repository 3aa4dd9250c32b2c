// A test fixture run once per set of row kernels (portable and every vector
// set): a set that this build lacks or the processor does not run is skipped,
// and the skip says which and why.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/row_kernels.h"

class EveryRowKernelSet : public testing::TestWithParam<RowKernelSet> {
protected:
  void SetUp() override
  {
    if (!RowKernelsBuilt(GetParam()))
      GTEST_SKIP() << RowKernelsName(GetParam()) << ": not in this build";
    if (!UseRowKernels(GetParam()))
      GTEST_SKIP() << RowKernelsName(GetParam()) << ": the processor does not run it";
  }
  void TearDown() override { UseRowKernels(RowKernelSet::Automatic); }
};

inline std::string RowKernelSetName(const testing::TestParamInfo<RowKernelSet> &info)
{
  return RowKernelsName(info.param);
}

#define INSTANTIATE_FOR_EVERY_ROW_KERNEL_SET(Suite)                                        \
  INSTANTIATE_TEST_SUITE_P(EverySet, Suite, testing::ValuesIn(RowKernelSets), RowKernelSetName)
