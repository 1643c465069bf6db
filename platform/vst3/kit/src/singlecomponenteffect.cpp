/*
 * Implements in one object both the processing side (IComponent, IAudioProcessor) and the
 * controller side (IEditController, IEditController2) of an effect, so the host can query one
 * instance for all four interfaces. Buses live in four BusLists chosen by media type and direction
 * through getBusList, and parameters live in one container read by index or by ID. The add helpers
 * fill the bus lists. initialize takes a reference on the host context once; terminate empties
 * buses and parameters and releases the context and the component handler, after which initialize
 * is accepted again. Parameter edits go out to the host through beginEdit, performEdit and endEdit
 * via the handler.
 */
#include "vst3kit/singlecomponenteffect.h"

namespace Steinberg
{
namespace Vst
{

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect()
{
  // Releases any references still held when the object is destroyed without terminate having run.
  if (mComponentHandler != nullptr) mComponentHandler->release();
  if (mHostContext != nullptr) mHostContext->release();
}

tresult SingleComponentEffect::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  // FUnknown and IPluginBase are inherited through more than one interface, so each is cast
  // through one chosen base to give a single pointer.
  if (UidEquals(_iid, FUnknown::iid))
  {
    addRef();
    *obj = static_cast<FUnknown*>(static_cast<IAudioProcessor*>(this));
    return kResultOk;
  }
  if (UidEquals(_iid, IPluginBase::iid))
  {
    addRef();
    *obj = static_cast<IPluginBase*>(static_cast<IComponent*>(this));
    return kResultOk;
  }
  if (QueryAs<IComponent>(this, _iid, obj) || QueryAs<IAudioProcessor>(this, _iid, obj) ||
      QueryAs<IEditController>(this, _iid, obj) || QueryAs<IEditController2>(this, _iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult SingleComponentEffect::initialize(FUnknown* context)
{
  // A second initialize without an intervening terminate returns kResultFalse and keeps the first
  // context.
  if (mInitialized) return kResultFalse;
  // A null context is accepted; the effect then holds none.
  if (context != nullptr)
  {
    context->addRef();
    mHostContext = context;
  }
  mInitialized = true;
  return kResultOk;
}

tresult SingleComponentEffect::terminate()
{
  // Buses and parameters are cleared, so a later initialize starts from empty lists.
  parameters.removeAll();
  audioInputs.clear();
  audioOutputs.clear();
  eventInputs.clear();
  eventOutputs.clear();
  // Each pointer is cleared after its release, so the destructor does not release it a second
  // time.
  if (mComponentHandler != nullptr)
  {
    mComponentHandler->release();
    mComponentHandler = nullptr;
  }
  if (mHostContext != nullptr)
  {
    mHostContext->release();
    mHostContext = nullptr;
  }
  // Resetting the flag lets initialize be accepted again.
  mInitialized = false;
  return kResultOk;
}

tresult SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
  // Only audio and event types with input or output direction have a list; any other pair yields
  // null, which callers report as 0 buses or kInvalidArgument.
  if (type == kAudio)
    return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
  if (type == kEvent)
    return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
  return nullptr;
}

int32 SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  const BusList* list = getBusList(type, dir);
  return list != nullptr ? list->size() : 0;
}

tresult SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index,
                                          BusInfo& bus)
{
  const BusList* list = getBusList(type, dir);
  // A missing list and a false result from getInfo both become kInvalidArgument.
  if (list == nullptr || !list->getInfo(index, bus)) return kInvalidArgument;
  return kResultOk;
}

tresult SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index,
                                           TBool state)
{
  const BusList* list = getBusList(type, dir);
  // A null list and a null bus from at() both end in kInvalidArgument.
  Bus* bus = list != nullptr ? list->at(index) : nullptr;
  if (bus == nullptr) return kInvalidArgument;
  // Any nonzero TBool counts as active.
  bus->setActive(state != 0);
  return kResultOk;
}

tresult SingleComponentEffect::setActive(TBool)
{
  return kResultOk;
}

tresult SingleComponentEffect::setState(IBStream*)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::getState(IBStream*)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*,
                                                  int32)
{
  return kResultFalse;
}

tresult SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index,
                                                 SpeakerArrangement& arr)
{
  // Arrangements belong to audio buses, so only the audio list for the given direction is
  // searched.
  const BusList* list = getBusList(kAudio, dir);
  // In this file, only addAudioInput and addAudioOutput add to the audio lists, and both add
  // AudioBus objects, which this downcast depends on.
  const auto* bus = list != nullptr ? static_cast<const AudioBus*>(list->at(index)) : nullptr;
  if (bus == nullptr) return kInvalidArgument;
  arr = bus->getArrangement();
  return kResultOk;
}

tresult SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
  // Only 32-bit float processing is accepted; any other sample size, such as kSample64, gets
  // kResultFalse.
  return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

tresult SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
  // The setup is stored as given, with no checks.
  mProcessSetup = setup;
  return kResultOk;
}

tresult SingleComponentEffect::setProcessing(TBool)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::process(ProcessData&)
{
  // Processing does nothing and reports success.
  return kResultOk;
}

tresult SingleComponentEffect::setComponentState(IBStream*)
{
  return kNotImplemented;
}

int32 SingleComponentEffect::getParameterCount()
{
  return parameters.getParameterCount();
}

tresult SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
  // A missing parameter is reported as kResultFalse rather than kInvalidArgument.
  if (parameter == nullptr) return kResultFalse;
  info = parameter->getInfo();
  return kResultOk;
}

tresult SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                     String128 string)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (parameter == nullptr || string == nullptr) return kResultFalse;
  parameter->toString(valueNormalized, string);
  return kResultOk;
}

tresult SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                     ParamValue& valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (parameter == nullptr || string == nullptr) return kResultFalse;
  return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  // For an unknown ID the value passes through unchanged, so the normalized and plain values are
  // the same.
  return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue SingleComponentEffect::getParamNormalized(ParamID id)
{
  const Parameter* parameter = parameters.getParameter(id);
  // Unknown IDs read as 0.0.
  return parameter != nullptr ? parameter->getNormalized() : 0.0;
}

tresult SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = parameters.getParameter(id);
  if (parameter == nullptr) return kResultFalse;
  parameter->setNormalized(value);
  return kResultOk;
}

tresult SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
  // Setting the same handler again changes nothing; otherwise the new handler is referenced before
  // the old one is released.
  if (handler == mComponentHandler) return kResultOk;
  if (handler != nullptr) handler->addRef();
  if (mComponentHandler != nullptr) mComponentHandler->release();
  mComponentHandler = handler;
  return kResultOk;
}

IPlugView* SingleComponentEffect::createView(FIDString)
{
  return nullptr;
}

tresult SingleComponentEffect::setKnobMode(KnobMode mode)
{
  // The check depends on the KnobMode values running from kCircularMode to kLinearMode; a value
  // outside that range is refused and the old mode is kept.
  if (mode < kCircularMode || mode > kLinearMode) return kResultFalse;
  mKnobMode = mode;
  return kResultOk;
}

tresult SingleComponentEffect::openHelp(TBool)
{
  return kResultFalse;
}

tresult SingleComponentEffect::openAboutBox(TBool)
{
  return kResultFalse;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arrangement,
                                               BusType busType, int32 flags)
{
  // The list takes the new bus as a unique_ptr and returns a raw pointer to it; the cast restores
  // the type that was just created.
  return static_cast<AudioBus*>(
      audioInputs.add(std::make_unique<AudioBus>(name, busType, flags, arrangement)));
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arrangement,
                                                BusType busType, int32 flags)
{
  return static_cast<AudioBus*>(
      audioOutputs.add(std::make_unique<AudioBus>(name, busType, flags, arrangement)));
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType,
                                               int32 flags)
{
  // Same pattern as the audio helpers, using an EventBus with a channel count instead of a speaker
  // arrangement.
  return static_cast<EventBus*>(
      eventInputs.add(std::make_unique<EventBus>(name, busType, flags, channels)));
}

tresult SingleComponentEffect::beginEdit(ParamID id)
{
  // Without a component handler, either before setComponentHandler or after terminate, edits
  // cannot reach the host and return kResultFalse.
  return mComponentHandler != nullptr ? mComponentHandler->beginEdit(id) : kResultFalse;
}

tresult SingleComponentEffect::performEdit(ParamID id, ParamValue valueNormalized)
{
  return mComponentHandler != nullptr ? mComponentHandler->performEdit(id, valueNormalized)
                                      : kResultFalse;
}

tresult SingleComponentEffect::endEdit(ParamID id)
{
  return mComponentHandler != nullptr ? mComponentHandler->endEdit(id) : kResultFalse;
}

} // namespace Vst
} // namespace Steinberg
