#pragma once
// Loads a VST3 module file and looks up its exports: the only part of
// qv-render that differs per platform (dlopen on Linux and macOS,
// LoadLibrary on Windows). Main thread only.

#include <string>

namespace qvrender
{

class LoadedModule
{
public:
  LoadedModule() = default;
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // Opens the module file. False with the system's message on failure.
  bool Open(const std::string& file, std::string& error);
  // Unloads the module; safe to call when nothing is open.
  void Close();
  // Address of an exported function, or null.
  void* Symbol(const char* name) const;
  // The platform's handle (what Linux ModuleEntry receives).
  void* Handle() const { return mHandle; }

private:
  void* mHandle = nullptr;
};

// The module file inside a bundle: "X.vst3" -> "X.vst3/Contents/<arch>/X.so"
// (".vst3" on Windows). A path to a regular file is returned unchanged, which
// also covers the older single-file Windows modules.
std::string ModuleFileInBundle(const std::string& bundleOrFile);

// Folder name of this build's architecture inside a bundle's Contents.
const char* BundleArchitectureFolder();

} // namespace qvrender
