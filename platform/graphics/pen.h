#pragma once
// TPen: the colour, width and style of lines and outlines. Mode is kept for
// form files; drawing always copies the pen's colour.

#include "platform/graphics/color.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
DECLARE_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot,
             pmMaskPenNot, pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask,
             pmXor, pmNotXor)

class TPen : public TGraphicsObject {
  DECLARE_CLASS(TPen, TGraphicsObject)

 public:
  TPen() = default;
  ~TPen() override;

  void Assign(TPersistent* Source) override;

  // Made on first use; owned by the pen and freed when a property changes.
  HPEN Handle() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

  static void Publish(TClassBuilder<TPen>& c);

 protected:
  void Changed() override;

 private:
  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  Integer FWidth = 1;
  mutable HPEN FHandle = nullptr;
};
