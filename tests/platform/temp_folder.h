// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct TempFolder {
  std::string path;

  TempFolder()
  {
    // mkdtemp replaces the six X characters in place, so the template has to be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/kovra-test-XXXXXX";
    if (mkdtemp(name))
      path = name;
  }
  ~TempFolder()
  {
    // Passing an error_code picks the overload that reports failure instead of throwing, which
    // matters inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string &name) const { return path + "/" + name; }
};

inline std::string ReadWholeFile(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string &path, const std::string &bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Counts direct entries only: a subfolder counts as one, and its contents are not visited.
inline int FilesIn(const std::string &folder)
{
  int n = 0;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    n++;
  }
  return n;
}
