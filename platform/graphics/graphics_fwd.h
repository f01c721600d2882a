#pragma once
// Forward declarations of the graphics area (platform/graphics).

class TGraphicsObject;
class TFont;
class TBrush;
class TPen;
class TCanvas;
class TGraphic;
class TIcon;
class TBitmap;
class TPicture;
class TRecordingDC;
struct TRasterImage;
struct TDrawRecord;
