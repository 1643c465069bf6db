#include "QuabelVexmira.h"

#include "EditorLayout.h"
#include "IGraphics.h"

// The editor layout: the 1024 x 480 surface (default frame rate), its images,
// text style and controls, attached with AttachEditorSurface. Called by the
// constructor after the parameters are declared and before the default
// preset is made.
void QuabelVexmira::CreateEditorLayout()
{
  AttachEditorSurface(BuildEditorLayout(this));
}
