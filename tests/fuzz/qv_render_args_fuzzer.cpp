// qv-render's command line and its --set values: any words parse to options
// or to a message; every --set that resolves against the effect's own
// parameters gives a finite plain value inside that parameter's range.
#include "fuzz_support.h"
#include "options.h"
#include "parameter_settings.h"
#include "plugin_session.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
qvrender::PluginSession& Session()
{
  static qvrender::PluginSession* session = []
  {
    auto* s = new qvrender::PluginSession;
    std::string error;
    QV_FUZZ_CHECK(s->Open(QV_FUZZ_EFFECT_BUNDLE, error), "the effect's bundle does not load");
    return s;
  }();
  return *session;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Words are separated by zero bytes; argv[0] is the program.
  std::vector<std::string> words{"qv-render"};
  std::string word;
  for (size_t i = 0; i < size; ++i)
  {
    if (data[i] == 0)
    {
      words.push_back(word);
      word.clear();
    }
    else
    {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words)
    argv.push_back(w.c_str());
  argv.push_back(nullptr);

  qvrender::Options options;
  std::string error;
  if (!qvrender::ParseOptions(static_cast<int>(words.size()), argv.data(), options, error))
  {
    QV_FUZZ_CHECK(!error.empty(), "a refused command line gave no message");
    return 0;
  }
  QV_FUZZ_CHECK(options.blockSize >= 1, "a block size below 1 was accepted");
  QV_FUZZ_CHECK(std::isfinite(options.seconds) && options.seconds > 0, "a bad length was accepted");
  if (options.settings.empty()) return 0;
  qvrender::PluginSession& session = Session();
  qvrender::ResolvedSettings resolved;
  if (!qvrender::ResolveSettings(options.settings, session, resolved, error))
  {
    QV_FUZZ_CHECK(!error.empty(), "a refused --set gave no message");
    return 0;
  }
  auto* controller = session.Controller();
  for (const qvrender::PlainValue& v : resolved.values)
  {
    double lo = controller->normalizedParamToPlain(v.id, 0.0);
    double hi = controller->normalizedParamToPlain(v.id, 1.0);
    if (lo > hi) std::swap(lo, hi);
    QV_FUZZ_CHECK(std::isfinite(v.value) && v.value >= lo && v.value <= hi,
                  "a --set value outside its parameter's range was accepted");
  }
  return 0;
}
