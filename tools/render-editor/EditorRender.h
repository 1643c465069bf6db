#pragma once
// What the editor-render tool does, as functions the tests can call: set
// parameters by name as a host would, and paint the editor into a PNG file.

#include <string>

class IPlugBase;

// Sets the parameter named name (exactly as the plug-in names it) from text:
// one of its display texts ("on", "off") or a number in its own units. The
// value is clamped to the range and reaches the editor and the effect as
// host automation does. False, with nothing changed and a reason in error,
// for an unknown name or text that is neither.
bool SetParameterByName(IPlugBase* plug, const std::string& name, const std::string& text,
                        std::string& error);

// Paints the whole attached headless editor and writes it to path.
bool RenderEditorToPNG(IPlugBase* plug, const std::string& path, std::string& error);
