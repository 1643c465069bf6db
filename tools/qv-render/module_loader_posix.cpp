/*
 * Loads VST3 modules on Linux, macOS and GNUstep builds through dlopen, dlsym and dlclose, and
 * maps a bundle path to the module file inside it. Open first closes any handle it already holds,
 * so one LoadedModule keeps at most one library open, and the destructor closes it as well.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include "module_loader.h"

namespace qvrender
{

LoadedModule::~LoadedModule()
{
  Close();
}

bool LoadedModule::Open(const std::string& file, std::string& error)
{
  Close();
#if defined(__APPLE__) || defined(QV_GNUSTEP)
  // A macOS bundle defines Objective-C classes, which the runtime keeps for
  // the life of the process: its code must stay mapped after the close.
  mHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#else
  // RTLD_NOW resolves every symbol at load time, so a module with an unresolved dependency fails
  // here with dlerror's message instead of failing later inside a call.
  mHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (!mHandle)
  {
    // dlerror can return null when nothing was recorded, and the fallback message covers that
    // case.
    const char* why = dlerror();
    error = why ? why : ("cannot load '" + file + "'");
    return false;
  }
  return true;
}

void LoadedModule::Close()
{
  if (mHandle) dlclose(mHandle);
  mHandle = nullptr;
}

void* LoadedModule::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

const char* BundleArchitectureFolder()
{
#if defined(__APPLE__) || defined(QV_GNUSTEP)
  return "MacOS";
#elif defined(__x86_64__)
  return "x86_64-linux";
#elif defined(__aarch64__)
  return "aarch64-linux";
#elif defined(__i386__)
  return "i386-linux";
#else
#error "unknown architecture for the VST3 bundle layout"
#endif
}

std::string ModuleFileInBundle(const std::string& bundleOrFile)
{
  struct stat st
  {
  };
  // A path naming a regular file is used as it stands; a missing path or a directory falls through
  // and is treated as a bundle.
  if (stat(bundleOrFile.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return bundleOrFile;
  std::string bundle = bundleOrFile;
  // Trailing slashes are removed so that "Foo.vst3/" still gives the stem "Foo"; the size check
  // keeps a lone "/".
  while (bundle.size() > 1 && bundle.back() == '/')
    bundle.pop_back();
  const auto slash = bundle.find_last_of('/');
  std::string stem = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  const std::string ext = ".vst3";
  // Example: "/p/Gain.vst3" gives the stem "Gain" and, on x86_64 Linux,
  // "/p/Gain.vst3/Contents/x86_64-linux/Gain.so". A name that is only ".vst3" keeps it, because
  // the stem must be longer than the extension.
  if (stem.size() > ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0)
    stem.resize(stem.size() - ext.size());
#if defined(__APPLE__) || defined(QV_GNUSTEP)
  return bundle + "/Contents/MacOS/" + stem;
#else
  return bundle + "/Contents/" + BundleArchitectureFolder() + "/" + stem + ".so";
#endif
}

} // namespace qvrender
