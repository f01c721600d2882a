// Labels, panels, group boxes, bevels and images; and a form holding every
// kind of button and label, through its form file and onto the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/controls/bevel.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/speed_button.h"
#include "platform/graphics/recording_dc.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Gives each test a form that is already shown, so a label added to it measures at once unless a
// batch holds it back. Tests that need a hidden form make and free their own.
class LabelsTest : public testing::Test {
 protected:
  void SetUp() override {
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Labels");
    form->SetBounds(0, 0, 420, 320);
    form->Show();
  }
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // Adds a control at a given place. The owner is the fixture's form even when Parent is another
  // control, so TearDown frees it with the form. The caption comes last, so an auto-sized label is
  // measured with its parent, and thus its font, already in place.
  template <class T>
  T* Add(const String& Caption, int Left, int Top, TWinControl* Parent = nullptr) {
    auto* control = new T(form);
    control->SetParent(Parent ? Parent : form);
    control->SetLeft(Left);
    control->SetTop(Top);
    control->SetCaption(Caption);
    return control;
  }

  TForm* form = nullptr;
};

// Paints Control (its client area) onto a bitmap filled with Background first.
class TPainted {
 public:
  // A device context passed in WPARAM makes the control paint there instead of on the screen, with
  // its own corner at (0, 0). Pixels it leaves alone keep Background, which is how the tests tell
  // unpainted areas from painted ones.
  TPainted(TControl* Control, TColor Background = clWhite) {
    FBitmap.SetSize(Control->Width(), Control->Height());
    FBitmap.Canvas()->Brush()->SetColor(Background);
    FBitmap.Canvas()->FillRect(Rect(0, 0, Control->Width(), Control->Height()));
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(FBitmap.Canvas()->Handle()), 0);
  }
  TColor operator()(int X, int Y) { return FBitmap.Canvas()->Pixels(X, Y); }

 private:
  TBitmap FBitmap;
};

// System colours such as clBtnShadow are indexes into a table, while a bitmap holds real colour
// values, so they have to be resolved before a comparison.
TColor Rgb(TColor Color) {
  return static_cast<TColor>(ColorToRGB(Color));
}

// ---- Labels -----------------------------------------------------------------------------------

TEST_F(LabelsTest, AutoSizeLabelTakesTheWidthOfItsCaption) {
  struct TCase {
    const char* Narrower;
    const char* Wider;
    bool ShowAccelChar;
  };
  const TCase cases[] = {
      {"Hi", "Hello there", true},
      {"File", "&File", false},  // the '&' is text when accelerators are off
      {"AB", "A&&B", true},      // "&&" shows one '&'
      {"", "x", true},
  };
  auto* label = Add<TLabel>("", 10, 10);
  for (const TCase& c : cases) {
    SCOPED_TRACE(String(c.Narrower) + " < " + c.Wider);
    // The accelerator setting has to be in place before either caption is measured, as it decides
    // whether '&' takes room.
    label->SetShowAccelChar(c.ShowAccelChar);
    label->SetCaption(c.Narrower);
    // An empty caption still gets the height of one line, so the height can be compared in the
    // last case as well.
    int narrow = label->Width(), height = label->Height();
    label->SetCaption(c.Wider);
    EXPECT_GT(label->Width(), narrow);
    EXPECT_EQ(label->Height(), height) << "one line either way";
    EXPECT_GT(height, 0);
  }
  label->SetShowAccelChar(true);
  label->SetCaption("File");
  int plain = label->Width();
  label->SetCaption("&File");
  EXPECT_EQ(label->Width(), plain) << "the accelerator mark takes no room";
}

TEST_F(LabelsTest, AutoSizeFollowsFontWrappingAndAlignment) {
  auto* label = Add<TLabel>("Some words to wrap", 100, 10);
  int width = label->Width(), height = label->Height();
  // Changing the label's own font also cuts it loose from the parent's, so the form's font returns
  // only when ParentFont is set again.
  label->Font()->SetSize(16);
  EXPECT_GT(label->Width(), width);
  EXPECT_GT(label->Height(), height);
  EXPECT_FALSE(label->ParentFont());
  label->SetParentFont(true);
  EXPECT_EQ(label->Height(), height) << "back to the form's font";

  // The width is set before wrapping is turned on, because a wrapping label keeps its width as the
  // limit and grows only in height.
  label->SetWidth(40);
  label->SetWordWrap(true);
  EXPECT_LE(label->Width(), 40) << "the width is the limit the words wrap at";
  EXPECT_GE(label->Height(), 2 * height);

  label->SetWordWrap(false);
  label->SetAlignment(taRightJustify);
  // The right edge is taken after the alignment is set and is the fixed point from then on: a
  // wider caption lowers Left by as much as Width grows.
  int right = label->Left() + label->Width();
  label->SetCaption("A much longer caption than before");
  EXPECT_EQ(label->Left() + label->Width(), right) << "a right-justified label grows to the left";

  label->SetAutoSize(false);
  label->SetBounds(10, 10, 30, 40);
  label->SetCaption("Something else entirely");
  // With auto size off the bounds stay as set: left 10 plus width 30 gives 40, top 10 plus height
  // 40 gives 50.
  EXPECT_EQ(label->BoundsRect(), Rect(10, 10, 40, 50));
}

TEST_F(LabelsTest, WindowlessControlsFollowTheirParentsFontAndColourChangedLater) {
  auto* panel = Add<TPanel>("", 10, 10);
  auto* label = Add<TLabel>("Follows", 5, 5, panel);
  auto* bevel = new TBevel(form);
  bevel->SetParent(panel);
  int height = label->Height();
  // The panel changes after its children exist, so they have to be told of the change; taking over
  // the font when they were added is not enough.
  panel->Font()->SetName("Liberation Serif");
  panel->Font()->SetSize(20);
  panel->SetColor(clYellow);
  EXPECT_EQ(label->Font()->Name(), "Liberation Serif");
  EXPECT_EQ(label->Font()->Size(), 20);
  EXPECT_GT(label->Height(), height) << "and its auto size with it";
  EXPECT_EQ(label->Color(), clYellow);
  EXPECT_EQ(bevel->Font()->Size(), 20);
  // Taking over a parent's value must not count as a setting of the child's own, or it would stop
  // following after the first change.
  EXPECT_TRUE(label->ParentFont() && label->ParentColor());
}

// A label on a hidden form measures when its size is asked for, and ends
// where a label on a shown form, measured at each change, ends.
TEST_F(LabelsTest, HiddenFormLabelMeasuresOnDemandAndEndsWhereAShownOneDoes) {
  struct TCase {
    const char* Name;
    // Runs the same changes on both labels, so only the moment of measuring differs.
    std::function<void(TLabel*)> Change;
  };
  const TCase cases[] = {
      {"caption", [](TLabel* l) { l->SetCaption("A longer caption"); }},
      {"caption then font",
       [](TLabel* l) {
         l->SetCaption("Caption and font");
         l->Font()->SetSize(15);
       }},
      {"right-justified, then left-justified while pending",
       [](TLabel* l) {
         // The first caption has to be measured while the label is right-justified, since that
         // moves Left. A single measurement at the end would shrink to "x" with Left still 40 and
         // miss the move.
         l->SetAlignment(taRightJustify);
         l->SetCaption("Grows to the left");
         l->SetAlignment(taLeftJustify);
         l->SetCaption("x");
       }},
      {"moved while pending",
       [](TLabel* l) {
         l->SetCaption("Moved");
         l->SetLeft(70);
       }},
      {"auto-size off while pending",
       [](TLabel* l) {
         // Turning auto size off has to settle the pending measurement first, so the size belongs
         // to this caption and the next one leaves it unchanged.
         l->SetCaption("Measured before it stops");
         l->SetAutoSize(false);
         l->SetCaption("Not measured");
       }},
      {"wrapped",
       [](TLabel* l) {
         l->SetWidth(50);
         l->SetWordWrap(true);
         l->SetCaption("Words that wrap at the width");
         l->Font()->SetSize(12);
       }},
  };
  // This form stays hidden through the loop, so its labels put off measuring until something reads
  // their bounds.
  TForm* hidden = TCustomForm::Create<TForm>(nullptr);
  hidden->SetBounds(0, 0, 300, 200);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* shown = Add<TLabel>("Start", 40, 20);
    auto* waiting = new TLabel(hidden);
    waiting->SetParent(hidden);
    waiting->SetLeft(40);
    waiting->SetTop(20);
    waiting->SetCaption("Start");
    c.Change(shown);
    c.Change(waiting);
    // Reading the bounds settles the waiting label, so the check for pending sizes has to come
    // after it.
    EXPECT_EQ(waiting->BoundsRect(), shown->BoundsRect());
    EXPECT_FALSE(TControl::AutoSizesPending());
    shown->Free();
    waiting->Free();
  }

  auto* label = new TLabel(hidden);
  label->SetParent(hidden);
  label->SetCaption("Measured when shown");
  // The pending state is shared by all controls rather than kept per form, so this relies on the
  // loop having left nothing waiting.
  EXPECT_TRUE(TControl::AutoSizesPending()) << "nothing asked for the size yet";
  hidden->Show();
  EXPECT_FALSE(TControl::AutoSizesPending()) << "a form about to show settles its sizes";
  auto* twin = Add<TLabel>("Measured when shown", 0, 0);
  EXPECT_EQ(label->Width(), twin->Width());
  // The fixture knows only its own form, so this one is freed here.
  hidden->Free();
}

// On a shown form a batch holds every measurement until it ends, so a label
// whose caption and font both change measures once, and right afterwards.
TEST_F(LabelsTest, ShownLabelInABatchMeasuresWhenTheBatchEnds) {
  auto* label = Add<TLabel>("Before", 10, 10);
  auto* twin = Add<TLabel>("Before", 10, 40);
  {
    // The batch lasts as long as this object, so the closing brace is what triggers the
    // measurement, and the check for pending sizes has to stay inside the block.
    TAutoSizeBatch batch;
    label->SetCaption("After the batch");
    label->Font()->SetSize(14);
    EXPECT_TRUE(TControl::AutoSizesPending());
  }
  EXPECT_FALSE(TControl::AutoSizesPending());
  // The twin gets the same changes without a batch and measures at each one. Equal sizes show that
  // the delay changes when a label measures, not the result.
  twin->SetCaption("After the batch");
  twin->Font()->SetSize(14);
  EXPECT_EQ(label->Width(), twin->Width());
  EXPECT_EQ(label->Height(), twin->Height());
}

TEST_F(LabelsTest, DisabledCaptionIsEmbossedAndTransparentLabelKeepsTheBackground) {
  auto* label = Add<TLabel>("&Name", 10, 10);
  label->SetColor(clYellow);
  auto paint = [&] {
    TRecordingDC dc(label->Width(), label->Height());
    label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    std::vector<std::pair<String, COLORREF>> drawn;
    // Reduces each call to its name, a "shifted" mark when its arguments contain an offset of 1,1,
    // and the text colour. The colour is kept only for text calls; for the others it is set to 0
    // so that it cannot affect the comparison.
    for (const TDrawRecord& record : dc.Records())
      drawn.push_back({record.Call.substr(0, record.Call.find('(')) +
                           (record.Call.find(",1,1,") != String::npos ? " shifted" : ""),
                       record.Call.rfind("DrawText", 0) == 0 ? record.TextColor : 0});
    return drawn;
  };
  using TDrawn = std::vector<std::pair<String, COLORREF>>;
  auto colour = [](TColor c) { return static_cast<COLORREF>(ColorToRGB(c)); };
  EXPECT_EQ(paint(), (TDrawn{{"FillRect", 0}, {"DrawText", colour(clWindowText)}}));
  label->SetEnabled(false);
  // The order matters for the embossed look: the highlight copy, one pixel down and right, goes
  // first so that the shadow text lies on top of it.
  EXPECT_EQ(paint(), (TDrawn{{"FillRect", 0},
                             {"DrawText shifted", colour(clBtnHighlight)},
                             {"DrawText", colour(clBtnShadow)}}));
  label->SetEnabled(true);
  label->SetTransparent(true);
  EXPECT_EQ(paint(), (TDrawn{{"DrawText", colour(clWindowText)}}));
}

TEST_F(LabelsTest, LabelForgetsItsFocusControlWhenItGoes) {
  auto* label = Add<TLabel>("&Remember", 10, 10);
  auto* box = Add<TCheckBox>("", 80, 10);
  label->SetFocusControl(box);
  // The label outlives the check box here, so a pointer it kept would dangle.
  box->Free();
  EXPECT_EQ(label->FocusControl(), nullptr);
}

// ---- Bevels and panels ------------------------------------------------------------------------

TEST_F(LabelsTest, BevelDrawsItsShapeInShadowAndHighlight) {
  // W is the background TPainted fills in, so a probe expecting it checks that the bevel left that
  // pixel alone.
  const TColor S = Rgb(clBtnShadow), H = Rgb(clBtnHighlight), W = clWhite;
  struct TProbe {
    int X, Y;
    TColor Expected;
  };
  struct TCase {
    TBevelShape Shape;
    TBevelStyle Style;
    std::vector<TProbe> Probes;  // on a 20 by 20 bevel
  };
  // Lowered puts shadow at the top and left and highlight at the bottom and right; raised swaps
  // them. A frame or line is two pixels thick, so on a 20 by 20 bevel the bottom line covers y 18
  // and 19.
  const TCase cases[] = {
      {bsBox, bsLowered, {{5, 0, S}, {0, 5, S}, {5, 19, H}, {19, 5, H}, {5, 5, W}}},
      {bsBox, bsRaised, {{5, 0, H}, {0, 5, H}, {5, 19, S}, {19, 5, S}}},
      {bsFrame, bsLowered, {{5, 0, S}, {5, 1, H}, {5, 18, S}, {5, 19, H}, {0, 5, S}, {1, 5, H}}},
      {bsTopLine, bsLowered, {{5, 0, S}, {5, 1, H}, {5, 2, W}, {5, 19, W}}},
      {bsTopLine, bsRaised, {{5, 0, H}, {5, 1, S}}},
      {bsBottomLine, bsLowered, {{5, 18, S}, {5, 19, H}, {5, 0, W}}},
      {bsLeftLine, bsLowered, {{0, 5, S}, {1, 5, H}, {2, 5, W}}},
      {bsRightLine, bsRaised, {{18, 5, H}, {19, 5, S}, {0, 5, W}}},
  };
  auto* bevel = new TBevel(form);
  bevel->SetParent(form);
  bevel->SetBounds(10, 10, 20, 20);
  for (const TCase& c : cases) {
    SCOPED_TRACE(GetEnumName(TypeInfo<TBevelShape>(), c.Shape) + " " +
                 GetEnumName(TypeInfo<TBevelStyle>(), c.Style));
    bevel->SetShape(c.Shape);
    bevel->SetStyle(c.Style);
    // A new bitmap for each case, so nothing drawn by the shape before shows through.
    TPainted pixel(bevel);
    for (const TProbe& p : c.Probes)
      EXPECT_EQ(pixel(p.X, p.Y), p.Expected) << "at " << p.X << "," << p.Y;
  }
}

TEST_F(LabelsTest, PanelEdgeIsOuterBevelThenBorderThenInnerBevel) {
  const TColor S = Rgb(clBtnShadow), H = Rgb(clBtnHighlight), F = Rgb(clBtnFace);
  struct TCase {
    TBevelCut Outer;
    TBevelCut Inner;
    int BevelWidth;
    int BorderWidth;
    std::vector<TColor> LeftColumns;   // x = 0, 1, ... at mid height
    std::vector<TColor> RightColumns;  // x = width - 1, width - 2, ...
  };
  // The third case reads from the left as one column of raised bevel (highlight), two of border,
  // one of lowered bevel (shadow), then face. The right side, read inwards from the edge, has the
  // same layout with highlight and shadow swapped. The bevel width applies to each bevel, so width
  // 2 gives two columns of the same colour.
  const TCase cases[] = {
      {bvRaised, bvNone, 1, 0, {H, F}, {S, F}},
      {bvLowered, bvNone, 2, 0, {S, S, F}, {H, H, F}},
      {bvRaised, bvLowered, 1, 2, {H, F, F, S, F}, {S, F, F, H, F}},
      {bvNone, bvRaised, 1, 1, {F, H, F}, {F, S, F}},
  };
  auto* panel = Add<TPanel>("", 10, 10);
  panel->SetBounds(10, 10, 60, 40);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Outer << "/" << c.Inner << " " << c.BevelWidth << " " << c.BorderWidth);
    panel->SetBevelOuter(c.Outer);
    panel->SetBevelInner(c.Inner);
    panel->SetBevelWidth(c.BevelWidth);
    panel->SetBorderWidth(c.BorderWidth);
    TPainted pixel(panel);
    // Sampled at y 20, the middle of the 40 pixel height, where the top and bottom edges do not
    // interfere. The right side counts down from 59, the last column of a 60 pixel panel.
    for (size_t x = 0; x < c.LeftColumns.size(); ++x)
      EXPECT_EQ(pixel(int(x), 20), c.LeftColumns[x]) << "x " << x;
    for (size_t x = 0; x < c.RightColumns.size(); ++x)
      EXPECT_EQ(pixel(59 - int(x), 20), c.RightColumns[x]) << "x " << 59 - x;
  }
}

TEST_F(LabelsTest, ControlsOnPanelsAndGroupBoxesWorkAsOnTheForm) {
  auto* panel = Add<TPanel>("Panel", 10, 10);
  panel->SetBounds(10, 10, 200, 60);
  auto* button = Add<TButton>("Inside", 10, 10, panel);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  auto* group = Add<TGroupBox>("Options", 10, 80);
  auto* box = Add<TCheckBox>("Sound", 10, 20, group);
  // On Windows a button reports its click to its parent window, so the panel and the group box
  // have to pass such messages on to the right child.
  EXPECT_EQ(GetParent(button->Handle()), panel->Handle());
  Click(button->Handle());
  Click(box->Handle());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box->Checked());
  TPainted pixel(group);
  EXPECT_EQ(pixel(0, 40), Rgb(clBtnShadow)) << "the etched frame";
  EXPECT_EQ(pixel(1, 40), Rgb(clBtnHighlight));
}

// ---- Images -------------------------------------------------------------------------------------

// A 4 by 4 white bitmap with a red 2 by 2 square in the middle.
TBitmap* MakeRedSquare() {
  // Pixels are written as alpha, red, green, blue, so 0xFFFF0000 is opaque red. The caller owns
  // the returned bitmap.
  TRasterImage image(4, 4, 0xFFFFFFFF);
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) image.At(x, y) = 0xFFFF0000;
  auto* bitmap = new TBitmap;
  bitmap->SetImage(image);
  return bitmap;
}

TEST_F(LabelsTest, ImagePlacesItsPictureAsToldOnTheBackground) {
  struct TProbe {
    int X, Y;
    TColor Expected;
  };
  struct TCase {
    const char* Name;
    bool Center, Stretch, Transparent;
    std::vector<TProbe> Probes;  // on a 20 by 20 image over blue
  };
  // Centred, the 4 pixel picture starts at (20 - 4) / 2 = 8, so its red begins at 9. Stretched,
  // each pixel becomes 5 by 5 and red covers 5 to 14. Transparent, the white of the corners gives
  // way to the background.
  const TCase cases[] = {
      {"plain", false, false, false, {{0, 0, clWhite}, {1, 1, clRed}, {10, 10, clBlue}}},
      {"centred", true, false, false, {{8, 8, clWhite}, {9, 9, clRed}, {0, 0, clBlue}}},
      {"stretched", false, true, false, {{7, 7, clRed}, {12, 12, clRed}}},
      {"transparent", false, false, true, {{0, 0, clBlue}, {1, 1, clRed}, {3, 3, clBlue}}},
  };
  std::unique_ptr<TBitmap> square(MakeRedSquare());
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(10, 10, 20, 20);
  image->Picture()->SetGraphic(square.get());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    image->SetCenter(c.Center);
    image->SetStretch(c.Stretch);
    image->SetTransparent(c.Transparent);
    // Blue does not occur in the picture, so a blue pixel can only be background.
    TPainted pixel(image, clBlue);
    for (const TProbe& p : c.Probes)
      EXPECT_EQ(pixel(p.X, p.Y), p.Expected) << "at " << p.X << "," << p.Y;
  }
}

TEST_F(LabelsTest, ImageFollowsItsPicture) {
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(40, 30, 100, 100);
  image->SetAutoSize(true);
  RECT update;
  // Clears the repaint left over from the setup, so the update area found below comes from the new
  // picture alone.
  ValidateRect(form->Handle(), nullptr);
  std::unique_ptr<TBitmap> square(MakeRedSquare());
  image->Picture()->SetGraphic(square.get());
  EXPECT_EQ(image->BoundsRect(), Rect(40, 30, 44, 34));
  ASSERT_TRUE(GetUpdateRect(form->Handle(), &update, FALSE)) << "the image repaints";
  // The update area may be larger than the image but must not be smaller, so the check is for
  // cover, not equality.
  EXPECT_TRUE(update.left <= 40 && update.top <= 30 && update.right >= 44 && update.bottom >= 34);
  ValidateRect(form->Handle(), nullptr);
  // Changes the bitmap inside the picture without assigning it again, so the image has to hear of
  // it from the graphic. The new size ends at 40 + 6 and 30 + 8.
  image->Picture()->Bitmap()->SetSize(6, 8);
  EXPECT_EQ(image->BoundsRect(), Rect(40, 30, 46, 38)) << "a change of the graphic itself";
  EXPECT_TRUE(GetUpdateRect(form->Handle(), &update, FALSE));
}

// ---- A form of every kind: form file and screen
// ----------------------------------------------------

class TControlsForm : public TForm {
  DECLARE_CLASS(TControlsForm, TForm)

 public:
  using TForm::TForm;
  // Makes the handler known by name, so that an event stored in a form file as text can be tied to
  // the method again when it is read.
  static void Publish(TClassBuilder<TControlsForm>& c) {
    c.Method<TNotifyEvent>("ControlClick", &TControlsForm::ControlClick);
  }
  // Logs the sender's name, so the log shows both the order of events and which control reported
  // each one. The cast requires every sender to be a component.
  void ControlClick(TObject* Sender) { Log.push_back(static_cast<TComponent*>(Sender)->Name()); }
  std::vector<String> Log;
};
REGISTER_CLASS(TControlsForm)

TRasterImage Checkerboard(int Size, uint32_t Colour) {
  // Squares are 2 pixels wide: x / 2 + y / 2 is 0 at (0, 0) and stays white, 1 at (2, 0) and takes
  // the colour, 2 at (2, 2) and is white again.
  TRasterImage image(Size, Size, 0xFFFFFFFF);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      if ((x / 2 + y / 2) % 2) image.At(x, y) = Colour;
  return image;
}

// The form owns the control whatever its parent, so FindComponent on the form also finds controls
// that sit inside a panel or group box.
template <class T>
T* Place(TControlsForm* Form, TWinControl* Parent, const char* Name, int Left, int Top) {
  auto* control = new T(Form);
  control->SetName(Name);
  control->SetParent(Parent);
  control->SetLeft(Left);
  control->SetTop(Top);
  return control;
}

// Every kind of control of this area, with settings that differ from the defaults.
TControlsForm* MakeControlsForm() {
  auto* f = TCustomForm::Create<TControlsForm>(nullptr);
  f->SetName("ControlsForm");
  f->SetCaption("Buttons and labels");
  f->SetBounds(20, 20, 430, 330);
  // The event carries the method's name beside the pointer; it has to match the one given in
  // Publish for the handler to survive the form file.
  TNotifyEvent click(f, &TControlsForm::ControlClick, "ControlClick");

  auto* check = Place<TCheckBox>(f, f, "CheckBox1", 110, 12);
  check->SetCaption("&Grayed check box");
  check->SetAllowGrayed(true);
  check->SetState(cbGrayed);
  check->SetWidth(140);
  check->OnClick = click;
  auto* label = Place<TLabel>(f, f, "Label1", 12, 14);
  label->SetCaption("&Name:");
  label->SetFocusControl(check);
  auto* wrapped = Place<TLabel>(f, f, "Label2", 270, 12);
  // Auto size goes off first, or measuring the caption would replace the 140 by 48 size.
  wrapped->SetAutoSize(false);
  wrapped->SetBounds(270, 12, 140, 48);
  wrapped->SetWordWrap(true);
  wrapped->SetAlignment(taCenter);
  wrapped->SetCaption("A centred label whose words wrap onto more lines");
  wrapped->Font()->SetStyle(TFontStyles{fsBold});
  wrapped->SetColor(clInfoBk);

  auto* ok = Place<TButton>(f, f, "Button1", 12, 40);
  ok->SetCaption("&Start");
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  ok->OnClick = click;
  auto* cancel = Place<TBitBtn>(f, f, "BitBtn1", 100, 40);
  // The kind supplies the caption "Cancel" and the cancel behaviour, so neither is set here.
  cancel->SetKind(bkCancel);
  auto* help = Place<TBitBtn>(f, f, "BitBtn2", 188, 40);
  help->SetKind(bkHelp);
  help->SetEnabled(false);
  auto* custom = Place<TBitBtn>(f, f, "BitBtn3", 12, 72);
  custom->SetCaption("Tiles");
  custom->SetBounds(12, 72, 80, 44);
  custom->SetLayout(blGlyphTop);
  TBitmap glyph;
  // The bitmap ends with this function while the button lives on, so the button cannot depend on
  // this pointer later.
  glyph.SetImage(Checkerboard(12, 0xFF0000C0));
  custom->SetGlyph(&glyph);
  // The buttons start at x 100, 126 and 152 with the captions A, B and C. Sharing group index 1
  // makes them exclusive, so at most one is down.
  for (int i = 0; i < 3; ++i) {
    auto* speed = Place<TSpeedButton>(f, f,
                                      i == 0   ? "SpeedButton1"
                                      : i == 1 ? "SpeedButton2"
                                               : "SpeedButton3",
                                      100 + 26 * i, 80);
    speed->SetGroupIndex(1);
    speed->SetCaption(String(1, char('A' + i)));
    speed->SetFlat(i == 2);
  }
  static_cast<TSpeedButton*>(f->FindComponent("SpeedButton2"))->SetDown(true);
  auto* radio = Place<TRadioButton>(f, f, "RadioButton1", 190, 84);
  radio->SetCaption("Alone");
  radio->SetChecked(true);

  auto* group = Place<TGroupBox>(f, f, "GroupBox1", 12, 124);
  group->SetCaption("Group box");
  group->SetBounds(12, 124, 130, 70);
  // Its parent is the group box, so it forms a separate radio set and does not compete with
  // RadioButton1 on the form.
  auto* inner = Place<TRadioButton>(f, group, "RadioButton2", 10, 20);
  inner->SetCaption("Inside");
  auto* innerCheck = Place<TCheckBox>(f, group, "CheckBox2", 10, 42);
  innerCheck->SetCaption("Checked");
  innerCheck->SetChecked(true);
  auto* radios = Place<TRadioGroup>(f, f, "RadioGroup1", 150, 124);
  radios->SetCaption("Radio group");
  radios->SetBounds(150, 124, 260, 70);
  radios->SetColumns(2);
  // The items have to exist before the index is set, as index 1 needs at least two of them.
  for (const char* item : {"First", "Second", "Third"}) radios->Items()->Add(item);
  radios->SetItemIndex(1);
  radios->OnClick = click;

  auto* panel = Place<TPanel>(f, f, "Panel1", 12, 202);
  panel->SetBounds(12, 202, 200, 80);
  panel->SetCaption("Panel");
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(3);
  panel->SetAlignment(taRightJustify);
  auto* bevel = Place<TBevel>(f, panel, "Bevel1", 10, 10);
  bevel->SetBounds(10, 10, 60, 40);
  bevel->SetShape(bsFrame);
  auto* line = Place<TBevel>(f, f, "Bevel2", 220, 202);
  line->SetBounds(220, 202, 190, 4);
  line->SetShape(bsTopLine);
  auto* picture = Place<TImage>(f, f, "Image1", 220, 214);
  picture->SetBounds(220, 214, 40, 40);
  picture->SetStretch(true);
  picture->Picture()->Bitmap()->SetImage(Checkerboard(8, 0xFFC00000));
  auto* icon = Place<TImage>(f, f, "Image2", 270, 214);
  icon->SetBounds(270, 214, 40, 40);
  icon->SetCenter(true);
  // Centred in 40 pixels, the 16 pixel icon leaves a margin of 12 on each side, while the 8 pixel
  // bitmap above is stretched to five times its size.
  icon->Picture()->Icon()->SetImage(Checkerboard(16, 0xFF008000));
  return f;
}

TEST_F(LabelsTest, FormFileRoundTripKeepsEveryControl) {
  TControlsForm* original = MakeControlsForm();
  String written = WriteComponentToText(original);
  // The first form is gone before the copy is read, so everything in the copy has to come from the
  // text.
  original->Free();

  auto* copy = TCustomForm::Create<TControlsForm>(nullptr);
  ReadComponentFromText(written, copy);
  // Writing the copy has to give the same text, so a stored setting that is lost or altered in
  // reading shows up as a difference.
  EXPECT_EQ(WriteComponentToText(copy), written);
  EXPECT_TRUE(copy->Log.empty()) << "reading the file clicks nothing";

  // What the kind decides is not stored; the radio group's own buttons are not stored.
  EXPECT_NE(written.find("Kind = bkCancel"), String::npos);
  EXPECT_EQ(written.find("Caption = 'Cancel'"), String::npos);
  size_t radioButtons = 0;
  // Stepping one character past each hit keeps the search from finding the same one forever.
  for (size_t at = 0; (at = written.find(": TRadioButton", at)) != String::npos; ++at)
    ++radioButtons;
  // These are RadioButton1 and RadioButton2; storing the radio group's three buttons as well would
  // give 5.
  EXPECT_EQ(radioButtons, 2u);
  EXPECT_NE(written.find("Glyph.Data = {"), String::npos);
  EXPECT_NE(written.find("Picture.Data = {"), String::npos);

  // Returns a plain component, and the casts below are unchecked, so each name has to go with the
  // type MakeControlsForm gave it.
  auto find = [&](const char* Name) { return copy->FindComponent(Name); };
  auto* radios = static_cast<TRadioGroup*>(find("RadioGroup1"));
  EXPECT_EQ(radios->ItemIndex(), 1);
  // Stops the test here if the buttons were not rebuilt, since the next line indexes into them.
  ASSERT_EQ(radios->ButtonCount(), 3);
  EXPECT_TRUE(radios->Buttons(1)->Checked());
  EXPECT_EQ(static_cast<TBitBtn*>(find("BitBtn1"))->Caption(), "Cancel");
  EXPECT_TRUE(static_cast<TBitBtn*>(find("BitBtn1"))->Cancel());
  EXPECT_EQ(static_cast<TBitBtn*>(find("BitBtn3"))->Glyph()->Width(), 12);
  EXPECT_TRUE(static_cast<TSpeedButton*>(find("SpeedButton2"))->Down());
  EXPECT_EQ(static_cast<TLabel*>(find("Label1"))->FocusControl(), find("CheckBox1"));
  EXPECT_EQ(static_cast<TCheckBox*>(find("CheckBox1"))->State(), cbGrayed);
  EXPECT_EQ(static_cast<TControl*>(find("Bevel1"))->Parent(), find("Panel1"));
  EXPECT_EQ(static_cast<TImage*>(find("Image2"))->Picture()->Icon()->Width(), 16);

  copy->Show();
  Click(static_cast<TButton*>(find("Button1"))->Handle());
  // The radio group's buttons are found by caption. The click is logged under the group's name, so
  // the group and not the button is the sender.
  Click(FindChildByText(radios->Handle(), "Third"));
  EXPECT_EQ(copy->Log, (std::vector<String>{"Button1", "RadioGroup1"}));
  copy->Free();
}

// Takes the path of the running program and cuts it at the last slash, so "/a/b/test" gives
// "/a/b". If the link cannot be read the result is ".", which has no slash and is returned whole.
String TestProgramDirectory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length; a failure
  // returns -1 and takes the other branch.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  String program = length > 0 ? String(path, size_t(length)) : String(".");
  return program.substr(0, program.rfind('/'));
}

TEST_F(LabelsTest, FormOfEveryControlRendersForPeopleToLookAt) {
  TControlsForm* f = MakeControlsForm();
  f->Show();
  // With the focus on a check box, Button1 still shows as the default button, and its frame is one
  // of the pixels tested below.
  static_cast<TWinControl*>(f->FindComponent("CheckBox1"))->SetFocus();
  RenderWindowToPng(f->Handle(), TestProgramDirectory() + "/controls_buttons_and_labels.png");

  // The surface belongs to this test and is released at the end; the picture file above comes from
  // a separate rendering.
  cairo_surface_t* surface = RenderWindowToSurface(f->Handle());
  TNonClientLayout layout = LayoutNonClient(f->Handle());
  // The surface includes the title bar and borders, so a control's point is first made relative to
  // the form's client area and then moved by where that area lies in the window. For Bevel2, point
  // (50, 0) is (270, 202) in the client area before that move.
  auto pixel = [&](TControl* Control, int X, int Y) {
    TPoint at = Control->ClientToScreen(Point(X, Y));
    TPoint origin = f->ClientToScreen(Point(0, 0));
    int x = layout.Client.left + at.x - origin.x, y = layout.Client.top + at.y - origin.y;
    // Cairo may hold back drawing, so it has to be flushed before its memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row is found with a byte pointer and only then read as
    // 32-bit pixels. These hold red in bits 16 to 23, whereas RGB puts it lowest, so the parts are
    // taken out one by one.
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  auto control = [&](const char* Name) { return static_cast<TControl*>(f->FindComponent(Name)); };
  EXPECT_EQ(pixel(control("Button1"), 0, 10), GetSysColor(COLOR_WINDOWFRAME)) << "default frame";
  EXPECT_EQ(pixel(control("Panel1"), 0, 40), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised panel";
  EXPECT_EQ(pixel(control("Bevel2"), 50, 0), GetSysColor(COLOR_BTNSHADOW)) << "etched line";
  EXPECT_EQ(pixel(control("Label2"), 2, 2), GetSysColor(COLOR_INFOBK)) << "opaque label";
  cairo_surface_destroy(surface);
  f->Free();
}

}  // namespace
