// Memory of tens of megabytes that a picture fills once and reuses, such as
// the counts of its bands in flight. Its contents are left unset, and where
// the system offers them it asks for huge pages: in pages of 4 KiB the first
// touch of every page costs a fault of its own, and those faults fall on the
// thread that hands the rows over while the workers wait for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct FreeLargeBuffer {
  void operator()(uint16_t *data) const;
};

using LargeCounts = std::unique_ptr<uint16_t[], FreeLargeBuffer>;

// Room for n counts, or null when there is not that much memory.
LargeCounts AllocateLargeCounts(size_t n);
