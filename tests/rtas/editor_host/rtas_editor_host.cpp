// qv-rtas-editor-host: our host playing Pro Tools for the RTAS editor test
// under wine. It loads the RTAS module through its entry points, creates one
// or two stereo instances with a live control connection (each pushed value
// is applied back, as Pro Tools does), asks each for its view and attaches
// the view port of a window of its own, then waits for commands from the
// test driver, which moves the X mouse and keyboard (xdotool).
//
//   qv-rtas-editor-host.exe MODULE.dll WORKDIR [INSTANCES]
//
// Prints "ready I X Y W H" per instance (the editor's child window on the
// screen). Commands arrive as the file WORKDIR/command (one line); the host
// carries it out and deletes the file:
//   capture I FILE  the editor of instance I as a 24-bit BMP
//   state I FILE    every parameter value (from the instance's chunk) and
//                   the control traffic heard so far
//   clicked I FILE  the control Pro Tools asks for after a shortcut click
//   keys K1 K2 on|off   the host's key state (DAE) for the shortcut
//   close I / open I    detaches / attaches the view port
//   quit
// Everything runs on the window thread.
#include <windows.h>

#include "ProToolsHarness.h"
#include "rtaslib/DAE.h"
#include "window_bmp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UINT_PTR kPollTimer = 1;

struct Instance
{
  std::unique_ptr<ProToolsInstance> plug;
  HWND window = nullptr;
};

struct Host
{
  ProToolsHarness harness;
  std::vector<Instance> instances;
  std::string workDir;
};
Host* gHost = nullptr;

bool WriteAll(const std::string& path, const std::string& bytes)
{
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) return false;
  return MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// The editor's own window: the first child of the parent's first child.
HWND EditorWindow(HWND parent)
{
  HWND child = GetWindow(parent, GW_CHILD);
  return child ? child : parent;
}

bool Capture(HWND window, const std::string& path)
{
  const std::string bmp = qvtest::CaptureClientBmp(window);
  return !bmp.empty() && WriteAll(path, bmp);
}

bool WriteState(ProToolsInstance& plug, const std::string& path)
{
  std::vector<unsigned char> chunk;
  if (plug.SaveChunk(chunk) != 0) return false;
  std::string out;
  char line[128];
  for (size_t p = 0; 56 + 8 * (p + 1) <= chunk.size(); ++p)
  {
    double v;
    std::memcpy(&v, chunk.data() + 56 + 8 * p, 8);
    std::snprintf(line, sizeof line, "param\t%u\t%.17g\n", static_cast<unsigned>(p), v);
    out += line;
  }
  out += "controls\t" + plug.ControlLog() + "\n";
  return WriteAll(path, out);
}

void ShowPrompt(Host& host)
{
  for (size_t i = 0; i < host.instances.size(); ++i)
  {
    HWND child = GetWindow(host.instances[i].window, GW_CHILD);
    RECT r{};
    GetClientRect(child ? child : host.instances[i].window, &r);
    POINT origin{0, 0};
    ClientToScreen(child ? child : host.instances[i].window, &origin);
    std::printf("ready %u %ld %ld %ld %ld\n", static_cast<unsigned>(i), origin.x, origin.y, r.right,
                r.bottom);
  }
  std::fflush(stdout);
}

bool PollCommand(Host& host)
{
  const std::string path = host.workDir + "\\command";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  char buffer[512] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  std::string command(buffer, n);
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
    command.pop_back();
  if (command.empty()) return true;
  char verb[32] = {}, arg[256] = {};
  unsigned index = 0;
  int k1 = 0, k2 = 0;
  bool keepGoing = true;
  std::sscanf(command.c_str(), "%31s", verb);
  const std::string v = verb;
  auto instance = [&](unsigned i) -> Instance*
  { return i < host.instances.size() ? &host.instances[i] : nullptr; };
  if (v == "quit")
  {
    keepGoing = false;
  }
  else if (v == "keys" && std::sscanf(command.c_str(), "keys %d %d %31s", &k1, &k2, arg) == 3)
  {
    const int down = std::strcmp(arg, "on") == 0;
    QvDaeHostSetKeyDown(k1, down);
    QvDaeHostSetKeyDown(k2, down);
  }
  else if (std::sscanf(command.c_str(), "%31s %u %255s", verb, &index, arg) >= 2 && instance(index))
  {
    Instance& in = *instance(index);
    const std::string file = host.workDir + "\\" + arg;
    if (v == "capture")
    {
      if (!Capture(EditorWindow(GetWindow(in.window, GW_CHILD)), file))
        std::printf("error: capture failed\n");
    }
    else if (v == "state")
    {
      if (!WriteState(*in.plug, file)) std::printf("error: state not written\n");
    }
    else if (v == "clicked")
    {
      WriteAll(file, std::to_string(in.plug->ClickedControl()) + "\n");
    }
    else if (v == "close")
    {
      in.plug->DetachPort();
      std::printf("closed %u children %d\n", index, GetWindow(in.window, GW_CHILD) ? 1 : 0);
    }
    else if (v == "open")
    {
      in.plug->AttachPort(in.window);
      ShowPrompt(host);
    }
    else
    {
      std::printf("error: unknown command '%s'\n", command.c_str());
    }
  }
  else
  {
    std::printf("error: unknown command '%s'\n", command.c_str());
  }
  std::fflush(stdout);
  DeleteFileA(path.c_str());
  return keepGoing;
}

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_TIMER && wParam == kPollTimer && gHost)
  {
    if (!PollCommand(*gHost)) PostQuitMessage(0);
    return 0;
  }
  if (msg == WM_CLOSE)
  {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 3)
  {
    std::fprintf(stderr, "usage: qv-rtas-editor-host MODULE.dll WORKDIR [INSTANCES]\n");
    return 2;
  }
  Host host;
  host.workDir = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 1;
  std::string error;
  if (!host.harness.Load(argv[1], error))
  {
    std::printf("error: %s\n", error.c_str());
    return 1;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = "QvRtasHostWindow";
  RegisterClassA(&wc);
  for (int i = 0; i < count; ++i)
  {
    Instance in;
    in.plug = host.harness.CreateInstance(FicFourCC("EFN2"), 44100);
    if (!in.plug)
    {
      std::printf("error: no instance\n");
      return 1;
    }
    in.plug->ConnectLive(true);
    // A client area larger than the editor: the editor sits at its bottom,
    // centred.
    RECT r{0, 0, 1100, 600};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    char title[64];
    std::snprintf(title, sizeof title, "QuabelVexmira RTAS host %d", i);
    in.window = CreateWindowExA(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10 + 40 * i, 10 + 40 * i, r.right - r.left, r.bottom - r.top,
                                nullptr, nullptr, wc.hInstance, nullptr);
    FicRect view = in.plug->ViewRect();
    if (view.right != 1024 || view.bottom != 480 || !in.plug->OpenView())
    {
      std::printf("error: view %d x %d\n", view.right, view.bottom);
      return 1;
    }
    in.plug->AttachPort(in.window);
    host.instances.push_back(std::move(in));
  }
  // The first instance's window on top: the driver works that editor.
  SetWindowPos(host.instances[0].window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(host.instances[0].window);
  gHost = &host;
  SetTimer(host.instances[0].window, kPollTimer, 50, nullptr);
  ShowPrompt(host);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0)
  {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  gHost = nullptr;
  for (Instance& in : host.instances)
  {
    in.plug.reset();
    DestroyWindow(in.window);
  }
  host.instances.clear();
  host.harness.Unload();
  std::printf("closed cleanly\n");
  return 0;
}
