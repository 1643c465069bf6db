#pragma once
// Windows only: qv-render keeps every path and argument as UTF-8 and turns it
// into UTF-16 where it meets a Windows call (LoadLibraryW, libsndfile's
// sf_wchar_open), so paths outside the ANSI code page work. Any thread.

#include <string>
#include <vector>

namespace qvrender
{

// UTF-8 -> UTF-16; an invalid UTF-8 sequence gives an empty string.
std::wstring WidenUtf8(const std::string& text);
// UTF-16 -> UTF-8 (unpaired surrogates become U+FFFD).
std::string NarrowToUtf8(const std::wstring& text);
// The process's command line as UTF-8 arguments (program name first).
std::vector<std::string> Utf8CommandLine();

} // namespace qvrender
