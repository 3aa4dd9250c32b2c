// The registry file reader on any bytes, with a read fault where the input
// says. Opening never writes the file; a read error makes the open fail and
// leaves nothing behind (the next open reads as if it had not happened); the
// values read are ones the file can keep, and writing them and reading the
// written file gives the same values and, written again, the same bytes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/registry.h"

static const char Key[] = "Software\\Pramble\\Kovra";

struct StoredValue {
  std::string name;
  uint32_t type;
  std::string data;
  bool operator==(const StoredValue &) const = default;
};

static std::vector<StoredValue> ValuesOf(RegistryKey key)
{
  std::vector<StoredValue> values;
  char name[MaxRegistryNameChars];
  static uint8_t data[MaxRegistryData];
  uint32_t type = 0;
  for (uint32_t i = 0;; i++) {
    uint32_t size = sizeof data;
    if (!RegistryEnumValue(key, i, name, &type, data, &size))
      break;
    values.push_back({name, type, std::string(reinterpret_cast<char *>(data), size)});
  }
  return values;
}

static bool SameNameIgnoringCase(const std::string &a, const std::string &b)
{
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// What the text file can hold: the checks RegistrySetValue makes.
static void CheckKeepable(const std::vector<StoredValue> &values)
{
  for (size_t i = 0; i < values.size(); i++) {
    const StoredValue &v = values[i];
    for (char c : v.name)
      FuzzCheck(static_cast<unsigned char>(c) >= 0x20, "a value name holds no control character");
    FuzzCheck(v.data.size() <= MaxRegistryData, "a value fits its room");
    if (v.type == REG_DWORD) {
      FuzzCheck(v.data.size() == 4, "a number has four bytes");
    } else if (v.type == REG_SZ) {
      FuzzCheck(!v.data.empty() && v.data.back() == '\0', "a text is terminated");
      for (size_t c = 0; c + 1 < v.data.size(); c++)
        FuzzCheck(static_cast<unsigned char>(v.data[c]) >= 0x20, "a text holds no control character");
    } else {
      FuzzCheck(v.type == REG_BINARY, "only the three types are read");
    }
    for (size_t j = 0; j < i; j++)
      FuzzCheck(!SameNameIgnoringCase(values[j].name, v.name), "a name is read once");
  }
}

// Marks the key changed without changing it, so that closing writes the file.
static void Touch(RegistryKey key, const std::vector<StoredValue> &values)
{
  if (!values.empty()) {
    const StoredValue &v = values.front();
    FuzzCheck(RegistrySetValue(key, v.name.c_str(), v.type, v.data.data(),
                               static_cast<uint32_t>(v.data.size())),
              "a value read can be stored again");
  } else {
    const uint8_t one = 1;
    FuzzCheck(RegistrySetValue(key, "fuzz", REG_BINARY, &one, 1), "an empty key takes a value");
    FuzzCheck(RegistryDeleteValue(key, "fuzz"), "a value stored can be deleted");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  const std::string &path = FuzzRegistryPath();
  const FuzzInput input = SplitFuzzInput(data, size);
  WriteFuzzFile(path, input.bytes, input.size);
  const std::string contents(reinterpret_cast<const char *>(input.bytes), input.size);

  RegistryKey key = nullptr;
  if (input.failingRead != 0) {
    ArmReadFault(input);
    const bool opened = RegistryCreateKey(Key, "Options", &key);
    const bool faulted = DisarmReadFault(input);
    FuzzCheck(!(faulted && opened), "a read error makes the open fail");
    FuzzCheck(opened || key == nullptr, "a failed open hands out no key");
    if (opened)
      FuzzCheck(RegistryCloseKey(key), "closing a key only read succeeds");
    FuzzCheck(ReadFuzzFile(path) == contents, "opening never writes the file");
  }

  CountReads();
  const bool opens = RegistryCreateKey(Key, "Options", &key);
  const uint32_t reads = ReadsCounted();
  FuzzCheck(opens, "a file that can be read opens, whatever keys it holds");
  const std::vector<StoredValue> values = ValuesOf(key);
  CheckKeepable(values);
  FuzzCheck(RegistryCloseKey(key), "closing a key only read succeeds");
  FuzzCheck(ReadFuzzFile(path) == contents, "reading leaves the file as it is");

  for (uint32_t read = 1; read <= reads; read++) {
    FailRead(read);
    RegistryKey failed = nullptr;
    const bool opened = RegistryCreateKey(Key, "Options", &failed);
    FuzzCheck(fileFaults.failRead == 0 && !opened && failed == nullptr,
              "a read error at any read makes the open fail");
    fileFaults = {};
  }
  FuzzCheck(RegistryCreateKey(Key, "Options", &key), "the key opens after failed opens");
  FuzzCheck(ValuesOf(key) == values, "a failed open leaves nothing behind");
  FuzzCheck(RegistryCloseKey(key), "closing a key only read succeeds");
  FuzzCheck(ReadFuzzFile(path) == contents, "failed opens leave the file as it is");

  // Written out and read back: the same values; written again: the same bytes.
  FuzzCheck(RegistryCreateKey(Key, "Options", &key), "the key opens again");
  Touch(key, values);
  FuzzCheck(RegistryCloseKey(key), "the registry file is written");
  const std::string written = ReadFuzzFile(path);
  FuzzCheck(written.compare(0, 10, "REGEDIT4\n\n") == 0, "a written file has the header");
  FuzzCheck(RegistryCreateKey(Key, "Options", &key), "a written file opens");
  FuzzCheck(ValuesOf(key) == values, "a written file reads back to the same values");
  Touch(key, values);
  FuzzCheck(RegistryCloseKey(key), "the registry file is written again");
  FuzzCheck(ReadFuzzFile(path) == written, "writing what was read gives the same bytes");
  return 0;
}
