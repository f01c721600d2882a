#pragma once
// The designer's window driven as a person drives it: the test package
// loaded once, a form file in a scratch directory, clicks on components and
// inspector rows reached by name.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/controls/application.h"
#include "platform/designer/designed_form.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "support/scratch_dir.h"
#include "tools/designer/design_surface.h"
#include "tools/designer/designer_window.h"
#include "tools/designer/object_inspector.h"
#include "tools/designer/package_loader.h"

inline String ReadFileBytes(const String& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return String((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const String& FileName, const String& Bytes) {
  std::ofstream(FileName, std::ios::binary) << Bytes;
}

#ifdef TEST_DESIGN_PACKAGE
// Registers the platform's pages and loads the test package, once per program.
inline void LoadTestPackageOnce() {
  static const bool loaded = [] {
    RegisterPlatformComponents();
    String error;
    bool ok = LoadDesignPackage(TEST_DESIGN_PACKAGE, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  ASSERT_TRUE(loaded);
}
#endif

// A designer window reached as a person reaches it: components clicked on
// the form, inspector rows by name. The fixture makes the window.
class DesignerDriver : public testing::Test {
 protected:
  TDesignedForm* Designed() const { return window->Designed(); }
  TObjectInspector* Inspector() const { return window->Inspector(); }
  HWND SurfaceWnd() const { return window->Surface()->Handle(); }
  TComponent* Named(const String& Name) const { return Designed()->GetComponent(Name); }

  TPoint CentreOf(const String& Name) const {
    TRect r = window->Surface()->ComponentRect(Named(Name));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickComponent(const String& Name, TKeyModifiers Modifiers = {}) {
    TPoint p = CentreOf(Name);
    ClickAt(SurfaceWnd(), p.x, p.y, Modifiers);
  }
  // Clicks the name of the inspector's row showing Path.
  void ClickRow(const String& Path) {
    int row = Inspector()->FindRow(Path);
    ASSERT_GE(row, 0) << Path << " is not in the inspector";
    TRect r = Inspector()->RowRect(row);
    ClickAt(Inspector()->Grid()->Handle(), TObjectInspector::NameWidth - 20, r.top + 8);
    ASSERT_EQ(Inspector()->SelectedRow(), row);
  }
  // Opens or closes a class-typed row by its "+" sign.
  void ClickSign(const String& Path) {
    int row = Inspector()->FindRow(Path);
    ASSERT_GE(row, 0) << Path;
    TRect r = Inspector()->RowRect(row);
    ClickAt(Inspector()->Grid()->Handle(), 6 + Inspector()->RowLevel(row) * 10, r.top + 8);
  }
  String Value(const String& Path) const {
    int row = Inspector()->FindRow(Path);
    return row < 0 ? String("(no row)") : Inspector()->RowValue(row);
  }
  // Drops the value list down and clicks its item Text.
  void ChooseFromValueList(const String& Text) {
    TComboBox* list = Inspector()->ValueList();
    ASSERT_TRUE(list->Visible());
    int index = list->Items()->IndexOf(Text);
    ASSERT_GE(index, 0) << Text << " is not in the list";
    ClickAt(list->Handle(), list->Width() - 6, list->Height() / 2);
    ASSERT_TRUE(list->DroppedDown());
    TRect item = list->ListItemRect(index);
    ClickAt(list->ListHandle(), (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  }

  TDesignerWindow* window = nullptr;
};

#ifdef TEST_DESIGN_PACKAGE
// The designer with the test package and a sample form of its own.
class DesignerWindowTest : public DesignerDriver {
 protected:
  static constexpr const char* FormText =
      "object Form1: TForm1\n"
      "  Left = 300\n"
      "  Top = 150\n"
      "  Width = 420\n"
      "  Height = 300\n"
      "  Caption = 'Sample'\n"
      "  object Label1: TLabel\n"
      "    Left = 16\n"
      "    Top = 16\n"
      "    Width = 60\n"
      "    Height = 13\n"
      "    Caption = 'Your name'\n"
      "  end\n"
      "  object Button1: TButton\n"
      "    Left = 16\n"
      "    Top = 48\n"
      "    Width = 75\n"
      "    Height = 25\n"
      "    Caption = 'OK'\n"
      "    TabOrder = 0\n"
      "    OnClick = Button1Click\n"
      "  end\n"
      "  object Memo1: TMemo\n"
      "    Left = 120\n"
      "    Top = 48\n"
      "    Width = 150\n"
      "    Height = 60\n"
      "    TabOrder = 1\n"
      "  end\n"
      "  object PopupMenu1: TPopupMenu\n"
      "  end\n"
      "  object Gadget1: TTestGadget\n"
      "    Caption = 'Start'\n"
      "  end\n"
      "end\n";

  void SetUp() override {
    LoadTestPackageOnce();
    file = dir.Path() + "/sample.pfm";
    WriteFileBytes(file, FormText);
    window = TCustomForm::Create<TDesignerWindow>(nullptr);
    ASSERT_TRUE(window->OpenForm(file, false));
    window->Show();
    window->ArrangeWindows();
    Application->ProcessMessages();
  }
  void TearDown() override {
    window->Free();
    DestroyAllWindows();
  }

  TTestkitSession session;
  TScratchDir dir;
  String file;
};
#endif
