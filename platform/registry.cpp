// The registry file is a registry export:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Pramble\Kovra]
//   "palette"="/home/me/blue.kvp"      REG_SZ, with \" and \\ escaped
//   "Fractal"=dword:00000004           REG_DWORD, eight hex digits
//   "Relief"=hex:01,28                 REG_BINARY, bytes in hex
//
// Reading is forgiving: a file without the REGEDIT4 header is foreign and
// holds nothing; a line that does not parse is skipped, so that value is
// missing; values beyond the table's room are dropped. Long hex lines may
// continue on the next line after a trailing backslash. Names of keys and
// values compare without regard to ASCII case.
#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "platform/files.h"

constexpr int MaxRegistryKeys = 8;
constexpr int MaxRegistryValues = 32;
constexpr int MaxRegistryKeyChars = 256;
constexpr char RootPrefix[] = "HKEY_LOCAL_MACHINE\\";
constexpr char Header[] = "REGEDIT4";

struct RegistryValue {
  char name[MaxRegistryNameChars];
  uint32_t type;
  uint32_t size;
  uint8_t data[MaxRegistryData];
};

struct RegistryKeyEntry {
  char name[MaxRegistryKeyChars]; // full path, root included
  int valueCount;
  RegistryValue values[MaxRegistryValues]; // in the order of the file
};

static struct {
  RegistryKeyEntry keys[MaxRegistryKeys];
  int keyCount;
  int openCount; // keys handed out and not yet closed
  bool dirty;    // a value was set or deleted since the file was read
} registry;

static char AsciiLower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

static bool SameName(const char *a, const char *b)
{
  for (; *a && *b; a++, b++)
    if (AsciiLower(*a) != AsciiLower(*b))
      return false;
  return *a == *b;
}

static bool Fits(const char *text, int capacity)
{
  return std::strlen(text) < static_cast<size_t>(capacity);
}

static RegistryKeyEntry *FindKey(const char *name)
{
  for (int i = 0; i < registry.keyCount; i++)
    if (SameName(registry.keys[i].name, name))
      return &registry.keys[i];
  return nullptr;
}

static RegistryKeyEntry *AddKey(const char *name)
{
  if (RegistryKeyEntry *existing = FindKey(name))
    return existing;
  if (registry.keyCount == MaxRegistryKeys || !Fits(name, MaxRegistryKeyChars))
    return nullptr;
  RegistryKeyEntry &key = registry.keys[registry.keyCount++];
  std::snprintf(key.name, sizeof key.name, "%s", name);
  key.valueCount = 0;
  return &key;
}

static RegistryValue *FindValue(RegistryKeyEntry &key, const char *name)
{
  for (int i = 0; i < key.valueCount; i++)
    if (SameName(key.values[i].name, name))
      return &key.values[i];
  return nullptr;
}

// Stores a value whose form has already been checked.
static bool PutValue(RegistryKeyEntry &key, const char *name, uint32_t type, const void *data,
                     uint32_t size)
{
  RegistryValue *value = FindValue(key, name);
  if (!value) {
    if (key.valueCount == MaxRegistryValues)
      return false;
    value = &key.values[key.valueCount++];
    std::snprintf(value->name, sizeof value->name, "%s", name);
  }
  value->type = type;
  value->size = size;
  if (size > 0)
    std::memcpy(value->data, data, size);
  return true;
}

static bool ValidValue(const char *name, uint32_t type, const uint8_t *data, uint32_t size)
{
  if (!name || !Fits(name, MaxRegistryNameChars) || size > MaxRegistryData)
    return false;
  if (size > 0 && !data)
    return false;
  for (const char *c = name; *c; c++)
    if (static_cast<unsigned char>(*c) < 0x20)
      return false;
  switch (type) {
  case REG_DWORD:
    return size == 4;
  case REG_BINARY:
    return true;
  case REG_SZ:
    if (size == 0 || data[size - 1] != '\0')
      return false;
    for (uint32_t i = 0; i + 1 < size; i++)
      if (data[i] < 0x20)
        return false;
    return true;
  default:
    return false;
  }
}

// ---- Location -------------------------------------------------------------

bool RegistryFilePath(char *path, int capacity)
{
  int written;
  if (const char *explicitPath = std::getenv("KOVRA_REGISTRY"); explicitPath && *explicitPath)
    written = std::snprintf(path, capacity, "%s", explicitPath);
  else if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    written = std::snprintf(path, capacity, "%s/kovra/registry.reg", config);
  else if (const char *home = std::getenv("HOME"); home && *home)
    written = std::snprintf(path, capacity, "%s/.config/kovra/registry.reg", home);
  else
    return false;
  return written > 0 && written < capacity && written < MaxPath;
}

// Creates the folders leading to path, as far as they are missing; new ones
// are the user's alone, as the desktop's rules for its configuration folder ask.
static void MakeFoldersFor(const char *path)
{
  char folder[MaxPath];
  std::snprintf(folder, sizeof folder, "%s", path);
  for (char *at = folder + 1; *at; at++) {
    if (*at != '/')
      continue;
    *at = '\0';
    mkdir(folder, 0700);
    *at = '/';
  }
}

// ---- Reading ----------------------------------------------------------------

struct LineReader {
  File file;
  uint8_t buffer[4096];
  uint32_t length, position;
  bool ended;  // the file ended: nothing more is read
  bool failed; // a read failed: nothing more is read, and the file counts as unreadable
};

// -1 at the end of the file or on an error (then failed is set).
static int NextByte(LineReader &reader)
{
  if (reader.position == reader.length) {
    if (reader.ended || reader.failed)
      return -1;
    // Both stay 0 unless the read brings bytes, so that after an end or an
    // error position == length holds and no byte of the old buffer is read.
    reader.position = reader.length = 0;
    uint32_t got = 0;
    if (!ReadFromFile(reader.file, reader.buffer, sizeof reader.buffer, &got)) {
      reader.failed = true;
      return -1;
    }
    // A read stops short only at the end of the file: no further read is made.
    reader.ended = got < sizeof reader.buffer;
    reader.length = got;
    if (got == 0)
      return -1;
  }
  return reader.buffer[reader.position++];
}

constexpr int LineCapacity = 8192;

// Reads one logical line (physical lines ending in a backslash continue on the
// next one, whose leading blanks are dropped). False at the end of the file.
// *tooLong is set when the line did not fit; its text is then incomplete.
static bool ReadLine(LineReader &reader, char *line, bool *tooLong)
{
  int length = 0;
  int c = NextByte(reader);
  if (c < 0)
    return false;
  *tooLong = false;
  bool skippingIndent = false;
  for (; c >= 0; c = NextByte(reader)) {
    if (c == '\r')
      continue;
    if (c == '\n') {
      if (length > 0 && line[length - 1] == '\\') {
        length--;
        skippingIndent = true;
        continue;
      }
      break;
    }
    if (skippingIndent && (c == ' ' || c == '\t'))
      continue;
    skippingIndent = false;
    if (length + 1 < LineCapacity)
      line[length++] = static_cast<char>(c);
    else
      *tooLong = true;
  }
  line[length] = '\0';
  return true;
}

static int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Parses a quoted text with \" and \\ escapes at *at; leaves *at after the
// closing quote. The text with its terminator goes to out (capacity bytes).
static bool ParseQuoted(const char **at, char *out, int capacity, int *length)
{
  const char *c = *at;
  if (*c != '"')
    return false;
  c++;
  int n = 0;
  while (*c != '"') {
    if (*c == '\0')
      return false;
    if (*c == '\\') {
      c++;
      if (*c != '"' && *c != '\\')
        return false;
    }
    if (n + 1 >= capacity)
      return false;
    out[n++] = *c++;
  }
  out[n] = '\0';
  *at = c + 1;
  if (length)
    *length = n;
  return true;
}

static bool OnlyBlanks(const char *c)
{
  for (; *c; c++)
    if (*c != ' ' && *c != '\t')
      return false;
  return true;
}

// Parses one value line into key; a line that does not parse is ignored.
static void ParseValueLine(RegistryKeyEntry &key, const char *line)
{
  char name[MaxRegistryNameChars];
  const char *at = line;
  if (*at == '@') {
    name[0] = '\0';
    at++;
  } else if (!ParseQuoted(&at, name, sizeof name, nullptr)) {
    return;
  }
  if (*at++ != '=')
    return;

  static uint8_t data[MaxRegistryData];
  uint32_t size = 0;
  uint32_t type;
  if (*at == '"') {
    int length;
    if (!ParseQuoted(&at, reinterpret_cast<char *>(data), sizeof data, &length) || !OnlyBlanks(at))
      return;
    type = REG_SZ;
    size = static_cast<uint32_t>(length) + 1;
  } else if (std::strncmp(at, "dword:", 6) == 0) {
    at += 6;
    uint32_t number = 0;
    int digits = 0;
    for (; HexDigit(*at) >= 0; at++, digits++)
      number = (number << 4) | static_cast<uint32_t>(HexDigit(*at));
    if (digits < 1 || digits > 8 || !OnlyBlanks(at))
      return;
    type = REG_DWORD;
    size = 4;
    for (int i = 0; i < 4; i++)
      data[i] = static_cast<uint8_t>(number >> (8 * i));
  } else if (std::strncmp(at, "hex:", 4) == 0) {
    at += 4;
    type = REG_BINARY;
    while (*at == ' ' || *at == '\t')
      at++;
    while (*at != '\0' && !OnlyBlanks(at)) {
      int high = HexDigit(at[0]);
      int low = high >= 0 ? HexDigit(at[1]) : -1;
      if (low < 0 || size == MaxRegistryData)
        return;
      data[size++] = static_cast<uint8_t>(high << 4 | low);
      at += 2;
      while (*at == ' ' || *at == '\t')
        at++;
      if (*at == ',') {
        at++;
        while (*at == ' ' || *at == '\t')
          at++;
        if (*at == '\0')
          return; // a comma with nothing after it: cut off
      } else if (!OnlyBlanks(at)) {
        return;
      }
    }
  } else {
    return; // deletions and types this program does not keep
  }
  if (ValidValue(name, type, data, size))
    PutValue(key, name, type, data, size);
}

// Fills the table from the file. A missing file is an empty registry; false
// if the file exists but cannot be read.
static bool ReadRegistryFile(const char *path)
{
  registry.keyCount = 0;
  struct stat info;
  if (stat(path, &info) != 0)
    return errno == ENOENT;
  if (S_ISDIR(info.st_mode))
    return false;

  static LineReader reader;
  reader.length = reader.position = 0;
  reader.ended = reader.failed = false;
  if (!OpenFileForReading(path, reader.file))
    return false;

  static char line[LineCapacity];
  bool tooLong = false;
  bool first = true;
  bool foreign = false;
  RegistryKeyEntry *key = nullptr;
  while (!foreign && ReadLine(reader, line, &tooLong)) {
    const char *text = line;
    if (first) {
      first = false;
      if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        text += 3;
      if (std::strncmp(text, Header, sizeof Header - 1) != 0 || !OnlyBlanks(text + sizeof Header - 1))
        foreign = true;
      continue;
    }
    if (tooLong || OnlyBlanks(text) || text[0] == ';')
      continue;
    if (text[0] == '[') {
      key = nullptr;
      const char *end = std::strrchr(text, ']');
      if (!end || text[1] == '-' || !OnlyBlanks(end + 1))
        continue;
      char name[MaxRegistryKeyChars];
      int length = static_cast<int>(end - text - 1);
      if (length <= 0 || length >= MaxRegistryKeyChars)
        continue;
      std::memcpy(name, text + 1, static_cast<size_t>(length));
      name[length] = '\0';
      key = AddKey(name);
      continue;
    }
    if (key)
      ParseValueLine(*key, text);
  }
  bool readFailed = reader.failed;
  CloseFile(reader.file);
  if (foreign || readFailed)
    registry.keyCount = 0;
  return !readFailed;
}

// ---- Writing ----------------------------------------------------------------

struct LineWriter {
  FileReplacement replacement;
  char buffer[4096];
  uint32_t length;
  bool failed;
};

static void Flush(LineWriter &writer)
{
  // The buffer is emptied even after a failure, so that Put never writes
  // past its end; the failure itself is kept and reported at the end.
  uint32_t written;
  if (!writer.failed && writer.length != 0 &&
      (!WriteToFile(writer.replacement.file, writer.buffer, writer.length, &written) ||
       written != writer.length))
    writer.failed = true;
  writer.length = 0;
}

static void Put(LineWriter &writer, const char *text)
{
  for (; *text; text++) {
    if (writer.length == sizeof writer.buffer)
      Flush(writer);
    writer.buffer[writer.length++] = *text;
  }
}

static void PutQuoted(LineWriter &writer, const char *text)
{
  Put(writer, "\"");
  char one[3] = {0, 0, 0};
  for (; *text; text++) {
    if (*text == '"' || *text == '\\') {
      one[0] = '\\';
      one[1] = *text;
    } else {
      one[0] = *text;
      one[1] = '\0';
    }
    Put(writer, one);
  }
  Put(writer, "\"");
}

static bool WriteRegistryFile(const char *path)
{
  MakeFoldersFor(path);
  static LineWriter writer;
  writer.length = 0;
  writer.failed = false;
  if (!BeginFileReplacement(path, writer.replacement))
    return false;

  Put(writer, Header);
  Put(writer, "\n\n");
  char number[16];
  for (int k = 0; k < registry.keyCount; k++) {
    const RegistryKeyEntry &key = registry.keys[k];
    Put(writer, "[");
    Put(writer, key.name);
    Put(writer, "]\n");
    for (int v = 0; v < key.valueCount; v++) {
      const RegistryValue &value = key.values[v];
      if (value.name[0] == '\0')
        Put(writer, "@");
      else
        PutQuoted(writer, value.name);
      Put(writer, "=");
      if (value.type == REG_SZ) {
        PutQuoted(writer, reinterpret_cast<const char *>(value.data));
      } else if (value.type == REG_DWORD) {
        uint32_t n = 0;
        for (int i = 3; i >= 0; i--)
          n = (n << 8) | value.data[i];
        std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(n));
        Put(writer, number);
      } else {
        Put(writer, "hex:");
        for (uint32_t i = 0; i < value.size; i++) {
          std::snprintf(number, sizeof number, i ? ",%02x" : "%02x", value.data[i]);
          Put(writer, number);
        }
      }
      Put(writer, "\n");
    }
    Put(writer, "\n");
  }
  Flush(writer);
  if (writer.failed) {
    AbandonFileReplacement(writer.replacement);
    return false;
  }
  return FinishFileReplacement(writer.replacement, nullptr);
}

// ---- Interface --------------------------------------------------------------

bool RegistryCreateKey(const char *subKey, const char *, RegistryKey *key)
{
  *key = nullptr;
  char name[MaxRegistryKeyChars];
  int length = std::snprintf(name, sizeof name, "%s%s", RootPrefix, subKey ? subKey : "");
  if (length < 0 || length >= MaxRegistryKeyChars)
    return false;

  if (registry.openCount == 0) {
    char path[MaxPath];
    if (!RegistryFilePath(path, sizeof path) || !ReadRegistryFile(path))
      return false;
    registry.dirty = false;
  }
  // Creating a key alone does not write the file; storing a value does.
  RegistryKeyEntry *entry = AddKey(name);
  if (!entry)
    return false;
  registry.openCount++;
  *key = entry;
  return true;
}

bool RegistryQueryValue(RegistryKey key, const char *name, uint32_t *type, void *data,
                        uint32_t *size)
{
  if (!key || !name)
    return false;
  const RegistryValue *value = FindValue(*key, name);
  if (!value)
    return false;
  if (type)
    *type = value->type;
  uint32_t room = *size;
  *size = value->size;
  if (value->size > room)
    return false;
  if (value->size > 0)
    std::memcpy(data, value->data, value->size);
  return true;
}

bool RegistryEnumValue(RegistryKey key, uint32_t index, char *name, uint32_t *type, void *data,
                       uint32_t *size)
{
  if (!key || index >= static_cast<uint32_t>(key->valueCount))
    return false;
  const RegistryValue &value = key->values[index];
  std::snprintf(name, MaxRegistryNameChars, "%s", value.name);
  return RegistryQueryValue(key, value.name, type, data, size);
}

bool RegistrySetValue(RegistryKey key, const char *name, uint32_t type, const void *data,
                      uint32_t size)
{
  if (!key || !ValidValue(name, type, static_cast<const uint8_t *>(data), size))
    return false;
  if (!PutValue(*key, name, type, data, size))
    return false;
  registry.dirty = true;
  return true;
}

bool RegistryDeleteValue(RegistryKey key, const char *name)
{
  if (!key || !name)
    return false;
  RegistryValue *value = FindValue(*key, name);
  if (!value)
    return false;
  int index = static_cast<int>(value - key->values);
  for (int i = index; i + 1 < key->valueCount; i++)
    key->values[i] = key->values[i + 1];
  key->valueCount--;
  registry.dirty = true;
  return true;
}

bool RegistryCloseKey(RegistryKey key)
{
  if (!key || registry.openCount == 0)
    return false;
  if (--registry.openCount > 0 || !registry.dirty)
    return true;
  registry.dirty = false;
  char path[MaxPath];
  return RegistryFilePath(path, sizeof path) && WriteRegistryFile(path);
}
