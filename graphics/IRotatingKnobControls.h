#pragma once
// Knobs drawn by turning something with the value: a line about the
// control's centre, a bitmap about its centre, or a mask and a top image
// over a fixed base image. They take drags and the wheel from IKnobControl.
// Angles: 0 points straight up and growing angles turn clockwise. Part of
// the control library (qv_controls). UI thread, apart from the value paths of
// IControl.

#include "IColor.h"
#include "IKnobControl.h"

constexpr double kKnobDefaultMinAngle = -0.75 * 3.141592653589793; // radians, lower left
constexpr double kKnobDefaultMaxAngle = 0.75 * 3.141592653589793;  // radians, lower right

// A line from the inner to the outer radius at angle min + (max - min) x
// value (radians) about the rectangle's centre. An outer radius of exactly 0
// reaches half the rectangle's width.
class IKnobLineControl : public IKnobControl
{
public:
  IKnobLineControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IColor& color,
                   double innerRadius = 0.0, double outerRadius = 0.0,
                   double minAngle = kKnobDefaultMinAngle, double maxAngle = kKnobDefaultMaxAngle,
                   int direction = kVertical, double gearing = 4.0);

  bool Paint(IGraphics& graphics) override;

  float GetOuterRadius() const { return mOuterRadius; }

private:
  IColor mColor;
  float mMinAngle, mMaxAngle, mInnerRadius, mOuterRadius;
};

// The whole strip image turned by min + (max - min) x value (radians) about
// the centre of the draw rectangle (x, y, x + image width, y + image height),
// moved down by the rotation-centre offset.
class IKnobRotaterControl : public IKnobControl
{
public:
  IKnobRotaterControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                      double minAngle = kKnobDefaultMinAngle,
                      double maxAngle = kKnobDefaultMaxAngle, int rotationCentreOffsetY = 0,
                      int direction = kVertical, double gearing = 4.0);

  bool Paint(IGraphics& graphics) override;

  // The angle (radians) the current value gives.
  double Angle() const;

private:
  IBitmapStrip mBitmap;
  double mMinAngle, mMaxAngle;
  int mYOffset;
};

// The base image with the mask (added) and the top image turned over it by
// min + (max - min) x value, in degrees; the draw rectangle is the base
// image at (x, y).
class IKnobRotatingMaskControl : public IKnobControl
{
public:
  IKnobRotatingMaskControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& base,
                           const IBitmapStrip& mask, const IBitmapStrip& top,
                           double minAngleDegrees = -135.0, double maxAngleDegrees = 135.0,
                           int direction = kVertical, double gearing = 4.0);

  bool Paint(IGraphics& graphics) override;

private:
  IBitmapStrip mBase, mMask, mTop;
  double mMinAngle, mMaxAngle;
};
