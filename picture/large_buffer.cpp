#include "picture/large_buffer.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The size of a huge page on x86-64 and most ARM systems; elsewhere the
// alignment only costs a little memory.
constexpr size_t HugePage = size_t{2} << 20;

} // namespace

void FreeLargeBuffer::operator()(uint16_t *data) const
{
  std::free(data);
}

LargeCounts AllocateLargeCounts(size_t n)
{
  if (n > (SIZE_MAX - HugePage) / sizeof(uint16_t))
    return nullptr;
  // aligned_alloc asks for a size that is a multiple of the alignment.
  const size_t size = (n * sizeof(uint16_t) + HugePage - 1) / HugePage * HugePage;
  void *data = std::aligned_alloc(HugePage, size > 0 ? size : HugePage);
  if (!data)
    return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: without huge pages the memory is the same, in small pages.
  madvise(data, size, MADV_HUGEPAGE);
#endif
  return LargeCounts(static_cast<uint16_t *>(data));
}
