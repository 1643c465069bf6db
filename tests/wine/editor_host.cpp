// qv-editor-host: a small Windows VST3 host for the editor test under wine.
// It loads a module the way a host does, opens the plug-in's "editor" view
// in a window of its own and then waits for commands from the test driver,
// which moves the real mouse and keyboard of the X display (xdotool).
//
//   qv-editor-host.exe BUNDLE.vst3 WORKDIR
//
// Prints "ready X Y W H" (the client area on the screen) once the editor is
// attached. Commands arrive as the file WORKDIR/command (one line); the host
// carries the command out and deletes the file:
//   capture FILE   the client area's pixels as a 24-bit BMP
//   state FILE     every parameter (id, normalized, plain, title) and the
//                  edits heard so far, with the problems of their gestures
//   quit           detaches the view and closes the plug-in
// Everything runs on the window thread.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edit_log.h"
#include "plugin_session.h"
#include "window_bmp.h"
#include "win_text.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr UINT_PTR kPollTimer = 1;
constexpr const char* kWindowTitle = "QuabelVexmira editor host";

// The host's component handler: records every edit gesture.
class RecordingHandler final : public IComponentHandler
{
public:
  qveditortest::EditLog log;
  int restarts = 0;

  tresult QV_VSTCALL queryInterface(const TUID queried, void** obj) override
  {
    if (!obj) return kInvalidArgument;
    if (UidEquals(queried, FUnknown::iid) || UidEquals(queried, IComponentHandler::iid))
    {
      *obj = static_cast<IComponentHandler*>(this);
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 QV_VSTCALL addRef() override { return 1; } // lives as long as the program
  uint32 QV_VSTCALL release() override { return 1; }
  tresult QV_VSTCALL beginEdit(ParamID id) override
  {
    log.Begin(id);
    return kResultOk;
  }
  tresult QV_VSTCALL performEdit(ParamID id, ParamValue v) override
  {
    log.Perform(id, v);
    return kResultOk;
  }
  tresult QV_VSTCALL endEdit(ParamID id) override
  {
    log.End(id);
    return kResultOk;
  }
  tresult QV_VSTCALL restartComponent(int32) override
  {
    ++restarts;
    return kResultOk;
  }
};

struct Host
{
  qvrender::PluginSession session;
  RecordingHandler handler;
  IPlugView* view = nullptr;
  HWND window = nullptr;
  std::wstring workDir;
  bool attached = false;
};
Host* gHost = nullptr;

std::wstring Wide(const std::string& s)
{
  return qvrender::WidenUtf8(s);
}

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes)
{
  const std::wstring temp = path + L".part";
  FILE* f = _wfopen(temp.c_str(), L"wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) return false;
  return MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// The client area as it is on the screen, bottom-up 24-bit BMP.
bool Capture(HWND window, const std::wstring& path)
{
  const std::string bmp = qvtest::CaptureClientBmp(window);
  return !bmp.empty() && WriteFileAtomically(path, bmp);
}

bool WriteState(Host& host, const std::wstring& path)
{
  IEditController* controller = host.session.Controller();
  std::string out;
  char line[512];
  for (const qvrender::ParameterDescription& p : host.session.Parameters())
  {
    const double v = controller->getParamNormalized(p.id);
    std::snprintf(line, sizeof line, "param\t%u\t%.17g\t%.17g\t%s\n", static_cast<unsigned>(p.id),
                  v, controller->normalizedParamToPlain(p.id, v), p.title.c_str());
    out += line;
  }
  for (const qveditortest::EditEvent& e : host.handler.log.Events())
  {
    static const char* const kNames[] = {"begin", "perform", "end"};
    std::snprintf(line, sizeof line, "edit\t%s\t%u\t%.17g\n", kNames[e.kind],
                  static_cast<unsigned>(e.id), e.value);
    out += line;
  }
  for (const std::string& problem : host.handler.log.Problems())
    out += "problem\t" + problem + "\n";
  std::snprintf(line, sizeof line, "restarts\t%d\n", host.handler.restarts);
  out += line;
  return WriteFileAtomically(path, out);
}

// Reads and carries out a pending command; false once the host should quit.
bool PollCommand(Host& host)
{
  const std::wstring commandPath = host.workDir + L"\\command";
  FILE* f = _wfopen(commandPath.c_str(), L"rb");
  if (!f) return true;
  char buffer[1024] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  std::string command(buffer, n);
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
    command.pop_back();
  if (command.empty()) return true; // still being written
  const auto space = command.find(' ');
  const std::string verb = command.substr(0, space);
  const std::wstring arg =
      space == std::string::npos ? L"" : host.workDir + L"\\" + Wide(command.substr(space + 1));
  bool keepGoing = true;
  if (verb == "capture")
  {
    if (!Capture(host.window, arg)) std::printf("error: capture failed\n");
  }
  else if (verb == "state")
  {
    if (!WriteState(host, arg)) std::printf("error: state not written\n");
  }
  else if (verb == "quit")
  {
    keepGoing = false;
  }
  else
  {
    std::printf("error: unknown command '%s'\n", command.c_str());
  }
  std::fflush(stdout);
  DeleteFileW(commandPath.c_str());
  return keepGoing;
}

LRESULT CALLBACK HostWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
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
  return DefWindowProcW(hWnd, msg, wParam, lParam);
}

int Fail(const std::string& why)
{
  std::printf("error: %s\n", why.c_str());
  std::fflush(stdout);
  return 1;
}

int Run(const std::string& bundle, const std::string& workDir)
{
  Host host;
  gHost = &host;
  host.workDir = Wide(workDir);
  std::string error;
  if (!host.session.Open(bundle, error)) return Fail(error);
  IEditController* controller = host.session.Controller();
  if (!controller) return Fail("the plug-in has no edit controller");
  if (controller->setComponentHandler(&host.handler) != kResultOk)
    return Fail("setComponentHandler failed");

  host.view = controller->createView("editor");
  if (!host.view) return Fail("createView(\"editor\") gave no view");
  std::printf("check\tisPlatformTypeSupported(HWND)\t%s\n",
              host.view->isPlatformTypeSupported(kPlatformTypeHWND) == kResultOk ? "ok" : "FAILED");
  std::printf("check\tisPlatformTypeSupported(NSView) declined\t%s\n",
              host.view->isPlatformTypeSupported(kPlatformTypeNSView) != kResultOk ? "ok"
                                                                                   : "FAILED");
  ViewRect size{};
  if (host.view->getSize(&size) != kResultOk) return Fail("getSize failed");
  const int w = size.right - size.left, h = size.bottom - size.top;
  std::printf("size\t%d\t%d\n", w, h);

  WNDCLASSW wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = L"QvEditorHostWindow";
  RegisterClassW(&wc);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, w, h};
  AdjustWindowRect(&frame, style, FALSE);
  host.window = CreateWindowW(wc.lpszClassName, Wide(kWindowTitle).c_str(), style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (!host.window) return Fail("no host window (is there a display?)");
  if (host.view->attached(host.window, kPlatformTypeHWND) != kResultOk)
    return Fail("attached failed");
  host.attached = true;
  ViewRect placed{0, 0, w, h};
  host.view->onSize(&placed);
  ShowWindow(host.window, SW_SHOW);
  UpdateWindow(host.window);
  SetForegroundWindow(host.window);
  POINT origin{0, 0};
  ClientToScreen(host.window, &origin);
  std::printf("ready\t%ld\t%ld\t%d\t%d\n", origin.x, origin.y, w, h);
  std::fflush(stdout);

  SetTimer(host.window, kPollTimer, 50, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0)
  {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(host.window, kPollTimer);
  const tresult removed = host.view->removed();
  std::printf("check\tremoved\t%s\n", removed == kResultOk ? "ok" : "FAILED");
  host.view->release();
  host.view = nullptr;
  controller->setComponentHandler(nullptr);
  DestroyWindow(host.window);
  host.session.Close(); // terminate, release, ExitDll, unload
  gHost = nullptr;
  std::printf("closed\n");
  std::fflush(stdout);
  return 0;
}

} // namespace

int main()
{
  const std::vector<std::string> args = qvrender::Utf8CommandLine();
  if (args.size() != 3)
  {
    std::fprintf(stderr, "usage: qv-editor-host BUNDLE.vst3 WORKDIR\n");
    return 2;
  }
  return Run(args[1], args[2]);
}
