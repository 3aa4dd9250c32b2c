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
// holds nothing; a line that does not parse reads as a missing value. Long hex
// lines may continue on the next line after a trailing backslash. Names of
// keys and values compare without regard to ASCII case.
//
// Writing gives every key and value in the order of the file, new ones after
// them, in the form above: the header, then each section with a blank line
// after it. Comments (";" lines) and lines that do not parse are written back
// as they were read (continued lines joined), in their places; blank lines
// and the byte-order mark are not kept. A file this service wrote is written
// again byte for byte when nothing changed.
#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/files.h"

constexpr int MaxRegistryKeyChars = 256; // of a key this program opens
constexpr char RootPrefix[] = "HKEY_LOCAL_MACHINE\\";
constexpr char Header[] = "REGEDIT4";

// One line of a section: a value, or a line kept as it was read.
struct RegistryLine {
  bool isValue;
  std::string text; // the kept line; for a value its name
  uint32_t type;
  std::vector<uint8_t> data;
};

// A section of the file. A key has a name; a section whose header this
// service does not read (a deletion, a damaged header) has none and is kept
// as it was.
struct RegistryKeyEntry {
  std::string name;   // full path, root included; empty for a kept section
  std::string header; // its line as written
  std::vector<RegistryLine> lines; // in the order of the file
};

static struct {
  std::vector<std::string> preamble; // kept lines before the first section
  std::vector<std::unique_ptr<RegistryKeyEntry>> keys;
  std::unordered_map<std::string, RegistryKeyEntry *> byName; // lower-case names
  int openCount; // keys handed out and not yet closed
  bool dirty;    // a value was set or deleted since the file was read
  int lock;      // the locked folder's descriptor, or -1
} registry = {{}, {}, {}, 0, false, -1};

static char AsciiLower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

static std::string Lower(const std::string &name)
{
  std::string lower = name;
  for (char &c : lower)
    c = AsciiLower(c);
  return lower;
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

static void ClearTable()
{
  registry.preamble.clear();
  registry.keys.clear();
  registry.byName.clear();
}

static RegistryKeyEntry *FindKey(const std::string &name)
{
  auto found = registry.byName.find(Lower(name));
  return found == registry.byName.end() ? nullptr : found->second;
}

static RegistryKeyEntry *AddSection(const std::string &name, const std::string &header)
{
  registry.keys.push_back(std::make_unique<RegistryKeyEntry>());
  RegistryKeyEntry *key = registry.keys.back().get();
  key->name = name;
  key->header = header;
  if (!name.empty())
    registry.byName.emplace(Lower(name), key);
  return key;
}

static RegistryKeyEntry *AddKey(const std::string &name)
{
  if (RegistryKeyEntry *existing = FindKey(name))
    return existing;
  return AddSection(name, "[" + name + "]");
}

static RegistryLine *FindValue(RegistryKeyEntry &key, const char *name)
{
  for (RegistryLine &line : key.lines)
    if (line.isValue && SameName(line.text.c_str(), name))
      return &line;
  return nullptr;
}

// Stores a value whose form has already been checked.
static void PutValue(RegistryKeyEntry &key, const char *name, uint32_t type, const void *data,
                     uint32_t size)
{
  RegistryLine *value = FindValue(key, name);
  if (!value) {
    key.lines.push_back(RegistryLine{true, name, 0, {}});
    value = &key.lines.back();
  }
  value->type = type;
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  value->data.assign(bytes, bytes + size);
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

// Locks the folder of path for this process until UnlockFolder, waiting for
// another program that holds it. The lock is on the folder, not on the file,
// because a save puts a new file in the old one's place. A folder that is
// missing (nothing was ever saved) or cannot be locked is used without one.
static void LockFolderOf(const char *path)
{
  if (registry.lock >= 0)
    return;
  char folder[MaxPath];
  std::snprintf(folder, sizeof folder, "%s", path);
  char *slash = std::strrchr(folder, '/');
  if (!slash)
    std::snprintf(folder, sizeof folder, ".");
  else if (slash == folder)
    folder[1] = '\0';
  else
    *slash = '\0';
  const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return;
  int locked;
  do
    locked = flock(descriptor, LOCK_EX);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    close(descriptor);
    return;
  }
  registry.lock = descriptor;
}

static void UnlockFolder()
{
  if (registry.lock < 0)
    return;
  const int saved = errno;
  close(registry.lock); // closing the only descriptor releases the lock
  registry.lock = -1;
  errno = saved;
}

// ---- Reading ----------------------------------------------------------------

struct LineReader {
  File file;
  uint8_t buffer[4096];
  uint32_t length, position;
  uint64_t total; // bytes read so far
  bool ended;     // the file ended: nothing more is read
  bool failed;    // a read failed: nothing more is read, and the file counts as unreadable
  bool tooLarge;  // more than MaxRegistryFileSize bytes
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
    reader.total += got;
    if (reader.total > MaxRegistryFileSize) {
      // The file grew past the limit while it was read.
      reader.tooLarge = reader.failed = true;
      reader.length = 0;
      return -1;
    }
    if (got == 0)
      return -1;
  }
  return reader.buffer[reader.position++];
}

// Reads one logical line (physical lines ending in a backslash continue on the
// next one, whose leading blanks are dropped). False at the end of the file.
static bool ReadLine(LineReader &reader, std::string &line)
{
  line.clear();
  int c = NextByte(reader);
  if (c < 0)
    return false;
  bool skippingIndent = false;
  for (; c >= 0; c = NextByte(reader)) {
    if (c == '\r')
      continue;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\\') {
        line.pop_back();
        skippingIndent = true;
        continue;
      }
      break;
    }
    if (skippingIndent && (c == ' ' || c == '\t'))
      continue;
    skippingIndent = false;
    line.push_back(static_cast<char>(c));
  }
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

// Parses one value line into key; false for a line that does not parse (or
// holds a value the file could not keep), which the caller keeps as it is.
static bool ParseValueLine(RegistryKeyEntry &key, const std::string &text)
{
  // A line with a NUL in it is no value line of this form.
  if (std::strlen(text.c_str()) != text.size())
    return false;
  const char *line = text.c_str();
  char name[MaxRegistryNameChars];
  const char *at = line;
  if (*at == '@') {
    name[0] = '\0';
    at++;
  } else if (!ParseQuoted(&at, name, sizeof name, nullptr)) {
    return false;
  }
  if (*at++ != '=')
    return false;

  uint8_t data[MaxRegistryData];
  uint32_t size = 0;
  uint32_t type;
  if (*at == '"') {
    int length;
    if (!ParseQuoted(&at, reinterpret_cast<char *>(data), sizeof data, &length) || !OnlyBlanks(at))
      return false;
    type = REG_SZ;
    size = static_cast<uint32_t>(length) + 1;
  } else if (std::strncmp(at, "dword:", 6) == 0) {
    at += 6;
    uint32_t number = 0;
    int digits = 0;
    for (; HexDigit(*at) >= 0; at++, digits++)
      number = (number << 4) | static_cast<uint32_t>(HexDigit(*at));
    if (digits < 1 || digits > 8 || !OnlyBlanks(at))
      return false;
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
        return false;
      data[size++] = static_cast<uint8_t>(high << 4 | low);
      at += 2;
      while (*at == ' ' || *at == '\t')
        at++;
      if (*at == ',') {
        at++;
        while (*at == ' ' || *at == '\t')
          at++;
        if (*at == '\0')
          return false; // a comma with nothing after it: cut off
      } else if (!OnlyBlanks(at)) {
        return false;
      }
    }
  } else {
    return false; // deletions and types this program does not keep
  }
  if (!ValidValue(name, type, data, size))
    return false;
  PutValue(key, name, type, data, size);
  return true;
}

static void KeepLine(RegistryKeyEntry *section, const std::string &text)
{
  if (section)
    section->lines.push_back(RegistryLine{false, text, 0, {}});
  else
    registry.preamble.push_back(text);
}

// Fills the table from the file. A missing file is an empty registry; false
// (with errno) if the file exists but cannot be read.
static bool ReadRegistryFile(const char *path)
{
  ClearTable();
  struct stat info;
  if (stat(path, &info) != 0)
    return errno == ENOENT;
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }

  LineReader reader; // on the stack: 4 KiB, on the thread that reads
  reader.length = reader.position = 0;
  reader.total = 0;
  reader.ended = reader.failed = reader.tooLarge = false;
  if (!OpenFileForReading(path, reader.file))
    return false;
  if (fstat(reader.file.descriptor, &info) != 0 ||
      static_cast<uint64_t>(info.st_size) > MaxRegistryFileSize) {
    CloseFile(reader.file);
    errno = EFBIG;
    return false;
  }

  std::string line;
  bool first = true;
  bool foreign = false;
  RegistryKeyEntry *section = nullptr;
  while (!foreign && ReadLine(reader, line)) {
    const char *text = line.c_str();
    if (first) {
      first = false;
      if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        text += 3;
      if (std::strncmp(text, Header, sizeof Header - 1) != 0 || !OnlyBlanks(text + sizeof Header - 1))
        foreign = true;
      continue;
    }
    if (OnlyBlanks(text))
      continue;
    // A kept line ending in a backslash would continue on the next line when
    // read again; a blank after it ends it there.
    if (line.back() == '\\')
      line.push_back(' ');
    if (text[0] == ';') {
      KeepLine(section, line);
      continue;
    }
    if (text[0] == '[') {
      const char *end = std::strrchr(text, ']');
      if (!end || text[1] == '-' || end == text + 1 || !OnlyBlanks(end + 1)) {
        section = AddSection("", line);
        continue;
      }
      section = AddKey(std::string(text + 1, static_cast<size_t>(end - text - 1)));
      continue;
    }
    if (!section || section->name.empty() || !ParseValueLine(*section, line))
      KeepLine(section, line);
  }
  const bool readFailed = reader.failed;
  const bool tooLarge = reader.tooLarge;
  const int readError = errno;
  CloseFile(reader.file);
  if (foreign || readFailed)
    ClearTable();
  if (readFailed)
    errno = tooLarge ? EFBIG : readError;
  return !readFailed;
}

// ---- Writing ----------------------------------------------------------------

struct LineWriter {
  FileReplacement replacement;
  char buffer[4096];
  uint32_t length;
  bool failed;
  int error; // errno of the failed write
};

static void Flush(LineWriter &writer)
{
  // The buffer is emptied even after a failure, so that Put never writes
  // past its end; the failure itself is kept and reported at the end.
  uint32_t written;
  if (!writer.failed && writer.length != 0) {
    errno = ENOSPC; // what a short write without an error means
    if (!WriteToFile(writer.replacement.file, writer.buffer, writer.length, &written) ||
        written != writer.length) {
      writer.failed = true;
      writer.error = errno;
    }
  }
  writer.length = 0;
}

static void Put(LineWriter &writer, const char *text, size_t size)
{
  for (size_t i = 0; i < size; i++) {
    if (writer.length == sizeof writer.buffer)
      Flush(writer);
    writer.buffer[writer.length++] = text[i];
  }
}

static void Put(LineWriter &writer, const char *text)
{
  Put(writer, text, std::strlen(text));
}

static void PutLine(LineWriter &writer, const std::string &text)
{
  Put(writer, text.data(), text.size());
  Put(writer, "\n");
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

static void PutValue(LineWriter &writer, const RegistryLine &value)
{
  char number[16];
  if (value.text.empty())
    Put(writer, "@");
  else
    PutQuoted(writer, value.text.c_str());
  Put(writer, "=");
  if (value.type == REG_SZ) {
    PutQuoted(writer, reinterpret_cast<const char *>(value.data.data()));
  } else if (value.type == REG_DWORD) {
    uint32_t n = 0;
    for (int i = 3; i >= 0; i--)
      n = (n << 8) | value.data[static_cast<size_t>(i)];
    std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(n));
    Put(writer, number);
  } else {
    Put(writer, "hex:");
    for (size_t i = 0; i < value.data.size(); i++) {
      std::snprintf(number, sizeof number, i ? ",%02x" : "%02x", value.data[i]);
      Put(writer, number);
    }
  }
  Put(writer, "\n");
}

static bool WriteRegistryFile(const char *path)
{
  MakeFoldersFor(path);
  LineWriter writer;
  writer.length = 0;
  writer.failed = false;
  writer.error = 0;
  if (!BeginFileReplacement(path, writer.replacement))
    return false;

  Put(writer, Header);
  Put(writer, "\n\n");
  for (const std::string &line : registry.preamble)
    PutLine(writer, line);
  for (const auto &key : registry.keys) {
    PutLine(writer, key->header);
    for (const RegistryLine &line : key->lines) {
      if (line.isValue)
        PutValue(writer, line);
      else
        PutLine(writer, line.text);
    }
    Put(writer, "\n");
  }
  Flush(writer);
  if (writer.failed) {
    AbandonFileReplacement(writer.replacement);
    errno = writer.error;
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
  if (length < 0 || length >= MaxRegistryKeyChars) {
    errno = ENAMETOOLONG;
    return false;
  }

  if (registry.openCount == 0) {
    char path[MaxPath];
    if (!RegistryFilePath(path, sizeof path)) {
      errno = ENOENT;
      return false;
    }
    LockFolderOf(path);
    if (!ReadRegistryFile(path)) {
      UnlockFolder();
      return false;
    }
    registry.dirty = false;
  }
  // Creating a key alone does not write the file; storing a value does.
  RegistryKeyEntry *entry = AddKey(name);
  registry.openCount++;
  *key = entry;
  return true;
}

bool RegistryQueryValue(RegistryKey key, const char *name, uint32_t *type, void *data,
                        uint32_t *size)
{
  if (!key || !name)
    return false;
  const RegistryLine *value = FindValue(*key, name);
  if (!value)
    return false;
  if (type)
    *type = value->type;
  uint32_t room = *size;
  *size = static_cast<uint32_t>(value->data.size());
  if (*size > room)
    return false;
  if (*size > 0)
    std::memcpy(data, value->data.data(), *size);
  return true;
}

bool RegistryEnumValue(RegistryKey key, uint32_t index, char *name, uint32_t *type, void *data,
                       uint32_t *size)
{
  if (!key)
    return false;
  uint32_t at = 0;
  for (const RegistryLine &line : key->lines) {
    if (!line.isValue)
      continue;
    if (at++ == index) {
      std::snprintf(name, MaxRegistryNameChars, "%s", line.text.c_str());
      return RegistryQueryValue(key, line.text.c_str(), type, data, size);
    }
  }
  return false;
}

bool RegistrySetValue(RegistryKey key, const char *name, uint32_t type, const void *data,
                      uint32_t size)
{
  if (!key || !ValidValue(name, type, static_cast<const uint8_t *>(data), size))
    return false;
  PutValue(*key, name, type, data, size);
  registry.dirty = true;
  return true;
}

bool RegistryDeleteValue(RegistryKey key, const char *name)
{
  if (!key || !name)
    return false;
  RegistryLine *value = FindValue(*key, name);
  if (!value)
    return false;
  key->lines.erase(key->lines.begin() + (value - key->lines.data()));
  registry.dirty = true;
  return true;
}

bool RegistryCloseKey(RegistryKey key)
{
  if (!key || registry.openCount == 0)
    return false;
  if (--registry.openCount > 0)
    return true;
  bool written = true;
  if (registry.dirty) {
    registry.dirty = false;
    char path[MaxPath];
    written = RegistryFilePath(path, sizeof path) && WriteRegistryFile(path);
  }
  UnlockFolder();
  // The file is read again at the next open; what another program writes
  // meanwhile is then seen.
  if (registry.openCount == 0)
    ClearTable();
  return written;
}
