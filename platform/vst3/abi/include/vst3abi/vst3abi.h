// Every declaration of the VST3 binary interface in one include.
#pragma once

#include "vst3abi/base.h"
#include "vst3abi/component.h"
#include "vst3abi/controller.h"
#include "vst3abi/events.h"
#include "vst3abi/factory.h"
#include "vst3abi/host.h"
#include "vst3abi/message.h"
#include "vst3abi/parameterchanges.h"
#include "vst3abi/pluginbase.h"
#include "vst3abi/processor.h"
#include "vst3abi/speakers.h"
#include "vst3abi/stream.h"
#include "vst3abi/units.h"
#include "vst3abi/view.h"
