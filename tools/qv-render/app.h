#pragma once
// qv-render as a function, so that main() stays a one-liner.

namespace qvrender
{

// Exit codes.
enum ExitCode : int
{
  kExitOk = 0,
  kExitUsage = 2,  // bad option, unknown parameter, value out of range
  kExitFile = 3,   // unreadable input, unwritable output
  kExitPlugin = 4, // plug-in does not load, refuses its state or fails to process
};

// Runs qv-render with main()'s arguments; the build's default plug-in path
// is used when --plugin is not given. Prints the result line on stdout and
// messages on stderr.
int RunQvRender(int argc, const char* const* argv, const char* defaultPluginPath);

} // namespace qvrender
