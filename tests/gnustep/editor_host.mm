// qv-gnustep-editor-host: a small macOS-style VST3 host, run against GNUstep
// in Xvfb, for the editor test of the macOS bundle. It loads the bundle the
// way a macOS host does (NSBundle by path, the module's bundleEntry,
// GetPluginFactory, the effect through the factory), asks the controller for
// the "editor" view, checks the platform types, attaches the view to the
// content view of an NSWindow as "NSView" and then carries out commands of
// the test driver (tests/gnustep/drive-editor.sh), which works the editor
// with the real X mouse and keyboard (xdotool).
//
//   qv-gnustep-editor-host -Bundle BUNDLE.vst3 -WorkDir DIR [-GSSuppressAppIcon YES]
//
// (GNUstep takes bare arguments as files to open, hence the -Name pairs.)
// Prints "check NAME ok|FAILED" lines, then "ready X Y W H" (the view on the
// X screen, top-left origin) once the editor is attached. Commands arrive as
// the file DIR/command (one line); the host deletes it when done:
//   capture FILE   the content view's pixels as drawn by the editor, PNG
//   state FILE     parameters, edits heard, keys the host received, the
//                  stand-in's draw count and the editor view's state
//   set ID VALUE   the host sets a parameter (normalized), as automation
//   scale S        the display's device scale (the stand-in's), redraw
//   removed        the view's removed(); attach: attached(..., "NSView")
//   unparent       the host takes the editor's NSView out of its window
//   quit           removed, release the view, close the plug-in
//   destroy        release the view and close the plug-in with the editor
//                  still open, then check that nothing of it is left
// Main thread only.
#import <AppKit/AppKit.h>

#include "edit_log.h"
#include "plugin_session.h"
#include "qv_macos/CoreGraphics.h"
#include "qv_macos/StandInControl.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
const char* const kEditorViewClass = "IGraphicsCocoa_vQuabelVexmira_vst3";
const char* const kBundleIdentifier = "com.Quabel.vst3.QuabelVexmira";

// The host's component handler: records every edit gesture.
class RecordingHandler final : public IComponentHandler
{
public:
  qveditortest::EditLog log;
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
  uint32 QV_VSTCALL addRef() override { return 1; }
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
  tresult QV_VSTCALL restartComponent(int32) override { return kResultOk; }
};

void Check(const char* name, bool ok)
{
  std::printf("check\t%s\t%s\n", name, ok ? "ok" : "FAILED");
  std::fflush(stdout);
}
} // namespace

// The host's parent view: records the keys that reach it (those the editor
// passes on).
@interface HostContentView : NSView
{
@public
  std::string* mKeys;
}
@end

@implementation HostContentView
- (BOOL)acceptsFirstResponder
{
  return YES;
}
- (void)keyDown:(NSEvent*)event
{
  if (mKeys)
  {
    char line[64];
    std::snprintf(line, sizeof line, "hostkey\t%u\n",
                  (unsigned)[[event characters] length] == 1
                      ? (unsigned)[[event characters] characterAtIndex:0]
                      : 0u);
    *mKeys += line;
  }
}
@end

@interface EditorHost : NSObject
{
@public
  qvrender::PluginSession* session;
  RecordingHandler* handler;
  IPlugView* view;
  NSWindow* window;
  HostContentView* content;
  NSView* editorView; // retained: the editor's NSView as last attached
  std::string* workDir;
  std::string* hostKeys;
  NSTimer* poll;
  int exitCode;
}
- (void)poll:(NSTimer*)timer;
@end

namespace
{
NSView* FindEditorView(NSView* parent)
{
  NSArray* subviews = [parent subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
  {
    NSView* v = [subviews objectAtIndex:i];
    if ([NSStringFromClass([v class])
            isEqualToString:[NSString stringWithUTF8String:kEditorViewClass]])
      return v;
  }
  return nil;
}

bool EditorTimerRunning(NSView* v)
{
  SEL sel = @selector(timerRunning);
  return v && [v respondsToSelector:sel] && [v performSelector:sel] != nil;
}

bool EditorHasGraphics(NSView* v)
{
  SEL sel = @selector(graphics);
  return v && [v respondsToSelector:sel] && [v performSelector:sel] != nil;
}

// The host automates a parameter: one block of silence carrying the change,
// processed on this thread (the session is started on first use).
bool ProcessWithChange(qvrender::PluginSession& session, ParamID id, double value)
{
  constexpr int kFrames = 64;
  static bool started = false;
  std::string error;
  if (!started && !session.Start(44100.0, kFrames, false, error)) return false;
  started = true;
  ParameterChanges changes;
  int32 index = 0;
  IParamValueQueue* queue = changes.addParameterData(id, index);
  if (!queue || queue->addPoint(0, value, index) != kResultOk) return false;

  const qvrender::BusLayout& buses = session.Buses();
  std::vector<std::vector<float>> channels;
  std::vector<std::vector<float*>> pointers;
  auto makeBuses = [&](const std::vector<int>& counts, std::vector<AudioBusBuffers>& out)
  {
    for (int n : counts)
    {
      pointers.emplace_back();
      for (int c = 0; c < n; ++c)
      {
        channels.emplace_back(kFrames, 0.0f);
        pointers.back().push_back(channels.back().data());
      }
      AudioBusBuffers bus{};
      bus.numChannels = n;
      bus.channelBuffers32 = pointers.back().data();
      out.push_back(bus);
    }
  };
  channels.reserve(64);
  pointers.reserve(16);
  std::vector<AudioBusBuffers> inputs, outputs;
  makeBuses(buses.inputChannels, inputs);
  makeBuses(buses.outputChannels, outputs);
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = kFrames;
  data.numInputs = static_cast<int32>(inputs.size());
  data.numOutputs = static_cast<int32>(outputs.size());
  data.inputs = inputs.empty() ? nullptr : inputs.data();
  data.outputs = outputs.empty() ? nullptr : outputs.data();
  data.inputParameterChanges = &changes;
  return session.Process(data);
}

bool Capture(NSView* v, const std::string& path)
{
  NSBitmapImageRep* rep = [v bitmapImageRepForCachingDisplayInRect:[v bounds]];
  if (!rep) return false;
  [v cacheDisplayInRect:[v bounds] toBitmapImageRep:rep];
  NSData* png = [rep representationUsingType:NSPNGFileType properties:nil];
  return png && [png writeToFile:[NSString stringWithUTF8String:path.c_str()] atomically:YES];
}

void Pump(double seconds)
{
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
  while ([until timeIntervalSinceNow] > 0)
  {
    NSEvent* e = [NSApp nextEventMatchingMask:NSAnyEventMask
                                    untilDate:[NSDate dateWithTimeIntervalSinceNow:0.01]
                                       inMode:NSDefaultRunLoopMode
                                      dequeue:YES];
    if (e) [NSApp sendEvent:e];
  }
}
} // namespace

@implementation EditorHost

- (bool)writeState:(const std::string&)path
{
  IEditController* controller = session->Controller();
  std::string out;
  char line[512];
  for (const qvrender::ParameterDescription& p : session->Parameters())
  {
    const double v = controller->getParamNormalized(p.id);
    std::snprintf(line, sizeof line, "param\t%u\t%.17g\t%.17g\t%s\n", (unsigned)p.id, v,
                  controller->normalizedParamToPlain(p.id, v), p.title.c_str());
    out += line;
  }
  for (const qveditortest::EditEvent& e : handler->log.Events())
  {
    static const char* const kNames[] = {"begin", "perform", "end"};
    std::snprintf(line, sizeof line, "edit\t%s\t%u\t%.17g\n", kNames[e.kind], (unsigned)e.id,
                  e.value);
    out += line;
  }
  for (const std::string& problem : handler->log.Problems())
    out += "problem\t" + problem + "\n";
  out += *hostKeys;
  NSView* current = FindEditorView(content);
  const QvStandInDrawRecord last = QvStandInLastDraw();
  std::snprintf(line, sizeof line, "image\t%zu\t%zu\t%zu\n", last.width, last.height,
                last.bytesPerRow);
  out += line;
  std::snprintf(line, sizeof line, "draws\t%d\nsubview\t%d\ntimer\t%d\ngraphics\t%d\n",
                QvStandInLastDraw().draws, current ? 1 : 0, EditorTimerRunning(editorView) ? 1 : 0,
                EditorHasGraphics(editorView) ? 1 : 0);
  out += line;
  NSString* text = [NSString stringWithUTF8String:out.c_str()];
  return [text writeToFile:[NSString stringWithUTF8String:path.c_str()] atomically:YES];
}

- (void)rememberEditorView
{
  NSView* v = FindEditorView(content);
  if (v)
  {
    [v retain];
    [editorView release];
    editorView = v;
  }
}

- (void)finish:(int)code
{
  exitCode = code;
  [poll invalidate];
  poll = nil;
  [NSApp stop:nil];
  // stop: takes effect after the next event.
  [NSApp postEvent:[NSEvent otherEventWithType:NSApplicationDefined
                                      location:NSMakePoint(0, 0)
                                 modifierFlags:0
                                     timestamp:0
                                  windowNumber:0
                                       context:nil
                                       subtype:0
                                         data1:0
                                         data2:0]
           atStart:NO];
}

- (void)poll:(NSTimer*)timer
{
  const std::string commandPath = *workDir + "/command";
  FILE* f = std::fopen(commandPath.c_str(), "rb");
  if (!f) return;
  char buffer[1024] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  std::string command(buffer, n);
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
    command.pop_back();
  if (command.empty()) return;
  const size_t space = command.find(' ');
  const std::string verb = command.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : command.substr(space + 1);
  const std::string arg = *workDir + "/" + rest;

  if (verb == "capture")
  {
    if (!Capture(content, arg)) std::printf("error: capture failed\n");
  }
  else if (verb == "state")
  {
    if (![self writeState:arg]) std::printf("error: state not written\n");
  }
  else if (verb == "set")
  {
    unsigned id = 0;
    double value = 0;
    if (std::sscanf(rest.c_str(), "%u %lf", &id, &value) != 2)
      std::printf("error: set needs ID VALUE\n");
    else if (!ProcessWithChange(*session, id, value))
      std::printf("error: the block with the change was not processed\n");
  }
  else if (verb == "scale")
  {
    // The display's device scale as the stand-in reports it; the editor is
    // redrawn at once.
    QvStandInSetDeviceScale(std::atof(rest.c_str()));
    [FindEditorView(content) display];
  }
  else if (verb == "removed")
  {
    Check("removed answers kResultOk", view->removed() == kResultOk);
  }
  else if (verb == "attach")
  {
    Check("a second attached answers kResultOk",
          view->attached(content, kPlatformTypeNSView) == kResultOk);
    [self rememberEditorView];
  }
  else if (verb == "unparent")
  {
    NSView* v = FindEditorView(content);
    if (v)
      [v removeFromSuperview];
    else
      std::printf("error: no editor view to take out\n");
  }
  else if (verb == "quit")
  {
    Check("removed", view->removed() == kResultOk);
    view->release();
    view = nullptr;
    [self finish:0];
  }
  else if (verb == "destroy")
  {
    // The plug-in goes with its editor still open.
    view->release();
    view = nullptr;
    session->Close();
    Pump(0.4); // any timer or paint left would reach freed memory now
    Check("destroyed with the editor open: its NSView left the window",
          FindEditorView(content) == nil);
    Check("destroyed with the editor open: its timer stopped", !EditorTimerRunning(editorView));
    Check("destroyed with the editor open: the view forgot its surface",
          !EditorHasGraphics(editorView));
    Check("destroyed with the editor open: no colour space or data provider left",
          QvStandInLiveColorSpaces() == 0 && QvStandInLiveDataProviders() == 0);
    [self finish:0];
  }
  else
  {
    std::printf("error: unknown command '%s'\n", command.c_str());
  }
  std::fflush(stdout);
  unlink(commandPath.c_str()); // done: the driver goes on
}

@end

namespace
{
int Fail(const std::string& why)
{
  std::printf("error: %s\n", why.c_str());
  std::fflush(stdout);
  return 1;
}

// bundleEntry and bundleExit succeed however often they are called (the
// module stays loaded through the session's own entry).
bool EntriesRepeat(const std::string& moduleFile, void* bundle)
{
  void* module = dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!module) return false;
  auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(module, "bundleEntry"));
  auto* exitProc = reinterpret_cast<bool (*)()>(dlsym(module, "bundleExit"));
  bool ok = entry && exitProc;
  for (int i = 0; ok && i < 3; ++i)
    ok = entry(bundle) && entry(bundle) && exitProc() && exitProc();
  dlclose(module);
  return ok;
}

int Run(NSString* bundlePath, const std::string& workDir)
{
  // A macOS host opens the bundle first; GNUstep then finds it by identifier.
  NSBundle* bundle = [NSBundle bundleWithPath:bundlePath];
  if (!bundle) return Fail("the bundle cannot be opened");
  Check("the bundle's identifier is com.Quabel.vst3.QuabelVexmira",
        [[bundle bundleIdentifier]
            isEqualToString:[NSString stringWithUTF8String:kBundleIdentifier]]);
  Check("bundleEntry and bundleExit succeed every time",
        EntriesRepeat(qvrender::ModuleFileInBundle([bundlePath UTF8String]), bundle));

  qvrender::PluginSession session;
  RecordingHandler handler;
  std::string error;
  if (!session.Open([bundlePath UTF8String], error)) return Fail(error);
  IEditController* controller = session.Controller();
  if (!controller || controller->setComponentHandler(&handler) != kResultOk)
    return Fail("no controller, or setComponentHandler failed");
  IPlugView* view = controller->createView("editor");
  if (!view) return Fail("createView(\"editor\") gave no view");
  Check("isPlatformTypeSupported(NSView)",
        view->isPlatformTypeSupported(kPlatformTypeNSView) == kResultOk);
  Check("isPlatformTypeSupported(HIView)",
        view->isPlatformTypeSupported(kPlatformTypeHIView) == kResultOk);
  Check("isPlatformTypeSupported(HWND) declined",
        view->isPlatformTypeSupported(kPlatformTypeHWND) == kResultFalse);
  ViewRect size{};
  if (view->getSize(&size) != kResultOk) return Fail("getSize failed");
  const int w = size.right - size.left, h = size.bottom - size.top;

  const NSRect screen = [[NSScreen mainScreen] frame];
  const NSRect contentRect = NSMakeRect(40, screen.size.height - 60 - h, w, h);
  NSWindow* window = [[NSWindow alloc] initWithContentRect:contentRect
                                                 styleMask:NSTitledWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setTitle:@"QuabelVexmira editor host"];
  std::string hostKeys;
  HostContentView* content = [[HostContentView alloc] initWithFrame:NSMakeRect(0, 0, w, h)];
  content->mKeys = &hostKeys;
  [window setContentView:content];
  [window makeKeyAndOrderFront:nil];

  // A Carbon host: told yes, and given no editor; a Windows type: refused.
  Check("attached(HWND) is refused", view->attached(content, kPlatformTypeHWND) == kResultFalse);
  Check("attached(HIView) answers kResultOk and opens nothing",
        view->attached(content, kPlatformTypeHIView) == kResultOk &&
            [[content subviews] count] == 0);
  view->removed();
  if (view->attached(content, kPlatformTypeNSView) != kResultOk) return Fail("attached failed");
  ViewRect placed{0, 0, w, h};
  view->onSize(&placed);

  EditorHost* host = [[EditorHost alloc] init];
  host->session = &session;
  host->handler = &handler;
  host->view = view;
  host->window = window;
  host->content = content;
  host->editorView = nil;
  std::string dir = workDir;
  host->workDir = &dir;
  host->hostKeys = &hostKeys;
  host->exitCode = 1;
  [host rememberEditorView];
  Check("attached puts the editor's NSView into the parent view", host->editorView != nil);
  if (host->editorView)
  {
    const NSRect f = [host->editorView frame];
    Check("the editor view is 1024 x 480", f.size.width == 1024 && f.size.height == 480);
  }

  host->poll = [NSTimer scheduledTimerWithTimeInterval:0.05
                                                target:host
                                              selector:@selector(poll:)
                                              userInfo:nil
                                               repeats:YES];
  // The view's origin on the X screen (whose origin is the top-left corner).
  const NSRect frame = [window contentRectForFrameRect:[window frame]];
  std::printf("ready\t%d\t%d\t%d\t%d\n", (int)frame.origin.x,
              (int)(screen.size.height - frame.origin.y - frame.size.height), w, h);
  std::fflush(stdout);
  [NSApp run];

  const int rc = host->exitCode;
  if (host->view) host->view->release();
  if (controller && session.Controller()) controller->setComponentHandler(nullptr);
  session.Close();
  [host->editorView release];
  [host release];
  [window orderOut:nil];
  [content release];
  std::printf("closed\n");
  std::fflush(stdout);
  return rc;
}
} // namespace

int main(int argc, char** argv)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [NSApplication sharedApplication];
  NSUserDefaults* defaults = [NSUserDefaults standardUserDefaults];
  NSString* bundle = [defaults stringForKey:@"Bundle"];
  NSString* work = [defaults stringForKey:@"WorkDir"];
  if (!bundle || !work)
  {
    std::fprintf(stderr, "usage: qv-gnustep-editor-host -Bundle BUNDLE.vst3 -WorkDir DIR\n");
    return 2;
  }
  const int rc = Run(bundle, [work UTF8String]);
  [pool release];
  return rc;
}
