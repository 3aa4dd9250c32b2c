// LoadFractalFile on any bytes, with a read fault where the input says.
// A failed load leaves the view and reports once; a successful one gives the
// fields of the file, and saving it gives the same file back (a version 1
// file) or a file that loads to the same view (a version 0 file).
#include <cstring>

#include "engine/fractal_view.h"
#include "fuzz/fuzz_support.h"
#include "store/fractal_file.h"
#include "store/little_endian.h"

static bool SameView(const FractalView &a, const FractalView &b)
{
  // The doubles are compared by bits because a file may hold a NaN, which == would call different
  // from itself even after a perfect round trip.
  return SameBits(a.x0, b.x0) && SameBits(a.y0, b.y0) && SameBits(a.size, b.size) &&
         SameBits(a.paramRe, b.paramRe) && SameBits(a.paramIm, b.paramIm) && a.type == b.type &&
         a.maxIter == b.maxIter && a.calcTime == b.calcTime && a.arithmetic == b.arithmetic;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  static const std::string path = FuzzPath("input.kvf");
  static const std::string again = FuzzPath("saved.kvf");
  const FuzzInput input = SplitFuzzInput(data, size);
  WriteFuzzFile(path, input.bytes, input.size);

  // Every field is nonzero, so a failed load that cleared any of them would show up in SameView.
  const FractalView before = {1.25, -3.5, 0.125, 7.0, -8.0, 6, 4321, 999, 1};
  FractalView view = before;
  // This first load only counts the reads the file causes, and its result is ignored. A load that
  // makes 3 reads gives three passes of the loop below, failing read 1, then 2, then 3.
  CountReads();
  LoadFractalFile(nullptr, path.c_str(), view);
  const uint32_t reads = ReadsCounted();
  for (uint32_t read = 1; read <= reads; read++) {
    // The counting load may have changed the view, and each pass expects exactly one message, so
    // both are set back every time.
    view = before;
    ResetMessageBoxes();
    FailRead(read);
    const bool loaded = LoadFractalFile(nullptr, path.c_str(), view);
    // A failRead of 0 proves that the armed read was reached: the counter runs down with each read
    // and gets to 0 when the fault fires.
    FuzzCheck(fileFaults.failRead == 0 && !loaded && SameView(view, before) &&
                  MessageBoxCount() == 1 &&
                  std::strcmp(LastMessageBoxText(), "Error reading from file!") == 0,
              "a read error at any read fails the load, is reported and changes nothing");
  }

  view = before;
  ResetMessageBoxes();
  ArmReadFault(input);
  const bool loaded = LoadFractalFile(nullptr, path.c_str(), view);
  // Disarmed before anything else touches a file, so that a fault still waiting cannot hit the
  // save and the reload further down.
  const bool faulted = DisarmReadFault(input);
  if (!loaded) {
    FuzzCheck(SameView(view, before), "a failed load leaves the view as it was");
    FuzzCheck(MessageBoxCount() == 1, "a failed load shows one message");
    // The text is fixed only when a read failed; a file refused for its contents may be reported
    // in other words.
    FuzzCheck(!faulted || std::strcmp(LastMessageBoxText(), "Error reading from file!") == 0,
              "a failed read is reported as one");
    return 0;
  }
  FuzzCheck(!faulted, "a load whose read failed does not succeed");
  FuzzCheck(MessageBoxCount() == 0, "a successful load shows nothing");
  // FuzzCheck aborts on failure, so this size check also keeps the direct reads of input.bytes
  // below within the input.
  FuzzCheck(input.size >= FractalFileHeaderSize + FractalFileBodySize0, "a load needs header and body");
  FuzzCheck(std::memcmp(input.bytes, "KVFf", 4) == 0, "only the magic loads");
  FuzzCheck(view.calcTime == before.calcTime, "the calculation time is not loaded");
  const uint8_t *body = input.bytes + FractalFileHeaderSize;
  const uint32_t version = GetU32(input.bytes + 4);
  if (version == 1) {
    FuzzCheck(input.size >= FractalFileHeaderSize + FractalFileBodySize1, "version 1 needs its body");
    // The body is five doubles at 0 to 39, two 32-bit words at 40 and 44 and one byte at 48, 49
    // bytes in all. With the 12-byte header that makes the 61 bytes of a saved file.
    FuzzCheck(SameBits(view.x0, GetDouble(body)) && SameBits(view.y0, GetDouble(body + 8)) &&
                  SameBits(view.size, GetDouble(body + 16)) &&
                  SameBits(view.paramRe, GetDouble(body + 24)) &&
                  SameBits(view.paramIm, GetDouble(body + 32)) &&
                  view.type == static_cast<int32_t>(GetU32(body + 40)) &&
                  view.maxIter == GetU32(body + 44) && view.arithmetic == body[48],
              "version 1 fields are taken as stored");
  } else {
    FuzzCheck(version == 0, "only versions 0 and 1 load");
    // The words are signed with 24 fraction bits: 0x01800000 gives 1.5 and 0xFF000000 gives -1.0.
    // A 32-bit integer divided by a power of two is exact in a double, so == is the right test
    // here.
    FuzzCheck(view.x0 == static_cast<int32_t>(GetU32(body)) / 16777216.0 &&
                  view.y0 == static_cast<int32_t>(GetU32(body + 4)) / 16777216.0 &&
                  view.size == static_cast<int32_t>(GetU32(body + 8)) / 16777216.0 &&
                  view.paramRe == 0.0 && view.paramIm == 0.0 && view.type == Mandelbrot &&
                  view.maxIter == GetU32(body + 12) && view.arithmetic == Fixed32,
              "version 0 fields are converted from fixed point");
  }

  FuzzCheck(SaveFractalFile(nullptr, again.c_str(), view, nullptr), "a loaded view saves");
  const std::string saved = ReadFuzzFile(again);
  FuzzCheck(saved.size() == FractalFileHeaderSize + FractalFileBodySize1, "a saved file is 61 bytes");
  if (version == 1) {
    // Only as many input bytes as were saved are compared, so bytes after the body are ignored.
    // The size checks above ensure that the input has that many.
    std::string expected(reinterpret_cast<const char *>(input.bytes), saved.size());
    expected.replace(8, 4, 4, '\0'); // the reserved word is written as 0
    FuzzCheck(saved == expected, "a version 1 file saves to the same bytes");
  }
  // Starting from before gives reloaded the same calcTime as view, which a load does not set;
  // SameView compares that field too.
  FractalView reloaded = before;
  FuzzCheck(LoadFractalFile(nullptr, again.c_str(), reloaded), "a saved view loads");
  FuzzCheck(SameView(reloaded, view), "a saved view loads to the same record");
  return 0;
}
