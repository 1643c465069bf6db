// Typed value text in the editor's text entry, on the real effect's editor:
// whatever is typed into the entry of any parameter's control leaves every
// parameter finite and inside its range.
#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "QuabelVexmira.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct Editor
{
  Editor() : plug(MakePluginObject())
  {
    graphics = dynamic_cast<IGraphicsHeadless*>(plug->GetEditorSurface());
    QV_FUZZ_CHECK(graphics != nullptr, "the effect has no headless editor");
    for (int i = 0; i < graphics->NControls(); ++i)
      if (graphics->GetControl(i)->GetParam() != nullptr)
        controls.push_back(graphics->GetControl(i));
    QV_FUZZ_CHECK(!controls.empty(), "the editor has no parameter controls");
  }
  QuabelVexmira* plug;
  IGraphicsHeadless* graphics;
  std::vector<IControl*> controls;
};

Editor& TheEditor()
{
  static Editor editor;
  return editor;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 1) return 0;
  Editor& e = TheEditor();
  // The first byte picks the control; the rest is what the user types.
  IControl* control = e.controls[data[0] % e.controls.size()];
  const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
  e.graphics->OpenTextEntry(control, control->GetText(), control->GetRECT(), "",
                            control->GetParam());
  QV_FUZZ_CHECK(e.graphics->CommitTextEntry(typed.c_str()), "the entry did not open");
  for (int i = 0; i < e.plug->NParams(); ++i)
  {
    const IParam* param = e.plug->GetParam(i);
    QV_FUZZ_CHECK(std::isfinite(param->Value()), "typed text made a value that is not finite");
    QV_FUZZ_CHECK(param->Value() >= param->mMin && param->Value() <= param->mMax,
                  "typed text put a value outside its parameter's range");
  }
  return 0;
}
