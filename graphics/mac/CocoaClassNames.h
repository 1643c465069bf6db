#pragma once
// The names of the editor's Cocoa classes. Objective-C classes share one
// process-wide namespace, so two plug-ins (or two builds of one) loaded into
// the same host must not define the same class: every class name carries the
// plug-in's name and format as a suffix, _v<plug-in>_vst3
// (IGraphicsCocoa_vQuabelVexmira_vst3). The build sets QV_COCOA_SUFFIX.

#ifndef QV_COCOA_SUFFIX
#define QV_COCOA_SUFFIX _vQuabelVexmira_vst3
#endif
#define QV_COCOA_PASTE2(base, suffix) base##suffix
#define QV_COCOA_PASTE(base, suffix) QV_COCOA_PASTE2(base, suffix)
#define QV_COCOA_NAME(base) QV_COCOA_PASTE(base, QV_COCOA_SUFFIX)

#define IGraphicsCocoa QV_COCOA_NAME(IGraphicsCocoa)
#define IGraphicsNSMenu QV_COCOA_NAME(IGraphicsNSMenu)
#define IGraphicsMenuRcvr QV_COCOA_NAME(IGraphicsMenuRcvr)
#define CocoaFormatter QV_COCOA_NAME(CocoaFormatter)
#define CustomCocoaWindow QV_COCOA_NAME(CustomCocoaWindow)
