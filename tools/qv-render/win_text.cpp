/*
 * Converts text between UTF-8 and UTF-16 with the Windows conversion calls. Each conversion makes
 * a first call that only counts the output, then a second call that fills a string of exactly that
 * size; the command line is split by Windows and each argument narrowed this way.
 */
#include "win_text.h"

#include <windows.h>
#include <shellapi.h>

namespace qvrender
{

std::wstring WidenUtf8(const std::string& text)
{
  // A zero length makes the conversion call fail, so empty input returns at once.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The explicit size leaves any terminating null out of the count; with MB_ERR_INVALID_CHARS an
  // invalid sequence makes n zero.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, out.data(), n);
  return out;
}

std::string NarrowToUtf8(const std::wstring& text)
{
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

std::vector<std::string> Utf8CommandLine()
{
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the command line cannot be split, the list is empty.
  if (!wide) return args;
  for (int i = 0; i < count; ++i)
    args.push_back(NarrowToUtf8(wide[i]));
  // Freed only after every argument has been copied out.
  LocalFree(wide);
  return args;
}

} // namespace qvrender
