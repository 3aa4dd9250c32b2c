// The registry: typed values under named keys, kept in a registry-export text
// file (see registry.cpp for its form and location).
//
// The file is read into memory when the first key is opened and written
// back, atomically, when the last open key is closed after a value was set or
// deleted. A key that is only read never writes the file, so a damaged or
// foreign file (which reads as missing values) stays as it is until the
// program saves. Any number of keys and values is held; a file larger than
// MaxRegistryFileSize is refused (the open fails with errno EFBIG). Writing
// keeps every key and value it does not change, and the comments and lines it
// cannot read, in their places.
//
// From the first open to the last close the registry file's folder is locked
// (flock), so that two programs on one file take turns: each reads the file
// as the other left it, changes its own values and writes it back.
//
// The file lives at $KOVRA_REGISTRY if that is set, else at
// $XDG_CONFIG_HOME/kovra/registry.reg, else at ~/.config/kovra/registry.reg.
#pragma once

#include <cstdint>

constexpr uint32_t REG_SZ = 1;     // UTF-8 text with its terminator
constexpr uint32_t REG_BINARY = 3; // bytes
constexpr uint32_t REG_DWORD = 4;  // 32-bit little-endian number

constexpr int MaxRegistryNameChars = 64;  // value name with terminator
constexpr int MaxRegistryData = 1024;     // bytes of one value
constexpr uint32_t MaxRegistryFileSize = 64u << 20; // 64 MiB

struct RegistryKeyEntry;
using RegistryKey = RegistryKeyEntry *;

// Opens the key HKEY_LOCAL_MACHINE\subKey (backslash-separated, e.g.
// "Software\\Pramble\\Kovra"), creating it if missing. className is not stored;
// kept: the settings pass their key's class. False if the registry file exists
// but cannot be read (errno tells why: EFBIG for a file that is too large) or
// its location is unknown.
bool RegistryCreateKey(const char *subKey, const char *className, RegistryKey *key);

// Reads a value. On entry *size is the room in data; on return *type and
// *size tell the stored type and size whenever the value exists. False if the
// value is missing or larger than the room (then data is untouched).
bool RegistryQueryValue(RegistryKey key, const char *name, uint32_t *type, void *data,
                        uint32_t *size);

// The value at index (0, 1, ... in the order of the file) with its name (room
// for MaxRegistryNameChars) and, as RegistryQueryValue gives them, its type,
// size and data. False past the last value, or when the data do not fit
// (then only name, type and size are set).
bool RegistryEnumValue(RegistryKey key, uint32_t index, char *name, uint32_t *type, void *data,
                       uint32_t *size);

// Stores a value, replacing one of the same name. False if the name or data do
// not fit, the type is unknown, or a REG_SZ is not terminated or holds a
// control character (the text file could not keep it).
bool RegistrySetValue(RegistryKey key, const char *name, uint32_t type, const void *data,
                      uint32_t size);

// Removes a value; false if there was none.
bool RegistryDeleteValue(RegistryKey key, const char *name);

// Closes the key. Closing the last open key writes the file if anything
// changed; false if that write failed (the old file then stays whole, and
// errno tells why).
bool RegistryCloseKey(RegistryKey key);

// The registry file's path as the environment gives it; false if it has none
// or it does not fit in MaxPath chars.
bool RegistryFilePath(char *path, int capacity);
