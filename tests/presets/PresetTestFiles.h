/*
 * Gives tests a private temporary folder for the files they write, reads and writes whole files as
 * byte vectors, turns bytes into lowercase hex text and back for comparison with golden tables,
 * and patches big-endian 32-bit fields in place. A ScratchFolder must outlive every path taken
 * from File(), since its destructor deletes the folder and everything in it.
 */
#pragma once
// Files for the program-file and dump tests: a scratch folder removed with
// its contents afterwards, whole-file reads and writes, and hex texts.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace presettest
{
using Bytes = std::vector<unsigned char>;

class ScratchFolder
{
public:
  ScratchFolder()
  {
    char pattern[] = "/tmp/qv-presets-XXXXXX";
    const char* made = mkdtemp(pattern);
    // If mkdtemp fails, the path falls back to /tmp, and the destructor then removes nothing.
    mPath = made ? made : "/tmp";
  }
  ~ScratchFolder()
  {
    const std::string command = "rm -rf '" + mPath + "'";
    if (mPath != "/tmp") std::system(command.c_str());
  }
  std::string File(const char* name) const { return mPath + "/" + name; }
  const std::string& Path() const { return mPath; }

private:
  std::string mPath;
};

inline Bytes ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

inline std::string ReadText(const std::string& path)
{
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Writes the high nibble first, in lowercase, two characters per byte, so {0xAB, 0x05} gives
// "ab05".
inline std::string Hex(const Bytes& bytes)
{
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes)
  {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

inline Bytes FromHex(const std::string& text)
{
  Bytes bytes;
  // Pairs are read from the start and a trailing odd character is dropped; a pair that is not hex
  // makes std::stoi throw.
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Big-endian field access for editing files in the tests.
inline void PutBE32(Bytes& bytes, size_t offset, uint32_t v)
{
  // The most significant byte goes to offset, so 0x00010101 writes 00 01 01 01; offset plus 4 must
  // lie within bytes.
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
} // namespace presettest
