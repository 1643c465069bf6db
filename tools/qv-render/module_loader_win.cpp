/*
 * Loads VST3 modules on Windows through LoadLibraryW, GetProcAddress and FreeLibrary, widening
 * qv-render's UTF-8 paths to UTF-16, and maps a bundle path to its module file. Open first closes
 * any handle it already holds.
 */
#include <windows.h>

#include "module_loader.h"
#include "win_text.h"

namespace qvrender
{

LoadedModule::~LoadedModule()
{
  Close();
}

bool LoadedModule::Open(const std::string& file, std::string& error)
{
  Close();
  // Paths are UTF-8 throughout qv-render; the wide call takes any path.
  const std::wstring wideFile = WidenUtf8(file);
  // An empty wide result is taken to mean the conversion failed.
  if (wideFile.empty())
  {
    error = "cannot load '" + file + "' (the path is not valid UTF-8)";
    return false;
  }
  HMODULE module = LoadLibraryW(wideFile.c_str());
  if (!module)
  {
    // The numeric Windows error code is reported, not a formatted system message.
    error = "cannot load '" + file + "' (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  mHandle = reinterpret_cast<void*>(module);
  return true;
}

void LoadedModule::Close()
{
  if (mHandle) FreeLibrary(reinterpret_cast<HMODULE>(mHandle));
  mHandle = nullptr;
}

void* LoadedModule::Symbol(const char* name) const
{
  if (!mHandle) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(mHandle), name));
}

const char* BundleArchitectureFolder()
{
#if defined(_WIN64)
  return "x86_64-win";
#else
  return "x86-win";
#endif
}

std::string ModuleFileInBundle(const std::string& bundleOrFile)
{
  const DWORD attributes = GetFileAttributesW(WidenUtf8(bundleOrFile).c_str());
  // An existing path that is not a directory is returned unchanged; anything else is treated as a
  // bundle folder.
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return bundleOrFile;
  std::string bundle = bundleOrFile;
  // Both separator kinds are stripped here and searched for below, since Windows paths may use
  // either.
  while (bundle.size() > 1 && (bundle.back() == '/' || bundle.back() == '\\'))
    bundle.pop_back();
  const auto slash = bundle.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  // Unlike on POSIX, the whole bundle name is kept, extension included: "C:\p\Gain.vst3" gives
  // "C:\p\Gain.vst3\Contents\x86_64-win\Gain.vst3" in a 64-bit build.
  return bundle + "\\Contents\\" + BundleArchitectureFolder() + "\\" + name;
}

} // namespace qvrender
