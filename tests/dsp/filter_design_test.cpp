// Each design against its analytic magnitude response. The bilinear transform
// maps digital frequency f onto the analog frequency tan(pi f) / tan(pi fc),
// so the digital filter must follow the analog formula exactly on that scale.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "dsp/ButterworthHighPass.h"
#include "dsp/ButterworthLowPass.h"
#include "dsp/ChebyshevIILowPass.h"

namespace
{

using namespace qv::dsp;

constexpr double kPi = 3.14159265358979323846;

enum class Kind
{
  kButterworthLowPass,
  kButterworthHighPass,
  kChebyshevIILowPass
};

struct DesignCase
{
  const char* label;
  Kind kind;
  int order;
  double sampleRate;
  double cutoff;
  double stopbandDb; // Chebyshev only
};

void PrintTo(const DesignCase& c, std::ostream* os)
{
  *os << c.label;
}

// Chebyshev polynomial of the first kind for any real argument.
double ChebyshevT(int n, double x)
{
  if (std::fabs(x) <= 1.0)
  {
    return std::cos(n * std::acos(x));
  }
  const double sign = (x < 0.0 && n % 2 == 1) ? -1.0 : 1.0;
  return sign * std::cosh(n * std::acosh(std::fabs(x)));
}

// Analytic magnitude at analog frequency w (cutoff at 1).
double AnalyticMagnitude(const DesignCase& c, double w)
{
  switch (c.kind)
  {
  case Kind::kButterworthLowPass:
    return 1.0 / std::sqrt(1.0 + std::pow(w, 2.0 * c.order));
  case Kind::kButterworthHighPass:
    return w == 0.0 ? 0.0 : 1.0 / std::sqrt(1.0 + std::pow(w, -2.0 * c.order));
  case Kind::kChebyshevIILowPass:
  {
    const double eps2 = 1.0 / (std::pow(10.0, c.stopbandDb / 10.0) - 1.0);
    if (w == 0.0)
    {
      return 1.0;
    }
    const double t = ChebyshevT(c.order, 1.0 / w);
    return std::sqrt(eps2 * t * t / (1.0 + eps2 * t * t));
  }
  }
  return 0.0;
}

// A designed filter of any of the three kinds, reduced to its response.
struct Designed
{
  bool ok = false;
  int sections = 0;
  std::vector<double> magnitudes;
};

template <typename Filter> double MagnitudeOf(const Filter& f, double fraction)
{
  return std::abs(f.Response(fraction));
}

Designed Design(const DesignCase& c, const std::vector<double>& fractions)
{
  Designed d;
  auto collect = [&](const auto& filter)
  {
    d.sections = filter.SectionCount();
    for (double x : fractions)
    {
      d.magnitudes.push_back(MagnitudeOf(filter, x));
    }
  };
  switch (c.kind)
  {
  case Kind::kButterworthLowPass:
  {
    ButterworthLowPass<8> f;
    d.ok = f.Setup(c.order, c.sampleRate, c.cutoff);
    collect(f);
    break;
  }
  case Kind::kButterworthHighPass:
  {
    ButterworthHighPass<8> f;
    d.ok = f.Setup(c.order, c.sampleRate, c.cutoff);
    collect(f);
    break;
  }
  case Kind::kChebyshevIILowPass:
  {
    ChebyshevIILowPass<8> f;
    d.ok = f.Setup(c.order, c.sampleRate, c.cutoff, c.stopbandDb);
    collect(f);
    break;
  }
  }
  return d;
}

double ToDb(double magnitude)
{
  return 20.0 * std::log10(magnitude);
}

const DesignCase kCases[] = {
    // The crossover filters as the effect uses them: rate 1.0, cutoff as a
    // fraction of the (oversampled) rate.
    {"crossover low-pass 250 Hz at 44.1 kHz", Kind::kButterworthLowPass, 2, 1.0, 250.0 / 44100.0,
     0},
    {"crossover high-pass 2500 Hz at 176.4 kHz", Kind::kButterworthHighPass, 2, 1.0,
     2500.0 / 176400.0, 0},
    {"low-pass in hertz", Kind::kButterworthLowPass, 2, 48000.0, 1000.0, 0},
    {"high-pass in hertz", Kind::kButterworthHighPass, 2, 48000.0, 50.0, 0},
    {"odd-order low-pass", Kind::kButterworthLowPass, 3, 44100.0, 5000.0, 0},
    {"odd-order high-pass", Kind::kButterworthHighPass, 5, 44100.0, 300.0, 0},
    // The anti-alias filters: after a reset (9 dB) and after a change of the
    // oversampling switch (12 dB).
    {"anti-alias, 9 dB", Kind::kChebyshevIILowPass, 6, 1.0, 0.125, 9.0},
    {"anti-alias, 12 dB", Kind::kChebyshevIILowPass, 6, 1.0, 0.125, 12.0},
    {"deep stopband", Kind::kChebyshevIILowPass, 6, 96000.0, 20000.0, 60.0},
    {"odd-order Chebyshev", Kind::kChebyshevIILowPass, 5, 44100.0, 8000.0, 40.0},
};

class FilterDesign : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P(FilterDesign, FollowsAnalyticResponseAcrossTheBand)
{
  const DesignCase& c = GetParam();
  const double fc = c.cutoff / c.sampleRate;
  std::vector<double> fractions;
  for (int i = 0; i <= 96; ++i)
  {
    fractions.push_back(0.4999 * i / 96.0);
  }
  fractions.push_back(fc);
  const Designed d = Design(c, fractions);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.sections, (c.order + 1) / 2);
  for (size_t i = 0; i < fractions.size(); ++i)
  {
    const double w = std::tan(kPi * fractions[i]) / std::tan(kPi * fc);
    const double expected = AnalyticMagnitude(c, w);
    EXPECT_NEAR(d.magnitudes[i], expected, 1e-9 + 1e-9 * expected)
        << "at " << fractions[i] << " of the sample rate";
  }
}

TEST_P(FilterDesign, HitsTheDefiningGains)
{
  const DesignCase& c = GetParam();
  const double fc = c.cutoff / c.sampleRate;
  // DC, the cutoff, the Nyquist frequency and a stopband grid above the
  // cutoff (where a Chebyshev type II filter must stay at or below its
  // stopband level).
  std::vector<double> fractions = {0.0, fc, 0.5};
  for (int i = 1; i <= 50; ++i)
  {
    fractions.push_back(fc + (0.5 - fc) * i / 50.0);
  }
  const Designed d = Design(c, fractions);
  ASSERT_TRUE(d.ok);
  switch (c.kind)
  {
  case Kind::kButterworthLowPass:
    EXPECT_NEAR(ToDb(d.magnitudes[0]), 0.0, 1e-9);
    EXPECT_NEAR(ToDb(d.magnitudes[1]), -3.0103, 1e-4);
    EXPECT_LT(d.magnitudes[2], 1e-6);
    break;
  case Kind::kButterworthHighPass:
    EXPECT_LT(d.magnitudes[0], 1e-12);
    EXPECT_NEAR(ToDb(d.magnitudes[1]), -3.0103, 1e-4);
    EXPECT_NEAR(ToDb(d.magnitudes[2]), 0.0, 1e-9);
    break;
  case Kind::kChebyshevIILowPass:
    EXPECT_NEAR(ToDb(d.magnitudes[0]), 0.0, 1e-9);
    EXPECT_NEAR(ToDb(d.magnitudes[1]), -c.stopbandDb, 1e-6);
    for (size_t i = 3; i < fractions.size(); ++i)
    {
      EXPECT_LE(ToDb(d.magnitudes[i]), -c.stopbandDb + 1e-6) << "at " << fractions[i];
    }
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, FilterDesign, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DesignCase>& param)
                         {
                           std::string name;
                           for (const char* p = param.param.label; *p; ++p)
                           {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(FilterDesignErrors, InvalidRequestsAreRefusedAndChangeNothing)
{
  ButterworthLowPass<2> lp;
  ASSERT_TRUE(lp.Setup(2, 44100.0, 1000.0));
  const BiquadCoefficients before = lp.Section(0);
  const double nan = std::nan("");
  EXPECT_FALSE(lp.Setup(0, 44100.0, 1000.0));
  EXPECT_FALSE(lp.Setup(3, 44100.0, 1000.0)); // above the filter's maximum order
  EXPECT_FALSE(lp.Setup(2, 0.0, 1000.0));
  EXPECT_FALSE(lp.Setup(2, -44100.0, 1000.0));
  EXPECT_FALSE(lp.Setup(2, 44100.0, 0.0));
  EXPECT_FALSE(lp.Setup(2, 44100.0, nan));
  EXPECT_FALSE(lp.Setup(2, INFINITY, 1000.0));
  EXPECT_EQ(lp.Section(0).b0, before.b0);
  EXPECT_EQ(lp.Section(0).a1, before.a1);

  ChebyshevIILowPass<6> cheb;
  EXPECT_FALSE(cheb.Setup(6, 1.0, 0.125, 0.0));
  EXPECT_FALSE(cheb.Setup(6, 1.0, 0.125, -9.0));
  EXPECT_FALSE(cheb.Setup(6, 1.0, 0.125, nan));
  EXPECT_EQ(cheb.SectionCount(), 0);
}

TEST(FilterDesignLimits, CutoffAtOrAboveNyquistGivesAStableFilterJustBelowIt)
{
  // 18 kHz asked of a 22.05 kHz host, and the unused anti-alias set-up at
  // exactly half the rate.
  ButterworthHighPass<2> hp;
  ASSERT_TRUE(hp.Setup(2, 1.0, 18000.0 / 22050.0));
  ChebyshevIILowPass<6> cheb;
  ASSERT_TRUE(cheb.Setup(6, 1.0, 0.5, 9.0));
  for (const auto* sections : {&hp.Section(0)})
  {
    EXPECT_LT(std::fabs(sections->a2), 1.0);
  }
  for (int s = 0; s < cheb.SectionCount(); ++s)
  {
    const BiquadCoefficients& c = cheb.Section(s);
    // Poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
    EXPECT_LT(std::fabs(c.a2), 1.0);
    EXPECT_LT(std::fabs(c.a1), 1.0 + c.a2);
    EXPECT_TRUE(std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2));
  }
  EXPECT_NEAR(ToDb(std::abs(cheb.Response(0.49))), -9.0, 1e-6);
}

} // namespace
