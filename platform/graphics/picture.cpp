/*
 * Owns a single graphic and passes its change events on as the picture's own. Every way of
 * changing which graphic is held ends in Replace, which frees the old one. SetGraphic and
 * LoadFromFile finish the new graphic before that call, so an error frees the new one, leaves the
 * old one in place and fires no event.
 */
#include "platform/graphics/picture.h"

#include "platform/rtl/file_system.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text_case.h"

REGISTER_CLASS(TPicture)

TPicture::~TPicture() {
  delete FGraphic;
}

void TPicture::Replace(TGraphic* Value) {
  delete FGraphic;
  FGraphic = Value;
  if (FGraphic) FGraphic->OnChange = TNotifyEvent([this](TObject*) { OnChange(this); });
  OnChange(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
  if (Value == FGraphic) return;
  if (!Value) {
    Replace(nullptr);
    return;
  }
  // Creates an object of Value's own class, so the copy keeps its kind; the caller still owns
  // Value.
  auto* copy = static_cast<TGraphic*>(Value->ClassType()->CreateInstance(nullptr));
  try {
    copy->Assign(Value);
  } catch (...) {
    delete copy;
    throw;
  }
  Replace(copy);
}

// Asking for another kind discards the current graphic: Icon() on a picture holding a bitmap loses
// the bitmap. The pointer returned is valid until the graphic is next replaced.
template <class G>
G* TPicture::GraphicAs() {
  if (auto* graphic = dynamic_cast<G*>(FGraphic)) return graphic;
  auto* graphic = new G;
  Replace(graphic);
  return graphic;
}

TIcon* TPicture::Icon() {
  return GraphicAs<TIcon>();
}

TBitmap* TPicture::Bitmap() {
  return GraphicAs<TBitmap>();
}

void TPicture::LoadFromFile(const String& FileName) {
  String extension = LowerCase(ExtractFileExt(FileName));
  TGraphic* graphic;
  if (extension == ".ico")
    graphic = new TIcon;
  else if (extension == ".bmp" || extension == ".png")
    graphic = new TBitmap;
  else
    throw EInvalidGraphic(
        Format(SUnknownExtension, {extension.empty() ? extension : extension.substr(1)}));
  try {
    graphic->LoadFromFile(FileName);
  } catch (...) {
    delete graphic;
    throw;
  }
  Replace(graphic);
}

void TPicture::SaveToFile(const String& FileName) {
  if (!FGraphic) throw EInvalidGraphicOperation("Cannot save an empty picture");
  FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(picture->FGraphic);
  } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::AssignTo(TPersistent* Dest) {
  if (auto* graphic = dynamic_cast<TGraphic*>(Dest); graphic && FGraphic) {
    graphic->Assign(FGraphic);
    return;
  }
  TPersistent::AssignTo(Dest);
}
