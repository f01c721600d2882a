#pragma once
// TBrush: the colour and pattern that fills areas (FillRect, the inside of
// Rectangle, the background of opaque text).

#include "platform/graphics/color.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal,
             bsCross, bsDiagCross)

class TBrush : public TGraphicsObject {
  DECLARE_CLASS(TBrush, TGraphicsObject)

 public:
  TBrush() = default;
  ~TBrush() override;

  void Assign(TPersistent* Source) override;

  // Made on first use; owned by the brush and freed when a property changes.
  HBRUSH Handle() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

  static void Publish(TClassBuilder<TBrush>& c);

 protected:
  void Changed() override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  mutable HBRUSH FHandle = nullptr;
};
